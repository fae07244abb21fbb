#include "ReadAnswer.h"

#include "messages/AssignmentGroupMessages.h"

#include <gtest/gtest.h>

using namespace Kelto::Message;
using namespace MessageTest;
using IntercomDefinitions::FunctionType;

namespace {

using MessageTest::Ranged;

AssignmentGroupRequest Group(uint16_t group)
{
    AssignmentGroupRequest request;
    request.SetFunctionIndex(group);
    return request;
}

template <class M>
M DIM(uint16_t dim)
{
    M message;
    message.SetDIMIndex(dim);
    return message;
}

} // namespace

TEST(AssignmentGroupMessages, RequestBodies)
{
    ExpectBodies({
        {"group read", [] { return Body(Group(0x0102)); }, "01 02"},
        {"group set removes one", [] {
             AssignmentGroupSet m;
             m.SetFunctionIndex(2);
             m.RemoveMember(FunctionAddress(0, FunctionType::PartyLine, 5));
             return Body(m);
         }, "00 02 00 00 01 00 10 05 00 00"},
        {"group set removes before it adds", [] {
             AssignmentGroupSet m;
             m.SetFunctionIndex(2);
             m.SetDeleteAllFlag(true);
             m.AddMember(FunctionAddress(1, FunctionType::Port, 7));
             m.RemoveMember(FunctionAddress(0, FunctionType::IFB, 0x321));
             return Body(m);
         }, "00 02 01 00 01 00 23 21 00 01 01 00 07"},
        {"members-only scroll set", [] {
             auto m = Ranged<AssignmentGroupSelfSet>(2, 4);
             m.SetMembersOnlyScrollEnabled(2, true);
             m.SetMembersOnlyScrollEnabled(5, false);
             return Body(m);
         }, "00 02 00 04 09 01"},
        {"ISO read", [] { return Body(Ranged<ISORequestExtended>(256, 256)); }, "01 00 01 00"},
        {"relay read", [] { return Body(Ranged<RelayRequestExtended>(128, 3)); }, "00 80 00 03"},
        {"DIM membership read", [] {
             auto m = DIM<DIMMembershipRequestExtended>(4);
             m.SetRange(0, 96);
             return Body(m);
         }, "00 04 00 00 00 60"},
        {"DIM name read", [] { return Body(DIM<DIMNameRequestExtended>(9)); }, "00 09"},
        {"DIM volume read", [] { return Body(DIM<DIMVolumeRequestExtended>(9)); }, "00 09"},
    });
}

TEST(AssignmentGroupMessages, Answers)
{
    const auto [read, group] = ReadAnswer(Group(1), "00 02 00 10 05 01 2A BC");
    ASSERT_TRUE(read);
    ASSERT_EQ(group.GetMembers().size(), 2u);
    EXPECT_EQ(group.GetMembers()[0].GetFunctionType(), FunctionType::PartyLine);
    EXPECT_EQ(group.GetMembers()[1].GetMatrixIndex(), 1);
    EXPECT_EQ(group.GetMembers()[1].GetFunctionType(), FunctionType::IFB);
    EXPECT_EQ(group.GetMembers()[1].GetFunctionIndex(), 0xABC);

    const auto [relays, relay] = ReadAnswer(Ranged<RelayRequestExtended>(128, 3), "00 01 00 02 00 03 00 04 00 05 00 06");
    ASSERT_TRUE(relays);
    ASSERT_EQ(relay.GetModels().size(), 3u);
    const auto& last = relay.GetModels().at(130);
    EXPECT_EQ(last.GetFunctionIndex(), 130);
    EXPECT_EQ(last.firstIndex.GetValue(), 5);
    EXPECT_TRUE(last.secondIndex.IsSet());
    EXPECT_EQ(last.secondIndex.GetValue(), 6);

    const auto [isos, iso] = ReadAnswer(Ranged<ISORequestExtended>(10, 2), "00 07 01 00");
    ASSERT_TRUE(isos);
    EXPECT_EQ(iso.GetOutputPorts(), (std::map<uint16_t, uint16_t>{{10, 7}, {11, 256}}));

    const auto [selfs, self] = ReadAnswer(Ranged<ISOSelfRequestExtended>(3, 3), "05");
    ASSERT_TRUE(selfs);
    EXPECT_EQ(self.GetISOSelfs(), (std::map<uint16_t, bool>{{3, true}, {4, false}, {5, true}}));

    const auto [named, name] = ReadAnswer(DIM<DIMNameRequestExtended>(1), "41 42 00 00 00 00 00 00");
    ASSERT_TRUE(named);
    EXPECT_EQ(name.GetName(), "AB");

    const auto [volumes, volume] = ReadAnswer(DIM<DIMVolumeRequestExtended>(1), "01 02");
    ASSERT_TRUE(volumes);
    EXPECT_EQ(volume.GetVolume(), 0x0102);
}

TEST(AssignmentGroupMessages, Refusals)
{
    struct Row {
        const char* what;
        std::function<bool()> read;
        bool accepted;
    };
    const std::vector<Row> rows = {
        {"group count 0", [] { return ReadAnswer(Group(1), "00 00").first; }, true},
        {"group count beyond the body", [] { return ReadAnswer(Group(1), "00 03 00 10 05").first; }, false},
        {"group number unset", [] { return Received<AssignmentGroupRequest>("00 00").Deserialize(); }, false},
        {"self first 0 count 0", [] { return ReadAnswer(Ranged<AssignmentGroupSelfRequest>(0, 0), "").first; }, false},
        {"ISO first 0 count 0", [] { return ReadAnswer(Ranged<ISORequestExtended>(0, 0), "").first; }, false},
        {"relay cut short", [] { return ReadAnswer(Ranged<RelayRequestExtended>(0, 2), "00 01 00 02 00").first; }, false},
        {"DIM volume unset", [] { return ReadAnswer(DIMVolumeRequestExtended(), "01 02").first; }, false},
        {"DIM name short", [] { return ReadAnswer(DIM<DIMNameRequestExtended>(1), "41 42").first; }, false},
        {"DIM membership count 0", [] {
             auto m = DIM<DIMMembershipRequestExtended>(0);
             m.SetRange(0, 0);
             return ReadAnswer(m, "").first;
         }, true},
        {"DIM membership unset range", [] { return ReadAnswer(DIM<DIMMembershipRequestExtended>(0), "FF").first; }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.read(), row.accepted);
    }
    EXPECT_EQ(ReadAnswer(DIMVolumeRequestExtended(), "01 02").second.GetVolume(), 0);
}
