#include "ReadAnswer.h"

#include "messages/AccessoryPanelMessages.h"

#include <gtest/gtest.h>

using namespace Kelto::Message;
using namespace MessageTest;
using IntercomDefinitions::FunctionType;

namespace {

template <class M>
M Assignment(uint16_t panel, uint8_t mode, uint8_t first, uint8_t pages, uint8_t keys)
{
    M request;
    if constexpr (std::is_base_of_v<IUsesKORV5Index, M>) {
        request.SetKORV5Index(panel);
        request.SetKORV5Mode(mode);
        request.SetKORV5KeyCount(keys);
    } else {
        request.SetTAV19Index(panel);
        request.SetTAVMode(mode);
        request.SetTAV19KeyCount(keys);
    }
    request.SetRange(first, pages);
    return request;
}

template <class M>
M Panels(uint16_t first, uint16_t count, uint8_t mode)
{
    M request;
    request.SetRange(first, count);
    if constexpr (std::is_base_of_v<IUsesKORV5Mode, M>) {
        request.SetKORV5Mode(mode);
    } else {
        request.SetTAVMode(mode);
    }
    return request;
}

using MessageTest::Repeat;

} // namespace

TEST(AccessoryPanelMessages, RequestBodies)
{
    ExpectBodies({
        {"assignment read", [] { return Body(Assignment<KORV5AssignmentRequest>(3, 1, 0, 8, 16)); }, "00 03 01 00 08 10"},
        {"key restrict read", [] {
             auto m = Panels<TAV19KeyRestrictRequest>(0, 2, 1);
             m.SetTAV19PageCount(8);
             m.SetTAV19KeyCount(16);
             return Body(m);
         }, "00 00 00 02 01 08 10"},
        {"page lock read", [] {
             auto m = Panels<TAV4186PageLockRequest>(0, 2, 0);
             m.SetTAV4186PageCount(32);
             return Body(m);
         }, "00 00 00 02 00 20"},
        {"page map read", [] {
             auto m = Panels<KORV5PageMapRequest>(1, 2, 1);
             m.SetKORV5PanelCount(4);
             return Body(m);
         }, "00 01 00 02 01 04"},
        {"table read", [] { return Body(TAV4186TableRequest()); }, ""},
        {"listen panel keys read", [] {
             MIREL6AssignmentRequest m;
             m.SetMIRELIndex(2);
             m.SetMIRELMode(1);
             return Body(m);
         }, "02 01 00 40"},
        {"listen panel pages read", [] {
             MIREL6SetupRequest m;
             m.SetRange(0, 4);
             m.SetMIRELMode(2);
             return Body(m);
         }, "00 04 02"},
        {"listen panel modes read", [] {
             MIRELModeRestrictRequest m;
             m.SetRange(2, 2);
             return Body(m);
         }, "02 02"},
    });
}

TEST(AccessoryPanelMessages, Assignments)
{
    const auto [read, pages] = ReadAnswer(Assignment<KORV5AssignmentRequest>(3, 1, 0, 2, 1), "00 1F FF 00 20 01");
    ASSERT_TRUE(read);
    ASSERT_EQ(pages.GetPages().size(), 2u);
    const auto& first = pages.GetPages().at(0).keys;
    EXPECT_TRUE(first[0].IsSet());
    EXPECT_EQ(first[0].GetValue(), Kelto::Model::FunctionAddressModel(0, FunctionType::PartyLine, 0xFFF));
    EXPECT_EQ(pages.GetPages().at(1).keys[0].GetValue(), Kelto::Model::FunctionAddressModel(0, FunctionType::IFB, 1));
    EXPECT_FALSE(first[1].IsSet());
    EXPECT_EQ(first[15].GetValue().GetFunctionType(), FunctionType::NotSet);

    const auto [one, key] = ReadAnswer(Assignment<TAV19AssignmentRequest>(0, 0, 5, 1, 1), "02 5A BC");
    ASSERT_TRUE(one);
    EXPECT_EQ(key.GetPages().at(5).keys[0].GetValue(), Kelto::Model::FunctionAddressModel(2, FunctionType::ISO, 2748));

    // Eight keys fill a page of this model; a ninth is refused, not stored.
    const auto [full, fullPage] = ReadAnswer(Assignment<TAV4186AssignmentRequest>(0, 0, 0, 1, 8), Repeat("01 02 03", 8));
    EXPECT_TRUE(full);
    EXPECT_EQ(fullPage.GetPages().size(), 1u);
    const auto [tooMany, none] = ReadAnswer(Assignment<TAV4186AssignmentRequest>(0, 0, 0, 1, 9), Repeat("01 02 03", 9));
    EXPECT_FALSE(tooMany);
    EXPECT_TRUE(none.GetPages().empty());
    EXPECT_FALSE(ReadAnswer(Assignment<KORV5AssignmentRequest>(0, 0, 0, 2, 2), Repeat("01 02 03", 3)).first);
}

TEST(AccessoryPanelMessages, RestrictsLocksAndMaps)
{
    auto restrict = Panels<TAV19KeyRestrictRequest>(0, 1, 0);
    restrict.SetTAV19PageCount(2);
    restrict.SetTAV19KeyCount(16);
    const auto [restricted, restricts] = ReadAnswer(restrict, "01 80 00 00");
    ASSERT_TRUE(restricted);
    std::vector<bool> expected(16, false);
    expected[0] = expected[15] = true;
    EXPECT_EQ(restricts.GetKeyRestricts().at({0, 0}), expected);
    EXPECT_EQ(restricts.GetKeyRestricts().at({0, 1}), std::vector<bool>(16, false));

    auto lock = Panels<KORV5PageLockRequest>(5, 2, 1);
    lock.SetKORV5PageCount(8);
    const auto [locked, locks] = ReadAnswer(lock, "81 00");
    ASSERT_TRUE(locked);
    EXPECT_EQ(locks.GetPageLocks().size(), 16u);
    EXPECT_TRUE(locks.GetPageLocks().at({5, 0}));
    EXPECT_TRUE(locks.GetPageLocks().at({5, 7}));
    EXPECT_FALSE(locks.GetPageLocks().at({6, 0}));

    auto map = Panels<TAV4186PageMapRequest>(0, 2, 0);
    map.SetTAV19PanelCount(2);
    const auto [mapped, maps] = ReadAnswer(map, "01 02 03 04");
    ASSERT_TRUE(mapped);
    EXPECT_EQ(maps.GetKeypanelSetupPages().at({1, 0}), 3);
    map.SetTAV19PanelCount(0);
    const auto [empty, emptyMap] = ReadAnswer(map, "");
    EXPECT_TRUE(empty);
    EXPECT_TRUE(emptyMap.GetKeypanelSetupPages().empty());
    map.SetTAV19PanelCount(0xFF);
    EXPECT_FALSE(ReadAnswer(map, "01").first);

    const auto [table, ports] = ReadAnswer(TAV4186TableRequest(), "00 05 FF FF 00 07");
    ASSERT_TRUE(table);
    EXPECT_EQ(ports.GetTAVCount(), 3);
    EXPECT_EQ(ports.GetTAVMapping(1), 0xFFFF);
    EXPECT_EQ(ports.GetTAVMapping(3), 0);
    EXPECT_EQ(ports.GetTAVMapping(-1), 0);
    EXPECT_EQ(ReadAnswer(TAV4186TableRequest(), "").second.GetTAVCount(), 0);
}

TEST(AccessoryPanelMessages, ListenControlPanels)
{
    MIREL6AssignmentRequest keys;
    keys.SetMIRELIndex(1);
    keys.SetMIRELMode(2);
    std::string body;
    for (int i = 0; i < 64; ++i) {
        body += i == 17 ? " 00 0A" : " 00 01";
    }
    const auto [read, pages] = ReadAnswer(keys, body);
    ASSERT_TRUE(read);
    ASSERT_EQ(pages.GetPages().size(), 4u);
    EXPECT_EQ(pages.GetPages().at(1)[1].GetValue(), 9);
    EXPECT_TRUE(pages.GetPages().at(3)[15].IsSet());
    keys.SetMIRELMode(0);
    EXPECT_EQ(ReadAnswer(keys, body).second.GetPages().at(1)[1].GetValue(), 10);
    EXPECT_FALSE(ReadAnswer(keys, "00 01 00 02").first);

    MIREL6SetupRequest setup;
    setup.SetRange(0, 3);
    setup.SetMIRELMode(1);
    const auto [active, activePages] = ReadAnswer(setup, "02 00 01");
    ASSERT_TRUE(active);
    EXPECT_EQ(activePages.GetActivePages(), (std::map<uint8_t, uint8_t>{{0, 2}, {1, 0}, {2, 1}}));
    EXPECT_EQ(activePages.ToString(), " MIREL6_SETUP_RQST");

    MIRELModeRestrictRequest modes;
    modes.SetRange(2, 2);
    const auto [restricted, restricts] = ReadAnswer(modes, "05 02");
    ASSERT_TRUE(restricted);
    EXPECT_EQ(restricts.GetModeRestricts().at(2), std::bitset<3>("101"));
    EXPECT_EQ(restricts.GetModeRestricts().at(3), std::bitset<3>("010"));
}

TEST(AccessoryPanelMessages, Refusals)
{
    struct Row {
        const char* what;
        std::function<bool()> read;
        bool accepted;
    };
    const std::vector<Row> rows = {
        {"assignment pages unset", [] {
             auto m = Assignment<KORV5AssignmentRequest>(0, 0, 0, 1, 1);
             m.SetRange(0xFF, 0xFF);
             return ReadAnswer(m, "01 02 03").first;
         }, false},
        {"assignment mode unset", [] {
             auto answer = Received<KORV5AssignmentRequest>("01 02 03");
             answer.SetKORV5Index(0);
             answer.SetRange(0, 1);
             answer.SetKORV5KeyCount(1);
             return answer.Deserialize();
         }, false},
        {"assignment page count 0", [] { return ReadAnswer(Assignment<TAV19AssignmentRequest>(0, 0, 0, 0, 16), "").first; }, true},
        // No page is read, so the key count is never looked at.
        {"assignment page count 0, key count unset", [] {
             return ReadAnswer(Assignment<TAV4186AssignmentRequest>(0, 0, 0, 0, 0xFF), "").first;
         }, true},
        {"lock first 0 count 0", [] {
             auto m = Panels<TAV19PageLockRequest>(0, 0, 0);
             m.SetTAV19PageCount(8);
             return ReadAnswer(m, "").first;
         }, false},
        // An unset panel range would ask for 65535 panels.
        {"lock range unset", [] {
             TAV19PageLockRequest m;
             m.SetTAVMode(0);
             m.SetTAV19PageCount(8);
             return ReadAnswer(m, "FF").first;
         }, false},
        {"restrict key count unset", [] {
             auto m = Panels<KORV5KeyRestrictRequest>(0, 1, 0);
             m.SetKORV5PageCount(1);
             return ReadAnswer(m, "FF").first;
         }, false},
        {"listen panel pages unset", [] { return ReadAnswer(MIREL6SetupRequest(), "00").first; }, false},
        {"listen panel modes cut short", [] {
             MIRELModeRestrictRequest m;
             m.SetRange(0, 3);
             return ReadAnswer(m, "01 02").first;
         }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.read(), row.accepted);
    }
}
