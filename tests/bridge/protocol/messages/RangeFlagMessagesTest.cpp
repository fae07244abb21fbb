// One flag per port of a range: the telephone-interface, key-label state,
// setup page restriction, AFK, trunk, privacy and display option messages.

#include "MessageTestSupport.h"

#include "messages/Messages.h"

#include <gtest/gtest.h>

using namespace Kelto::Message;
using MessageTest::Answer;
using MessageTest::BodyHex;
using MessageTest::Received;

namespace {

// Sets no flags, so a set message built here has presence bits for just the ports a row adds
// afterwards.
template <typename M>
M WithRange(uint16_t first, uint16_t count)
{
    M message;
    message.SetRange(first, count);
    return message;
}

} // namespace

TEST(RangeFlagMessages, SetBodies)
{
    struct Row {
        const char* what;
        std::function<std::string()> body;
        const char* expected;
    };
    // A set body is first port, count, a presence bitmap and a value bitmap. In "restriction set",
    // 05 marks ports 0 and 2 and 01 turns on port 0; the presence bit is what tells "off" from
    // "not mentioned". "escaped range" shows that D5 is sent as DA D5 in the header too, so the
    // raw body grows by a byte while the count stays 1. A request stops after the count: 300 is 01
    // 2C.
    const std::vector<Row> rows = {
        {"port set true", [] { auto m = WithRange<BRASKPortSet>(12, 1); m.SetPortAsBRASK(12, true); return BodyHex(m); },
         "00 0C 00 01 01 01"},
        {"port set false", [] { auto m = WithRange<BRASKPortSet>(12, 1); m.SetPortAsBRASK(12, false); return BodyHex(m); },
         "00 0C 00 01 01 00"},
        {"restriction set", [] {
             auto m = WithRange<BRASKRestrictionSet>(0, 3);
             m.SetBRASKDialOutRestrict(0, true);
             m.SetBRASKDialOutRestrict(2, false);
             return BodyHex(m);
         }, "00 00 00 03 05 01"},
        {"key label state set", [] {
             auto m = WithRange<KeyLabelStateSet>(12, 1);
             m.SetKeyLabelsEnabled(12, true);
             return BodyHex(m);
         }, "00 0C 00 01 01 01"},
        {"setup page restriction set", [] {
             auto m = WithRange<SoftwareRestrictionSet>(9, 1);
             m.SetSetupPageRestrictionState(9, true);
             return BodyHex(m);
         }, "00 09 00 01 01 01"},
        {"privacy on", [] { auto m = WithRange<KeypanelPrivacySet>(7, 1); m.SetPrivacy(7, true); return BodyHex(m); },
         "00 07 00 01 01 01"},
        {"privacy off", [] { auto m = WithRange<KeypanelPrivacySet>(7, 1); m.SetPrivacy(7, false); return BodyHex(m); },
         "00 07 00 01 01 00"},
        {"display option by panel type", [] {
             auto m = WithRange<KeypanelDisplayOptionSet>(7, 1);
             m.SetDefaultView(7, IntercomDefinitions::PortDefaultViewMode::ByPanelType);
             return BodyHex(m);
         }, "00 07 00 01 01 01"},
        // A port outside the range takes neither a presence nor a value bit.
        {"port outside the range", [] {
             auto m = WithRange<BRASKPortSet>(12, 1);
             m.SetPortAsBRASK(3, true);
             m.SetPortAsBRASK(12, false);
             return BodyHex(m);
         }, "00 0C 00 01 01 00"},
        {"escaped range", [] { auto m = WithRange<BRASKPortSet>(0xD5, 1); m.SetPortAsBRASK(0xD5, true); return BodyHex(m); },
         "00 DA D5 00 01 01 01"},
        {"request body", [] { auto m = WithRange<AFKRequest>(0x1A, 300); return BodyHex(m); }, "00 DA 1A 01 2C"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and row.what names
    // the one that failed.
    for (const auto& row : rows) {
        EXPECT_EQ(row.body(), row.expected) << row.what;
    }
}

TEST(RangeFlagMessages, AnswersStoreOneFlagPerPortOfTheRange)
{
    const auto request = WithRange<BRASKPortRequest>(8, 10);
    // An answer holds just the value bits, counted from the start of the range: 05 gives offsets 0
    // and 2, and 02 in the second byte gives offset 9, so ports 8, 10 and 17 are set.
    auto answer = Received<BRASKPortRequest>("05 02");
    ASSERT_TRUE(Answer(answer, request));
    std::vector<uint16_t> set;
    // The collected ports are compared with an ordered list, so the container has to iterate in
    // ascending port order.
    for (const auto& [port, flag] : answer.GetPortIsBRASK()) {
        if (flag) {
            set.push_back(port);
        }
    }
    // Ports with a clear bit are stored as false, which lets a lookup tell "off" from "outside the
    // range"; 18 is the first port past the end and throws.
    EXPECT_EQ(answer.GetPortIsBRASK().size(), 10u);
    EXPECT_EQ(set, (std::vector<uint16_t>{8, 10, 17}));
    EXPECT_THROW(answer.IsPortBRASK(18), std::out_of_range);

    // Nine ports spill into a second byte: 81 covers ports 0 and 7, and bit 0 of 01 is port 8.
    auto trunks = Received<TrunkPortRequest>("81 01");
    ASSERT_TRUE(Answer(trunks, WithRange<TrunkPortRequest>(0, 9)));
    EXPECT_TRUE(trunks.GetPortIsTrunk().at(0));
    EXPECT_TRUE(trunks.GetPortIsTrunk().at(7));
    EXPECT_TRUE(trunks.GetPortIsTrunk().at(8));
    EXPECT_FALSE(trunks.GetPortIsTrunk().at(1));

    // The flag maps to a view mode, set for ByPanelType and clear for BySetupPage. Bit 9 is set
    // and bit 1 is clear.
    auto views = Received<KeypanelDisplayOptionRequest>("05 02");
    ASSERT_TRUE(Answer(views, WithRange<KeypanelDisplayOptionRequest>(0, 10)));
    EXPECT_EQ(views.GetDefaultView(9), IntercomDefinitions::PortDefaultViewMode::ByPanelType);
    EXPECT_EQ(views.GetDefaultView(1), IntercomDefinitions::PortDefaultViewMode::BySetupPage);
}

TEST(RangeFlagMessages, CountZeroReadsNothingAndUnsetRangeIsRefused)
{
    // With count 0 no bitmap byte is needed, so even an empty body is accepted.
    auto empty = Received<BRASKRestrictionRequest>("");
    EXPECT_TRUE(Answer(empty, WithRange<BRASKRestrictionRequest>(4, 0)));
    EXPECT_TRUE(empty.GetPortBRASKRestricted().empty());

    // The body has a byte to read, so the refusal comes from the request's unset range and not
    // from a short answer.
    auto unset = Received<BRASKStatusRequest>("FF");
    EXPECT_FALSE(Answer(unset, BRASKStatusRequest()));

    // A refusal keeps what an earlier answer held.
    auto privacy = Received<KeypanelPrivacyRequest>("01");
    // The same answer object is parsed twice. The second range starts at the highest 16-bit port
    // and its end, 65536, no longer fits 16 bits.
    ASSERT_TRUE(Answer(privacy, WithRange<KeypanelPrivacyRequest>(3, 1)));
    EXPECT_FALSE(Answer(privacy, WithRange<KeypanelPrivacyRequest>(0xFFFF, 1)));
    EXPECT_TRUE(privacy.GetPrivacyMode(3));
}

TEST(RangeFlagMessages, ARangeLargerThanTheAnswerFails)
{
    // Nine ports need two bytes. Nothing is stored, not even the eight ports the single byte would
    // cover.
    auto answer = Received<SoftwareRestrictionRequest>("FF");
    EXPECT_FALSE(Answer(answer, WithRange<SoftwareRestrictionRequest>(0, 9)));
    EXPECT_TRUE(answer.GetSetupPageRestricts().empty());
    // 65534 flags need 8192 bytes; the two present must not be read past.
    auto huge = Received<AFKRequest>("FF FF");
    EXPECT_FALSE(Answer(huge, WithRange<AFKRequest>(0, 0xFFFE)));
}

TEST(RangeFlagMessages, KeyLabelStateAcknowledgementCarriesItsOwnRangeInverted)
{
    // No Synchronize here: first port 12 and count 1 come from the body itself. The flag bit is 1
    // but the label state reads false, the opposite of the bit sent in the set body. The second
    // body claims nine ports, which need two flag bytes, and has one.
    auto answer = Received<KeyLabelStateSet>("00 0C 00 01 01");
    ASSERT_TRUE(answer.Deserialize());
    EXPECT_FALSE(answer.GetKeyLabelsEnabled(12));
    auto truncated = Received<KeyLabelStateSet>("00 0C 00 09 01");
    EXPECT_FALSE(truncated.Deserialize());
}

TEST(RangeFlagMessages, CloneCarriesRangeAndResults)
{
    auto answer = Received<BRASKPortRequest>("01");
    answer.SetMessageNumber(77);
    ASSERT_TRUE(Answer(answer, WithRange<BRASKPortRequest>(5, 3)));
    auto clone = answer.Clone();
    // The pointer is borrowed from clone, which has to outlive it. The cast checks that Clone kept
    // the concrete class.
    auto* copy = dynamic_cast<BRASKPortRequest*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetRangeStart(), 5);
    EXPECT_EQ(copy->GetRangeCount(), 3);
    // Three ports were parsed from one byte, and the copy holds the two clear ones as well as port
    // 5.
    EXPECT_EQ(copy->GetPortIsBRASK().size(), 3u);
    EXPECT_TRUE(copy->IsPortBRASK(5));
}
