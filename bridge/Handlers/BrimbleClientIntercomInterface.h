#pragma once

#include "IBrimbleClientInterface.h"
#include "PocoLogger.h"

#include <memory>

namespace BrimbleMessages {
class ChangeRequest;
class ChangeResponse;
class PreviewChangesResponse;
class RedoResponse;
class UndoResponse;
namespace Data {
class ChangeStatistics;
}
} // namespace BrimbleMessages

namespace OrvelBridge {

// Requests that act on all pending edits of a connection at once: apply or
// clear (fanned out over the areas in a fixed order), the change preview,
// undo and redo, and the cancellation of the connection's waits.
class BrimbleClientIntercomInterface : public IBrimbleClientInterface, private PocoLogger {
public:
    explicit BrimbleClientIntercomInterface(BrimbleClient* client);

    // Always answers. A live intercom that is not connected gets nothing
    // handed over: the answer says so and the pending edits stay.
    std::unique_ptr<BrimbleMessages::ChangeResponse>
    ProcessChangeRequest(const BrimbleMessages::ChangeRequest& request);
    // False when some area kept edits it could not apply.
    bool ProcessApplyChangesRequest(BrimbleMessages::Data::ChangeStatistics& statistics,
                                    const BrimbleMessages::ChangeRequest& request);
    void ProcessClearChangesRequest(BrimbleMessages::Data::ChangeStatistics& statistics,
                                    const BrimbleMessages::ChangeRequest& request);
    std::unique_ptr<BrimbleMessages::PreviewChangesResponse> ProcessPreviewChangesRequest();
    std::unique_ptr<BrimbleMessages::UndoResponse> ProcessUndoRequest();
    std::unique_ptr<BrimbleMessages::RedoResponse> ProcessRedoRequest();

    // Ends every wait for matrix data at once; safe from the websocket thread.
    void CancelAllOperations();
    // Later requests wait for fresh data again.
    void ResetDataReady();
};

} // namespace OrvelBridge
