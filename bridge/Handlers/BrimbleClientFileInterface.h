#pragma once

#include "IBrimbleClientInterface.h"
#include "PocoLogger.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace BrimbleMessages {
class OpenFileRequest;
class OpenFileResponse;
class SaveFileRequest;
class SaveFileResponse;
class MergeConfigurationFileRequest;
class MergeConfigurationFileResponse;
} // namespace BrimbleMessages

namespace Kelto::Model {
class IntercomConfigurationModel;
class IntercomModel;
} // namespace Kelto::Model

namespace OrvelBridge {

class FileClient;

// The offline file requests of one connection: open a configuration file as
// the connection's data source, save the data source as file bytes, and merge
// a second file into the pending edits. Every request gets a response; its
// progress goes out through the client's file status events.
class BrimbleClientFileInterface : public IBrimbleClientInterface, private PocoLogger {
public:
    explicit BrimbleClientFileInterface(BrimbleClient* client);

    std::unique_ptr<BrimbleMessages::OpenFileResponse> ProcessRequest(const BrimbleMessages::OpenFileRequest& request,
                                                                      int maximumFileSize);
    // As above, taking the request's file bytes instead of copying them.
    std::unique_ptr<BrimbleMessages::OpenFileResponse> ProcessRequest(BrimbleMessages::OpenFileRequest&& request,
                                                                      int maximumFileSize);
    std::unique_ptr<BrimbleMessages::SaveFileResponse> ProcessRequest(const BrimbleMessages::SaveFileRequest& request);
    // A save in two steps: what it takes in the request's turn (the status
    // update, the header, a live matrix's file parameters) and the
    // serialisation into the response, which may run on another thread as
    // long as the connection's later requests wait for it (an open file must
    // not change meanwhile).
    struct SaveData {
        std::unique_ptr<BrimbleMessages::SaveFileResponse> response;
        // Empty when the response is complete already (a failure).
        std::function<void(BrimbleMessages::SaveFileResponse&)> serialise;
    };
    SaveData TakeSave(const BrimbleMessages::SaveFileRequest& request);
    std::unique_ptr<BrimbleMessages::MergeConfigurationFileResponse>
    ProcessRequest(const BrimbleMessages::MergeConfigurationFileRequest& request, int maximumFileSize);

    // The connection's pending edits in the form of a merge's answer, which
    // the client marks as edits made there: what a refused apply gave back
    // reaches the editors again. None without a client configuration.
    std::unique_ptr<BrimbleMessages::MergeConfigurationFileResponse> GeneratePendingEditsResponse();

    // The twelve counts that must agree for a merge without the force flag.
    static bool DoStructuralAndResourceCountsMatch(const Kelto::Model::IntercomConfigurationModel& current,
                                                   const Kelto::Model::IntercomConfigurationModel& file);

private:
    std::unique_ptr<BrimbleMessages::OpenFileResponse> Open(const BrimbleMessages::OpenFileRequest& request,
        std::vector<std::byte>&& bytes, int maximumFileSize);
    void FillInNecessaryDataNotPresentInFile(FileClient* source);
    void PopulateOpenFileResponseParameters(BrimbleMessages::OpenFileResponse& response);
    SaveData TakeLiveSave(std::unique_ptr<BrimbleMessages::SaveFileResponse> response);
    void CollectCurrentConfiguration();
    void PopulateMergeChanges(BrimbleMessages::MergeConfigurationFileResponse& response,
                              const Kelto::Model::IntercomModel& changed);
};

} // namespace OrvelBridge
