#pragma once

// IFBs (ports, listen sources and destinations, DIM levels, trunk tallies),
// the three priorities of ports with their ranges, and program listen sources.

#include "core/Range.h"
#include "messages/MessageBase.h"
#include "messages/ValueRangeFamilies.h"
#include "model/definitions/IntercomDefinitions.h"

#include <cstdint>
#include <map>

namespace Kelto::Message {

// The three ports of one IFB (6 bytes). The middle port is carried for the
// matrix and given no meaning here.
class IFBEntry {
public:
    static constexpr size_t kSize = 6;

    IFBEntry() = default;
    IFBEntry(uint16_t inputPort, uint16_t mysteryPort, uint16_t outputPort)
        : inputPort_(inputPort), mysteryPort_(mysteryPort), outputPort_(outputPort)
    {
    }

    uint16_t GetInputPort() const { return inputPort_; }
    uint16_t GetMysteryPort() const { return mysteryPort_; }
    uint16_t GetOutputPort() const { return outputPort_; }

    bool operator==(const IFBEntry& other) const
    {
        return inputPort_ == other.inputPort_ && mysteryPort_ == other.mysteryPort_ &&
               outputPort_ == other.outputPort_;
    }

    // Item codec of the range families.
    using Value = IFBEntry;
    static bool ReadOne(BodyReader& reader, IFBEntry& entry);
    static void WriteOne(uint8_t*& cursor, const IFBEntry& entry);

private:
    uint16_t inputPort_ = 0;
    uint16_t mysteryPort_ = 0;
    uint16_t outputPort_ = 0;
};

class IFBRequestExtended
    : public RangeItemsRequest<MessageBase<IFBRequestExtended, MT::IFB_RQST_EX, IUsesRange<uint16_t, uint16_t>>,
                               EachItem<IFBEntry>, RangeRefusal::BothZero> {
public:
    using RangeItemsRequest::RangeItemsRequest;
    const IFBEntry& GetIFB(uint16_t ifb) const { return items_.at(ifb); }
    const std::map<uint16_t, IFBEntry>& GetIFBs() const { return items_; }
};

class IFBSetExtended
    : public RangeItemsSet<MessageBase<IFBSetExtended, MT::IFB_SET_EX, IUsesFunctionRange>, EachItem<IFBEntry>> {
public:
    using RangeItemsSet::RangeItemsSet;
    void SetEntry(uint16_t ifb, const IFBEntry& entry) { SetItem(ifb, entry); }
    IFBEntry GetEntry(uint16_t ifb) const { return GetItem(ifb); }
    std::map<uint16_t, IFBEntry> GetEntries() const { return GetItems(); }
};

class IFBListenSourceRequest
    : public RangeItemsRequest<MessageBase<IFBListenSourceRequest, MT::IFB_LSTN_SRC_RQST, IUsesRange<uint16_t, uint16_t>>,
                               Word16Items<uint16_t>, RangeRefusal::BothZero> {
public:
    using RangeItemsRequest::RangeItemsRequest;
    uint16_t GetListenSource(uint16_t ifb) const { return GetItem(ifb); }
    const std::map<uint16_t, uint16_t>& GetListenSources() const { return GetItems(); }
};

class IFBListenSourceSet
    : public RangeItemsSet<MessageBase<IFBListenSourceSet, MT::IFB_LSTN_SRC_SET, IUsesFunctionRange>,
                           Word16Items<uint16_t>> {
public:
    using RangeItemsSet::RangeItemsSet;
    void SetListenSourcePortIndex(uint16_t ifb, uint16_t port) { SetItem(ifb, port); }
    uint16_t GetListenSourcePortIndex(uint16_t ifb) const { return GetItem(ifb); }
    std::map<uint16_t, uint16_t> GetListenSourcePortIndexes() const { return GetItems(); }
};

class IFBListenDestinationRequest
    : public RangeItemsRequest<MessageBase<IFBListenDestinationRequest, MT::IFB_LSTN_DEST_RQST, IUsesPortRange>,
                               Word16Items<uint16_t>, RangeRefusal::Unset16> {
public:
    using RangeItemsRequest::RangeItemsRequest;
    const std::map<uint16_t, uint16_t>& GetIFBListenDestinations() const { return GetItems(); }
};

class IFBDIMRequest
    : public RangeItemsRequest<MessageBase<IFBDIMRequest, MT::IFB_DIM_RQST, IUsesRange<uint16_t, uint16_t>>,
                               ByteItems<IntercomDefinitions::DIMGain>, RangeRefusal::BothZero> {
public:
    using RangeItemsRequest::RangeItemsRequest;
    IntercomDefinitions::DIMGain GetDIM(uint16_t ifb) const { return GetItem(ifb); }
    const std::map<uint16_t, IntercomDefinitions::DIMGain>& GetDIMs() const { return GetItems(); }
};

class IFBDIMSet : public RangeItemsSet<MessageBase<IFBDIMSet, MT::IFB_DIM_SET, IUsesFunctionRange>,
                                       ByteItems<IntercomDefinitions::DIMGain>> {
public:
    using RangeItemsSet::RangeItemsSet;
    void SetGain(uint16_t ifb, IntercomDefinitions::DIMGain gain) { SetItem(ifb, gain); }
    IntercomDefinitions::DIMGain GetGain(uint16_t ifb) const { return GetItem(ifb); }
};

class IFBTrunkTallyRequest
    : public RangeItemsRequest<MessageBase<IFBTrunkTallyRequest, MT::IFB_TK_TALLY_RQST, IUsesRange<uint16_t, uint16_t>>,
                               FlagItems<>, RangeRefusal::BothZero> {
public:
    using RangeItemsRequest::RangeItemsRequest;
    bool GetTrunkTally(uint16_t ifb) const { return GetItem(ifb); }
    const std::map<uint16_t, bool>& GetTrunkTallies() const { return GetItems(); }
};

class IFBTrunkTallySet
    : public RangeItemsSet<MessageBase<IFBTrunkTallySet, MT::IFB_TK_TALLY_SET, IUsesFunctionRange>, FlagItems<>> {
public:
    using RangeItemsSet::RangeItemsSet;
    void SetTallyEnabled(uint16_t ifb, bool enabled) { SetItem(ifb, enabled); }
    bool IsTallyEnabled(uint16_t ifb) const { return GetItem(ifb); }
};

// Read: u16 first port, u16 count; answer: one priority nibble per port,
// counted from port 0 (port 2j low nibble, 2j + 1 high nibble).
template <class Base>
class PortPriorityRequest : public Base {
public:
    using Base::Base;

    const std::map<uint16_t, uint8_t>& GetPriorities() const { return priorities_; }

protected:
    void SerializeBody(uint8_t*& cursor) override { WriteRange16(cursor, this->GetRangeStart(), this->GetRangeCount()); }

    bool DeserializeBody(const uint8_t*& cursor) override
    {
        if (IsRangeRefused(*this, RangeRefusal::Unset16)) {
            return false;
        }
        priorities_.clear();
        BodyReader reader(cursor, *this);
        const uint32_t end = static_cast<uint32_t>(this->GetRangeStart()) + this->GetRangeCount();
        for (uint32_t port = 0; port < end; port += 2) {
            uint8_t byte = 0;
            if (!reader.U8(byte)) {
                priorities_.clear();
                return false;
            }
            priorities_[static_cast<uint16_t>(port)] = static_cast<uint8_t>(byte & 0x0F);
            if (port + 1 < end) {
                priorities_[static_cast<uint16_t>(port + 1)] = static_cast<uint8_t>(byte >> 4);
            }
        }
        return true;
    }

private:
    std::map<uint16_t, uint8_t> priorities_;
};

class IFBPriorityRequest
    : public PortPriorityRequest<MessageBase<IFBPriorityRequest, MT::IFBP_RQST, IUsesPortRange>> {
public:
    using PortPriorityRequest::PortPriorityRequest;
};

class TrunkPriorityRequest
    : public PortPriorityRequest<MessageBase<TrunkPriorityRequest, MT::TK_PRI_RQST, IUsesPortRange>> {
public:
    using PortPriorityRequest::PortPriorityRequest;
};

class TrunkIFBPriorityRequest
    : public PortPriorityRequest<MessageBase<TrunkIFBPriorityRequest, MT::TK_IFBP_RQST, IUsesPortRange>> {
public:
    using PortPriorityRequest::PortPriorityRequest;
};

class PriorityRangeRequest : public MessageBase<PriorityRangeRequest, MT::PRI_RANGE_RQST> {
public:
    using MessageBase::MessageBase;
    PriorityRangeRequest() = default;

    const Range& GetIFBPriority() const { return ifbPriority_; }
    const Range& GetTrunkIFBPriority() const { return trunkIFBPriority_; }
    const Range& GetTrunkPriority() const { return trunkPriority_; }

protected:
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    Range ifbPriority_{0, 0};
    Range trunkIFBPriority_{0, 0};
    Range trunkPriority_{0, 0};
};

class ProgramListenSourceRequest
    : public RangeItemsRequest<MessageBase<ProgramListenSourceRequest, MT::PGM_LSTN_SRC_RQST, IUsesPortRange>,
                               Word16Items<uint16_t>, RangeRefusal::Unset16> {
public:
    using RangeItemsRequest::RangeItemsRequest;
    const std::map<uint16_t, uint16_t>& GetListenSources() const { return GetItems(); }
};

} // namespace Kelto::Message

// The classes the factory builds from a received frame (messages/MessageClassTable.h).
#define KELTO_MESSAGE_CLASSES_IFB(X)                                                                                \
    X(IFB_RQST_EX, IFBRequestExtended)                                                                              \
    X(IFB_SET_EX, IFBSetExtended)                                                                                   \
    X(IFB_LSTN_SRC_RQST, IFBListenSourceRequest)                                                                    \
    X(IFB_LSTN_SRC_SET, IFBListenSourceSet)                                                                         \
    X(IFB_LSTN_DEST_RQST, IFBListenDestinationRequest)                                                              \
    X(IFB_DIM_RQST, IFBDIMRequest)                                                                                  \
    X(IFB_DIM_SET, IFBDIMSet)                                                                                       \
    X(IFB_TK_TALLY_RQST, IFBTrunkTallyRequest)                                                                      \
    X(IFB_TK_TALLY_SET, IFBTrunkTallySet)                                                                           \
    X(IFBP_RQST, IFBPriorityRequest)                                                                                \
    X(TK_PRI_RQST, TrunkPriorityRequest)                                                                            \
    X(TK_IFBP_RQST, TrunkIFBPriorityRequest)                                                                        \
    X(PRI_RANGE_RQST, PriorityRangeRequest)                                                                         \
    X(PGM_LSTN_SRC_RQST, ProgramListenSourceRequest)
