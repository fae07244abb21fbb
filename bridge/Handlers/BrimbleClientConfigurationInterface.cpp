#include "Handlers/BrimbleClientConfigurationInterface.h"

#include "BrimbleClient.h"
#include "Handlers/BrimbleClientFrameMappingInterface.h"
#include "ChangeActions.h"
#include "Client.h"
#include "Handlers/BrimbleUtility.h"
#include "Model/IntercomConfiguration.h"
#include "comm/IntercomSizeModel.h"
#include "comm/IntercomStructureChange.h"

#include "messages/ChangeMessages.h"
#include "messages/ConfigurationMessages.h"

#include <Poco/LogStream.h>

namespace OrvelBridge {

using BrimbleMessages::Data::IntercomOptions;
using BrimbleMessages::Data::IntercomResourceCounts;
using Kelto::Model::IntercomConfigurationModel;
using Count = Property<uint16_t>;

namespace {

// One resource count: its API accessors, its record field, the function type
// whose maximum bounds it, and whether it comes in blocks of 16.
struct CountField {
    BrimbleMessages::BrimbleProperty<int> (IntercomResourceCounts::*get)() const;
    void (IntercomResourceCounts::*set)(const int&);
    Count IntercomConfigurationModel::*field;
    int maximumType;
    bool blocksOf16;
};

const CountField kCounts[] = {
    {&IntercomResourceCounts::GetPartyLineCount, &IntercomResourceCounts::SetPartyLineCount,
     &IntercomConfigurationModel::partyLineCount, 1, false},
    {&IntercomResourceCounts::GetIFBCount, &IntercomResourceCounts::SetIFBCount, &IntercomConfigurationModel::ifbCount,
     2, false},
    {&IntercomResourceCounts::GetIFBSpecialListCount, &IntercomResourceCounts::SetIFBSpecialListCount,
     &IntercomConfigurationModel::ifbSpecialListCount, 14, false},
    {&IntercomResourceCounts::GetSpecialListCount, &IntercomResourceCounts::SetSpecialListCount,
     &IntercomConfigurationModel::specialListCount, 3, false},
    {&IntercomResourceCounts::GetGPIOutputCount, &IntercomResourceCounts::SetGPIOutputCount,
     &IntercomConfigurationModel::relayCount, 4, true},
    {&IntercomResourceCounts::GetISOCount, &IntercomResourceCounts::SetISOCount, &IntercomConfigurationModel::isoCount,
     5, false},
    {&IntercomResourceCounts::GetAssignmentGroupCount, &IntercomResourceCounts::SetAssignmentGroupCount,
     &IntercomConfigurationModel::assignmentGroupCount, 13, false},
    {&IntercomResourceCounts::GetUPLResourceCount, &IntercomResourceCounts::SetUPLResourceCount,
     &IntercomConfigurationModel::uplResourceCount, 9, false},
    {&IntercomResourceCounts::GetUPLStatementCount, &IntercomResourceCounts::SetUPLStatementCount,
     &IntercomConfigurationModel::uplStatementCount, 42, false},
    {&IntercomResourceCounts::GetAutoDialCount, &IntercomResourceCounts::SetAutoDialCount,
     &IntercomConfigurationModel::autoDialCount, 12, false},
    {&IntercomResourceCounts::GetGPIInputCount, &IntercomResourceCounts::SetGPIInputCount,
     &IntercomConfigurationModel::digitalInputCount, 33, true},
    {&IntercomResourceCounts::GetInterpanelDimCount, &IntercomResourceCounts::SetInterpanelDimCount,
     &IntercomConfigurationModel::dimCount, 32, false},
    {&IntercomResourceCounts::GetTAV4186Count, &IntercomResourceCounts::SetTAV4186Count,
     &IntercomConfigurationModel::tav4186Count, 66, false},
};

// One numeric option with its accepted range (keysPerPort is converted apart).
struct NumberOption {
    BrimbleMessages::BrimbleProperty<int> (IntercomOptions::*get)() const;
    void (IntercomOptions::*set)(const int&);
    Count IntercomConfigurationModel::*field;
    int minimum;
    int maximum;
};

const NumberOption kNumberOptions[] = {
    {&IntercomOptions::GetSetupPagesPerPort, &IntercomOptions::SetSetupPagesPerPort,
     &IntercomConfigurationModel::setupPagesPerPort, 4, 15},
    {&IntercomOptions::GetTalkLevels, &IntercomOptions::SetTalkLevels, &IntercomConfigurationModel::talkLevels, 2, 4},
    {&IntercomOptions::GetMaximumIfbPriority, &IntercomOptions::SetMaximumIfbPriority,
     &IntercomConfigurationModel::ifbPriorityMaximum, 1, 8},
    {&IntercomOptions::GetPanelsWithKeyLabels, &IntercomOptions::SetPanelsWithKeyLabels,
     &IntercomConfigurationModel::portsWithLabels, 0, 1024},
    {&IntercomOptions::GetKeyLabelsPerPanel, &IntercomOptions::SetKeyLabelsPerPanel,
     &IntercomConfigurationModel::maxLabelsPerPort, 0, 64},
    {&IntercomOptions::GetPanelsWithGains, &IntercomOptions::SetPanelsWithGains,
     &IntercomConfigurationModel::portsWithRemoteVolumes, 0, 1024},
    {&IntercomOptions::GetRemoteVolumesPerPort, &IntercomOptions::SetRemoteVolumesPerPort,
     &IntercomConfigurationModel::remoteVolumesPerPort, 0, 128},
};

struct FlagOption {
    BrimbleMessages::BrimbleProperty<bool> (IntercomOptions::*get)() const;
    void (IntercomOptions::*set)(const bool&);
    Property<bool> IntercomConfigurationModel::*field;
};

const FlagOption kFlagOptions[] = {
    {&IntercomOptions::GetUseInputAlphas, &IntercomOptions::SetUseInputAlphas, &IntercomConfigurationModel::useInputAlphas},
    {&IntercomOptions::GetAutoListenFunctionsPickUpAllTalkLevels,
     &IntercomOptions::SetAutoListenFunctionsPickUpAllTalkLevels,
     &IntercomConfigurationModel::autoListenFunctionsPickupAllTalkLevels},
    {&IntercomOptions::GetAlwaysStackCallersInCallWaitingWindow,
     &IntercomOptions::SetAlwaysStackCallersInCallWaitingWindow,
     &IntercomConfigurationModel::alwaysStackCallersInCallWaitingWindow},
    {&IntercomOptions::GetEnableUnicodeAlphas, &IntercomOptions::SetEnableUnicodeAlphas,
     &IntercomConfigurationModel::enableUnicodeAlphas},
    {&IntercomOptions::GetForceAutonomousModeWhenNoAudioLinksUp,
     &IntercomOptions::SetForceAutonomousModeWhenNoAudioLinksUp,
     &IntercomConfigurationModel::forceAutonomousModeWhenNoAudioLinksUp},
    {&IntercomOptions::GetGenerateTalliesForInUseTrunkAssignments,
     &IntercomOptions::SetGenerateTalliesForInUseTrunkAssignments,
     &IntercomConfigurationModel::generateTalliesForInUseTrunkAssignments},
    {&IntercomOptions::GetGenerateTalliesForOffHookBRASKAssignments,
     &IntercomOptions::SetGenerateTalliesForOffHookBRASKAssignments,
     &IntercomConfigurationModel::generateTalliesForOffHookBRASKAssignments},
    {&IntercomOptions::GetGenerateSnoopTallies, &IntercomOptions::SetGenerateSnoopTallies,
     &IntercomConfigurationModel::generateSnoopTallies},
};

bool IsIntercomSource(const std::shared_ptr<Client>& source)
{
    return dynamic_cast<IntercomSessionSource*>(source.get()) != nullptr;
}

} // namespace

// ---- reads -------------------------------------------------------------------------

std::unique_ptr<BrimbleMessages::ConfigurationResponse> BrimbleClientConfigurationInterface::ProcessRequest()
{
    Model::IntercomConfiguration* root = GetConfig();
    if (root == nullptr) {
        _log.GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        SendTimeoutError();
        return nullptr;
    }
    GetBrimbleClient()->ExecuteQuery(OrvelComm::QueryDataSet::View::IntercomConfiguration);
    auto record = root->GenerateStructuralModel();
    if (!record) {
        if (!root->AreOperationsCancelled()) {
            _log.GetLogStream().warning() << "  Error: IntercomConfig not yet populated..." << std::endl;
            SendTimeoutError();
        }
        return nullptr;
    }
    auto size = GenerateIntercomSizeModel(*record);
    auto item = GenerateBrimbleConfiguration(record.get(), root->GetCapabilities().EnableGenerateIndefinitePartyLineTallies(),
                                             size.get());
    if (!item)
        return nullptr;
    return std::make_unique<BrimbleMessages::ConfigurationResponse>(*item);
}

std::unique_ptr<OrvelComm::IntercomSizeModel> BrimbleClientConfigurationInterface::GenerateIntercomSizeModel(
    const IntercomConfigurationModel& record)
{
    Model::IntercomConfiguration* root = GetConfig();
    if (root == nullptr || !IsIntercomSource(GetBrimbleClient()->GetDataSource())
        || root->GetConfigurationSource() != Model::IntercomConfigurationSource::LiveIntercom
        || !root->GetCapabilities().SupportsIntercomConfigurationMemoryStatistics())
        return nullptr;
    return RequestSizing(*root, record);
}

std::unique_ptr<OrvelComm::IntercomSizeModel> BrimbleClientConfigurationInterface::RequestSizingParameters(
    Model::IntercomConfiguration& root)
{
    auto pending = root.GenerateStructuralModelChanges();
    if (!pending || !root.GetCapabilities().SupportsIntercomConfigurationMemoryStatistics()
        || !IsIntercomSource(GetBrimbleClient()->GetDataSource()))
        return nullptr;
    return RequestSizing(root, *pending);
}

std::unique_ptr<OrvelComm::IntercomSizeModel> BrimbleClientConfigurationInterface::RequestSizing(
    Model::IntercomConfiguration& root, const IntercomConfigurationModel& record)
{
    const std::shared_ptr<Client> source = GetBrimbleClient()->GetDataSource();
    if (!source)
        return nullptr;
    root.GetStatistics().ResetDataReady();
    source->AddChange(std::make_unique<OrvelComm::IntercomStructureChange>(
        OrvelComm::IntercomStructureChange::Operation::Test, record));
    auto size = root.GetStatistics().GenerateModel();
    if (!size && !root.AreOperationsCancelled()) {
        _log.GetLogStream().warning() << "  Error: Sizing statistics not yet populated..." << std::endl;
        SendTimeoutError();
    }
    return size;
}

std::unique_ptr<BrimbleMessages::Data::IntercomConfiguration> BrimbleClientConfigurationInterface::GenerateBrimbleConfiguration(
    const IntercomConfigurationModel* record, bool indefinite, const OrvelComm::IntercomSizeModel* size)
{
    auto item = std::make_unique<BrimbleMessages::Data::IntercomConfiguration>();
    bool any = false;
    if (record != nullptr) {
        if (auto frames = GenerateBrimbleFrameMapping(record->frameTable)) {
            item->SetFrameMapping(*frames);
            any = true;
        }
        if (auto counts = GenerateResourceCounts(*record)) {
            item->SetResourceCounts(*counts);
            any = true;
        }
        if (auto flags = GenerateBrimbleFlags(*record)) {
            item->SetFlags(*flags);
            any = true;
        }
        if (auto options = GenerateBrimbleOptions(*record, indefinite)) {
            item->SetOptions(*options);
            any = true;
        }
    }
    if (size != nullptr) {
        if (auto statistics = GenerateBrimbleStatistics(*size)) {
            item->SetStatistics(*statistics);
            any = true;
        }
    }
    return any ? std::move(item) : nullptr;
}

std::unique_ptr<IntercomResourceCounts> BrimbleClientConfigurationInterface::GenerateResourceCounts(
    const IntercomConfigurationModel& record)
{
    auto counts = std::make_unique<IntercomResourceCounts>();
    bool any = false;
    for (const CountField& count : kCounts)
        any = BrimbleUtility::Set(*counts, count.set, record.*count.field) || any;
    return any ? std::move(counts) : nullptr;
}

std::unique_ptr<BrimbleMessages::Data::IntercomFlags> BrimbleClientConfigurationInterface::GenerateBrimbleFlags(
    const IntercomConfigurationModel& record)
{
    if (!record.deviceType.IsSet() && !record.useRedundantAudio.IsSet() && !record.useRingWiring.IsSet()
        && !record.useTestAudio.IsSet())
        return nullptr;
    auto flags = std::make_unique<BrimbleMessages::Data::IntercomFlags>();
    if (record.deviceType.IsSet())
        flags->SetIntercomType(static_cast<BrimbleAPI::IntercomDeviceType>(record.deviceType.GetValue()));
    if (record.useRedundantAudio.IsSet())
        flags->SetRedundantAudio(record.useRedundantAudio.GetValue());
    if (record.useRingWiring.IsSet())
        flags->SetRingWiring(record.useRingWiring.GetValue());
    if (record.useTestAudio.IsSet())
        flags->SetTestAudio(record.useTestAudio.GetValue());
    return flags;
}

std::unique_ptr<IntercomOptions> BrimbleClientConfigurationInterface::GenerateBrimbleOptions(
    const IntercomConfigurationModel& record, bool indefinite)
{
    auto options = std::make_unique<IntercomOptions>();
    bool any = false;
    if (record.panelsPerPort.IsSet() && record.keysPerPort.IsSet()) {
        options->SetKeysPerPort(record.panelsPerPort.GetValue() * record.keysPerPort.GetValue());
        any = true;
    }
    for (const NumberOption& option : kNumberOptions)
        any = BrimbleUtility::Set(*options, option.set, record.*option.field) || any;
    for (const FlagOption& option : kFlagOptions)
        any = BrimbleUtility::Set(*options, option.set, record.*option.field) || any;
    if (record.generateIndefinitePartyLineTallies.IsSet()) {
        options->SetGenerateIndefinitePartyLineTallies(
            BrimbleMessages::Data::EnabledBoolState(indefinite, record.generateIndefinitePartyLineTallies.GetValue()));
        any = true;
    }
    return any ? std::move(options) : nullptr;
}

std::unique_ptr<BrimbleMessages::Data::IntercomStatistics> BrimbleClientConfigurationInterface::GenerateBrimbleStatistics(
    const OrvelComm::IntercomSizeModel& size)
{
    using Statistics = BrimbleMessages::Data::IntercomStatistics;
    auto statistics = std::make_unique<Statistics>();
    bool any = false;
    any = BrimbleUtility::Set(*statistics, &Statistics::SetRamUsage, size.ramRequired) || any;
    any = BrimbleUtility::Set(*statistics, &Statistics::SetRamAvailable, size.ramAvailable) || any;
    any = BrimbleUtility::Set(*statistics, &Statistics::SetFlashUsage, size.flashRequired) || any;
    any = BrimbleUtility::Set(*statistics, &Statistics::SetFlashAvailable, size.flashAvailable) || any;
    any = BrimbleUtility::Set(*statistics, &Statistics::SetCurrentPoolSize, size.currentPoolSize) || any;
    any = BrimbleUtility::Set(*statistics, &Statistics::SetNewPoolSize, size.newPoolSize) || any;
    any = BrimbleUtility::Set(*statistics, &Statistics::SetCurrentAllocated, size.currentAllocated) || any;
    return any ? std::move(statistics) : nullptr;
}

// ---- edits -------------------------------------------------------------------------

std::unique_ptr<BrimbleMessages::ConfigurationChangeResponse> BrimbleClientConfigurationInterface::ProcessRequest(
    const BrimbleMessages::ConfigurationChangeRequest& request)
{
    auto response = std::make_unique<BrimbleMessages::ConfigurationChangeResponse>();
    Model::IntercomConfiguration* root = GetConfig();
    if (root == nullptr) {
        _log.GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        response->SetResult(BrimbleAPI::ConfigurationChangeResult::Unknown);
        return response;
    }
    const BrimbleMessages::Data::IntercomConfiguration item = request.GetIntercomConfiguration();
    const uint16_t keyCount = root->GetOptions().GetKeyCount();
    // Keys per port are stored per keypanel: without a key count there is
    // nothing to divide by, so the edit cannot be taken.
    if (item.GetOptions().GetKeysPerPort().IsSet() && keyCount == 0) {
        _log.GetLogStream().warning() << "  Error: keysPerPort cannot be converted while the key count is 0."
                                      << std::endl;
        response->SetResult(BrimbleAPI::ConfigurationChangeResult::InvalidParameter);
        return response;
    }
    auto record = GenerateModel(item, keyCount);
    if (!ValidateRequest(*root, *record)) {
        response->SetResult(BrimbleAPI::ConfigurationChangeResult::InvalidParameter);
        return response;
    }
    response->SetResult(BrimbleAPI::ConfigurationChangeResult::Success);
    GetBrimbleClient()->ExecuteQuery(OrvelComm::QueryDataSet::View::IntercomConfiguration);
    auto action = std::make_shared<ConfigurationChangeAction>(*root, *record);
    GetActionTracker().Execute(action);

    auto size = RequestSizingParameters(*root);
    if (size) {
        const auto code = static_cast<BrimbleAPI::ConfigurationChangeResult>(size->errorCode.GetValue());
        response->SetResult(code);
        if (size->errorCode.GetValue() != 0)
            _log.GetLogStream().warning() << "  Error: Intercom sizing check returned failure (ErrorCode=" << code
                                          << ")" << std::endl;
    }
    // The key count travels beside the stored factor so that the answer
    // shows keys per port as taken.
    std::unique_ptr<BrimbleMessages::Data::IntercomConfiguration> changed;
    if (const IntercomConfigurationModel* parameters = action->GetChangedParameters()) {
        IntercomConfigurationModel shown = *parameters;
        if (shown.panelsPerPort.IsSet() && !shown.keysPerPort.IsSet())
            shown.keysPerPort = keyCount;
        changed = GenerateBrimbleConfiguration(&shown, root->GetCapabilities().EnableGenerateIndefinitePartyLineTallies(),
                                               size.get());
    } else if (size) {
        changed = GenerateBrimbleConfiguration(nullptr, false, size.get());
    }
    if (changed)
        response->SetIntercomConfiguration(*changed);
    return response;
}

std::unique_ptr<IntercomConfigurationModel> BrimbleClientConfigurationInterface::GenerateModel(
    const BrimbleMessages::Data::IntercomConfiguration& item, uint16_t keyCount)
{
    auto record = std::make_unique<IntercomConfigurationModel>();
    Model::RecordFields::ClearAll(*record);
    PopulateFrameModel(record->frameTable, item.GetFrameMapping());
    PopulateResourceCounts(*record, item.GetResourceCounts());
    PopulateOptions(*record, item.GetOptions(), keyCount);
    return record;
}

void BrimbleClientConfigurationInterface::PopulateResourceCounts(IntercomConfigurationModel& record,
                                                                 const IntercomResourceCounts& counts)
{
    for (const CountField& count : kCounts)
        BrimbleUtility::Set(record.*count.field, (counts.*count.get)());
}

void BrimbleClientConfigurationInterface::PopulateOptions(IntercomConfigurationModel& record,
                                                          const IntercomOptions& options, uint16_t keyCount)
{
    const auto keysPerPort = options.GetKeysPerPort();
    if (keysPerPort.IsSet() && keyCount != 0)
        record.panelsPerPort = static_cast<uint16_t>(keysPerPort.GetValue() / keyCount);
    for (const NumberOption& option : kNumberOptions)
        BrimbleUtility::Set(record.*option.field, (options.*option.get)());
    for (const FlagOption& option : kFlagOptions)
        BrimbleUtility::Set(record.*option.field, (options.*option.get)());
    BrimbleUtility::Set(record.generateIndefinitePartyLineTallies, options.GetGenerateIndefinitePartyLineTallies());
}

bool BrimbleClientConfigurationInterface::ValidateRequest(Model::IntercomConfiguration& root,
                                                          const IntercomConfigurationModel& record)
{
    return ValidateRequestResources(root, record) && ValidateRequestOptions(record);
}

bool BrimbleClientConfigurationInterface::ValidateRequestResources(Model::IntercomConfiguration& root,
                                                                   const IntercomConfigurationModel& record)
{
    for (const CountField& count : kCounts) {
        const Count& value = record.*count.field;
        if (!value.IsSet())
            continue;
        const uint16_t maximum = root.GetResources().GetMaximumConfigurableResourceCount(
            static_cast<IntercomDefinitions::FunctionType>(count.maximumType));
        if (value.GetValue() > maximum || (count.blocksOf16 && value.GetValue() % 16 != 0))
            return false;
    }
    return true;
}

bool BrimbleClientConfigurationInterface::ValidateRequestOptions(const IntercomConfigurationModel& record)
{
    for (const NumberOption& option : kNumberOptions) {
        const Count& value = record.*option.field;
        if (value.IsSet() && (value.GetValue() < option.minimum || value.GetValue() > option.maximum))
            return false;
    }
    return true;
}

// ---- apply and clear ---------------------------------------------------------------

bool BrimbleClientConfigurationInterface::ProcessApplyChangesRequest(const BrimbleMessages::ChangeRequest& request)
{
    if (request.GetType() != BrimbleAPI::ChangeType(8))
        return true;
    Model::IntercomConfiguration* root = GetConfig();
    if (root == nullptr)
        return true;
    if (auto pending = root->GenerateStructuralModelChanges()) {
        if (auto source = GetBrimbleClient()->GetDataSource()) {
            source->AddChange(std::make_unique<OrvelComm::IntercomStructureChange>(
                OrvelComm::IntercomStructureChange::Operation::Apply, *pending));
        }
    }
    root->ClearChangeFlags(false);
    return true;
}

void BrimbleClientConfigurationInterface::ProcessClearChangesRequest(const BrimbleMessages::ChangeRequest& request)
{
    if (request.GetType() != BrimbleAPI::ChangeType(9))
        return;
    if (Model::IntercomConfiguration* root = GetConfig())
        root->ClearChangeFlags(false);
}

// ---- frame mapping -----------------------------------------------------------------

std::unique_ptr<BrimbleMessages::Data::FrameMapping> BrimbleClientConfigurationInterface::GenerateBrimbleFrameMapping(
    const Kelto::Model::FrameTableModel& record)
{
    return BrimbleClientFrameMappingInterface::GenerateBrimbleFrameMapping(&record);
}

void BrimbleClientConfigurationInterface::PopulateFrameModel(Kelto::Model::FrameTableModel& record,
                                                             const BrimbleMessages::Data::FrameMapping& mapping)
{
    // A mapping with values beyond the record leaves the record untouched.
    BrimbleClientFrameMappingInterface::PopulateFrameModel(record, mapping);
}

} // namespace OrvelBridge
