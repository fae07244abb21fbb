#include "ReadAnswer.h"

#include "messages/SpecialListMessages.h"

#include <gtest/gtest.h>

using namespace Kelto::Message;
using namespace MessageTest;
using IntercomDefinitions::FunctionType;

namespace {

template <class M>
M Listed(int list, uint16_t first, uint16_t count)
{
    M message;
    if (list >= 0) {
        message.SetFunctionIndex(static_cast<uint16_t>(list));
    }
    message.SetRange(first, count);
    return message;
}

using MessageTest::Ranged;

} // namespace

TEST(SpecialListMessages, RequestBodies)
{
    ExpectBodies({
        {"membership read", [] { return Body(Listed<SpecialListRequestExtended>(3, 0, 64)); }, "00 03 00 00 00 40"},
        {"general functions read", [] {
             SpecialListGeneralFunctionRequestExtended m;
             m.SetFunctionIndex(3);
             return Body(m);
         }, "00 03 00 04"},
        {"general functions set", [] {
             SpecialListGeneralFunctionSetExtended m;
             m.SetFunctionIndex(3);
             m.SetGenericFunction(0, FunctionAddress(0, FunctionType::PartyLine, 5));
             m.SetGenericFunction(2, FunctionAddress(1, FunctionType::Port, 0x123));
             return Body(m);
         }, "00 03 00 04 05 00 10 05 01 01 23"},
        {"general functions set, empty", [] {
             SpecialListGeneralFunctionSetExtended m;
             m.SetFunctionIndex(3);
             return Body(m);
         }, "00 03 00 04 00"},
        {"membership set", [] {
             auto m = Listed<SpecialListSetExtended>(1, 4, 4);
             m.SetParticipation(4, true);
             m.SetParticipation(6, false);
             m.SetParticipation(7, true);
             return Body(m);
         }, "00 01 00 04 00 04 0D 05"},
        {"IFB list set", [] {
             auto m = Listed<IFBSpecialListSet>(2, 0, 8);
             m.SetParticipation(1, true);
             return Body(m);
         }, "00 02 00 00 00 08 02 01"},
        {"trunk tally set", [] {
             auto m = Ranged<IFBSpecialListTrunkTallySet>(2, 4);
             m.SetTallyEnabled(2, true);
             m.SetTallyEnabled(5, false);
             return Body(m);
         }, "00 02 00 04 09 01"},
        {"listen source set", [] {
             auto m = Ranged<IFBSpecialListListenSourceSet>(0, 3);
             m.SetListenSourcePortIndex(0, 0x0102);
             m.SetListenSourcePortIndex(2, 7);
             return Body(m);
         }, "00 00 00 03 05 01 02 00 07"},
        {"empty set", [] { return Body(IFBSpecialListListenSourceSet()); }, "00 00 00 00"},
    });
}

TEST(SpecialListMessages, Answers)
{
    const auto [members, list] = ReadAnswer(Listed<SpecialListRequestExtended>(1, 8, 10), "03 02");
    ASSERT_TRUE(members);
    EXPECT_EQ(list.GetPortParticipationList().size(), 10u);
    EXPECT_TRUE(list.GetPortParticipation(8));
    EXPECT_TRUE(list.GetPortParticipation(9));
    EXPECT_TRUE(list.GetPortParticipation(17));
    EXPECT_FALSE(list.GetPortParticipation(16));

    SpecialListGeneralFunctionRequestExtended functions;
    functions.SetFunctionIndex(3);
    const auto [read, slots] = ReadAnswer(functions, "00 10 05 01 01 23 02 5A BC 00 FF FF");
    ASSERT_TRUE(read);
    ASSERT_EQ(slots.GetGenericFunctionList().size(), 4u);
    EXPECT_EQ(slots.GetGenericFunction(0).GetFunctionType(), FunctionType::PartyLine);
    EXPECT_EQ(slots.GetGenericFunction(1).GetFunctionIndex(), 0x123);
    EXPECT_EQ(slots.GetGenericFunction(2).GetMatrixIndex(), 2);
    EXPECT_EQ(slots.GetGenericFunction(2).GetFunctionIndex(), 0xABC);
    EXPECT_EQ(static_cast<int>(slots.GetGenericFunction(3).GetFunctionType()), 15);

    const auto [sources, listen] = ReadAnswer(Ranged<IFBSpecialListListenSourceRequest>(256, 3), "00 01 00 02 FF FF");
    ASSERT_TRUE(sources);
    EXPECT_EQ(listen.GetListenSources(), (std::map<uint16_t, uint16_t>{{256, 1}, {257, 2}, {258, 0xFFFF}}));
}

TEST(SpecialListMessages, Refusals)
{
    struct Row {
        const char* what;
        std::function<bool()> read;
        bool accepted;
    };
    const std::vector<Row> rows = {
        {"IFB list first 0 count 0", [] { return ReadAnswer(Listed<IFBSpecialListRequest>(1, 0, 0), "").first; }, false},
        {"special list first 0 count 0", [] { return ReadAnswer(Listed<SpecialListRequestExtended>(1, 0, 0), "").first; }, true},
        {"special list unset", [] {
             auto answer = Received<SpecialListRequestExtended>("FF");
             answer.SetRange(0, 8);
             return answer.Deserialize();
         }, false},
        {"range unset", [] { return ReadAnswer(SpecialListRequestExtended(), "FF").first; }, false},
        {"general functions unset", [] { return ReadAnswer(SpecialListGeneralFunctionRequestExtended(), "").first; }, false},
        {"three of four slots", [] {
             SpecialListGeneralFunctionRequestExtended m;
             m.SetFunctionIndex(1);
             return ReadAnswer(m, "00 10 05 01 01 23 02 5A BC").first;
         }, false},
        {"listen sources cut short", [] { return ReadAnswer(Ranged<IFBSpecialListListenSourceRequest>(0, 10), "00 01").first; }, false},
        {"tally first 0 count 0", [] { return ReadAnswer(Ranged<IFBSpecialListTrunkTallyRequest>(0, 0), "").first; }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.read(), row.accepted);
    }
}
