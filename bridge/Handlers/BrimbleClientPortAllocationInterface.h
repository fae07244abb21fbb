#pragma once

#include "IBrimbleClientInterface.h"
#include "PocoLogger.h"
#include "Utility/Counter.h"
#include "model/definitions/IntercomDefinitions.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace BrimbleMessages {
class ChangeRequest;
class PortAllocationTableResponse;
class PortAllocationChangeRequest;
class PortAllocationChangeResponse;
namespace Data {
class FrameMapping;
class Frame;
class PortAllocationTablePort;
} // namespace Data
} // namespace BrimbleMessages

namespace Kelto {
namespace Model {
struct PortAllocationModel;
}
} // namespace Kelto

namespace OrvelBridge {

namespace Model {
class Frame;
}

// The port allocation area: each frame's table of port connections (type and
// channel, or cloud connection and reserve) with warnings, edits of it as
// pending edits, and apply and clear of them (change types 12 and 13). Edits
// are not undoable.
class BrimbleClientPortAllocationInterface : public IBrimbleClientInterface, private PocoLogger {
public:
    using ConnectionCounter = Counter<IntercomDefinitions::PortConnectionType>;

    explicit BrimbleClientPortAllocationInterface(BrimbleClient* client);

    std::unique_ptr<BrimbleMessages::PortAllocationTableResponse> ProcessRequest();
    std::unique_ptr<BrimbleMessages::PortAllocationChangeResponse>
    ProcessRequest(const BrimbleMessages::PortAllocationChangeRequest& request);
    // True when nothing of the area's pending edits was left unapplied.
    bool ProcessApplyChangesRequest(const BrimbleMessages::ChangeRequest& request);
    void ProcessClearChangesRequest(const BrimbleMessages::ChangeRequest& request);

private:
    using AllocationRecords = std::map<uint16_t, Kelto::Model::PortAllocationModel>;

    BrimbleMessages::Data::Frame GenerateBrimbleFrame(const Model::Frame& frame);
    AllocationRecords GetPortModelsInFrame(const Model::Frame& frame, bool halvoTableSupported,
                                           bool cloudTableSupported);
    ConnectionCounter GetLimitedConnectionTypeCounter(bool cloudFrame) const;
    std::vector<IntercomDefinitions::PortConnectionType> GetAvailableConnectionTypes() const;
    static std::vector<BrimbleMessages::Data::PortAllocationTablePort>
    GenerateBrimblePortAllocationTable(const AllocationRecords& records);
    static BrimbleMessages::Data::PortAllocationTablePort
    GenerateBrimblePortAllocation(uint16_t portIndex, const Kelto::Model::PortAllocationModel& record);
    bool ValidateChangeRequest(const BrimbleMessages::Data::FrameMapping& mapping) const;
    // The request's frame indexes in order of first appearance, and the
    // allocation values of each table port that carries one.
    static std::pair<std::vector<uint8_t>, AllocationRecords> GenerateModel(const BrimbleMessages::Data::FrameMapping& mapping);
    static Kelto::Model::PortAllocationModel GenerateModel(const BrimbleMessages::Data::PortAllocationTablePort& port);
    // Ports with pending allocation edits that an apply did not send.
    int CountPendingAllocationChanges();
};

} // namespace OrvelBridge
