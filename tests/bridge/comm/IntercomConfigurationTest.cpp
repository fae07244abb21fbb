/*
 * Checks how IntercomConfiguration stores what a device reports about itself and passes it on as
 * events. Helpers feed it identity and capability answers, and a recorder collects the
 * configuration records it raises. Many results depend on both answers, so the tests vary the
 * order in which the two arrive as well as their content. The last two tests cover the resize
 * parameters generated from the stored structure and the event raised by a resize answer.
 */
#include "ConfigurationRecords.h"
#include "CopyTestSupport.h"
#include "comm/IntercomConfiguration.h"

#include "messages/DeviceInfoMessages.h"
#include "messages/FrameMessages.h"
#include "messages/ResizeRecords.h"
#include "messages/SingleByteRequest.h"

#include <gtest/gtest.h>

using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;
using Kelto::Model::IntercomConfigurationModel;
using CopyTest::ConfigurationRecords;
using OrvelComm::IntercomConfiguration;

namespace {

// Casting to a reference throws std::bad_cast if the built answer is of another type, so a wrong
// message cannot pass as an empty update.
void Identify(IntercomConfiguration& configuration, const CopyTest::Identity& identity)
{
    auto answer = CopyTest::IdentityAnswer(identity);
    configuration.Update(dynamic_cast<const Kelto::Message::SingleByteRequest&>(*answer));
}

// The answer goes straight to the capabilities object inside the configuration, not through
// Update. The configuration still takes notice, because such an answer can make it raise a record
// of its own.
void Capabilities(IntercomConfiguration& configuration, const std::set<int>& present)
{
    auto answer = CopyTest::CapabilityAnswer(present);
    configuration.GetCapabilities().UpdateFromCapabilityRequest(
        dynamic_cast<Kelto::Message::CapabilityRequest*>(answer.get()));
}

} // namespace

TEST(IntercomConfiguration, FreshObject)
{
    IntercomConfiguration configuration;
    EXPECT_EQ(configuration.GetDefaultAlphaSize(), AlphaSize::Unknown);
    EXPECT_EQ(configuration.GetMaxMatrixCount(), 31);
    EXPECT_EQ(configuration.GetSystemColorCount(), 2);
    // Matrix 0 is valid before any answer; the other numbers tried here are not.
    EXPECT_TRUE(configuration.IsMatrixValid(0));
    EXPECT_FALSE(configuration.IsMatrixValid(5));
    EXPECT_EQ(configuration.GetFunctionTypeCount(FunctionType::Port), 0);
    // Asking for an unknown matrix yields an object, and asking again yields the same one. That
    // alone does not make the matrix valid, as the check after it shows.
    auto* seven = configuration.GetMatrix(7);
    EXPECT_EQ(configuration.GetMatrix(7), seven);
    EXPECT_FALSE(configuration.IsMatrixValid(7));
    EXPECT_TRUE(configuration.GetSupportedRemoteAlphaFunctionTypes().empty());
    EXPECT_TRUE(configuration.GetSupportedDescriptionFunctionTypes().empty());
}

TEST(IntercomConfiguration, IdentityAnswerStoresCountsAndRaisesOneRecord)
{
    IntercomConfiguration configuration;
    // Has to exist before the first answer is fed in, or the records raised by it would be missed.
    ConfigurationRecords raised(configuration);
    std::vector<std::pair<FunctionType, uint16_t>> lists;
    auto listHandle = configuration.GetFunctionListDataReceived().Subscribe(
        [&](unsigned char matrix, Kelto::Model::FunctionListModel* list) {
            EXPECT_EQ(matrix, 0);
            lists.emplace_back(list->GetFunctionType(), list->GetExpectedCount().GetValue());
        });

    // An answer in the old form, with status 0, stores no counts and raises no record. It still
    // settles one fact: the new ID request moves from NotReported to Absent.
    CopyTest::Identity keepalive;
    keepalive.newID = false;
    keepalive.status = 0;
    Identify(configuration, keepalive);
    EXPECT_TRUE(raised.records.empty());
    EXPECT_EQ(configuration.GetKeyCount(), 0);
    EXPECT_EQ(configuration.GetCapabilities().SupportsNewIDRequest(), Kelto::CapabilityState::Absent);

    CopyTest::Identity identity;
    // The default identity carries the counts expected in the table below, and this answer turns
    // the earlier Absent into Present.
    Identify(configuration, identity);
    EXPECT_EQ(configuration.GetCapabilities().SupportsNewIDRequest(), Kelto::CapabilityState::Present);
    EXPECT_EQ(configuration.GetCapabilities().SupportsSecureLogin(), Kelto::CapabilityState::Present);

    struct Count {
        const char* what;
        uint16_t value;
        uint16_t expected;
    };
    // The getters run while this list is being built, so it must come after the identity answer. A
    // failing row is named by its text.
    for (const auto& row : std::vector<Count>{
             {"digital inputs", configuration.GetDICount(), 5},
             {"UPL statements", configuration.GetUPLStatementCount(), 7},
             {"UPL resources", configuration.GetUPLResourceCount(), 3},
             {"DIMs", configuration.GetDIMCount(), 12},
             {"ISOs", configuration.GetISOCount(), 2},
             {"assignment groups", configuration.GetAssignmentGroupCount(), 10},
             {"SL functions", configuration.GetSLFNCount(), 4},
             {"auto dials", configuration.GetAutoDials(), 9},
             {"relays", configuration.GetRelays(), 16},
             {"saved", configuration.GetSavedCount(), 64},
             {"TAVs", configuration.GetTAVs(), 3},
             {"MIRELs", configuration.GetMIRELCount(), 3},
             {"TAV4186", configuration.GetTAV4186Count(), 5},
             {"TAV4186 pages", configuration.GetTAV4186PageCount(), 6},
             {"UIOs", configuration.GetUIOCount(), 1},
             {"panels", configuration.GetPanelCount(), 4},
             {"pages", configuration.GetPageCount(), 4},
             {"keys", configuration.GetKeyCount(), 16},
             {"talk", configuration.GetTalkCount(), 2},
             {"listen", configuration.GetListenCount(), 1},
             {"max matrices", configuration.GetMaxMatrixCount(), 31},
             {"port functions", configuration.GetFunctionTypeCount(FunctionType::Port), 64},
             {"DIM functions", configuration.GetFunctionTypeCount(FunctionType::DIM), 12},
             {"SPCL functions (announced, not counted)", configuration.GetFunctionTypeCount(FunctionType::SPCL), 0},
         }) {
        EXPECT_EQ(row.value, row.expected) << row.what;
    }
    EXPECT_EQ(configuration.GetDefaultAlphaSize(), AlphaSize::Six);
    EXPECT_EQ(configuration.GetDeviceType(), Kelto::KeltoProtocol::DEVICE_HESTRA);

    // One answer raises one record. The assertion also guards the index on the next line.
    ASSERT_EQ(raised.records.size(), 1u);
    const auto& record = raised.records[0];
    EXPECT_TRUE(record.intercomNames.empty()); // six-character default size: no name
    // The expected value is made by assigning 64 to a temporary Property, so it goes through the
    // same kind of assignment as a stored value.
    EXPECT_EQ(record.portCount, Property<uint16_t>(0) = 64);
    EXPECT_EQ(*record.dimCount, 12);
    EXPECT_EQ(*record.deviceType, Kelto::KeltoProtocol::DEVICE_HESTRA);
    EXPECT_EQ(*record.frameTable.frameCount, 1);
    ASSERT_EQ(record.frameTable.frames.size(), 1u);
    EXPECT_EQ(*record.frameTable.frames[0].portCount, 64);
    EXPECT_FALSE(*record.frameTable.frames[0].isCloud);
    // The page count can be read from the configuration, where it is 6, but the record does not
    // carry it.
    EXPECT_FALSE(record.tav4186PageCount.IsSet());

    // Twelve announced lists, DIM among the counted types only.
    ASSERT_EQ(lists.size(), 12u);
    EXPECT_EQ(lists[0], std::make_pair(FunctionType::Port, uint16_t(64)));
    EXPECT_EQ(lists[6], std::make_pair(FunctionType::SPCL, uint16_t(12)));
    // DIM and SPCL are opposites here. DIM has a count of 12 but no announced list, while SPCL is
    // announced with 12 and its count stays 0.
    for (const auto& list : lists) {
        EXPECT_NE(list.first, FunctionType::DIM);
    }
}

// The default size decides whether the record carries a name. With four characters there is
// exactly one entry, stored under that size; with six, as in the identity test, the map is empty.
TEST(IntercomConfiguration, NameOnlyForTheFourCharacterSize)
{
    IntercomConfiguration configuration;
    ConfigurationRecords raised(configuration);
    CopyTest::Identity identity;
    identity.alphaCharacters = 4;
    Identify(configuration, identity);
    ASSERT_EQ(raised.records.size(), 1u);
    EXPECT_EQ(raised.records[0].intercomNames, (std::map<AlphaSize, std::string>{{AlphaSize::Four, "ICOM"}}));

    // A size that fits no byte names no size (and nothing crashes).
    identity.alphaCharacters = 0x0104;
    Identify(configuration, identity);
    // The low byte of 0x0104 is 4, so cutting the value down to a byte would wrongly give the
    // four-character size. Unknown shows that the whole value is looked at.
    EXPECT_EQ(configuration.GetDefaultAlphaSize(), AlphaSize::Unknown);
}

TEST(IntercomConfiguration, OptionFlags)
{
    struct Row {
        uint32_t flags;
        std::vector<std::pair<const char*, Property<bool> IntercomConfigurationModel::*>> on;
    };
    using M = IntercomConfigurationModel;
    // Pairs each option with a pointer to its field in the record, so one loop can check all of
    // them against the set of names expected to be on.
    const std::vector<std::pair<const char*, Property<bool> M::*>> all = {
        {"autoListen", &M::autoListenFunctionsPickupAllTalkLevels},
        {"stack", &M::alwaysStackCallersInCallWaitingWindow},
        {"trunk tallies", &M::generateTalliesForInUseTrunkAssignments},
        {"input alphas", &M::useInputAlphas},
        {"bit 6", &M::configFlag6},
        {"test audio", &M::useTestAudio},
        {"redundant audio", &M::useRedundantAudio},
        {"BRASK tallies", &M::generateTalliesForOffHookBRASKAssignments},
        {"PL tallies", &M::generateIndefinitePartyLineTallies},
        {"bit 13", &M::vrx16Enabled},
        {"snoop", &M::generateSnoopTallies},
        {"autonomous", &M::forceAutonomousModeWhenNoAudioLinksUp},
        {"unicode", &M::enableUnicodeAlphas},
        {"ring wiring", &M::useRingWiring},
    };
    // Three tally options work the other way round: they are on while their bit is clear. Flags 0
    // therefore turns on just those three, and 0x3FFFF, with bits 0 to 17 set, turns them off and
    // the rest on. In the last row bit 16 gives unicode and bit 3 switches off the trunk tallies,
    // leaving the other two tallies on.
    const std::vector<std::pair<uint32_t, std::set<std::string>>> rows = {
        {0, {"trunk tallies", "BRASK tallies", "PL tallies"}},
        {0x3FFFF, {"autoListen", "stack", "input alphas", "bit 6", "test audio", "redundant audio", "bit 13", "snoop",
                   "autonomous", "unicode", "ring wiring"}},
        {(1u << 16) | (1u << 3), {"unicode", "BRASK tallies", "PL tallies"}},
    };
    for (const auto& [flags, expectedOn] : rows) {
        SCOPED_TRACE(flags);
        IntercomConfiguration configuration;
        ConfigurationRecords raised(configuration);
        CopyTest::Identity identity;
        identity.configFlags = flags;
        Identify(configuration, identity);
        ASSERT_EQ(raised.records.size(), 1u);
        for (const auto& [name, member] : all) {
            const auto& option = raised.records[0].*member;
            // An option that is off must still be set in the record, so a receiver can tell "off"
            // from "not reported".
            EXPECT_TRUE(option.IsSet()) << name;
            EXPECT_EQ(option.GetValue(), expectedOn.count(name) != 0) << name;
        }
        // Stays unset even for 0x3FFFF, where bit 0 is on.
        EXPECT_FALSE(raised.records[0].configFlag0.IsSet());
    }
}

TEST(IntercomConfiguration, CapabilityDependentQueries)
{
    IntercomConfiguration configuration;
    CopyTest::Identity identity;
    // Ten ports with labels but zero labels per port: one of the two sizes is missing, so key
    // labels are off. The remote volumes have both sizes, 4 and 2, and come out as supported.
    identity.portsWithLabels = 10;
    identity.maxLabelsPerPort = 0;
    identity.portsWithRemoteVols = 4;
    identity.remoteVolsPerPort = 2;
    identity.configFlags = (1u << 5) | 1u;
    // The capabilities come first here, so the very first identity record can already carry the
    // fields that need both answers.
    Capabilities(configuration, {77, 182, 31});
    ConfigurationRecords raised(configuration);
    Identify(configuration, identity);
    EXPECT_FALSE(configuration.SupportsKeyLabels());
    EXPECT_FALSE(*raised.records.at(0).keyLabelsEnabled);
    EXPECT_TRUE(configuration.SupportsRemoteAssignmentGains());
    EXPECT_TRUE(*raised.records.at(0).remoteVolumesEnabled);
    EXPECT_TRUE(configuration.UseInputAlphas());
    EXPECT_FALSE(configuration.UseLookupAlphas()); // bit 0 set, capability 33 missing

    struct Row {
        int matrix;
        FunctionType type;
        bool expected;
    };
    // Whether a type can be read depends on the matrix as well: names and input alphas are
    // readable for matrix 0 but not for matrix 1, while ports are readable even for matrix 3. A
    // count is not enough by itself, as DIM has one and is still refused.
    for (const auto& row : std::vector<Row>{{0, FunctionType::MatrixName, true},
                                            {1, FunctionType::MatrixName, false},
                                            {0, FunctionType::SPCL, false},
                                            {0, FunctionType::InputAlpha, true},
                                            {1, FunctionType::InputAlpha, false},
                                            {0, FunctionType::LookupAlpha, false},
                                            {0, FunctionType::AssignmentGroup, false},
                                            {3, FunctionType::IFBSL, false},
                                            {3, FunctionType::Reserved42, false},
                                            {3, FunctionType::Port, true},
                                            {0, FunctionType::DIM, false}}) {
        EXPECT_EQ(configuration.CanReadAlphaType(row.matrix, row.type), row.expected)
            << row.matrix << " " << IntercomDefinitions::GetFunctionTypeString(row.type);
    }

    // Trunking lists the counted remote types; descriptions follow the counts.
    EXPECT_TRUE(configuration.GetSupportedRemoteAlphaFunctionTypes().empty());
    // Trunking was missing from the first capability answer, which is why the list above was
    // empty. The new answer is applied to the same configuration, so the counts from the identity
    // are still there and no second identity is needed.
    Capabilities(configuration, {47, 61});
    // Each entry pairs a type with its count from the identity answer. The comparison covers the
    // order too.
    const std::vector<std::pair<FunctionType, uint16_t>> remote = {
        {FunctionType::Port, 64}, {FunctionType::PartyLine, 8}, {FunctionType::IFB, 4},
        {FunctionType::SpecialList, 6}, {FunctionType::Relay, 16}, {FunctionType::ISO, 2},
        {FunctionType::UPLResource, 3}, {FunctionType::IFBSL, 11}};
    EXPECT_EQ(configuration.GetSupportedRemoteAlphaFunctionTypes(), remote);
    EXPECT_EQ(configuration.GetSupportedAlphaSizes().size(), 4u);
    // The remote types in the same order, with AssignmentGroup added before the last one.
    const std::vector<FunctionType> described = {FunctionType::Port,        FunctionType::PartyLine,
                                                 FunctionType::IFB,         FunctionType::SpecialList,
                                                 FunctionType::Relay,       FunctionType::ISO,
                                                 FunctionType::UPLResource, FunctionType::AssignmentGroup,
                                                 FunctionType::IFBSL};
    EXPECT_EQ(configuration.GetSupportedDescriptionFunctionTypes(), described);
}

// After a reconnect the identity is answered before the capabilities: what
// follows from both comes once the capabilities are read, not as "none".
TEST(IntercomConfiguration, FieldsOfTheCapabilitiesWaitForThem)
{
    // Starts without any capability answer, unlike the test of the dependent queries, which
    // reports them first.
    IntercomConfiguration configuration;
    CopyTest::Identity identity;
    // Both sizes are above zero for labels and for remote volumes, so only the missing
    // capabilities can hold the two fields back.
    identity.portsWithLabels = 10;
    identity.maxLabelsPerPort = 4;
    identity.portsWithRemoteVols = 4;
    identity.remoteVolsPerPort = 2;
    ConfigurationRecords raised(configuration);
    Identify(configuration, identity);
    ASSERT_EQ(raised.records.size(), 1u);
    // Unset means "not known yet". A false here would tell the receiver that the device has no key
    // labels.
    EXPECT_FALSE(raised.records[0].keyLabelsEnabled.IsSet());
    EXPECT_FALSE(raised.records[0].remoteVolumesEnabled.IsSet());
    EXPECT_EQ(*raised.records[0].portsWithLabels, 10) << "the sizes come as they are";

    Capabilities(configuration, {77, 182});
    // The capability answer itself raises the second record, without another identity answer.
    ASSERT_EQ(raised.records.size(), 2u);
    EXPECT_TRUE(*raised.records[1].keyLabelsEnabled);
    EXPECT_TRUE(*raised.records[1].remoteVolumesEnabled);
    EXPECT_FALSE(raised.records[1].portCount.IsSet()) << "only what was owed";
    Capabilities(configuration, {77, 182});
    // The same answer once more raises nothing, since the waiting fields were delivered with the
    // second record.
    EXPECT_EQ(raised.records.size(), 2u) << "owed once";

    Identify(configuration, identity);
    // With the capabilities known, a new identity answer carries the fields at once. The count
    // goes from 2 to 3, so no extra record follows it.
    ASSERT_EQ(raised.records.size(), 3u);
    EXPECT_TRUE(*raised.records[2].keyLabelsEnabled);
}

TEST(IntercomConfiguration, ResizeParametersDescribeTheCurrentStructure)
{
    IntercomConfiguration configuration;
    // The capabilities are reported before the parameters are generated; with these two the
    // message version comes out as 2.
    Capabilities(configuration, {125, 135});
    CopyTest::Identity identity;
    identity.frames = 3;
    // There are eight slots, of which the first three are in use, matching the frame count.
    identity.portsInFrame = {32, 64, 16, 0, 0, 0, 0, 0};
    identity.configFlags = 0x20005;
    Identify(configuration, identity);
    const auto parameters = configuration.GenerateResizeParameters();
    EXPECT_EQ(parameters.GetMessageVersion(), 2u);
    EXPECT_EQ(parameters.GetFrames(), 3);
    // Frames are counted from zero, so index 1 is the second slot, with 64 ports.
    EXPECT_EQ(parameters.GetFramePortCount(1), 64);
    // This is the port count of the identity answer, not the sum over the frames, which would be
    // 32 + 64 + 16 = 112.
    EXPECT_EQ(parameters.GetPorts(), 64);
    EXPECT_EQ(parameters.GetIFBSpecialLists(), 11);
    EXPECT_EQ(parameters.GetDIMs(), 12);
    EXPECT_EQ(parameters.GetKeys(), 16);
    EXPECT_EQ(parameters.GetIFBPriorities(), 0);
    // The flag word is passed on whole: 0x20005 has bits 0, 2 and 17 set and comes back unchanged.
    EXPECT_EQ(parameters.GetConfigFlags(), 0x20005u);
}

TEST(IntercomConfiguration, ResizeAnswerRaisesOneSizeEventAndKeepsNothing)
{
    IntercomConfiguration configuration;
    std::vector<OrvelComm::IntercomSizeModel> sizes;
    // The callback stores a copy of the model, so the checks below do not depend on the pointer it
    // was given.
    auto handle = configuration.GetIntercomSizeParametersReceived().Subscribe(
        [&](OrvelComm::IntercomSizeModel* size) { sizes.push_back(*size); });
    // Even a default-constructed response yields an event in which the error code and the
    // newDynamic field are set.
    Kelto::Message::ResizeResponse response;
    configuration.Update(response);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_TRUE(sizes[0].errorCode.IsSet());
    EXPECT_TRUE(sizes[0].newDynamic.IsSet());
    // The answer is only passed on: the stored key count is still that of a fresh object.
    EXPECT_EQ(configuration.GetKeyCount(), 0);
}
