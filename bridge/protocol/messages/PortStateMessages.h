#pragma once

// States of ports: crosspoint force and inhibit, do-not-interrupt, headset,
// microphone mute, mirror status and supervision, and SIP numbers.

#include "messages/AudioLevelMessages.h"
#include "messages/MessageBase.h"
#include "messages/ValueRangeFamilies.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Kelto::Message {

// Read: u16 port, u16 first, u16 count; answer: a force and an inhibit bit
// field of count bits, stored by position in the range (not by port number).
template <class Base>
class CrosspointForceInhibitRequest : public Base {
public:
    using Base::Base;

    const std::map<uint16_t, bool>& GetForce() const { return force_; }
    const std::map<uint16_t, bool>& GetInhibits() const { return inhibit_; }

protected:
    void SerializeBody(uint8_t*& cursor) override
    {
        KeltoProtocolUtility::WriteEscapedUInt16(cursor, this->GetPortNumber());
        WriteRange16(cursor, this->GetRangeStart(), this->GetRangeCount());
    }

    bool DeserializeBody(const uint8_t*& cursor) override
    {
        if (this->GetPortNumber() == kUnset16 || IsRangeRefused(*this, RangeRefusal::Unset16)) {
            return false;
        }
        force_.clear();
        inhibit_.clear();
        BodyReader reader(cursor, *this);
        return ReadFlagsIntoMap(reader, uint16_t{0}, this->GetRangeCount(), force_) &&
               ReadFlagsIntoMap(reader, uint16_t{0}, this->GetRangeCount(), inhibit_);
    }

private:
    std::map<uint16_t, bool> force_;
    std::map<uint16_t, bool> inhibit_;
};

class CrosspointForceInhibitInputRequest
    : public CrosspointForceInhibitRequest<MessageBase<CrosspointForceInhibitInputRequest, MT::XPTFI_I_RQST,
                                                       IUsesPortNumber, IUsesPortRange>> {
public:
    using CrosspointForceInhibitRequest::CrosspointForceInhibitRequest;
    std::string ToString() const override;
};

class CrosspointForceInhibitOutputRequest
    : public CrosspointForceInhibitRequest<MessageBase<CrosspointForceInhibitOutputRequest, MT::XPTFI_O_RQST,
                                                       IUsesPortNumber, IUsesPortRange>> {
public:
    using CrosspointForceInhibitRequest::CrosspointForceInhibitRequest;
};

class DoNotInterruptRequest : public PortFlagsRequest<DoNotInterruptRequest, MT::DNI_RQST> {
public:
    using RangeItemsRequest::RangeItemsRequest;
    bool GetDoNotInterrupt(uint16_t port) const { return GetItem(port); }
    const std::map<uint16_t, bool>& GetDoNotInterruptStates() const { return GetItems(); }
};

class DoNotInterruptSet : public PortFlagsSet<DoNotInterruptSet, MT::DNI_SET> {
public:
    using RangeItemsSet::RangeItemsSet;
    void SetDNI(uint16_t port, bool enabled) { SetItem(port, enabled); }
    bool GetDNISetting(uint16_t port) const { return GetItem(port); }
};

class HeadsetStatusRequest : public PortFlagsRequest<HeadsetStatusRequest, MT::HEADSET_STAT_RQST> {
public:
    using RangeItemsRequest::RangeItemsRequest;
    bool GetStatus(uint16_t port) const { return GetItem(port); }
};

// Parsed on construction from a received frame; reads every byte of its body.
class MicMuteRequest : public MessageBase<MicMuteRequest, MT::MIC_MUTE_RQST, IUsesRange<uint16_t, uint16_t>> {
public:
    MicMuteRequest() { SetRange(kUnset16, kUnset16); }
    MicMuteRequest(const uint8_t* bytes, size_t length);
    MicMuteRequest(const MicMuteRequest&) = default;

    const std::vector<bool>& GetStatus() const { return status_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::vector<bool> status_;
};

class MirrorStatusRequest : public MessageBase<MirrorStatusRequest, MT::MIRROR_STAT_RQST, IUsesPortRange> {
public:
    enum Destination : uint8_t {
        NotSet = 2,
    };

    using MessageBase::MessageBase;
    MirrorStatusRequest() = default;

    Destination GetDestination() const { return destination_; }
    void SetDestination(Destination destination) { destination_ = destination; }
    // Throws std::out_of_range for a port the answer did not carry.
    bool GetStatus(uint16_t port) const { return status_.at(port); }

    void Synchronize(const KeltoMessage& request) override;

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    Destination destination_ = NotSet;
    std::map<uint16_t, bool> status_;
};

class MirrorSupervisorRequest : public PortFlagsRequest<MirrorSupervisorRequest, MT::MIRROR_SUPV_RQST> {
public:
    using RangeItemsRequest::RangeItemsRequest;
    bool GetStatus(uint16_t port) const { return GetItem(port); }
    const std::map<uint16_t, bool>& GetSupervisorStatuses() const { return GetItems(); }
};

class MirrorSupervisorSet : public PortFlagsSet<MirrorSupervisorSet, MT::MIRROR_SUPV_SET> {
public:
    using RangeItemsSet::RangeItemsSet;
    void SetMirror(uint16_t port, bool mirroring) { SetItem(port, mirroring); }
    bool GetKeypanelMirroring(uint16_t port) const { return GetItem(port); }
};

// The two SIP numbers of a port; the first reads 0xFFFF when the second does.
struct SIPNumbersCodec {
    using Value = std::pair<uint16_t, uint16_t>;
    static bool ReadOne(BodyReader& reader, Value& value);
    static void WriteOne(uint8_t*& cursor, const Value& value);
};

class SIPPortRequestExtended
    : public RangeItemsRequest<MessageBase<SIPPortRequestExtended, MT::SIP_PORT_RQST_EX, IUsesPortRange>,
                               EachItem<SIPNumbersCodec>, RangeRefusal::Unset16> {
public:
    using RangeItemsRequest::RangeItemsRequest;
    const std::map<uint16_t, std::pair<uint16_t, uint16_t>>& GetSIPNumbers() const { return GetItems(); }
};

} // namespace Kelto::Message

// The classes the factory builds from a received frame (messages/MessageClassTable.h).
#define KELTO_MESSAGE_CLASSES_PortState(X)                                                                          \
    X(XPTFI_I_RQST, CrosspointForceInhibitInputRequest)                                                             \
    X(XPTFI_O_RQST, CrosspointForceInhibitOutputRequest)                                                            \
    X(DNI_RQST, DoNotInterruptRequest)                                                                              \
    X(DNI_SET, DoNotInterruptSet)                                                                                   \
    X(HEADSET_STAT_RQST, HeadsetStatusRequest)                                                                      \
    X(MIC_MUTE_RQST, MicMuteRequest)                                                                                \
    X(MIRROR_STAT_RQST, MirrorStatusRequest)                                                                        \
    X(MIRROR_SUPV_RQST, MirrorSupervisorRequest)                                                                    \
    X(MIRROR_SUPV_SET, MirrorSupervisorSet)                                                                         \
    X(SIP_PORT_RQST_EX, SIPPortRequestExtended)
