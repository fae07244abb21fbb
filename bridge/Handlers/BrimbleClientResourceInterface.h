#pragma once

#include "IBrimbleClientInterface.h"
#include "PocoLogger.h"

#include "Excel/ExcelExportLayout.h"

#include "model/definitions/IntercomDefinitions.h"
#include "model/records/FunctionModel.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BrimbleMessages {
class ChangeRequest;
class DuplicateAlphaCheckRequest;
class DuplicateAlphaCheckResponse;
class ExportExcelRequest;
class ExportExcelResponse;
class ImportExcelRequest;
class ResourceChangeRequest;
class ResourceChangeResponse;
class ResourceListResponse;
class ResourceResetRequest;
namespace Data {
class ChangeStatistics;
class Resource;
} // namespace Data
} // namespace BrimbleMessages

namespace OrvelBridge {

namespace Model {
class ApplyFunctionChangeResultModel;
}

// One connection's resources (functions) and their names: the resource list
// and its workbook export, name edits (change, reset, workbook import),
// duplicate name checks, and the apply and clear of pending function edits.
class BrimbleClientResourceInterface : public IBrimbleClientInterface, private PocoLogger {
public:
    using MatrixFunction = std::pair<uint8_t, Kelto::Model::FunctionModel>;
    using Summary = int; // BrimbleAPI::ResourceChangeResponseSummary

    explicit BrimbleClientResourceInterface(BrimbleClient* client);
    ~BrimbleClientResourceInterface();

    std::unique_ptr<BrimbleMessages::ResourceListResponse> ProcessRequest(std::chrono::seconds timeout);
    std::unique_ptr<BrimbleMessages::ExportExcelResponse> ProcessRequest(const BrimbleMessages::ExportExcelRequest&,
        std::chrono::seconds timeout);
    // An export in two steps: what it reads of the configuration, taken in
    // the request's turn, and the workbook built from that alone (anywhere).
    struct ExportData {
        std::unique_ptr<BrimbleMessages::ExportExcelResponse> response;
        // Null when the response is complete already (a failure).
        std::shared_ptr<const BrimbleMessages::ResourceListResponse> list;
        ExcelExportLayout layout;
    };
    ExportData TakeExport(std::chrono::seconds timeout);
    static void BuildWorkbook(BrimbleMessages::ExportExcelResponse& response,
        const BrimbleMessages::ResourceListResponse& list, const ExcelExportLayout& layout);
    std::unique_ptr<BrimbleMessages::ResourceChangeResponse> ProcessRequest(
        const BrimbleMessages::ResourceChangeRequest& request);
    std::unique_ptr<BrimbleMessages::ResourceChangeResponse> ProcessRequest(
        const BrimbleMessages::ResourceResetRequest& request);
    std::unique_ptr<BrimbleMessages::ResourceChangeResponse> ProcessRequest(
        const BrimbleMessages::ImportExcelRequest& request, int maximumSize);
    std::unique_ptr<BrimbleMessages::DuplicateAlphaCheckResponse> ProcessRequest(
        const BrimbleMessages::DuplicateAlphaCheckRequest& request);

    // Called by the change request handler for apply and clear.
    void ProcessApplyChangesRequest(BrimbleMessages::Data::ChangeStatistics& statistics,
        const BrimbleMessages::ChangeRequest& request);
    void ProcessClearChangesRequest(BrimbleMessages::Data::ChangeStatistics& statistics,
        const BrimbleMessages::ChangeRequest& request);

    // Ends the standing duplicate check (unsubscribe of DuplicateAlphas).
    void RemoveDuplicateCheckSubscription() { _duplicateCheckSubscribed = false; }
    bool IsDuplicateCheckSubscribed() const { return _duplicateCheckSubscribed; }

    // Whether a change request of this kind concerns functions of `type`.
    static bool IsChangeRequestApplicableToFunctionType(const BrimbleMessages::ChangeRequest& request,
        IntercomDefinitions::FunctionType type);

private:
    using Results = std::vector<Model::ApplyFunctionChangeResultModel>;

    // The shared name-change step: returns the summary (the most severe
    // outcome of all entries) and what became of each entry.
    std::pair<Summary, Results> ProcessRequest(const std::vector<MatrixFunction>& changes, bool skipUnchanged,
        bool forceAsciiUpper, bool forceUnicodeUpper);
    std::unique_ptr<BrimbleMessages::ResourceChangeResponse> GenerateResponse(std::pair<Summary, Results>&& outcome);
    void PopulateChangeRequestErrors(Model::ApplyFunctionChangeResultModel& entry);
    void UpdateDuplicateStates(Results& list, const std::vector<std::string>& oldAlphas,
        const std::vector<std::string>& oldRemoteAlphas);
    std::unique_ptr<BrimbleMessages::DuplicateAlphaCheckResponse> ProcessTargetedDuplicateRequest(
        const BrimbleMessages::Data::Resource& resource);
    std::unique_ptr<BrimbleMessages::DuplicateAlphaCheckResponse> ProcessGlobalDuplicateRequest();
    // The resource list when the function lists are populated in time.
    std::unique_ptr<BrimbleMessages::ResourceListResponse> GenerateResourceList(std::chrono::seconds timeout);

    bool _duplicateCheckSubscribed = false;
};

} // namespace OrvelBridge
