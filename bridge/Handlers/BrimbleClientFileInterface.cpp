#include "Handlers/BrimbleClientFileInterface.h"

#include "Handlers/BrimbleClientAssignmentGroupInterface.h"
#include "Handlers/BrimbleClientIFBInterface.h"
#include "Handlers/BrimbleClientIFBSpecialListInterface.h"
#include "Handlers/BrimbleClientPartyLineInterface.h"
#include "Handlers/BrimbleClientSpecialListInterface.h"

#include "BrimbleClient.h"
#include "ClientModelLink.h"
#include "DataSources/ConfigurationFile.h"
#include "DataSources/FileClient.h"
#include "DataSources/IntercomClient.h"
#include "Model/BridgeMatrix.h"
#include "Model/FunctionList.h"
#include "Model/IntercomConfiguration.h"
#include "Model/ListEntities.h"
#include "Model/Port.h"
#include "ProjectDefinitions.h"
#include "Utility/BrimbleChangeStatisticsGenerator.h"
#include "Utility/FunctionUtility.h"
#include "Utility/KeyUtility.h"
#include "Utility/PortUtility.h"
#include "Utility/PreviewChangeItem.h"
#include "core/CapabilityUtility.h"
#include "model/records/FunctionListModel.h"
#include "model/records/IntercomModel.h"

#include "messages/FileMessages.h"

#include <Poco/LogStream.h>

#include <algorithm>
#include <tuple>

namespace OrvelBridge {

using BrimbleAPI::MergeConfigurationFileResult;
using BrimbleAPI::OpenFileResult;
using BrimbleAPI::SaveFileResult;
using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;
using View = OrvelComm::QueryDataSet::View;

namespace {

constexpr int kListWaitSeconds = 30;

bool TransferFails(const std::string& name, const std::vector<std::byte>& data, int maximumFileSize)
{
    return name.empty() || data.empty() || data.size() > static_cast<std::size_t>(std::max(maximumFileSize, 0));
}

// The header every file that this bridge writes carries.
void StampHeader(Kelto::File::ConfigurationFileData& file)
{
    auto& header = file.GetHeader();
    header.SetSaveType(Kelto::File::ConfigurationFileHeader::Full);
    header.SetLastSavedApplication(Kelto::File::ConfigurationFileHeader::OrvelQuill);
    header.SetFileVersion(BRIDGE_VERSION);
}

// Serialises into the response, written straight into its bytes; false when
// the file was not written whole.
bool SerializeInto(Kelto::File::ConfigurationFileData& file, std::vector<std::byte>& data)
{
    std::vector<std::byte> written;
    if (!file.Serialize(written))
        return false;
    data.swap(written);
    return true;
}

bool Cancelled(const Model::IntercomConfiguration* config)
{
    return config != nullptr && config->AreOperationsCancelled();
}

} // namespace

BrimbleClientFileInterface::BrimbleClientFileInterface(BrimbleClient* client)
    : IBrimbleClientInterface(client), PocoLogger("Orvel.Bridge")
{
}

// ---- Open ---------------------------------------------------------------------------

std::unique_ptr<BrimbleMessages::OpenFileResponse>
BrimbleClientFileInterface::ProcessRequest(const BrimbleMessages::OpenFileRequest& request, int maximumFileSize)
{
    std::vector<std::byte> bytes;
    if (!TransferFails(request.GetFilename(), request.GetData(), maximumFileSize))
        bytes = request.GetData();
    return Open(request, std::move(bytes), maximumFileSize);
}

std::unique_ptr<BrimbleMessages::OpenFileResponse>
BrimbleClientFileInterface::ProcessRequest(BrimbleMessages::OpenFileRequest&& request, int maximumFileSize)
{
    std::vector<std::byte> bytes;
    bytes.swap(request.GetData());
    return Open(request, std::move(bytes), maximumFileSize);
}

std::unique_ptr<BrimbleMessages::OpenFileResponse> BrimbleClientFileInterface::Open(
    const BrimbleMessages::OpenFileRequest& request, std::vector<std::byte>&& bytes, int maximumFileSize)
{
    auto response = std::make_unique<BrimbleMessages::OpenFileResponse>();
    response->SetRequestId(request.GetRequestId());
    if (TransferFails(request.GetFilename(), bytes, maximumFileSize)) {
        response->SetResult(OpenFileResult::Failure_TransferFailure);
        return response;
    }
    BrimbleClient* client = GetBrimbleClient();
    client->GetFileOpenStatusChanged()(client, request.GetRequestId(), OpenFileResult::StatusUpdate_TransferComplete);

    auto file = std::make_unique<ConfigurationFile>(request.GetFilename(), std::move(bytes));
    const Kelto::File::DeserializationResult read = file->Deserialize();
    if (read == Kelto::File::DeserializationResult::CapabilityConflict) {
        response->SetResult(OpenFileResult::Failure_IncompatibleCapabilities);
        const auto outcome = Kelto::CapabilityUtility::ExecuteChecks(
            file->GetContents().GetConfiguration().capabilities.GetCapabilities(), true);
        for (const auto& item : outcome.second)
            response->GetPreview().GetCapabilityConflicts().push_back(item.ToString());
        return response;
    }
    if (read != Kelto::File::DeserializationResult::Success) {
        GetLogStream().warning() << "  Error: configuration file not read (" << read
                                 << "): " << file->GetContents().GetLastError() << std::endl;
        response->SetResult(OpenFileResult::Failure_FileOpenFailure);
        return response;
    }

    const Kelto::Model::IntercomModel& contents = file->GetContents().GetConfiguration();
    auto source = std::make_shared<FileClient>(std::move(file));
    source->GetLiveConfig().Update(contents);
    FillInNecessaryDataNotPresentInFile(source.get());

    // The connection keeps its current source (and a live session) unless
    // the file's configuration can be built.
    if (Cancelled(GetConfig())) {
        response->SetResult(OpenFileResult::Failure_OperationCancelled);
        return response;
    }
    if (!source->GetLiveConfig().WaitForInitialConfigPopulated()) {
        response->SetResult(OpenFileResult::Failure_FileOpenFailure);
        return response;
    }
    client->SetDataSource(source);
    if (client->LoadFileConfiguration()) {
        response->SetResult(OpenFileResult::Success);
        PopulateOpenFileResponseParameters(*response);
    } else {
        response->SetResult(Cancelled(GetConfig()) ? OpenFileResult::Failure_OperationCancelled
                                                   : OpenFileResult::Failure_FileOpenFailure);
    }
    return response;
}

void BrimbleClientFileInterface::FillInNecessaryDataNotPresentInFile(FileClient* source)
{
    Model::IntercomConfiguration& live = source->GetLiveConfig();
    const Kelto::Model::IntercomModel& file = source->GetConfigFile()->GetContents().GetConfiguration();
    // The name a file carries for matrix 0 stays; only missing names are made up.
    const Kelto::Model::FunctionModel* held = nullptr;
    const auto matrix = file.matrices.find(0);
    if (matrix != file.matrices.end()) {
        const auto names = matrix->second.functionLists.find(FunctionType::MatrixName);
        if (names != matrix->second.functionLists.end()) {
            const auto found = names->second.GetFunctions().find(0);
            if (found != names->second.GetFunctions().end())
                held = &found->second;
        }
    }
    // Delivered as one whole list, so that the name list counts as populated
    // and waits for every list of the file end at once.
    Kelto::Model::FunctionListModel names(FunctionType::MatrixName);
    for (const auto& entry : live.GetMatrixes()) {
        Kelto::Model::FunctionModel name(FunctionType::MatrixName, entry.first);
        for (const AlphaSize size : {AlphaSize::Four, AlphaSize::Six, AlphaSize::Eight, AlphaSize::EightWide}) {
            const bool kept = entry.first == 0 && held != nullptr && !held->GetAlpha(size).GetValue().empty();
            if (kept)
                name.GetAlpha(size) = held->GetAlpha(size).GetValue();
            else
                name.GetAlpha(size) = entry.first == 0 ? std::string("MTX0") : std::string();
        }
        names.SetFunction(entry.first, name);
    }
    live.OnFunctionListDataReceived(0, &names);
    // A file holds all its data at once: nothing is left to arrive. (The
    // counts are asked once: the port count walks the frame table.)
    const uint16_t ports = live.GetPortCount();
    for (uint16_t index = 0; index < ports; ++index)
        live.GetPort(index)->SetConfigurableParametersReady(true);
    const uint16_t partyLines = live.GetPartyLineCount();
    for (uint16_t index = 0; index < partyLines; ++index)
        live.GetPartyLine(index)->SetFileParametersDataReady(true);
}

void BrimbleClientFileInterface::PopulateOpenFileResponseParameters(BrimbleMessages::OpenFileResponse& response)
{
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr)
        return;
    auto& preview = response.GetPreview();
    ModelLink::FillPreview(*config, preview);
    preview.SetIpAddress("0.0.0.0");
    ModelLink::FillInitialPreview(*config, preview);
}

// ---- Save ---------------------------------------------------------------------------

std::unique_ptr<BrimbleMessages::SaveFileResponse>
BrimbleClientFileInterface::ProcessRequest(const BrimbleMessages::SaveFileRequest& request)
{
    SaveData data = TakeSave(request);
    if (data.serialise)
        data.serialise(*data.response);
    return std::move(data.response);
}

BrimbleClientFileInterface::SaveData BrimbleClientFileInterface::TakeSave(const BrimbleMessages::SaveFileRequest& request)
{
    SaveData data;
    data.response = std::make_unique<BrimbleMessages::SaveFileResponse>();
    data.response->SetRequestId(request.GetRequestId());
    BrimbleClient* client = GetBrimbleClient();
    std::shared_ptr<Client> source = client->GetDataSource();

    if (auto* file = dynamic_cast<FileClient*>(source.get())) {
        client->GetFileSaveStatusChanged()(client, request.GetRequestId(),
                                           SaveFileResult::StatusUpdate_LoadingConfigurationFromSource);
        StampHeader(file->GetConfigFile()->GetContents());
        data.serialise = [this, file, source](BrimbleMessages::SaveFileResponse& response) {
            Kelto::File::ConfigurationFileData& contents = file->GetConfigFile()->GetContents();
            if (SerializeInto(contents, response.GetData())) {
                response.SetResult(SaveFileResult::Success);
                return;
            }
            // Never a success with a file cut short.
            GetLogStream().error() << "  Error: configuration file not written whole: " << contents.GetLastError()
                                   << std::endl;
            response.SetResult(SaveFileResult::Failure_Unspecified);
        };
        return data;
    }
    if (dynamic_cast<IntercomSessionSource*>(source.get()) != nullptr)
        return TakeLiveSave(std::move(data.response));
    data.response->SetResult(SaveFileResult::Failure_MissingConfigurationSource);
    return data;
}

BrimbleClientFileInterface::SaveData BrimbleClientFileInterface::TakeLiveSave(
    std::unique_ptr<BrimbleMessages::SaveFileResponse> response)
{
    SaveData data;
    data.response = std::move(response);
    BrimbleClient* client = GetBrimbleClient();
    const std::shared_ptr<Client> source = client->GetDataSource();
    auto* parameters = dynamic_cast<IntercomClient*>(source.get());
    Model::IntercomConfiguration* config = GetConfig();
    // Before the intercom's configuration arrived there is nothing to save.
    if (config == nullptr || parameters == nullptr) {
        GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        data.response->SetResult(SaveFileResult::Failure_DataTransferTimeout);
        return data;
    }
    client->GetFileSaveStatusChanged()(client, data.response->GetRequestId(),
                                       SaveFileResult::StatusUpdate_LoadingConfigurationFromSource);
    config->ResetFileParametersDataReady();
    parameters->ResetUnconfigurableFileParametersDataReady();
    GetLogStream().information() << "  Initiating 'AllFileParameters' query..." << std::endl;
    client->ExecuteQuery(View::AllFileParameters);

    auto file = std::make_shared<Kelto::File::ConfigurationFileData>();
    StampHeader(*file);
    GetLogStream().information() << "  Generating configurable models..." << std::endl;
    std::unique_ptr<Kelto::Model::IntercomModel> model = config->GenerateFileParametersModel();
    if (config->AreOperationsCancelled() || !model) {
        data.response->SetResult(SaveFileResult::Failure_OperationCancelled);
        return data;
    }
    file->GetConfiguration() = std::move(*model);
    GetLogStream().information() << "  Retrieving non-exposed models..." << std::endl;
    if (!parameters->PopulateUnconfigurableFileParameters(file->GetConfiguration())) {
        data.response->SetResult(SaveFileResult::Failure_DataTransferTimeout);
        return data;
    }
    if (config->AreOperationsCancelled()) {
        data.response->SetResult(SaveFileResult::Failure_OperationCancelled);
        return data;
    }
    // The record is the save's own: nothing else holds it.
    data.serialise = [this, file](BrimbleMessages::SaveFileResponse& saved) {
        GetLogStream().information() << "  Serializing models..." << std::endl;
        if (!SerializeInto(*file, saved.GetData())) {
            GetLogStream().error() << "  Error: configuration file not written whole: " << file->GetLastError()
                                   << std::endl;
            saved.SetResult(SaveFileResult::Failure_Unspecified);
            return;
        }
        saved.SetResult(SaveFileResult::Success);
        GetLogStream().information() << "  Save complete" << std::endl;
    };
    return data;
}

// ---- Merge --------------------------------------------------------------------------

bool BrimbleClientFileInterface::DoStructuralAndResourceCountsMatch(
    const Kelto::Model::IntercomConfigurationModel& current, const Kelto::Model::IntercomConfigurationModel& file)
{
    const auto counts = [](const Kelto::Model::IntercomConfigurationModel& c) {
        // The record has one key count (keys of a page), so the key pages
        // per port compare through it.
        return std::make_tuple(c.portCount.GetValue(), c.partyLineCount.GetValue(), c.ifbCount.GetValue(),
                               c.specialListCount.GetValue(), c.ifbSpecialListCount.GetValue(),
                               c.assignmentGroupCount.GetValue(), c.relayCount.GetValue(), c.isoCount.GetValue(),
                               c.uplResourceCount.GetValue(), c.setupPagesPerPort.GetValue(),
                               c.keysPerPort.GetValue(), c.talkLevels.GetValue());
    };
    return counts(current) == counts(file);
}

void BrimbleClientFileInterface::CollectCurrentConfiguration()
{
    Model::IntercomConfiguration* config = GetConfig();
    BrimbleClient* client = GetBrimbleClient();
    const auto area = [&](uint16_t count, const char* line, View view, auto wait) {
        if (count == 0 || config->AreOperationsCancelled())
            return;
        GetLogStream().information() << line << std::endl;
        client->ExecuteQuery(view, 0xFFFF);
        for (uint16_t index = 0; index < count && !config->AreOperationsCancelled(); ++index)
            wait(index);
    };
    area(config->GetPortCount(), "    Populating ports...", View::Port,
         [&](uint16_t i) { config->GetPort(i)->WaitForConfigurableParametersReady(); });
    area(config->GetPartyLineCount(), "    Populating party lines...", View::PartyLineFileParameters,
         [&](uint16_t i) { config->GetPartyLine(i)->WaitForFileParametersDataReady(); });
    area(config->GetIFBCount(), "    Populating IFBs...", View::IFB,
         [&](uint16_t i) { config->GetIFB(i)->WaitForDataReady(kListWaitSeconds); });
    area(config->GetSpecialListCount(), "    Populating special lists...", View::SpecialList,
         [&](uint16_t i) { config->GetSpecialList(i)->WaitForDataReady(kListWaitSeconds); });
    area(config->GetIFBSpecialListCount(), "    Populating IFBSLs...", View::IFBSpecialList,
         [&](uint16_t i) { config->GetIFBSpecialList(i)->WaitForDataReady(kListWaitSeconds); });
    area(config->GetAssignmentGroupCount(), "    Populating assignment groups...", View::AssignmentGroup,
         [&](uint16_t i) { config->GetAssignmentGroup(i)->WaitForDataReady(kListWaitSeconds); });
}

std::unique_ptr<BrimbleMessages::MergeConfigurationFileResponse>
BrimbleClientFileInterface::ProcessRequest(const BrimbleMessages::MergeConfigurationFileRequest& request,
                                           int maximumFileSize)
{
    auto response = std::make_unique<BrimbleMessages::MergeConfigurationFileResponse>();
    response->SetRequestId(request.GetRequestId());
    if (TransferFails(request.GetFilename(), request.GetData(), maximumFileSize)) {
        response->SetResult(MergeConfigurationFileResult::Failure_TransferFailure);
        return response;
    }
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr) {
        GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        response->SetResult(MergeConfigurationFileResult::Failure_MissingMergeSource);
        return response;
    }
    BrimbleClient* client = GetBrimbleClient();
    client->GetFileMergeStatusChanged()(client, request.GetRequestId(),
                                        MergeConfigurationFileResult::StatusUpdate_TransferComplete);
    ConfigurationFile file(request.GetFilename(), request.GetData());
    const Kelto::File::DeserializationResult read = file.Deserialize();
    if (read == Kelto::File::DeserializationResult::CapabilityConflict) {
        response->SetResult(MergeConfigurationFileResult::Failure_IncompatibleCapabilities);
        return response;
    }
    if (read != Kelto::File::DeserializationResult::Success) {
        GetLogStream().warning() << "  Error: configuration file not read (" << read
                                 << "): " << file.GetContents().GetLastError() << std::endl;
        response->SetResult(MergeConfigurationFileResult::Failure_FileOpenFailure);
        return response;
    }
    const Kelto::Model::IntercomModel& incoming = file.GetContents().GetConfiguration();
    if (!request.ForceMerge()) {
        // Counts that cannot be compared are not known to match.
        const auto current = config->GenerateInitialConfigModel();
        if (!current && config->AreOperationsCancelled()) {
            response->SetResult(MergeConfigurationFileResult::Failure_OperationCancelled);
            return response;
        }
        if (!current || !DoStructuralAndResourceCountsMatch(*current, incoming.configuration)) {
            response->SetResult(MergeConfigurationFileResult::Warning_RequireForceFlag_ResourceCountMismatch);
            return response;
        }
    }
    client->GetFileMergeStatusChanged()(client, request.GetRequestId(),
                                        MergeConfigurationFileResult::StatusUpdate_LoadingConfigurationFromSource);
    // A file source holds everything already; its entities that the file
    // lacks would each wait for data that never comes.
    if (dynamic_cast<FileClient*>(client->GetDataSource().get()) == nullptr)
        CollectCurrentConfiguration();
    if (config->AreOperationsCancelled()) {
        response->SetResult(MergeConfigurationFileResult::Failure_OperationCancelled);
        return response;
    }

    response->SetResult(MergeConfigurationFileResult::Success);
    GetLogStream().information() << "    Applying changes from file configuration..." << std::endl;
    std::unique_ptr<Kelto::Model::IntercomModel> changed;
    {
        // One line per changed entity would rotate the session's log away.
        struct BulkUpdates {
            BrimbleClient* client;
            ~BulkUpdates() { client->SetBulkUpdates(false); }
        } bulk{client};
        client->SetBulkUpdates(true);
        changed = config->ApplyChange(incoming, true);
    }
    if (changed)
        PopulateMergeChanges(*response, *changed);
    if (config->AreOperationsCancelled()) {
        response->SetResult(MergeConfigurationFileResult::Failure_OperationCancelled);
        return response;
    }
    GetLogStream().information() << "    Populating change statistics..." << std::endl;
    std::vector<PreviewChangeItem> items;
    config->GenerateChangeList(items);
    BrimbleChangeStatisticsGenerator::Populate(response->GetChangeStatistics(), items);
    GetLogStream().information() << "    Merge changed " << response->GetResourceChanges().size() << " names, " << response->GetPortChanges().size() << " ports, "
                                 << response->GetSetupPageChanges().size() << " setup pages, "
                                 << response->GetPartyLineChanges().size() << " party lines, "
                                 << response->GetSpecialListChanges().size() << " special lists, "
                                 << response->GetIFBChanges().size() << " IFBs, "
                                 << response->GetIFBSpecialListChanges().size() << " IFB special lists and "
                                 << response->GetAssignmentGroupChanges().size() << " assignment groups; "
                                 << items.size() << " changes pending" << std::endl;
    return response;
}

std::unique_ptr<BrimbleMessages::MergeConfigurationFileResponse> BrimbleClientFileInterface::GeneratePendingEditsResponse()
{
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr)
        return nullptr;
    Kelto::Model::IntercomModel pending;
    for (const auto& [matrixIndex, matrix] : config->GetMatrixes()) {
        if (matrix == nullptr)
            continue;
        for (const auto& [type, list] : matrix->GetFunctionLists()) {
            if (!list)
                continue;
            if (auto changes = list->GenerateFunctionListModelChanges(Model::FunctionSelection::All()))
                pending.GetOrCreateMatrix(matrixIndex).functionLists.insert_or_assign(type, std::move(*changes));
        }
    }
    for (const auto& [index, port] : config->GetPorts()) {
        if (port == nullptr)
            continue;
        auto record = port->GeneratePortModelChanges();
        auto keypanels = port->GenerateKeypanelModelChanges();
        auto pages = port->GeneratePageModelChanges();
        if (!record && keypanels.empty() && pages.empty())
            continue;
        Kelto::Model::PortModel& entry =
            pending.ports.insert_or_assign(index, record ? std::move(*record) : Kelto::Model::PortModel(index)).first->second;
        for (auto& [keypanel, model] : keypanels)
            entry.keypanels.insert_or_assign(keypanel, std::move(model));
        for (auto& page : pages) {
            const uint8_t pageIndex = page.GetPageIndex();
            entry.pages.insert_or_assign(pageIndex, std::move(page));
        }
    }
    // Each list entry's edits as they were answered, so that the client marks
    // what was edited and not what only the sending completes.
    const auto lists = [](auto& target, uint16_t count, auto entryAt) {
        for (uint16_t index = 0; index < count; ++index) {
            if (auto* entry = entryAt(index)) {
                if (auto changes = entry->GenerateModelEdits())
                    target.insert_or_assign(index, std::move(*changes));
            }
        }
    };
    lists(pending.partyLines, config->GetPartyLineCount(), [config](uint16_t i) { return config->GetPartyLine(i); });
    lists(pending.ifbs, config->GetIFBCount(), [config](uint16_t i) { return config->GetIFB(i); });
    lists(pending.specialLists, config->GetSpecialListCount(), [config](uint16_t i) { return config->GetSpecialList(i); });
    lists(pending.ifbSpecialLists, config->GetIFBSpecialListCount(),
          [config](uint16_t i) { return config->GetIFBSpecialList(i); });
    lists(pending.assignmentGroups, config->GetAssignmentGroupCount(),
          [config](uint16_t i) { return config->GetAssignmentGroup(i); });

    auto response = std::make_unique<BrimbleMessages::MergeConfigurationFileResponse>();
    response->SetResult(MergeConfigurationFileResult::Success);
    PopulateMergeChanges(*response, pending);
    std::vector<PreviewChangeItem> items;
    config->GenerateChangeList(items);
    BrimbleChangeStatisticsGenerator::Populate(response->GetChangeStatistics(), items);
    return response;
}

void BrimbleClientFileInterface::PopulateMergeChanges(BrimbleMessages::MergeConfigurationFileResponse& response,
                                                      const Kelto::Model::IntercomModel& changed)
{
    Model::IntercomConfiguration* config = GetConfig();
    auto& statistics = response.GetChangeStatistics();
    const auto count = [&](int type, int index) {
        statistics.FindOrCreateResourceCounter(static_cast<BrimbleAPI::ResourceType>(type), index);
    };
    for (const auto& matrix : changed.matrices)
        for (const auto& list : matrix.second.functionLists)
            for (const auto& function : list.second.GetFunctions()) {
                response.GetResourceChanges().push_back(
                    FunctionUtility::GenerateBrimbleResource(static_cast<uint8_t>(matrix.first), function.second));
                count(static_cast<int>(list.first), function.first);
            }
    for (const auto& port : changed.ports) {
        if (auto converted = PortUtility::GenerateBrimblePort(port.second))
            response.GetPortChanges().push_back(*converted);
        for (const auto& page : port.second.pages) {
            if (page.second.GetKeys().empty())
                continue;
            BrimbleMessages::Data::SetupPage setupPage(port.first, page.first);
            for (const auto& key : page.second.GetKeys())
                setupPage.GetKeys().push_back(KeyUtility::GenerateBrimbleKey(key.first, key.second));
            response.GetSetupPageChanges().push_back(std::move(setupPage));
        }
        count(0, port.first);
    }
    for (const auto& line : changed.partyLines) {
        if (auto converted = BrimbleClientPartyLineInterface::GenerateBrimblePartyLine(line.first, &line.second))
            response.GetPartyLineChanges().push_back(*converted);
        count(1, line.first);
    }
    for (const auto& list : changed.specialLists) {
        if (auto converted = BrimbleClientSpecialListInterface::GenerateBrimbleSpecialList(list.first, &list.second))
            response.GetSpecialListChanges().push_back(*converted);
        count(3, list.first);
    }
    // An IFB is listed with its own changed record, or when the merge changed
    // the output gain of its output port.
    const uint16_t ports = config->GetPortCount();
    for (uint16_t index = 0; index < config->GetIFBCount(); ++index) {
        bool listed = false;
        Kelto::Model::IFBModel record(index);
        Property<IntercomDefinitions::Gain> gain(static_cast<IntercomDefinitions::Gain>(255));
        const auto own = changed.ifbs.find(index);
        if (own != changed.ifbs.end()) {
            listed = true;
            record = own->second;
        }
        const uint16_t output = config->GetIFB(index)->GetOutputPortIndex();
        if (record.GetOutputPortIndex().IsSet()) {
            if (output < ports)
                gain = static_cast<IntercomDefinitions::Gain>(config->GetPort(output)->GetOutputGain());
        } else if (output < ports) {
            const auto port = changed.ports.find(output);
            if (port != changed.ports.end() && port->second.outputGain.IsSet()) {
                listed = true;
                gain = port->second.outputGain.GetValue();
            }
        }
        if (!listed)
            continue;
        if (auto converted = BrimbleClientIFBInterface::GenerateBrimbleIFB(index, &record, &gain))
            response.GetIFBChanges().push_back(*converted);
        count(2, index);
    }
    for (const auto& list : changed.ifbSpecialLists) {
        if (auto converted =
                BrimbleClientIFBSpecialListInterface::GenerateBrimbleIFBSpecialList(list.first, &list.second))
            response.GetIFBSpecialListChanges().push_back(*converted);
        count(14, list.first);
    }
    for (const auto& group : changed.assignmentGroups) {
        if (auto converted =
                BrimbleClientAssignmentGroupInterface::GenerateBrimbleAssignmentGroup(group.first, &group.second))
            response.GetAssignmentGroupChanges().push_back(*converted);
        count(13, group.first);
    }
}

} // namespace OrvelBridge
