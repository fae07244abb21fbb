#include "CommLogCapture.h"
#include "comm/PollTable.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace OrvelComm;
using View = QueryDataSet::View;
using P = QueryParameter::Parameter;

namespace {

struct Row {
    View view;
    P parameter;
    uint32_t period;
    uint32_t offset;
};

// The rows as the poll table's design gives them, written out independently
// of the table's own definition.
const std::vector<Row> kRows = {
    {View::Functions, P::RemoteAlphas, 5, 0},
    {View::Functions, P::FunctionRestrictions, 10, 6},
    {View::Functions, P::KeyAssignmentLatchDisables, 10, 8},
    {View::Functions, P::KeyAssignmentColors, 30, 21},
    {View::Functions, P::MatrixFunctionColors, 60, 26},
    {View::Descriptions, P::Descriptions, 4, 0},
    {View::Descriptions, P::EnhancedDescriptions, 4, 2},
    {View::Descriptions, P::DescriptionCounters, 20, 9},
    {View::Port, P::SetupPageMapping, 10, 0},
    {View::Port, P::GPIO, 20, 0},
    {View::Port, P::KeyAssignments, 5, 0},
    {View::Port, P::KeyStates, 2, 0},
    {View::Port, P::DefaultView, 15, 0},
    {View::Port, P::KeyAssignmentLatchDisables, 5, 1},
    {View::Port, P::SetupPageRestrict, 15, 1},
    {View::Port, P::KeypanelTypes, 15, 2},
    {View::Port, P::KeyRestricts, 5, 2},
    {View::Port, P::KeyLatchDisables, 5, 3},
    {View::Port, P::EnableTone, 15, 3},
    {View::Port, P::KeyLabels, 5, 4},
    {View::Port, P::CrosspointVolumes, 10, 4},
    {View::Port, P::PortIsBRASK, 15, 4},
    {View::Port, P::BRASKDialOutRestrict, 15, 5},
    {View::Port, P::KeypanelPrivacy, 15, 6},
    {View::Port, P::PartyLineVolumes, 10, 7},
    {View::Port, P::DoNotInterrupt, 15, 7},
    {View::Port, P::PriorityCallVolume, 15, 8},
    {View::Port, P::MirrorSupervisor, 15, 9},
    {View::Port, P::RemoteVolumeEnable, 15, 10},
    {View::Port, P::ToneStatus, 15, 11},
    {View::GlobalPort, P::FrameMapping, 120, 10},
    {View::GlobalPort, P::TrunkPorts, 120, 40},
    {View::GlobalPort, P::TAV4186Table, 120, 70},
    {View::GlobalPort, P::Trims, 120, 100},
    {View::GlobalPort, P::PortAllocationTable, 4294967295u, 110},
    {View::PartyLine, P::Members, 5, 0},
    {View::PartyLine, P::LocalTally, 10, 0},
    {View::PartyLine, P::TrunkTally, 10, 1},
    {View::PartyLine, P::PartyLineKeys, 5, 2},
    {View::IFB, P::TrunkTally, 10, 0},
    {View::IFB, P::IFBDefinitions, 5, 0},
    {View::IFB, P::ListenSource, 5, 2},
    {View::IFB, P::IFBDIM, 10, 2},
    {View::IFB, P::Trims, 10, 4},
    {View::SpecialList, P::Members, 5, 0},
    {View::SpecialList, P::GenericFunctions, 5, 2},
    {View::IFBSpecialList, P::Members, 5, 0},
    {View::IFBSpecialList, P::ListenSource, 5, 2},
    {View::IFBSpecialList, P::TrunkTally, 5, 4},
    {View::AssignmentGroup, P::Members, 5, 0},
    {View::AssignmentGroup, P::AssignmentGroupSelf, 5, 3},
    {View::IntercomConfiguration, P::NewID, 10, 2},
    {View::IntercomConfiguration, P::FrameMapping, 10, 4},
    {View::IntercomConfiguration, P::PriorityRange, 10, 6},
    {View::FrameMapping, P::NewID, 10, 2},
    {View::FrameMapping, P::FrameMapping, 10, 4},
    {View::FrameMapping, P::FrameStatus, 10, 6},
    {View::PortAllocationTable, P::FrameMapping, 180, 0},
    {View::PortAllocationTable, P::PortAllocationTable, 180, 30},
    {View::PortAllocationTable, P::CloudPortAllocation, 180, 60},
    {View::PortAllocationTable, P::ReservedPorts, 180, 90},
    {View::PortAllocationTable, P::LicensedPorts, 180, 120},
    {View::PortAllocationTable, P::TrunkPorts, 180, 150},
    {View::FrameLicensing, P::FrameMapping, 60, 5},
    {View::FrameVersions, P::HalvoFrameVersions, 60, 10},
    {View::KeypanelVersions, P::KeypanelVersion, 1, 0},
    {View::KeypanelVersions, P::PortStatus, 2, 0},
    {View::KeypanelVersions, P::KeypanelTypes, 10, 30},
    {View::Colors, P::SystemColors, 60, 20},
    {View::KeltoSessions, P::Members, 5, 0},
    {View::AllFileParameters, P::FileParameters, 3600, 0},
};

std::vector<int64_t> DueSeconds(View view, P parameter, int64_t upTo)
{
    std::vector<int64_t> due;
    for (int64_t second = 0; second <= upTo; ++second) {
        if (ParameterScheduler::IsScheduled(view, parameter, second)) {
            due.push_back(second);
        }
    }
    return due;
}

} // namespace

TEST(PollTable, HoldsExactlyTheDesignedRows)
{
    const auto& table = ParameterScheduler::GetTable();
    ASSERT_EQ(table.size(), 71u);
    ASSERT_EQ(kRows.size(), 71u);
    for (const auto& row : kRows) {
        const auto schedule = ParameterScheduler::GetParameterSchedule(row.view, row.parameter);
        ASSERT_TRUE(schedule) << ToString(row.view) << " " << static_cast<uint32_t>(row.parameter);
        EXPECT_EQ(schedule->GetPeriod(), row.period) << ToString(row.view) << " " << static_cast<uint32_t>(row.parameter);
        EXPECT_EQ(schedule->GetOffset(), row.offset) << ToString(row.view) << " " << static_cast<uint32_t>(row.parameter);
    }
}

TEST(PollTable, DueSecondsFollowPeriodAndOffset)
{
    EXPECT_EQ(DueSeconds(View::Port, P::KeyAssignments, 12), (std::vector<int64_t>{0, 5, 10}));
    EXPECT_EQ(DueSeconds(View::Port, P::KeyAssignmentLatchDisables, 12), (std::vector<int64_t>{0, 1, 6, 11}));
    EXPECT_EQ(DueSeconds(View::KeypanelVersions, P::KeypanelVersion, 3), (std::vector<int64_t>{0, 1, 2, 3}));
    EXPECT_EQ(DueSeconds(View::GlobalPort, P::PortAllocationTable, 86400), (std::vector<int64_t>{0, 110}));
    EXPECT_EQ(DueSeconds(View::AllFileParameters, P::FileParameters, 7300), (std::vector<int64_t>{0, 3600, 7200}));
    // The offset lies beyond the period: only the first evaluation reads it.
    EXPECT_EQ(DueSeconds(View::KeypanelVersions, P::KeypanelTypes, 100), (std::vector<int64_t>{0}));
}

TEST(PollTable, ScheduleArithmetic)
{
    const QueryParameterSchedule defaults;
    EXPECT_EQ(defaults.GetPeriod(), 60u);
    EXPECT_EQ(defaults.GetOffset(), 0u);
    EXPECT_TRUE(QueryParameterSchedule(4294967295u, 110).IsScheduled(110));
    EXPECT_FALSE(QueryParameterSchedule(4294967295u, 110).IsScheduled(4294967295LL + 109));
    EXPECT_TRUE(QueryParameterSchedule(4294967295u, 110).IsScheduled(4294967295LL + 110));
    // A negative count matches only an offset of 0.
    EXPECT_TRUE(QueryParameterSchedule(5, 0).IsScheduled(-5));
    EXPECT_FALSE(QueryParameterSchedule(5, 1).IsScheduled(-4));
    // A period of 0 would divide by zero: it means every second.
    EXPECT_TRUE(QueryParameterSchedule(0, 0).IsScheduled(7));
}

TEST(PollTable, PairWithoutRowRunsOnTheDefaultScheduleAndWarnsOnce)
{
    OrvelTest::CommLogCapture log;
    const std::string warning = "Warning: No poll period found for (View=FrameVersions, Parameter=51). Using default poll period";

    EXPECT_TRUE(ParameterScheduler::IsScheduled(View::FrameVersions, P::FrameMachineVersions, 0));
    EXPECT_EQ(log.Count("No poll period"), 0u) << "second 0 looks nothing up";

    EXPECT_TRUE(ParameterScheduler::IsScheduled(View::FrameVersions, P::FrameMachineVersions, 60));
    EXPECT_FALSE(ParameterScheduler::IsScheduled(View::FrameVersions, P::FrameMachineVersions, 61));
    EXPECT_TRUE(ParameterScheduler::IsScheduled(View::FrameVersions, P::FrameMachineVersions, 120));
    // Other tests of this process may have asked for the pair first: at most one line, ever.
    EXPECT_LE(log.Count(warning), 1u);
    const size_t before = log.Count(warning);
    for (int second = 1; second < 200; ++second) {
        ParameterScheduler::IsScheduled(View::FrameVersions, P::FrameMachineVersions, second);
    }
    EXPECT_EQ(log.Count(warning), before);

    // A pair never asked before warns exactly once, naming view and parameter.
    EXPECT_FALSE(ParameterScheduler::IsScheduled(View::Colors, P::KeyStates, 7));
    EXPECT_TRUE(ParameterScheduler::IsScheduled(View::Colors, P::KeyStates, 120));
    EXPECT_EQ(log.Count("No poll period found for (View=Colors, Parameter=17)"), 1u);
}
