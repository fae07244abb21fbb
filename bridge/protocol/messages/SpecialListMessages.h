#pragma once

// Special lists (port membership, four general-function slots) and IFB
// special lists (IFB membership, trunk tallies, listen sources).

#include "messages/KeyAssignmentRecords.h"
#include "messages/MessageBase.h"
#include "messages/ValueRangeFamilies.h"

#include <cstdint>
#include <map>

namespace Kelto::Message {

// Read: u16 list number, then the range read of the families; answer: one
// membership bit per item of the range. Refused while the list number is
// unset or by Rule.
template <class Base, RangeRefusal Rule>
class ListMembershipRequest : public RangeItemsRequest<Base, FlagItems<>, Rule> {
    using Family = RangeItemsRequest<Base, FlagItems<>, Rule>;

public:
    using Family::Family;

protected:
    void SerializeBody(uint8_t*& cursor) override
    {
        KeltoProtocolUtility::WriteEscapedUInt16(cursor, this->GetFunctionIndex());
        Family::SerializeBody(cursor);
    }

    bool DeserializeBody(const uint8_t*& cursor) override
    {
        return this->GetFunctionIndexProperty().IsSet() && Family::DeserializeBody(cursor);
    }
};

// Write: u16 list number, then the range set of the families (range,
// presence field, membership bits of the present entries). The
// acknowledgement is accepted unread.
template <class Base>
class ListMembershipSet : public RangeItemsSet<Base, FlagItems<>> {
    using Family = RangeItemsSet<Base, FlagItems<>>;

public:
    using Family::Family;

    // Inserts or replaces.
    void SetParticipation(uint16_t item, bool member) { this->SetItem(item, member); }
    // Throws std::out_of_range for an item not set.
    bool GetParticipation(uint16_t item) const { return this->GetItem(item); }
    const std::map<uint16_t, bool>& GetParticipationList() const { return this->GetItems(); }

protected:
    void SerializeBody(uint8_t*& cursor) override
    {
        KeltoProtocolUtility::WriteEscapedUInt16(cursor, this->GetFunctionIndex());
        Family::SerializeBody(cursor);
    }
};

class SpecialListRequestExtended
    : public ListMembershipRequest<MessageBase<SpecialListRequestExtended, MT::SL_RQST_EX, IUsesFunctionIndex, IUsesPortRange>,
                                   RangeRefusal::Unset16> {
public:
    using ListMembershipRequest::ListMembershipRequest;
    bool GetPortParticipation(uint16_t port) const { return GetItem(port); }
    std::map<uint16_t, bool> GetPortParticipationList() const { return GetItems(); }
};

class SpecialListSetExtended
    : public ListMembershipSet<MessageBase<SpecialListSetExtended, MT::SL_SET_EX, IUsesFunctionIndex, IUsesFunctionRange>> {
public:
    using ListMembershipSet::ListMembershipSet;
};

class SpecialListGeneralFunctionRequestExtended
    : public MessageBase<SpecialListGeneralFunctionRequestExtended, MT::SL_GEN_FN_RQST_EX, IUsesFunctionIndex> {
public:
    static constexpr uint16_t kSlots = 4;

    using MessageBase::MessageBase;
    SpecialListGeneralFunctionRequestExtended() = default;

    // Throws std::out_of_range for a slot the answer did not carry.
    FunctionAddress GetGenericFunction(uint16_t slot) const { return functions_.at(slot); }
    std::map<uint16_t, FunctionAddress> GetGenericFunctionList() const { return functions_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::map<uint16_t, FunctionAddress> functions_;
};

class SpecialListGeneralFunctionSetExtended
    : public MessageBase<SpecialListGeneralFunctionSetExtended, MT::SL_GEN_FN_SET_EX, IUsesFunctionIndex> {
public:
    using MessageBase::MessageBase;
    SpecialListGeneralFunctionSetExtended() = default;

    // Inserts or replaces; slots beyond 3 are not sent.
    void SetGenericFunction(uint16_t slot, const FunctionAddress& function) { functions_[slot] = function; }
    const FunctionAddress& GetGenericFunction(uint16_t slot) const { return functions_.at(slot); }
    std::map<uint16_t, FunctionAddress> GetGenericFunctionList() const { return functions_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;

private:
    std::map<uint16_t, FunctionAddress> functions_;
};

class IFBSpecialListRequest
    : public ListMembershipRequest<MessageBase<IFBSpecialListRequest, MT::IFBSL_RQST, IUsesFunctionIndex, IUsesFunctionRange>,
                                   RangeRefusal::BothZero> {
public:
    using ListMembershipRequest::ListMembershipRequest;
    bool GetIFBParticipation(uint16_t ifb) const { return GetItem(ifb); }
    std::map<uint16_t, bool> GetIFBParticipationList() const { return GetItems(); }
};

class IFBSpecialListSet
    : public ListMembershipSet<MessageBase<IFBSpecialListSet, MT::IFBSL_SET, IUsesFunctionIndex, IUsesFunctionRange>> {
public:
    using ListMembershipSet::ListMembershipSet;
};

class IFBSpecialListTrunkTallyRequest
    : public RangeItemsRequest<MessageBase<IFBSpecialListTrunkTallyRequest, MT::IFBSL_TK_TALLY_RQST, IUsesRange<uint16_t, uint16_t>>,
                               FlagItems<>, RangeRefusal::BothZero> {
public:
    using RangeItemsRequest::RangeItemsRequest;
    bool GetTrunkTally(uint16_t list) const { return GetItem(list); }
    const std::map<uint16_t, bool>& GetTrunkTallies() const { return GetItems(); }
};

class IFBSpecialListTrunkTallySet
    : public RangeItemsSet<MessageBase<IFBSpecialListTrunkTallySet, MT::IFBSL_TK_TALLY_SET, IUsesFunctionRange>, FlagItems<>> {
public:
    using RangeItemsSet::RangeItemsSet;
    void SetTallyEnabled(uint16_t list, bool enabled) { SetItem(list, enabled); }
    bool IsTallyEnabled(uint16_t list) const { return GetItem(list); }
};

class IFBSpecialListListenSourceRequest
    : public RangeItemsRequest<MessageBase<IFBSpecialListListenSourceRequest, MT::IFBSL_LSTN_SRC_RQST, IUsesRange<uint16_t, uint16_t>>,
                               Word16Items<uint16_t>, RangeRefusal::BothZero> {
public:
    using RangeItemsRequest::RangeItemsRequest;
    uint16_t GetListenSource(uint16_t list) const { return GetItem(list); }
    const std::map<uint16_t, uint16_t>& GetListenSources() const { return GetItems(); }
};

class IFBSpecialListListenSourceSet
    : public RangeItemsSet<MessageBase<IFBSpecialListListenSourceSet, MT::IFBSL_LSTN_SRC_SET, IUsesFunctionRange>,
                           Word16Items<uint16_t>> {
public:
    using RangeItemsSet::RangeItemsSet;
    void SetListenSourcePortIndex(uint16_t list, uint16_t port) { SetItem(list, port); }
    uint16_t GetListenSourcePortIndex(uint16_t list) const { return GetItem(list); }
    std::map<uint16_t, uint16_t> GetListenSourcePortIndexes() const { return GetItems(); }
};

} // namespace Kelto::Message

// The classes the factory builds from a received frame (messages/MessageClassTable.h).
#define KELTO_MESSAGE_CLASSES_SpecialList(X)                                                                        \
    X(SL_RQST_EX, SpecialListRequestExtended)                                                                       \
    X(SL_SET_EX, SpecialListSetExtended)                                                                            \
    X(SL_GEN_FN_RQST_EX, SpecialListGeneralFunctionRequestExtended)                                                 \
    X(SL_GEN_FN_SET_EX, SpecialListGeneralFunctionSetExtended)                                                      \
    X(IFBSL_RQST, IFBSpecialListRequest)                                                                            \
    X(IFBSL_SET, IFBSpecialListSet)                                                                                 \
    X(IFBSL_TK_TALLY_RQST, IFBSpecialListTrunkTallyRequest)                                                         \
    X(IFBSL_TK_TALLY_SET, IFBSpecialListTrunkTallySet)                                                              \
    X(IFBSL_LSTN_SRC_RQST, IFBSpecialListListenSourceRequest)                                                       \
    X(IFBSL_LSTN_SRC_SET, IFBSpecialListListenSourceSet)
