/*
 * Checks the wire format and the refusal rules of the party line messages against hand-written
 * hex. RangedAt gives a message its range and, where the class takes one, its index; ExpectBodies
 * then compares the serialised request. Answers go through ReadAnswer, which has to synchronise
 * with the request before parsing, because an answer body holds bare codes or bitmaps and the port
 * numbers come from the request's range. Codes and bits are read from the low end of a byte
 * upwards.
 */
#include "ReadAnswer.h"

#include "messages/PartyLineMessages.h"

#include <gtest/gtest.h>

using namespace Kelto::Message;
using namespace MessageTest;

namespace {

// A negative index leaves the function index unset, which suits the tally messages, whose bodies
// start directly with the range.
template <class M>
M RangedAt(uint16_t first, uint16_t count, int index = -1)
{
    M message = Ranged<M>(first, count);
    // Decided at compile time, so a class without SetFunctionIndex can still be used here; a plain
    // if would have to compile the call for it as well.
    if constexpr (std::is_base_of_v<IUsesFunctionIndex, M>) {
        if (index >= 0) {
            message.SetFunctionIndex(static_cast<uint16_t>(index));
        }
    }
    return message;
}

} // namespace

TEST(PartyLineMessages, RequestBodies)
{
    // In "membership set", 0D marks ports 10, 12 and 13 as present and 39 packs their codes two
    // bits apiece (1 + 2*4 + 3*16 = 0x39). Port 11 is absent and takes no slot, so codes follow
    // the present ports, not the port offset. In the tally sets, 09 marks ports 2 and 5 and 01
    // holds the values: a port switched off still needs its presence bit.
    ExpectBodies({
        {"membership read", [] { return Body(RangedAt<PartyLineRequestExtended>(0, 96, 3)); }, "00 03 00 00 00 60"},
        {"key state read", [] { return Body(RangedAt<PartyLineKeyRequestExtended>(16, 8, 1)); }, "00 01 00 10 00 08"},
        {"local tally read", [] { return Body(RangedAt<PartyLineLocalTallyRequest>(0, 32)); }, "00 00 00 20"},
        {"membership set", [] {
             auto m = RangedAt<PartyLineSetExtended>(10, 4, 0);
             m.SetParticipation(10, 1);
             m.SetParticipation(12, 2);
             m.SetParticipation(13, 3);
             return Body(m);
         }, "00 00 00 0A 00 04 0D 39"},
        {"empty membership set", [] { return Body(PartyLineSetExtended()); }, "00 00 00 00 00 00"},
        // A port outside the range takes neither a presence bit nor a code.
        {"membership outside the range", [] {
             auto m = RangedAt<PartyLineSetExtended>(10, 4, 0);
             m.SetParticipation(3, 1);
             m.SetParticipation(11, 3);
             return Body(m);
         }, "00 00 00 0A 00 04 02 03"},
        {"tally set", [] {
             auto m = RangedAt<PartyLineLocalTallySet>(2, 4);
             m.SetTallyEnabled(2, true);
             m.SetTallyEnabled(5, false);
             return Body(m);
         }, "00 02 00 04 09 01"},
        {"trunk tally set", [] {
             auto m = RangedAt<PartyLineTrunkTallySet>(2, 4);
             m.SetTallyEnabled(2, true);
             m.SetTallyEnabled(5, false);
             return Body(m);
         }, "00 02 00 04 09 01"},
    });
}

TEST(PartyLineMessages, MembershipAnswer)
{
    // Unlike the set, the answer has no presence bits and spends two bits on every port of the
    // range, so five ports need two bytes.
    const auto [ok, answer] = ReadAnswer(RangedAt<PartyLineRequestExtended>(0, 5, 2), "E4 FD");
    ASSERT_TRUE(ok);
    // E4: ports 0-3 take codes 0, 1, 2, 3; FD: port 4 takes code 1, the rest is ignored.
    ASSERT_EQ(answer.GetParticipationList().size(), 5u);
    EXPECT_FALSE(answer.GetPortParticipation(0).IsMember());
    // The code is an enumeration, not a talk bit and a listen bit: 1 is both, 2 is talk alone, 3
    // is listen alone.
    EXPECT_TRUE(answer.GetPortParticipation(1).IsTalker() && answer.GetPortParticipation(1).IsListener());
    EXPECT_TRUE(answer.GetPortParticipation(2).IsTalker() && !answer.GetPortParticipation(2).IsListener());
    EXPECT_TRUE(!answer.GetPortParticipation(3).IsTalker() && answer.GetPortParticipation(3).IsListener());
    EXPECT_EQ(answer.GetPortParticipation(4).GetCode(), 1);
    EXPECT_THROW(answer.GetPortParticipation(5), std::out_of_range);
    // The printed range ends at first + count, one past the last port.
    EXPECT_EQ(answer.ToString(), "PL_RQST_EX{Index=2, PortRange=0-5}");
}

TEST(PartyLineMessages, Refusals)
{
    struct Row {
        const char* what;
        std::function<std::pair<bool, size_t>()> read;
        bool accepted;
        size_t entries;
    };
    // Nine ports at two bits need three bytes, so "body cut short" fails with two and stores
    // nothing. A tally range of first 0 and count 0 is refused, while count 0 with first 5 is
    // accepted as an empty answer; the membership request accepts 0 and 0. "key states" yields 6
    // because three ports are stored once for talk and once for listen.
    const std::vector<Row> rows = {
        // Synchronize marks the number set; only an answer never given its
        // request lacks it.
        {"party line unset", [] {
             auto answer = Received<PartyLineRequestExtended>("FF");
             answer.SetRange(0, 4);
             const bool accepted = answer.Deserialize();
             return std::make_pair(accepted, answer.GetParticipationList().size());
         }, false, 0},
        {"count 0", [] {
             auto r = ReadAnswer(RangedAt<PartyLineRequestExtended>(0, 0, 1), "");
             return std::make_pair(r.first, r.second.GetParticipationList().size());
         }, true, 0},
        {"body cut short", [] {
             auto r = ReadAnswer(RangedAt<PartyLineRequestExtended>(0, 9, 1), "FF FF");
             return std::make_pair(r.first, r.second.GetParticipationList().size());
         }, false, 0},
        {"tally first 0 count 0", [] {
             auto r = ReadAnswer(RangedAt<PartyLineLocalTallyRequest>(0, 0), "");
             return std::make_pair(r.first, r.second.GetLocalTallies().size());
         }, false, 0},
        {"tally first 5 count 0", [] {
             auto r = ReadAnswer(RangedAt<PartyLineTrunkTallyRequest>(5, 0), "");
             return std::make_pair(r.first, r.second.GetTrunkTallies().size());
         }, true, 0},
        {"key states", [] {
             auto r = ReadAnswer(RangedAt<PartyLineKeyRequestExtended>(8, 3, 1), "05 02");
             return std::make_pair(r.first, r.second.GetPartyLineTalkKeyStates().size() +
                                                r.second.GetPartyLineListenKeyStates().size());
         }, true, 6},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Called once per row, so the result and the entry count belong to the same answer.
        const auto [accepted, entries] = row.read();
        EXPECT_EQ(accepted, row.accepted);
        EXPECT_EQ(entries, row.entries);
    }
}

TEST(PartyLineMessages, KeyStatesAndTallies)
{
    // Two bitmaps follow each other, talk then listen, one byte each for three ports. 05 sets
    // ports 8 and 10, 02 sets port 9, and ports with a clear bit are stored as false.
    const auto [ok, keys] = ReadAnswer(RangedAt<PartyLineKeyRequestExtended>(8, 3, 1), "05 02");
    ASSERT_TRUE(ok);
    EXPECT_EQ(keys.GetPartyLineTalkKeyStates(), (std::map<uint16_t, bool>{{8, true}, {9, false}, {10, true}}));
    EXPECT_EQ(keys.GetPartyLineListenKeyStates(), (std::map<uint16_t, bool>{{8, false}, {9, true}, {10, false}}));

    // Bits 0 and 7 of 81 are ports 4 and 11; bit 1 of the second byte is offset 9, port 13.
    const auto [read, tallies] = ReadAnswer(RangedAt<PartyLineLocalTallyRequest>(4, 10), "81 02");
    ASSERT_TRUE(read);
    EXPECT_TRUE(tallies.GetLocalTally(4));
    EXPECT_TRUE(tallies.GetLocalTally(11));
    EXPECT_TRUE(tallies.GetLocalTally(13));
    EXPECT_FALSE(tallies.GetLocalTally(12));
    EXPECT_EQ(tallies.GetLocalTallies().size(), 10u);
}

TEST(PartyLineMessages, TallySetsAreNotCloned)
{
    // Clone can return null, so code that copies messages through it has to check the result.
    EXPECT_EQ(PartyLineLocalTallySet().Clone(), nullptr);
    EXPECT_EQ(PartyLineTrunkTallySet().Clone(), nullptr);
    auto set = RangedAt<PartyLineSetExtended>(1, 2, 7);
    set.SetParticipation(2, 3);
    auto clone = set.Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(static_cast<PartyLineSetExtended&>(*clone).GetParticipationList(), set.GetParticipationList());
}
