#pragma once

#include "Utility/Counter.h"
#include "model/records/PortModel.h"

#include <cstdint>
#include <vector>

namespace OrvelBridge {
namespace Model {

// What a port's allocation warning depends on in its frame: the frame's
// port range, the licence's presumed port count, and the connection type and
// channel that every port of the frame has (pending edits included).
struct PortAllocationFrame {
    struct PortSlot {
        uint16_t portIndex = 0;
        IntercomDefinitions::PortConnectionType connectionType = IntercomDefinitions::PortConnectionType::NotMapped;
        uint8_t channel = 0;
    };

    uint16_t startingPortIndex = 0;
    uint16_t endingPortIndex = 0; // one past the last port
    // Ports at or beyond this offset within the frame are unlicensed; none
    // when the licence did not say.
    Property<uint16_t> presumedPortCount{0};
    std::vector<PortSlot> ports;
};

// A port's connection (type and channel), trunk flag, cloud connection and
// reserve: received values on the live side, pending edits on a derived one.
// The warning is computed, never an edit.
class PortAllocation {
public:
    using Warning = Kelto::Model::PortAllocationModel::HalvoWarning;
    using ConnectionType = IntercomDefinitions::PortConnectionType;

    explicit PortAllocation(uint16_t portIndex, const PortAllocation* source = nullptr)
        : portIndex_(portIndex), source_(source)
    {
    }

    uint16_t GetPortIndex() const { return portIndex_; }
    void SetSource(const PortAllocation* source) { source_ = source; }

    // Effective values (pending edit, else live, else default).
    ConnectionType GetConnectionType() const;
    uint8_t GetChannel() const;
    bool IsTrunk() const;
    IntercomDefinitions::CloudConnectionType GetCloudConnectionType() const;
    bool IsReserved() const;
    Warning GetPortAllocationWarning() const;

    // Takes each set value that is not already the pending edit; returns a
    // record of those values (nothing set when nothing was new). The warning
    // of the record is ignored.
    Kelto::Model::PortAllocationModel ApplyChanges(const Kelto::Model::PortAllocationModel& change);

    // Live side: takes over received values (the trunk flag comes with the
    // port record).
    bool Update(const Kelto::Model::PortAllocationModel& received, const Property<bool>& isTrunk);

    // Counts this port's connection type in counter, then sets and returns the
    // warning, first match wins:
    //  1 the connection type is unknown; 3 (trunk) or 2 the port is not mapped;
    //  4 a two-wire, WAN or analogue port without a channel;
    //  6 (trunk) or 5 the port lies at or beyond the licence's presumed count;
    //  7 another port of the frame has the same type and channel;
    //  8 the counted ports of a limited type exceed the type's maximum.
    Warning CalculateWarning(const PortAllocationFrame& frame, Counter<ConnectionType>& counter, bool isTARN);

    // The allocation part of a port record: the fields set in mask, with
    // effective values and the warning.
    Kelto::Model::PortAllocationModel GenerateModel(const Kelto::Model::PortAllocationModel& mask) const;
    // Pending edits of the mask's fields that differ from the live values;
    // with includeConnection the connection type and channel are always given.
    Kelto::Model::PortAllocationModel GenerateModelChanges(const Kelto::Model::PortAllocationModel& mask,
                                                           bool includeConnection) const;
    bool IsChangePresent(const Kelto::Model::PortAllocationModel& mask) const;
    // Drops the pending edits of the mask's fields (the trunk flag travels
    // with the connection type).
    void ClearChangeFlags(const Kelto::Model::PortAllocationModel& mask);
    // Restores from a copy; true when anything changed.
    bool Update(const PortAllocation& copy);

    const Kelto::Model::PortAllocationModel& GetOwn() const { return own_; }
    const Property<bool>& GetOwnTrunk() const { return trunk_; }
    void SetTrunk(bool trunk) { trunk_ = trunk; }

private:
    uint16_t portIndex_;
    const PortAllocation* source_;
    Kelto::Model::PortAllocationModel own_;
    Property<bool> trunk_{false};
    Property<Warning> warning_{Warning::NotCalculated};
};

} // namespace Model
} // namespace OrvelBridge
