#pragma once

// Setup page mapping and restriction of keypanel ports, forwarding to a
// keypanel, AFK status and local logic.

#include "messages/MessageBase.h"
#include "messages/RangeFamilies.h"

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Kelto::Message {

// The setup page shown in every keypanel slot of a range of ports; parsed on
// construction (which a received answer refuses until its range is set).
class SoftwareRequestExtended : public MessageBase<SoftwareRequestExtended, MT::SOFT_RQST_EX, IUsesPortRange,
                                                   IUsesKeypanelCount> {
public:
    // Most items one answer carries.
    static constexpr uint16_t kMaxCount = 200;
    void CalculateRange(uint16_t start, uint16_t end) { Kelto::Message::CalculateRange(*this, start, end, kMaxCount); }

    SoftwareRequestExtended() = default;
    SoftwareRequestExtended(const uint8_t* bytes, size_t length);
    SoftwareRequestExtended(const SoftwareRequestExtended&) = default;

    const std::map<std::pair<uint16_t, uint8_t>, uint8_t>& GetPageIndexes() const { return pages_; }
    // Throws std::out_of_range for a port and slot the answer did not carry.
    uint8_t GetPageIndex(uint16_t port, uint8_t slot) const { return pages_.at({port, slot}); }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::map<std::pair<uint16_t, uint8_t>, uint8_t> pages_;
};

class SoftwareSet : public NonCloneableMessageBase<SoftwareSet, MT::SOFT_SET, IUsesPortRange, IUsesPortCount,
                                                   IUsesKeypanelCount> {
public:
    static constexpr size_t kSlots = 8;

    SoftwareSet() = default;
    SoftwareSet(const uint8_t* bytes, size_t length);

    // Adds the port (all slots 0) when missing; a slot of 8 or more is ignored.
    void SetPageIndex(uint16_t port, uint8_t slot, uint8_t page);
    void SetPageIndexes(uint16_t port, const std::vector<uint8_t>& pages);
    // std::out_of_range for a missing port or a slot of 8 or more.
    uint8_t GetPageIndex(uint16_t port, uint8_t slot) const { return pages_.at(port).at(slot); }

protected:
    void SerializeBody(uint8_t*& cursor) override;

private:
    std::map<uint16_t, std::array<uint8_t, kSlots>> pages_;
};

class SoftwareRestrictionRequest
    : public RangeFlagsRequest<MessageBase<SoftwareRestrictionRequest, MT::SOFT_RES_RQST, IUsesPortRange>> {
public:
    using RangeFlagsRequest::RangeFlagsRequest;
    bool GetSetupPageRestrict(uint16_t port) const { return GetFlag(port); }
    const std::map<uint16_t, bool>& GetSetupPageRestricts() const { return GetFlags(); }
};

class SoftwareRestrictionSet
    : public RangeFlagsSet<NonCloneableMessageBase<SoftwareRestrictionSet, MT::SOFT_RES_SET, IUsesPortRange>> {
public:
    using RangeFlagsSet::RangeFlagsSet;
    void SetSetupPageRestrictionState(uint16_t port, bool restricted) { SetFlag(port, restricted); }
    bool IsSetupPageRestricted(uint16_t port) const { return GetFlag(port); }
};

class ForwardToKeypanel : public MessageBase<ForwardToKeypanel, MT::FWD_TO_KP, IUsesPortNumber> {
public:
    enum Opcode : uint8_t {
        None = 0,
        TestTone = 3,
    };

    using MessageBase::MessageBase;
    ForwardToKeypanel() = default;

    void SetOpcode(Opcode opcode) { opcode_ = opcode; }
    Opcode GetOpcode() const { return opcode_; }
    void SetOperationData(bool data) { data_ = data; }
    bool GetOperationData() const { return data_; }

    void Synchronize(const KeltoMessage& request) override;

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    Opcode opcode_ = None;
    bool data_ = false;
};

class AFKRequest : public RangeFlagsRequest<MessageBase<AFKRequest, MT::AFK_RQST, IUsesPortRange>> {
public:
    using RangeFlagsRequest::RangeFlagsRequest;
    bool GetStatus(uint16_t port) const { return GetFlag(port); }
};

class LocalLogicRequest : public MessageBase<LocalLogicRequest, MT::LOCAL_LOGIC_RQST, IUsesPortRange> {
public:
    using MessageBase::MessageBase;
    LocalLogicRequest() = default;

    uint8_t GetInputStatePerPortCount() const { return inputsPerPort_; }
    uint8_t GetOutputStatePerPortCount() const { return outputsPerPort_; }
    // std::out_of_range for a missing port or a position beyond its states.
    std::vector<bool> GetInputStates(uint16_t port) const { return inputs_.at(port); }
    bool GetInputState(uint16_t port, uint8_t position) const { return inputs_.at(port).at(position); }
    std::vector<bool> GetOutputStates(uint16_t port) const { return outputs_.at(port); }
    bool GetOutputState(uint16_t port, uint8_t position) const { return outputs_.at(port).at(position); }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    uint8_t inputsPerPort_ = 0;
    uint8_t outputsPerPort_ = 0;
    std::map<int32_t, std::vector<bool>> inputs_;
    std::map<int32_t, std::vector<bool>> outputs_;
};

} // namespace Kelto::Message

// The classes the factory builds from a received frame (messages/MessageClassTable.h).
#define KELTO_MESSAGE_CLASSES_SetupPage(X)                                                                          \
    X(SOFT_RQST_EX, SoftwareRequestExtended)                                                                        \
    X(SOFT_SET, SoftwareSet)                                                                                        \
    X(SOFT_RES_RQST, SoftwareRestrictionRequest)                                                                    \
    X(SOFT_RES_SET, SoftwareRestrictionSet)                                                                         \
    X(FWD_TO_KP, ForwardToKeypanel)                                                                                 \
    X(AFK_RQST, AFKRequest)                                                                                         \
    X(LOCAL_LOGIC_RQST, LocalLogicRequest)
