/*
 * Models party-line membership, key states and tallies as message classes that pair a wire layout
 * with maps keyed by port or party line. The extended classes carry a function index beside their
 * range and have hand-written bodies in the .cpp, while the tally classes take theirs from the
 * range families and only add named accessors. A request's maps are filled by parsing an answer; a
 * set's values are filled by the caller before sending. The class list at the end feeds the
 * factory and must name each class with its own message type.
 */
#pragma once

// Party-line membership of ports, the party-line key states of ports and the
// local and trunk tally enables of party lines.

#include "messages/MessageBase.h"
#include "messages/ValueRangeFamilies.h"

#include <cstdint>
#include <map>
#include <string>

namespace Kelto::Message {

// How one port takes part in one party line (2 bits on the wire).
class PortPartyLineParticipation {
public:
    // The values are not a talk bit and a listen bit: 1 means both and 3 means listener only. Test
    // a role with IsTalker or IsListener, not by masking the code.
    enum Code : uint8_t {
        NotMember = 0,
        TalkerAndListener = 1,
        TalkerOnly = 2,
        ListenerOnly = 3,
    };

    PortPartyLineParticipation() = default;
    // Converts implicitly from a raw byte and drops the upper six bits, so 0x0E becomes 2
    // (TalkerOnly). The stored code is therefore one of the four enumerators whatever byte comes
    // in.
    PortPartyLineParticipation(uint8_t code) : code_(static_cast<uint8_t>(code & 0x03)) {}

    uint8_t GetCode() const { return code_; }
    bool IsTalker() const { return code_ == TalkerAndListener || code_ == TalkerOnly; }
    bool IsListener() const { return code_ == TalkerAndListener || code_ == ListenerOnly; }
    bool IsMember() const { return code_ != NotMember; }

    bool operator==(const PortPartyLineParticipation& other) const { return code_ == other.code_; }
    bool operator!=(const PortPartyLineParticipation& other) const { return code_ != other.code_; }

private:
    uint8_t code_ = NotMember;
};

// Asks how the ports of a range take part in the party line given by the function index. The
// answer carries only packed codes and no port numbers, so the range kept in this object decides
// which port each code belongs to.
class PartyLineRequestExtended : public MessageBase<PartyLineRequestExtended, MT::PL_RQST_EX, IUsesFunctionIndex,
                                                    IUsesPortRange> {
public:
    using MessageBase::MessageBase;
    PartyLineRequestExtended() = default;

    // Throws std::out_of_range for a port the answer did not carry.
    PortPartyLineParticipation GetPortParticipation(uint16_t port) const { return participation_.at(port); }
    const std::map<uint16_t, PortPartyLineParticipation>& GetParticipationList() const { return participation_; }

    std::string ToString() const override;

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    // Keyed by absolute port number. An answer that ends early empties the map again, so it does
    // not hold part of a range.
    std::map<uint16_t, PortPartyLineParticipation> participation_;
};

// Sets the participation of chosen ports in one party line. The range decides which entries are
// sent, so it has to cover the ports put in the map; presence bits tell the ports with a value
// from those without one.
class PartyLineSetExtended
    : public MessageBase<PartyLineSetExtended, MT::PL_SET_EX, IUsesFunctionIndex, IUsesFunctionRange> {
public:
    using MessageBase::MessageBase;
    PartyLineSetExtended() = default;

    // Inserts or replaces; code 0 removes the port from the party line.
    void SetParticipation(uint16_t port, const PortPartyLineParticipation& participation)
    {
        participation_[port] = participation;
    }
    // Throws std::out_of_range for a port that was not set in this object.
    PortPartyLineParticipation GetParticipation(uint16_t port) const { return participation_.at(port); }
    const std::map<uint16_t, PortPartyLineParticipation>& GetParticipationList() const { return participation_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;

private:
    std::map<uint16_t, PortPartyLineParticipation> participation_;
};

// Reads the talk and listen key states of a port range for one party line. Both come from a single
// answer, as two runs of flags over the same range.
class PartyLineKeyRequestExtended : public MessageBase<PartyLineKeyRequestExtended, MT::PL_KEY_RQST_EX,
                                                       IUsesFunctionIndex, IUsesPortRange> {
public:
    using MessageBase::MessageBase;
    PartyLineKeyRequestExtended() = default;

    // Empty until an answer has been parsed; a refused answer leaves the states of the previous
    // one.
    const std::map<uint16_t, bool>& GetPartyLineTalkKeyStates() const { return talk_; }
    const std::map<uint16_t, bool>& GetPartyLineListenKeyStates() const { return listen_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    // Keyed by absolute port number, as listen_ is. Both are cleared together before an answer is
    // read, so states of two answers do not mix.
    std::map<uint16_t, bool> talk_;
    std::map<uint16_t, bool> listen_;
};

// The range here counts party lines, not ports, and no function index is needed. Reading and
// storage belong to the family; this class fixes the message type and one flag per item.
class PartyLineLocalTallyRequest
    : public RangeItemsRequest<MessageBase<PartyLineLocalTallyRequest, MT::PL_LC_TALLY_RQST, IUsesRange<uint16_t, uint16_t>>,
                               FlagItems<>, RangeRefusal::BothZero> {
public:
    using RangeItemsRequest::RangeItemsRequest;
    bool GetLocalTally(uint16_t partyLine) const { return GetItem(partyLine); }
    const std::map<uint16_t, bool>& GetLocalTallies() const { return GetItems(); }
};

// Has no clone support, unlike the matching request, so code that needs to keep a copy through
// ICloneableMessage cannot use it.
class PartyLineLocalTallySet
    : public RangeItemsSet<NonCloneableMessageBase<PartyLineLocalTallySet, MT::PL_LC_TALLY_SET, IUsesFunctionRange>,
                           FlagItems<>> {
public:
    using RangeItemsSet::RangeItemsSet;
    void SetTallyEnabled(uint16_t partyLine, bool enabled) { SetItem(partyLine, enabled); }
    bool IsTallyEnabled(uint16_t partyLine) const { return GetItem(partyLine); }
};

// Same shape as the local tally request; the message type alone tells the matrix which tally is
// meant.
class PartyLineTrunkTallyRequest
    : public RangeItemsRequest<MessageBase<PartyLineTrunkTallyRequest, MT::PL_TK_TALLY_RQST, IUsesRange<uint16_t, uint16_t>>,
                               FlagItems<>, RangeRefusal::BothZero> {
public:
    using RangeItemsRequest::RangeItemsRequest;
    bool GetTrunkTally(uint16_t partyLine) const { return GetItem(partyLine); }
    const std::map<uint16_t, bool>& GetTrunkTallies() const { return GetItems(); }
};

// Keeps its own flags, so enabling a trunk tally here leaves a PartyLineLocalTallySet object
// untouched.
class PartyLineTrunkTallySet
    : public RangeItemsSet<NonCloneableMessageBase<PartyLineTrunkTallySet, MT::PL_TK_TALLY_SET, IUsesFunctionRange>,
                           FlagItems<>> {
public:
    using RangeItemsSet::RangeItemsSet;
    void SetTallyEnabled(uint16_t partyLine, bool enabled) { SetItem(partyLine, enabled); }
    bool IsTallyEnabled(uint16_t partyLine) const { return GetItem(partyLine); }
};

} // namespace Kelto::Message

// The classes the factory builds from a received frame (messages/MessageClassTable.h).
#define KELTO_MESSAGE_CLASSES_PartyLine(X)                                                                          \
    X(PL_RQST_EX, PartyLineRequestExtended)                                                                         \
    X(PL_SET_EX, PartyLineSetExtended)                                                                              \
    X(PL_KEY_RQST_EX, PartyLineKeyRequestExtended)                                                                  \
    X(PL_LC_TALLY_RQST, PartyLineLocalTallyRequest)                                                                 \
    X(PL_LC_TALLY_SET, PartyLineLocalTallySet)                                                                      \
    X(PL_TK_TALLY_RQST, PartyLineTrunkTallyRequest)                                                                 \
    X(PL_TK_TALLY_SET, PartyLineTrunkTallySet)
