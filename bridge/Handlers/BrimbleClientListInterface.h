#pragma once

// The shape the five list areas (party lines, IFBs, special lists, IFB
// special lists, assignment groups) share: a read of one entry or of the whole
// list, an undoable edit of one entry with its change counts, and the apply
// and clear of pending edits. The template carries the steps; each area's
// traits (Area) name its messages, records, entity and change record and give
// its conversions and content checks. The member definitions are in
// BrimbleClientListInterfaceImpl.h, instantiated by each area's .cpp file.
//
// Whole-list reads share one deadline: every entry waits at most until one
// entry's wait (30 s, 60 s for assignment groups) after the read began, so a
// read of many lists that never receive data holds the bridge worker for one
// wait, not one wait per list; entries still missing then are reported as
// timed out and the answer carries what arrived. Cancellation ends the wait
// at once.

#include "IBrimbleClientInterface.h"
#include "PocoLogger.h"
#include "Model/ModelLock.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace BrimbleMessages {
class ChangeRequest;
namespace Data {
class ChangeStatistics;
}
} // namespace BrimbleMessages

namespace OrvelBridge {

namespace Model {
class IntercomConfiguration;
}

template <typename Area>
class BrimbleClientListInterface : public IBrimbleClientInterface {
public:
    using ReadRequest = typename Area::ReadRequest;
    using ReadResponse = typename Area::ReadResponse;
    using ChangeRequest = typename Area::ChangeRequest;
    using ChangeResponse = typename Area::ChangeResponse;
    using Item = typename Area::Item;
    using Record = typename Area::Record;
    using Deadline = Model::ModelLock::Clock::time_point;

    explicit BrimbleClientListInterface(BrimbleClient* client) : IBrimbleClientInterface(client) {}

    // One entry (request type 0 with an index below the count) or the whole
    // list (type 1); none without a configuration or for any other request.
    std::unique_ptr<ReadResponse> ProcessRequest(const ReadRequest& request);
    // Always answered: result 0 without a configuration, 2 for an invalid edit.
    std::unique_ptr<ChangeResponse> ProcessRequest(const ChangeRequest& request);

    // The index is below the list count and the record's content is valid.
    bool ValidateRequest(uint16_t index, const Record& record);
    void PopulateChangeCounts(uint16_t index, ChangeResponse& response);

    // Called by the change request handler for every apply (even type) and
    // clear (odd type) of pending changes. The apply is false when some
    // selected edits stayed pending.
    bool ProcessApplyChangesRequest(BrimbleMessages::Data::ChangeStatistics& statistics,
                                    const BrimbleMessages::ChangeRequest& request);
    void ProcessClearChangesRequest(BrimbleMessages::Data::ChangeStatistics& statistics,
                                    const BrimbleMessages::ChangeRequest& request);

    // The number of entries: the function list of the area's type on matrix 0.
    static uint16_t GetCount(Model::IntercomConfiguration& config);

    // Waits for one entry's record until the deadline; on failure logs and
    // reports the time-out unless the operations were cancelled.
    std::unique_ptr<Record> WaitForRecord(Model::IntercomConfiguration& config, uint16_t index, Deadline deadline);

protected:
    PocoLogger _log;
};

} // namespace OrvelBridge
