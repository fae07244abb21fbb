#pragma once

// How the ports of a matrix are allocated: the port allocation table of the
// frames and cards, the cloud connection type and reservation of the cloud
// frame's ports, and the per-port table of the newer matrix family.

#include "core/ISerializable.h"
#include "messages/MessageBase.h"
#include "messages/ValueRangeFamilies.h"
#include "model/definitions/IntercomDefinitions.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace Kelto::Message {

// One port group of a card; the wire carries both numbers divided by 8.
class PortAllocationCardGroup : public ISerializable {
public:
    uint16_t GetStartPort() const { return startPort_; }
    uint16_t GetPortCount() const { return portCount_; }

    // Received only: writes nothing.
    void Serialize(uint8_t*& cursor) const override;
    bool Deserialize(const uint8_t*& cursor) override;

private:
    uint16_t startPort_ = 0;
    uint16_t portCount_ = 0;
};

// One card of a frame (10 bytes on the wire).
class PortAllocationCardData : public ISerializable {
public:
    static constexpr size_t kSize = 10;
    static constexpr size_t kGroupCount = 4;

    explicit PortAllocationCardData(uint8_t slotIndex) : slotIndex_(slotIndex) {}

    uint8_t GetSlotIndex() const { return slotIndex_; }
    uint8_t GetType() const { return type_; }
    // The wire byte times 8, kept in 8 bits.
    uint8_t GetMaxPorts() const { return maxPorts_; }
    // Throws std::out_of_range for a group of 4 or more.
    const PortAllocationCardGroup& GetGroup(uint8_t group) const { return groups_.at(group); }
    std::array<PortAllocationCardGroup, kGroupCount> GetGroups() const { return groups_; }

    void Serialize(uint8_t*& cursor) const override;
    bool Deserialize(const uint8_t*& cursor) override;

private:
    uint8_t slotIndex_;
    uint8_t type_ = 0;
    uint8_t maxPorts_ = 0;
    std::array<PortAllocationCardGroup, kGroupCount> groups_{};
};

// One frame of the port allocation answer: its cards in slot order.
class PortAllocationFrame : public ISerializable {
public:
    const std::vector<PortAllocationCardData>& GetCards() const { return cards_; }

    void Serialize(uint8_t*& cursor) const override;
    // Reads the card count and makes that many empty cards.
    bool Deserialize(const uint8_t*& cursor) override;
    // Reads the data of every card (10 bytes each).
    bool DeserializeCardData(BodyReader& reader);

private:
    std::vector<PortAllocationCardData> cards_;
};

// One port of the per-port allocation table (2 bytes).
class SkarnPortAllocationTablePortAllocation : public ISerializable {
public:
    static constexpr size_t kSize = 2;

    SkarnPortAllocationTablePortAllocation() = default;
    SkarnPortAllocationTablePortAllocation(IntercomDefinitions::PortConnectionType type, uint8_t instance)
        : type_(type), instanceIndex_(instance)
    {
    }

    IntercomDefinitions::PortConnectionType GetType() const { return type_; }
    void SetType(IntercomDefinitions::PortConnectionType type) { type_ = type; }
    uint8_t GetInstanceIndex() const { return instanceIndex_; }
    void SetInstanceIndex(uint8_t index) { instanceIndex_ = index; }

    void Serialize(uint8_t*& cursor) const override;
    bool Deserialize(const uint8_t*& cursor) override;

private:
    IntercomDefinitions::PortConnectionType type_ = static_cast<IntercomDefinitions::PortConnectionType>(0);
    uint8_t instanceIndex_ = 0;
};

class PortAllocationRequest : public MessageBase<PortAllocationRequest, MT::PORT_ALLOC_RQST> {
public:
    using MessageBase::MessageBase;
    PortAllocationRequest() = default;

    const std::vector<PortAllocationFrame>& GetFrames() const { return frames_; }

protected:
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::vector<PortAllocationFrame> frames_;
};

class PortAllocationCloudRequest
    : public MessageBase<PortAllocationCloudRequest, MT::PORT_ALLOC_CLOUD_RQST, IUsesPortRange,
                         IUsesCloudFrameStartingPortIndex> {
public:
    using MessageBase::MessageBase;
    PortAllocationCloudRequest() = default;

    const std::map<uint16_t, IntercomDefinitions::CloudConnectionType>& GetConnectionType() const { return types_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::map<uint16_t, IntercomDefinitions::CloudConnectionType> types_;
};

// Built by the change record only: the factory builds nothing for its type.
class PortAllocationCloudSet
    : public MessageBase<PortAllocationCloudSet, MT::PORT_ALLOC_CLOUD_SET, IUsesPortRange,
                         IUsesCloudFrameStartingPortIndex> {
public:
    using MessageBase::MessageBase;
    PortAllocationCloudSet() = default;

    void SetConnectionType(uint16_t port, IntercomDefinitions::CloudConnectionType type) { types_[port] = type; }
    const std::map<uint16_t, IntercomDefinitions::CloudConnectionType>& GetConnectionType() const { return types_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;

private:
    std::map<uint16_t, IntercomDefinitions::CloudConnectionType> types_;
};

class ReservedPortRequest : public MessageBase<ReservedPortRequest, MT::RESERVED_PORT_RQST, IUsesPortRange,
                                               IUsesCloudFrameStartingPortIndex> {
public:
    using MessageBase::MessageBase;
    ReservedPortRequest() = default;

    const std::map<uint16_t, bool>& GetReservedPortStates() const { return reserved_; }

protected:
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::map<uint16_t, bool> reserved_;
};

class ReservedPortSet : public MessageBase<ReservedPortSet, MT::RESERVED_PORT_SET, IUsesPortRange,
                                           IUsesCloudFrameStartingPortIndex> {
public:
    using MessageBase::MessageBase;
    ReservedPortSet() = default;

    // Marks the port as being set and stores its state.
    void SetPortIsReserved(uint16_t port, bool reserved)
    {
        changed_[port] = true;
        reserved_[port] = reserved;
    }
    // The state of a port that is not being set.
    void SetExistingReservedState(uint16_t port, bool reserved) { reserved_[port] = reserved; }
    const std::map<uint16_t, bool>& GetPortReservedState() const { return reserved_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;

private:
    std::map<uint16_t, bool> changed_;
    std::map<uint16_t, bool> reserved_;
};

class SkarnPortAllocationTableRequest
    : public MessageBase<SkarnPortAllocationTableRequest, MT::SKARN_PAT_RQST, IUsesPortCount> {
public:
    using MessageBase::MessageBase;
    SkarnPortAllocationTableRequest() = default;

    // Throws std::out_of_range at or past the end.
    const SkarnPortAllocationTablePortAllocation& GetPortAllocation(uint16_t index) const { return entries_.at(index); }
    const std::vector<SkarnPortAllocationTablePortAllocation>& GetEntries() const { return entries_; }

protected:
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::vector<SkarnPortAllocationTablePortAllocation> entries_;
};

class SkarnPortAllocationTableSet
    : public MessageBase<SkarnPortAllocationTableSet, MT::SKARN_PAT_SET, IUsesCorePortCount> {
public:
    using MessageBase::MessageBase;
    SkarnPortAllocationTableSet() = default;

    std::vector<SkarnPortAllocationTablePortAllocation>& GetEntries() { return entries_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;

private:
    std::vector<SkarnPortAllocationTablePortAllocation> entries_;
};

} // namespace Kelto::Message

// The classes the factory builds from a received frame (messages/MessageClassTable.h).
// PortAllocationCloudSet is not among them: a received frame of its type builds
// no object.
#define KELTO_MESSAGE_CLASSES_PortAllocation(X)                                                                     \
    X(PORT_ALLOC_RQST, PortAllocationRequest)                                                                       \
    X(PORT_ALLOC_CLOUD_RQST, PortAllocationCloudRequest)                                                            \
    X(RESERVED_PORT_RQST, ReservedPortRequest)                                                                      \
    X(RESERVED_PORT_SET, ReservedPortSet)                                                                           \
    X(SKARN_PAT_RQST, SkarnPortAllocationTableRequest)                                                              \
    X(SKARN_PAT_SET, SkarnPortAllocationTableSet)
