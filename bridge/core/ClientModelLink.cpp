// Every use that the service core makes of the bridge model's root.
#include "ClientModelLink.h"

#include "BrimbleClient.h"
#include "Model/FrameTable.h"
#include "Model/IntercomConfiguration.h"
#include "Utility/PreviewChangeItem.h"
#include "model/records/IntercomModel.h"
#include "comm/FrameDiscoveryData.h"

#include "messages/data/IntercomConfigurationPreview.h"

#include <arpa/inet.h>

#include <vector>

namespace OrvelBridge {
namespace ModelLink {

namespace {

std::string DottedText(std::uint32_t hostOrder)
{
    in_addr address{};
    address.s_addr = htonl(hostOrder);
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

} // namespace

void ConfigurationDeleter::operator()(Model::IntercomConfiguration* configuration) const noexcept
{
    delete configuration;
}

ConfigurationPointer CreateLiveRoot()
{
    return ConfigurationPointer(new Model::IntercomConfiguration());
}

ConfigurationPointer CreateClientConfiguration(Model::IntercomConfiguration& live, BrimbleClient& client,
    EventSubscriptions& subscriptions)
{
    ConfigurationPointer config(new Model::IntercomConfiguration(&live));
    BrimbleClient* c = &client;
    // The client's handlers, in the order the client configuration's events
    // are listed; each forwards the change to the client's own event.
    subscriptions.emplace_back(config->GetConfigStructureChangedEvent().Subscribe([c] { c->OnConfigStructureChanged(); }));
    subscriptions.emplace_back(config->GetCapabilitiesChangedEvent().Subscribe([c] { c->OnCapabilitiesChanged(); }));
    subscriptions.emplace_back(config->GetPortChangedEvent().Subscribe(
        [c](const PortChangedEventParameters* parameters) { c->GetPortChangedEvent()(c, parameters); }));
    subscriptions.emplace_back(config->GetKeypanelChangedEvent().Subscribe(
        [c](BrimbleMessages::KeyPanelUpdate* update) { c->GetKeypanelChangedEvent()(c, update); }));
    subscriptions.emplace_back(config->GetKeyChangedEvent().Subscribe(
        [c](KeyChangedEventParameters* parameters) { c->GetKeyChangedEvent()(c, parameters); }));
    subscriptions.emplace_back(config->GetFunctionListChangedEvent().Subscribe(
        [c](const Model::FunctionList* list, int dropped, bool resized) {
            if (list != nullptr)
                c->OnConfigFunctionListChanged(list->GetMatrixIndex(), dropped, resized);
        }));
    subscriptions.emplace_back(config->GetFunctionChangedEvent().Subscribe(
        [c](ResourceChangedEventParameters* parameters) { c->GetFunctionChangedEvent()(c, parameters); }));
    subscriptions.emplace_back(config->GetPartyLineChangedEvent().Subscribe(
        [c](std::uint16_t index, Kelto::Model::PartyLineModel* record) { c->GetPartyLineChangedEvent()(c, index, record); }));
    subscriptions.emplace_back(config->GetIFBChangedEvent().Subscribe(
        [c](IFBChangedEventParameters* parameters) { c->GetIFBChangedEvent()(c, parameters); }));
    subscriptions.emplace_back(config->GetSpecialListChangedEvent().Subscribe(
        [c](std::uint16_t index, Kelto::Model::SpecialListModel* record) {
            c->GetSpecialListChangedEvent()(c, index, record);
        }));
    subscriptions.emplace_back(config->GetIFBSpecialListChangedEvent().Subscribe(
        [c](std::uint16_t index, Kelto::Model::IFBSpecialListModel* record) {
            c->GetIFBSpecialListChangedEvent()(c, index, record);
        }));
    subscriptions.emplace_back(config->GetAssignmentGroupChangedEvent().Subscribe(
        [c](std::uint16_t index, Kelto::Model::AssignmentGroupModel* record) {
            c->GetAssignmentGroupChangedEvent()(c, index, record);
        }));
    subscriptions.emplace_back(config->GetColorChangedEvent().Subscribe(
        [c](const Model::IntercomColorModel& colors) { c->GetColorChangedChangedEvent()(c, colors); }));
    subscriptions.emplace_back(config->GetFrameLicenseChangedEvent().Subscribe(
        [c](const Kelto::Model::FrameTableModel& table) { c->GetFrameLicenseChangedEvent()(c, table); }));
    return config;
}

bool WaitForInitialConfigPopulated(Model::IntercomConfiguration& live)
{
    return live.WaitForInitialConfigPopulated();
}

void CancelAllOperations(Model::IntercomConfiguration& configuration)
{
    configuration.CancelAllOperations();
}

void ResetDataReady(Model::IntercomConfiguration& configuration)
{
    configuration.ResetDataReady();
}

void ResumeOperations(Model::IntercomConfiguration& configuration)
{
    configuration.ResumeOperations();
}

RestoredEdits RestoreRefusedEdits(Model::IntercomConfiguration& configuration, const Model::IntercomConfiguration& edits)
{
    const auto lines = [](const Model::IntercomConfiguration& root) {
        std::vector<PreviewChangeItem> items;
        root.GenerateChangeList(items);
        return items.size();
    };
    RestoredEdits result;
    result.refused = lines(edits);
    const std::size_t before = lines(configuration);
    configuration.RestoreEdits(edits);
    const std::size_t after = lines(configuration);
    result.restored = after > before ? after - before : 0;
    return result;
}

std::shared_ptr<const Model::IntercomConfiguration> SnapshotEdits(const Model::IntercomConfiguration& configuration)
{
    return std::make_shared<const Model::IntercomConfiguration>(configuration);
}

void UpdateFrameTable(Model::IntercomConfiguration& configuration, const OrvelComm::FrameDiscoveryData& data)
{
    configuration.GetFrameTable().Update(data);
}

void FillPreview(Model::IntercomConfiguration& configuration, BrimbleMessages::Data::IntercomConfigurationPreview& preview)
{
    preview.SetIntercomName(configuration.GetIntercomName());
    preview.SetIntercomDescription(configuration.GetIntercomDescription());
    preview.SetIntercomDeviceType(
        static_cast<BrimbleAPI::IntercomDeviceType>(static_cast<std::uint8_t>(configuration.GetDeviceType())));
    preview.SetPartnerIp(DottedText(configuration.GetPartnerIP()));
    preview.SetPortCount(configuration.GetPortCount());
    const Model::IntercomCapabilities& capabilities = configuration.GetCapabilities();
    preview.SetUses32CharacterUnicodeDescriptions(capabilities.Uses32CharacterUnicodeDescriptions());
    preview.SetUsesSecondaryDescriptions(capabilities.UsesSecondaryDescriptions());
    preview.SetIsAutotableSupported(capabilities.IsAutotableSupported());
    preview.SetIsLeaveListenActiveSupported(capabilities.IsLeaveListenActiveSupported());
    preview.SetIsPPLKeyAssignmentSupported(capabilities.IsPPLKeyAssignmentSupported());
    preview.SetIsPPLIKeyAssignmentSupported(capabilities.IsPPLIKeyAssignmentSupported());
    preview.SetIsCallKeyAssignmentSupported(capabilities.IsCallKeyAssignmentSupported());
    preview.SetIsStageAnnounceSupported(capabilities.IsStageAnnounceSupported());
    preview.SetIsTrunkingActive(configuration.IsTrunkingActive());
    preview.SetIsIntercomNameChangeSupported(configuration.IsIntercomNameChangeAllowed());
}

void FillInitialPreview(Model::IntercomConfiguration& config, BrimbleMessages::Data::IntercomConfigurationPreview& preview)
{
    const auto initial = config.GenerateInitialConfigModel();
    if (!initial)
        return;
    // The frame table is held apart from the configuration record.
    preview.SetFrameCount(initial->frameTable.frameCount.IsSet() ? initial->frameTable.frameCount.GetValue()
                                                                 : config.GetFrameTable().GetView().frameCount.GetValue());
    preview.SetKeyCountPerPage(initial->keysPerPort.GetValue());
    preview.SetTalkLayerCount(initial->talkLevels.GetValue());
    preview.SetIsUnicodeSupported(initial->enableUnicodeAlphas.GetValue());
    preview.SetIsInputAlphasEnabled(initial->useInputAlphas.GetValue());
    auto& counts = preview.GetResourceCounts();
    counts.SetPartyLineCount(initial->partyLineCount.GetValue());
    counts.SetIFBCount(initial->ifbCount.GetValue());
    counts.SetIFBSpecialListCount(initial->ifbSpecialListCount.GetValue());
    counts.SetSpecialListCount(initial->specialListCount.GetValue());
    counts.SetGPIOutputCount(initial->relayCount.GetValue());
    counts.SetISOCount(initial->isoCount.GetValue());
    counts.SetAssignmentGroupCount(initial->assignmentGroupCount.GetValue());
    counts.SetUPLResourceCount(initial->uplResourceCount.GetValue());
    counts.SetUPLStatementCount(initial->uplStatementCount.GetValue());
    counts.SetAutoDialCount(initial->autoDialCount.GetValue());
    counts.SetGPIInputCount(initial->digitalInputCount.GetValue());
    counts.SetInterpanelDimCount(initial->dimCount.GetValue());
    counts.SetTAV4186Count(initial->tav4186Count.GetValue());
}

} // namespace ModelLink
} // namespace OrvelBridge
