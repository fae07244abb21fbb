#include "ChangeTestSupport.h"

#include "comm/KeypanelChange.h"
#include "comm/PortChange.h"
#include "messages/AudioLevelMessages.h"
#include "messages/KeyAssignmentMessages.h"
#include "messages/KeyAssignmentRecords.h"
#include "messages/KeyFlagMessages.h"
#include "messages/KeyLabelMessages.h"
#include "messages/KeypanelMessages.h"
#include "messages/PortStateMessages.h"
#include "messages/SetupPageMessages.h"
#include "messages/TelephoneInterfaceMessages.h"
#include "model/records/KeypanelModels.h"
#include "model/records/PortModel.h"

#include <functional>
#include <optional>

using namespace Kelto::Message;
using namespace Kelto::Model;
using ChangeTest::List;
using ChangeTest::Ranged;
using IntercomDefinitions::FunctionType;
using IntercomDefinitions::KeypanelLayerDirection;
using Kelto::KeypanelDefinitions::KeypanelType;
using OrvelComm::Change;
using OrvelComm::MessageList;

namespace {

constexpr uint16_t kPort = 12;
constexpr uint8_t kKeys = 4;

ResizeParameters Dimensions()
{
    ResizeParameters dimensions;
    dimensions.SetSetupPagesPerPort(2);
    dimensions.SetKeys(kKeys);
    dimensions.SetTalkLevels(1);
    dimensions.SetListenLevels(2);
    dimensions.SetPanelsPerPort(2);
    return dimensions;
}

using Pages = std::vector<std::unique_ptr<PageModel>>;

std::unique_ptr<PageModel> Page(uint8_t index, uint8_t keys = 0)
{
    auto page = std::make_unique<PageModel>(index);
    for (uint8_t key = 0; key < keys; ++key) {
        page->GetOrCreate(key);
    }
    return page;
}

std::unique_ptr<OrvelComm::PortChange> MakePort(std::unique_ptr<PortModel> port, Pages pages = {})
{
    auto change = std::make_unique<OrvelComm::PortChange>(kPort, std::move(port), std::move(pages));
    change->SetResizeParameters(Dimensions());
    return change;
}

std::unique_ptr<PortModel> Port(std::function<void(PortModel&)> edit)
{
    auto port = std::make_unique<PortModel>(kPort);
    edit(*port);
    return port;
}

template <class Message>
std::unique_ptr<Message> PageMessage(uint8_t page)
{
    auto message = std::make_unique<Message>();
    message->SetPortNumber(kPort);
    message->SetPageIndex(page);
    message->SetRange(0, kKeys);
    return message;
}

template <class Message>
std::unique_ptr<Message> FlagsMessage()
{
    auto message = Ranged<Message>(kPort, 1);
    message->SetPageCount(2);
    message->SetKeyCount(kKeys);
    return message;
}

using PortCase = ChangeTest::RecordCase;

class PortChangeCases : public testing::TestWithParam<PortCase> {};

// One port option: its set message with the value, and its read request.
#define OPTION_CASE(Name, Field, Value, Set, Setter, Read)                                            \
    PortCase                                                                                              \
    {                                                                                                 \
        Name, [] { return MakePort(Port([](PortModel& port) { port.Field = Value; })); },             \
            [] {                                                                                      \
                auto set = Ranged<Set>(kPort, 1);                                                     \
                set->Setter(kPort, Value);                                                            \
                return List(std::move(set));                                                          \
            },                                                                                        \
            [] { return List(Ranged<Read>(kPort, 1)); }                                               \
    }

const PortCase kPortCases[] = {
    {"NothingToSend", [] { return MakePort(nullptr); }, [] { return MessageList(); }, [] { return MessageList(); }},
    {"InputTrimAloneSendsNothing",
     [] { return MakePort(Port([](PortModel& port) { port.inputGain = IntercomDefinitions::Gain::Zero; })); },
     [] { return MessageList(); }, [] { return MessageList(); }},
    OPTION_CASE("DefaultView", defaultView, IntercomDefinitions::PortDefaultViewMode::ByPanelType,
                KeypanelDisplayOptionSet, SetDefaultView, KeypanelDisplayOptionRequest),
    OPTION_CASE("SetupPageRestrict", setupPageRestrict, true, SoftwareRestrictionSet, SetSetupPageRestrictionState,
                SoftwareRestrictionRequest),
    OPTION_CASE("KeypanelPrivacy", keypanelPrivacy, true, KeypanelPrivacySet, SetPrivacy, KeypanelPrivacyRequest),
    OPTION_CASE("PortIsBRASK", portIsBRASK, false, BRASKPortSet, SetPortAsBRASK, BRASKPortRequest),
    OPTION_CASE("BRASKRestrict", braskDialOutRestrict, true, BRASKRestrictionSet, SetBRASKDialOutRestrict,
                BRASKRestrictionRequest),
    OPTION_CASE("DoNotInterrupt", doNotInterrupt, true, DoNotInterruptSet, SetDNI, DoNotInterruptRequest),
    OPTION_CASE("PriorityEnabled", priorityCallMinimumVolumeEnabled, true, VolumePriorityEnabledSet,
                SetPriorityCallVolumeEnabled, VolumePriorityEnabledRequest),
    OPTION_CASE("PriorityMinimum", priorityCallMinimumVolume, uint8_t(77), VolumePriorityMinimumSet,
                SetPriorityCallMinimumVolume, VolumePriorityMinimumRequest),
    OPTION_CASE("Mirroring", keypanelMirroring, true, MirrorSupervisorSet, SetMirror, MirrorSupervisorRequest),
    OPTION_CASE("RemoteGains", remoteAssignmentGains, true, RemoteVolumeEnableSet, SetRemoteVolumeEnabled,
                RemoteVolumeEnableQuery),
    {"TestToneAndTrims",
     [] {
         return MakePort(Port([](PortModel& port) {
             port.testTone = true;
             port.inputGain = IntercomDefinitions::Gain::Zero;
             port.outputGain = IntercomDefinitions::Gain::Maximum;
         }));
     },
     [] {
         auto tone = std::make_unique<ForwardToKeypanel>();
         tone->SetPortNumber(kPort);
         tone->SetOpcode(ForwardToKeypanel::TestTone);
         tone->SetOperationData(true);
         auto trims = Ranged<TrimSetSave>(kPort, 1);
         trims->SetGains(kPort, IntercomDefinitions::Gain::Zero, IntercomDefinitions::Gain::Maximum);
         return List(std::move(tone), std::move(trims));
     },
     [] { return List(Ranged<ToneStatusRequest>(kPort, 1), Ranged<TrimRequest>(kPort, 1)); }},
    // Key labels state, then the page's messages, then the tone.
    {"BuildOrder",
     [] {
         Pages pages;
         pages.push_back(Page(1));
         pages.back()->GetOrCreate(2).label = std::string("MIC");
         return MakePort(Port([](PortModel& port) {
                             port.keyLabels = true;
                             port.toneEnabled = true;
                         }),
                         std::move(pages));
     },
     [] {
         auto state = Ranged<KeyLabelStateSet>(kPort, 1);
         state->SetKeyLabelsEnabled(kPort, true);
         auto label = PageMessage<KeyLabelSet>(1);
         label->SetLabel(2, true, "MIC");
         auto tone = Ranged<ToneSet>(kPort, 1);
         tone->SetToneState(kPort, true);
         return List(std::move(state), std::move(label), std::move(tone));
     },
     [] {
         return List(Ranged<KeyLabelStateRequest>(kPort, 1), PageMessage<KeyLabelRequest>(1),
                     Ranged<ToneRequest>(kPort, 1));
     }},
    {"LabelsRemovingBeforeAdding",
     [] {
         Pages pages;
         pages.push_back(Page(0));
         pages.back()->GetOrCreate(2).label = std::string("TALK");
         pages.back()->GetOrCreate(5).label = std::string();
         pages.back()->GetOrCreate(6); // label not set: untouched
         return MakePort(nullptr, std::move(pages));
     },
     [] {
         auto removing = PageMessage<KeyLabelSet>(0);
         removing->SetIsAdd(false);
         removing->SetLabel(5, false, std::string());
         auto adding = PageMessage<KeyLabelSet>(0);
         adding->SetLabel(2, true, "TALK");
         return List(std::move(removing), std::move(adding));
     },
     [] { return List(PageMessage<KeyLabelRequest>(0)); }},
    {"KeyAssignmentsOfOneKey",
     [] {
         Pages pages;
         pages.push_back(Page(1));
         auto& key = pages.back()->GetOrCreate(3);
         KeyAssignmentModel talk(KeypanelLayerDirection::Talk, 0);
         talk.SetMatrixIndex(0);
         talk.SetFunctionType(FunctionType::PartyLine);
         talk.SetFunctionIndex(9);
         KeyAssignmentModel listen(KeypanelLayerDirection::Listen, 1);
         listen.SetMatrixIndex(2);
         listen.SetFunctionType(FunctionType::Port);
         listen.SetFunctionIndex(300);
         key.GetKeyAssignments() = {talk, listen};
         return MakePort(nullptr, std::move(pages));
     },
     [] {
         auto set = std::make_unique<KeyAssignmentSetExtended>();
         set->SetPortNumber(kPort);
         set->SetPageIndex(1);
         set->SetKeyCount(kKeys);
         set->SetTalkLevelCount(1);
         set->SetListenLevelCount(2);
         KeyLevelAssignment talk(KeypanelLayerDirection::Talk, 0);
         talk.SetKeyAssignmentFunctionType(FunctionType::PartyLine);
         talk.SetFunctionIndex(9);
         KeyLevelAssignment listen(KeypanelLayerDirection::Listen, 1);
         listen.SetMatrixNumber(2);
         listen.SetKeyAssignmentFunctionType(FunctionType::Port);
         listen.SetFunctionIndex(300);
         set->AddKeyAssignment(3, talk);
         set->AddKeyAssignment(3, listen);
         return List(std::move(set));
     },
     [] { return List(PageMessage<KeyAssignmentRequestExtended>(1)); }},
    // One edited lock rewrites the port's table: unedited keys keep the
    // flags last read, not cleared.
    {"KeyLockKeepsUneditedKeys",
     [] {
         Pages pages;
         pages.push_back(Page(0, kKeys));
         pages.push_back(Page(1, kKeys));
         pages.front()->GetKey(1).talkLatchDisabled = true;
         auto change = MakePort(nullptr, std::move(pages));
         std::map<uint8_t, PageModel> current;
         current.emplace(1, PageModel(1));
         current.at(1).GetOrCreate(2).listenLatchDisabled = true;
         current.emplace(0, PageModel(0));
         current.at(0).GetOrCreate(1).talkLatchDisabled = false;
         current.at(0).GetOrCreate(3).talkLatchDisabled = true;
         change->SetCurrentPages(current);
         return change;
     },
     [] {
         auto set = FlagsMessage<DigitalLockSet>();
         set->SetTalkKeyLock(kPort, 0, 1, true);
         set->SetTalkKeyLock(kPort, 0, 3, true);
         set->SetListenKeyLock(kPort, 1, 2, true);
         return List(std::move(set));
     },
     [] { return List(FlagsMessage<DigitalLockRequest>()); }},
    {"KeyRestrictions",
     [] {
         Pages pages;
         pages.push_back(Page(1));
         pages.back()->GetOrCreate(0).listenRestrict = true;
         pages.back()->GetOrCreate(3).talkRestrict = false;
         return MakePort(nullptr, std::move(pages));
     },
     [] {
         auto set = FlagsMessage<KeyRestrictedSet>();
         set->SetListenRestrict(kPort, 1, 0, true);
         return List(std::move(set));
     },
     [] { return List(FlagsMessage<KeyRestrictedRequest>()); }},
};

TEST_P(PortChangeCases, BuildsSetsAndReadBacksInOrder)
{
    const PortCase& c = GetParam();
    auto change = c.make();
    change->BuildMessages();
    EXPECT_MESSAGES(change->GetMessages(), c.messages());
    EXPECT_MESSAGES(change->GetPostApplyUpdateMessages(), c.reads());
}

INSTANTIATE_TEST_SUITE_P(Ports, PortChangeCases, testing::ValuesIn(kPortCases),
                         ChangeTest::RecordCaseName);

// ---- keypanels ----------------------------------------------------------------------

std::unique_ptr<KeypanelModel> Panel(std::optional<uint8_t> page, std::optional<KeypanelType> type)
{
    auto panel = std::make_unique<KeypanelModel>();
    if (page) {
        panel->setupPageIndex = *page;
    }
    if (type) {
        panel->configuredType = *type;
    }
    return panel;
}

TEST(KeypanelChangeTest, SetupPagesAndTypesOfQualifyingPorts)
{
    const auto typeA = static_cast<KeypanelType>(7);
    const auto typeB = static_cast<KeypanelType>(9);
    OrvelComm::KeypanelChange::Models models;
    models[0].push_back(Panel(1, typeA));
    models[0].push_back(Panel(2, typeB));
    models[3].push_back(Panel(std::nullopt, typeA)); // one type only: no type entry
    models[3].push_back(Panel(3, std::nullopt));
    models[7].push_back(Panel(0, typeB));
    models[7].push_back(Panel(3, typeA));
    OrvelComm::KeypanelChange change(std::move(models));
    change.SetResizeParameters(Dimensions());
    EXPECT_FALSE(change.IsImmediate());
    change.BuildMessages();

    auto pages = std::make_unique<SoftwareSet>();
    pages->SetRange(0, 8);
    pages->SetPortCount(8);
    pages->SetKeypanelCount(2);
    pages->SetPageIndex(0, 0, 1);
    pages->SetPageIndex(0, 1, 2);
    pages->SetPageIndex(7, 0, 0);
    pages->SetPageIndex(7, 1, 3);
    auto types = std::make_unique<ConfigurableKeypanelTypeSetExtended2>();
    types->SetRange(0, 8);
    types->SetKeypanelCount(2);
    types->SetKeypanelType(0, 0, typeA);
    types->SetKeypanelType(0, 1, typeB);
    types->SetKeypanelType(7, 0, typeB);
    types->SetKeypanelType(7, 1, typeA);
    EXPECT_MESSAGES(change.GetMessages(), List(std::move(pages), std::move(types)));
    auto typeRead = Ranged<ConfigurableKeypanelTypeRequestExtended2>(0, 8);
    typeRead->SetKeypanelCount(2);
    EXPECT_MESSAGES(change.GetPostApplyUpdateMessages(),
                    List(Ranged<SoftwareRequestExtended>(0, 8), std::move(typeRead)));
}

// Ports with different keypanel counts: every port still holds every
// position the message writes, so it serialises.
TEST(KeypanelChangeTest, UnevenTypeListsStayWritable)
{
    const auto type = static_cast<KeypanelType>(7);
    OrvelComm::KeypanelChange::Models models;
    models[1].push_back(Panel(std::nullopt, type));
    models[1].push_back(Panel(std::nullopt, type));
    models[2].push_back(Panel(std::nullopt, type));
    OrvelComm::KeypanelChange change(std::move(models));
    change.BuildMessages();
    ASSERT_EQ(change.GetMessages().size(), 1u);
    EXPECT_NO_THROW(change.GetMessages()[0]->Serialize());
    EXPECT_NE(ChangeTest::Frame(*change.GetMessages()[0]), "<not serialisable>");
}

TEST(KeypanelChangeTest, NothingQualifiesNothingSent)
{
    OrvelComm::KeypanelChange::Models models;
    models[4].push_back(Panel(1, std::nullopt));
    models[4].push_back(Panel(std::nullopt, std::nullopt));
    models[5];
    OrvelComm::KeypanelChange change(std::move(models));
    change.BuildMessages();
    EXPECT_TRUE(change.GetMessages().empty());
    EXPECT_TRUE(change.GetPostApplyUpdateMessages().empty());
}

} // namespace
