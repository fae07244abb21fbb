// Payload headers first: they name their namespace unqualified.
#include "Utility/FunctionUtility.h"
#include "Utility/ResourceChangedEventParameters.h"

#include "Handlers/BrimbleClientResourceInterface.h"

#include "ActionTracker.h"
#include "BrimbleClient.h"
#include "ChangeActions.h"
#include "Client.h"
#include "Excel/ExcelUtility.h"
#include "Model/IntercomConfiguration.h"
#include "Utility/BrimbleChangeStatisticsGenerator.h"
#include "comm/FunctionChange.h"

#include "messages/ChangeMessages.h"
#include "messages/ExcelMessages.h"
#include "messages/ResourceMessages.h"

#include <Poco/LogStream.h>

#include <algorithm>

namespace OrvelBridge {

using BrimbleAPI::ResourceChangeResponseSummary;
using BrimbleMessages::Data::ChangeStatistics;
using BrimbleMessages::Data::ResourceAddress;
using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;
using Kelto::Model::FunctionAddressModel;
using Kelto::Model::FunctionModel;
using Model::ApplyFunctionChangeResultModel;
using Model::FunctionChangeResult;
using Model::FunctionParameter;

namespace {

constexpr AlphaSize kAlphaSizes[] = {AlphaSize::Four, AlphaSize::Six, AlphaSize::Eight, AlphaSize::EightWide};

// Export answer for a connection without an intercom; the result names no 2.
constexpr auto kExportNoConfiguration = BrimbleAPI::ExportExcelResult(2);

bool IsNamesChange(BrimbleAPI::ChangeType type)
{
    return type == BrimbleAPI::ChangeType::ResourceSpecificNames ||
        type == BrimbleAPI::ChangeType::ClearResourceSpecificNames;
}

// The request with every port address joined by the input alpha of the same
// index: a port's name and its input alpha travel together.
std::vector<ResourceAddress> WithInputAlphas(const std::vector<ResourceAddress>& addresses)
{
    std::vector<ResourceAddress> extended = addresses;
    for (const ResourceAddress& address : addresses) {
        if (address.GetResourceType() == BrimbleAPI::ResourceType::PointToPoint)
            extended.emplace_back(address.GetMatrixIndex(), BrimbleAPI::ResourceType::InputAlpha,
                address.GetResourceIndex());
    }
    return extended;
}

Model::FunctionSelection SelectionOf(const BrimbleMessages::ChangeRequest& request,
    const std::vector<ResourceAddress>& addresses)
{
    const BrimbleAPI::ChangeType type = request.GetType();
    if (type == BrimbleAPI::ChangeType::AllChanges || type == BrimbleAPI::ChangeType::ClearAll ||
        (IsNamesChange(type) && request.GetResources().empty()))
        return Model::FunctionSelection::All();
    Model::FunctionSelection selection;
    for (const ResourceAddress& address : addresses)
        selection.addresses.emplace(static_cast<uint8_t>(address.GetMatrixIndex()),
            static_cast<FunctionType>(static_cast<uint8_t>(address.GetResourceType())),
            static_cast<uint16_t>(address.GetResourceIndex()));
    return selection;
}

// A copy of the request carrying the extended address list.
BrimbleMessages::ChangeRequest Extended(const BrimbleMessages::ChangeRequest& request)
{
    BrimbleMessages::ChangeRequest copy(request.GetType());
    copy.SetResources(WithInputAlphas(request.GetResources()));
    return copy;
}

bool IsValidNameType(FunctionType type)
{
    const auto value = static_cast<uint8_t>(type);
    return value <= 14 && type != FunctionType::SPCL && type != FunctionType::MatrixName &&
        type != FunctionType::LookupAlpha;
}

void AppendUnique(std::vector<std::string>& texts)
{
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
}

// Runs `visit(type, list)` under the model lock on every function list of
// matrix 0 that the request applies to.
template <typename Visit>
void ForEachApplicableList(Model::IntercomConfiguration& config, const BrimbleMessages::ChangeRequest& request,
    Visit visit)
{
    Model::ModelLockGuard hold(config.GetLock());
    Model::BridgeMatrix* matrix = config.GetMatrix(0);
    if (matrix == nullptr)
        return;
    for (const auto& entry : matrix->GetFunctionLists())
        if (BrimbleClientResourceInterface::IsChangeRequestApplicableToFunctionType(request, entry.first))
            visit(entry.first, *entry.second);
}

} // namespace

BrimbleClientResourceInterface::BrimbleClientResourceInterface(BrimbleClient* client)
    : IBrimbleClientInterface(client), PocoLogger("Orvel.Bridge")
{
}

BrimbleClientResourceInterface::~BrimbleClientResourceInterface() = default;

// ---- resource list and export ----

std::unique_ptr<BrimbleMessages::ResourceListResponse> BrimbleClientResourceInterface::GenerateResourceList(
    std::chrono::seconds timeout)
{
    Model::IntercomConfiguration* config = GetConfig();
    GetBrimbleClient()->AddFunctionSubscription();
    if (!config->WaitForFunctionListsPopulated(static_cast<int>(timeout.count()))) {
        if (!config->AreOperationsCancelled()) {
            GetLogStream().warning() << "  Error: Function list not yet populated..." << std::endl;
            SendTimeoutError();
        }
        return nullptr;
    }
    auto response = std::make_unique<BrimbleMessages::ResourceListResponse>();
    Model::ModelLockGuard hold(config->GetLock());
    response->SetResources(config->GenerateBrimbleResourceList());
    return response;
}

std::unique_ptr<BrimbleMessages::ResourceListResponse> BrimbleClientResourceInterface::ProcessRequest(
    std::chrono::seconds timeout)
{
    if (GetConfig() == nullptr) {
        GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        return nullptr;
    }
    return GenerateResourceList(timeout);
}

std::unique_ptr<BrimbleMessages::ExportExcelResponse> BrimbleClientResourceInterface::ProcessRequest(
    const BrimbleMessages::ExportExcelRequest&, std::chrono::seconds timeout)
{
    ExportData data = TakeExport(timeout);
    if (data.list)
        BuildWorkbook(*data.response, *data.list, data.layout);
    return std::move(data.response);
}

BrimbleClientResourceInterface::ExportData BrimbleClientResourceInterface::TakeExport(std::chrono::seconds timeout)
{
    ExportData data;
    data.response = std::make_unique<BrimbleMessages::ExportExcelResponse>();
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr) {
        GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        data.response->SetResult(kExportNoConfiguration);
        return data;
    }
    std::unique_ptr<BrimbleMessages::ResourceListResponse> list = GenerateResourceList(timeout);
    if (!list) {
        data.response->SetResult(BrimbleAPI::ExportExcelResult::Failure_Unspecified);
        return data;
    }
    data.layout = ExcelUtility::LayoutOf(*config);
    data.list = std::move(list);
    return data;
}

void BrimbleClientResourceInterface::BuildWorkbook(BrimbleMessages::ExportExcelResponse& response,
    const BrimbleMessages::ResourceListResponse& list, const ExcelExportLayout& layout)
{
    std::vector<std::byte> bytes = ExcelUtility::ExportResourcesToExcel(list.GetResources(), layout);
    response.SetResult(bytes.empty() ? BrimbleAPI::ExportExcelResult::Failure_SerializationFailure
                                     : BrimbleAPI::ExportExcelResult::Success);
    response.SetFileContents(std::move(bytes));
}

// ---- name edits ----

std::unique_ptr<BrimbleMessages::ResourceChangeResponse> BrimbleClientResourceInterface::ProcessRequest(
    const BrimbleMessages::ResourceChangeRequest& request)
{
    if (GetConfig() == nullptr) {
        GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        auto response = std::make_unique<BrimbleMessages::ResourceChangeResponse>();
        response->SetResult(ResourceChangeResponseSummary::CriticalError);
        return response;
    }
    return GenerateResponse(
        ProcessRequest(FunctionUtility::GenerateFunctions(request.GetResources()), false, false, false));
}

std::unique_ptr<BrimbleMessages::ResourceChangeResponse> BrimbleClientResourceInterface::ProcessRequest(
    const BrimbleMessages::ResourceResetRequest& request)
{
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr) {
        GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        auto response = std::make_unique<BrimbleMessages::ResourceChangeResponse>();
        response->SetResult(ResourceChangeResponseSummary::CriticalError);
        return response;
    }
    const bool isTARN = config->GetCapabilities().IsTARNConfig();
    return GenerateResponse(
        ProcessRequest(FunctionUtility::GenerateDefaultFunctions(request.GetResources(), isTARN), false, false, false));
}

std::unique_ptr<BrimbleMessages::ResourceChangeResponse> BrimbleClientResourceInterface::ProcessRequest(
    const BrimbleMessages::ImportExcelRequest& request, int maximumSize)
{
    auto response = std::make_unique<BrimbleMessages::ResourceChangeResponse>();
    const std::vector<std::byte>& bytes = request.GetFileContents();
    if (bytes.empty() || maximumSize < 0 || bytes.size() > static_cast<std::size_t>(maximumSize)) {
        GetLogStream().warning() << "  Error: File contents empty or exceeds maximum size." << std::endl;
        response->SetResult(ResourceChangeResponseSummary::CriticalError);
        return response;
    }
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr) {
        GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        response->SetResult(ResourceChangeResponseSummary::CriticalError);
        return response;
    }
    std::vector<MatrixFunction> changes =
        ExcelUtility::GenerateFunctions(bytes, *config, static_cast<std::size_t>(maximumSize));
    if (changes.empty()) {
        GetLogStream().warning() << "  Error: Unable to retrieve any records from file." << std::endl;
        response->SetResult(ResourceChangeResponseSummary::Error);
        return response;
    }
    return GenerateResponse(
        ProcessRequest(changes, true, request.GetForceASCIIToUppercase(), request.GetForceUnicodeToUppercase()));
}

void BrimbleClientResourceInterface::PopulateChangeRequestErrors(ApplyFunctionChangeResultModel& entry)
{
    FunctionModel& record = entry.GetModel();
    bool failed = false;
    if (entry.GetMatrixIndex() != 0) {
        entry.AddResult(FunctionParameter::MatrixIndex, FunctionChangeResult::Failure_InvalidTypeOrIndexes);
        failed = true;
    }
    if (!IsValidNameType(record.GetFunctionType())) {
        entry.AddResult(FunctionParameter::ResourceType, FunctionChangeResult::Failure_InvalidTypeOrIndexes);
        failed = true;
    }
    if (Model::BridgeMatrix* matrix = GetConfig()->GetMatrix(entry.GetMatrixIndex())) {
        Model::FunctionList* list = matrix->GetFunctionList(record.GetFunctionType());
        if (list != nullptr && record.GetIndex() >= list->GetCount()) {
            entry.AddResult(FunctionParameter::ResourceIndex, FunctionChangeResult::Failure_InvalidTypeOrIndexes);
            failed = true;
        }
    }
    if (failed)
        record.ClearParameters();
}

std::pair<BrimbleClientResourceInterface::Summary, BrimbleClientResourceInterface::Results>
BrimbleClientResourceInterface::ProcessRequest(const std::vector<MatrixFunction>& changes, bool skipUnchanged,
    bool forceAsciiUpper, bool forceUnicodeUpper)
{
    Model::IntercomConfiguration* config = GetConfig();
    Results list;
    list.reserve(changes.size());
    for (const MatrixFunction& change : changes)
        list.emplace_back(change.first, change.second);

    // The most severe outcome of all entries: an error is never hidden by a
    // later warning.
    Summary summary = static_cast<Summary>(ResourceChangeResponseSummary::Success);
    const auto raise = [&summary](ResourceChangeResponseSummary level) {
        summary = std::max(summary, static_cast<Summary>(level));
    };
    std::vector<std::string> oldAlphas;
    std::vector<std::string> oldRemoteAlphas;

    Model::ModelLockGuard hold(config->GetLock());
    Model::BridgeMatrix* matrix = config->GetMatrix(0);
    for (auto entry = list.begin(); entry != list.end();) {
        PopulateChangeRequestErrors(*entry);
        Model::FunctionList* functions =
            matrix != nullptr ? matrix->GetFunctionList(entry->GetModel().GetFunctionType()) : nullptr;
        if (entry->HasResults() || functions == nullptr) {
            if (!entry->HasResults())
                entry->AddResult(FunctionParameter::ResourceType, FunctionChangeResult::Failure_InvalidTypeOrIndexes);
            entry->GetModel().ClearParameters();
            raise(ResourceChangeResponseSummary::Error);
            ++entry;
            continue;
        }
        const FunctionModel& record = entry->GetModel();
        GetLogStream().information() << "  Applying ResourceChange (Type=" << record.GetFunctionType()
                                     << ", Index=" << record.GetIndex() << ")" << std::endl;
        Model::Function& function = functions->CreateOrGetFunction(record.GetIndex());
        if (_duplicateCheckSubscribed) {
            for (const AlphaSize size : kAlphaSizes) {
                if (record.GetAlpha(size).IsSet())
                    oldAlphas.push_back(function.GetAlpha(size));
                if (record.GetRemoteAlpha(size).IsSet())
                    oldRemoteAlphas.push_back(function.GetRemoteAlpha(size));
            }
        }
        auto action = std::make_shared<ResourceChangeAction>(function, *entry, skipUnchanged, forceAsciiUpper,
            forceUnicodeUpper);
        if (entry->HasResults())
            raise(ResourceChangeResponseSummary::Warning);
        if (action->GetApplyChangeResult())
            GetActionTracker().Execute(action);
        else if (skipUnchanged && !entry->HasResults()) {
            // An imported row that changes nothing is not reported.
            entry = list.erase(entry);
            continue;
        }
        ++entry;
    }
    if (_duplicateCheckSubscribed) {
        AppendUnique(oldAlphas);
        AppendUnique(oldRemoteAlphas);
        UpdateDuplicateStates(list, oldAlphas, oldRemoteAlphas);
    }
    return {summary, std::move(list)};
}

void BrimbleClientResourceInterface::UpdateDuplicateStates(Results& list, const std::vector<std::string>& oldAlphas,
    const std::vector<std::string>& oldRemoteAlphas)
{
    Model::BridgeMatrix* matrix = GetConfig()->GetMatrix(0);
    if (matrix == nullptr)
        return;
    std::vector<FunctionModel> found;
    for (ApplyFunctionChangeResultModel& entry : list) {
        FunctionModel& record = entry.GetModel();
        const std::vector<std::string> pattern = FunctionUtility::GenerateDuplicateAlphaSearchPattern(record);
        const std::vector<std::string> remotePattern =
            FunctionUtility::GenerateDuplicateRemoteAlphaSearchPattern(record);
        if (pattern.empty() && remotePattern.empty())
            continue;
        Model::FunctionList* functions = matrix->GetFunctionList(record.GetFunctionType());
        if (functions == nullptr)
            continue;
        Model::Function& function = functions->CreateOrGetFunction(record.GetIndex());
        if (!pattern.empty())
            matrix->UpdateAllDuplicateAlphas(found, function, record, oldAlphas, pattern);
        if (!remotePattern.empty())
            matrix->UpdateAllDuplicateRemoteAlphas(found, function, record, oldRemoteAlphas, remotePattern);
    }
    for (const FunctionModel& record : found)
        list.emplace_back(0, record);
}

std::unique_ptr<BrimbleMessages::ResourceChangeResponse> BrimbleClientResourceInterface::GenerateResponse(
    std::pair<Summary, Results>&& outcome)
{
    auto response = std::make_unique<BrimbleMessages::ResourceChangeResponse>();
    response->SetResult(static_cast<ResourceChangeResponseSummary>(outcome.first));
    std::vector<BrimbleMessages::Data::ResourceChange>& changes = response->GetResourceChanges();
    for (const ApplyFunctionChangeResultModel& entry : outcome.second) {
        BrimbleMessages::Data::ResourceChange change(
            FunctionUtility::GenerateBrimbleResource(entry.GetMatrixIndex(), entry.GetModel()));
        change.GetResults() = FunctionUtility::GenerateBrimbleWarnings(entry.GetResults());
        changes.push_back(change);
    }

    // Counts of what is pending now: in total, per edited resource and per type.
    std::vector<PreviewChangeItem> items;
    GetConfig()->GenerateChangeList(items);
    ChangeStatistics& statistics = response->GetChangeStatistics();
    BrimbleChangeStatisticsGenerator::PopulateGlobalChangeCounts(statistics, items);
    for (const ApplyFunctionChangeResultModel& entry : outcome.second) {
        if (entry.GetMatrixIndex() != 0)
            continue;
        const ResourceAddress address(0,
            static_cast<BrimbleAPI::ResourceType>(static_cast<uint8_t>(entry.GetModel().GetFunctionType())),
            entry.GetModel().GetIndex());
        BrimbleChangeStatisticsGenerator::PopulateResourceChangeCounts(statistics, items, address);
        BrimbleChangeStatisticsGenerator::PopulateResourceTypeChangeCounts(statistics, items, address);
    }
    for (const auto& counter : statistics.GetResourceChangeCounts()) {
        const ResourceAddress& address = counter.GetResourceAddress();
        for (BrimbleMessages::Data::ResourceChange& change : changes) {
            const BrimbleMessages::Data::Resource& target = change.GetResource();
            if (target.GetMatrixIndex() == 0 && target.GetResourceType() == address.GetResourceType() &&
                target.GetResourceIndex() == address.GetResourceIndex()) {
                change.SetPendingChangeCount(counter.GetPendingChangeCount());
                break;
            }
        }
    }
    return response;
}

// ---- duplicate checks ----

std::unique_ptr<BrimbleMessages::DuplicateAlphaCheckResponse> BrimbleClientResourceInterface::ProcessRequest(
    const BrimbleMessages::DuplicateAlphaCheckRequest& request)
{
    if (GetConfig() == nullptr)
        return std::make_unique<BrimbleMessages::DuplicateAlphaCheckResponse>(request);
    if (request.GetResource().IsSet())
        return ProcessTargetedDuplicateRequest(request.GetResource().GetValue());
    _duplicateCheckSubscribed = true;
    return ProcessGlobalDuplicateRequest();
}

std::unique_ptr<BrimbleMessages::DuplicateAlphaCheckResponse>
BrimbleClientResourceInterface::ProcessTargetedDuplicateRequest(const BrimbleMessages::Data::Resource& resource)
{
    Model::IntercomConfiguration* config = GetConfig();
    FunctionModel record = FunctionUtility::GenerateFunction(resource).second;
    for (const AlphaSize size : kAlphaSizes) {
        if (record.GetAlpha(size).IsSet())
            record.GetAlpha(size).SetDuplicate(false);
        if (record.GetRemoteAlpha(size).IsSet())
            record.GetRemoteAlpha(size).SetDuplicate(false);
    }
    std::vector<FunctionModel> found;
    {
        Model::ModelLockGuard hold(config->GetLock());
        const std::vector<std::string> pattern = FunctionUtility::GenerateDuplicateAlphaSearchPattern(record);
        if (!pattern.empty())
            config->FindDuplicateAlphas(found, record, pattern);
        const std::vector<std::string> remotePattern =
            FunctionUtility::GenerateDuplicateRemoteAlphaSearchPattern(record);
        if (!remotePattern.empty())
            config->FindDuplicateRemoteAlphas(found, record, remotePattern);
    }
    found.erase(std::remove_if(found.begin(), found.end(),
                    [&record](const FunctionModel& match) {
                        return match.GetFunctionType() == record.GetFunctionType() &&
                            match.GetIndex() == record.GetIndex();
                    }),
        found.end());
    auto response = std::make_unique<BrimbleMessages::DuplicateAlphaCheckResponse>();
    response->SetResource(FunctionUtility::GenerateBrimbleResource(0, record));
    for (const FunctionModel& match : found)
        response->GetDuplicateResources().push_back(FunctionUtility::GenerateBrimbleResource(0, match));
    return response;
}

std::unique_ptr<BrimbleMessages::DuplicateAlphaCheckResponse>
BrimbleClientResourceInterface::ProcessGlobalDuplicateRequest()
{
    auto response = std::make_unique<BrimbleMessages::DuplicateAlphaCheckResponse>();
    Model::BridgeMatrix* matrix = GetConfig()->GetMatrix(0);
    if (matrix == nullptr)
        return response;
    for (const FunctionModel& record : matrix->ExecuteGlobalDuplicateCheck())
        response->GetDuplicateResources().push_back(FunctionUtility::GenerateBrimbleResource(0, record));
    return response;
}

// ---- apply and clear ----

bool BrimbleClientResourceInterface::IsChangeRequestApplicableToFunctionType(
    const BrimbleMessages::ChangeRequest& request, FunctionType type)
{
    const BrimbleAPI::ChangeType change = request.GetType();
    if (change == BrimbleAPI::ChangeType::AllChanges || change == BrimbleAPI::ChangeType::ClearAll)
        return true;
    if (IsNamesChange(change) && request.GetResources().empty())
        return true;
    if (change == BrimbleAPI::ChangeType::ResourceSpecific || change == BrimbleAPI::ChangeType::ClearResourceSpecific ||
        IsNamesChange(change)) {
        const auto wanted = static_cast<uint8_t>(type);
        return std::any_of(request.GetResources().begin(), request.GetResources().end(),
            [wanted](const ResourceAddress& address) {
                return static_cast<uint8_t>(address.GetResourceType()) == wanted;
            });
    }
    return false;
}

void BrimbleClientResourceInterface::ProcessApplyChangesRequest(ChangeStatistics& statistics,
    const BrimbleMessages::ChangeRequest& request)
{
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr)
        return;
    const BrimbleMessages::ChangeRequest copy = Extended(request);
    const Model::FunctionSelection selection = SelectionOf(request, copy.GetResources());
    std::vector<std::unique_ptr<Kelto::Model::FunctionListModel>> changes;
    ForEachApplicableList(*config, copy, [&](FunctionType type, auto& list) {
        std::unique_ptr<Kelto::Model::FunctionListModel> pending = list.GenerateFunctionListModelChanges(selection);
        if (!pending)
            return;
        for (const auto& function : pending->GetFunctions())
            statistics.FindOrCreateResourceCounter(
                static_cast<BrimbleAPI::ResourceType>(static_cast<uint8_t>(type)), function.first);
        list.ClearChangeFlags(selection);
        changes.push_back(std::move(pending));
    });
    // Handed over outside the model lock: a data source takes its own locks.
    std::shared_ptr<Client> source = GetBrimbleClient()->GetDataSource();
    if (!source)
        return;
    for (auto& change : changes)
        source->AddChange(std::make_unique<OrvelComm::FunctionChange>(std::move(change)));
}

void BrimbleClientResourceInterface::ProcessClearChangesRequest(ChangeStatistics& statistics,
    const BrimbleMessages::ChangeRequest& request)
{
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr)
        return;
    const BrimbleMessages::ChangeRequest copy = Extended(request);
    const BrimbleAPI::ChangeType type = request.GetType();
    const bool everything = type == BrimbleAPI::ChangeType::ClearAll ||
        (type == BrimbleAPI::ChangeType::ClearResourceSpecificNames && request.GetResources().empty());
    const Model::FunctionSelection selection = everything ? Model::FunctionSelection::All()
                                                          : SelectionOf(request, copy.GetResources());
    std::vector<ResourceChangedEventParameters> restored;
    ForEachApplicableList(*config, copy, [&](FunctionType type, auto& list) {
        for (auto& function : list.GetFunctions()) {
            if (!everything && selection.addresses.count(FunctionAddressModel(0, type, function.first)) == 0)
                continue;
            restored.emplace_back(0, function.second.ClearChangeFlags());
            statistics.FindOrCreateResourceCounter(
                static_cast<BrimbleAPI::ResourceType>(static_cast<uint8_t>(type)), function.first);
        }
    });
    // The connection sees the restored values; raised without the model lock.
    for (ResourceChangedEventParameters& parameters : restored)
        GetBrimbleClient()->OnConfigFunctionChanged(&parameters);
}

} // namespace OrvelBridge
