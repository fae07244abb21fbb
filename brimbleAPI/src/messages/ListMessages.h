#pragma once

// The five list areas (party lines, IFBs, IFB special lists, special lists and
// assignment groups) share five kinds of message. One template per kind carries
// the wire form; each area's classes only name their type, record, key,
// defaults and accessors.

#include "BrimbleProperty.h"
#include "Enumerations.h"
#include "RecordMessages.h"
#include "ZorvanMessage.h"
#include "data/AssignmentGroup.h"
#include "data/IFB.h"
#include "data/IFBSpecialMember.h"
#include "data/PartyLine.h"
#include "data/SpecialMember.h"

namespace BrimbleMessages {

// Asks for one list of an area (request type 0 with an index) or for all of
// them (request type 1). Read without a usable "requestType" it holds 2,
// which asks for nothing.
template <BrimbleAPI::MessageTypes Type, int DefaultRequestId, int DefaultIndex>
class ListRequest : public ZorvanMessage {
public:
    ListRequest() : ZorvanMessage(Type), requestType_(BrimbleAPI::EditorRequestType(1)) {}
    explicit ListRequest(int index) : ZorvanMessage(Type), requestType_(BrimbleAPI::EditorRequestType(0))
    {
        index_ = index;
    }
    ORVEL_MESSAGE_IO_DECL(ListRequest)

    BrimbleAPI::EditorRequestType GetRequestType() const { return requestType_; }
    void SetRequestType(BrimbleAPI::EditorRequestType type) { requestType_ = type; }
    BrimbleProperty<int> GetIndex() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    int GetRequestId() const { return requestId_; }
    void SetRequestId(int id) { requestId_ = id; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("requestType", self.requestType_);
        visit("requestId", self.requestId_);
        visit("index", self.index_);
    }

    BrimbleAPI::EditorRequestType requestType_ = BrimbleAPI::EditorRequestType(2);
    BrimbleProperty<int> index_{DefaultIndex};
    int requestId_ = DefaultRequestId;
};

class PartyLineRequest : public ListRequest<BrimbleAPI::MessageTypes::PartyLineRequest, -1, -1> {
public:
    using ListRequest::ListRequest;
};
class IFBRequest : public ListRequest<BrimbleAPI::MessageTypes::IFBRequest, 0, 0> {
public:
    using ListRequest::ListRequest;
};
class IFBSpecialListRequest : public ListRequest<BrimbleAPI::MessageTypes::IFBSLRequest, 0, 0> {
public:
    using ListRequest::ListRequest;
};
class SpecialListRequest : public ListRequest<BrimbleAPI::MessageTypes::SLRequest, -1, -1> {
public:
    using ListRequest::ListRequest;
};
class AssignmentGroupRequest : public ListRequest<BrimbleAPI::MessageTypes::AssignmentGroupRequest, -1, -1> {
public:
    using ListRequest::ListRequest;
};

namespace Keys {
inline constexpr char PartyLines[] = "pls";
inline constexpr char PartyLine[] = "pl";
inline constexpr char IFBs[] = "ifbs";
inline constexpr char IFB[] = "ifb";
inline constexpr char SpecialMember[] = "specialMember";
inline constexpr char SpecialListMember[] = "slml";
inline constexpr char AssignmentGroup[] = "assignmentGroup";
} // namespace Keys

template <BrimbleAPI::MessageTypes Type, class R, const char* Key>
using ListChangeResponse = ChangeResultMessage<Type, R, Key, BrimbleAPI::ResourceChangeResult, 0>;

// The per-list pending count of a change response: the counter of the area's
// resource type and the index of the list that the response holds.
#define ORVEL_LIST_COUNTER_ACCESSORS(Name, resourceType)                                                     \
    int Get##Name() const { return CounterOf(BrimbleAPI::ResourceType(resourceType), Record().GetIndex()); } \
    void Set##Name(int count) { SetCounterOf(BrimbleAPI::ResourceType(resourceType), Record().GetIndex(), count); }

// ---- party lines ----

class PartyLineResponse
    : public RecordListResponse<BrimbleAPI::MessageTypes::PartyLineResponse, Data::PartyLine, Keys::PartyLines, -1> {
public:
    using RecordListResponse::RecordListResponse;
    ORVEL_MESSAGE_LIST_ACCESSORS(Data::PartyLine, PartyLines)
};
class PartyLineUpdate : public RecordMessage<BrimbleAPI::MessageTypes::PartyLineUpdate, Data::PartyLine, Keys::PartyLine> {
public:
    using RecordMessage::RecordMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::PartyLine, PartyLine)
};
class PartyLineChangeRequest
    : public RecordMessage<BrimbleAPI::MessageTypes::PartyLineChangeRequest, Data::PartyLine, Keys::PartyLine> {
public:
    using RecordMessage::RecordMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::PartyLine, PartyLine)
};
class PartyLineChangeResponse
    : public ListChangeResponse<BrimbleAPI::MessageTypes::PartyLineChangeResponse, Data::PartyLine, Keys::PartyLine> {
public:
    using ChangeResultMessage::ChangeResultMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::PartyLine, PartyLine)
    ORVEL_LIST_COUNTER_ACCESSORS(PendingPartyLineChangeCount, 1)
};

// ---- IFBs ----

class IFBResponse : public RecordListResponse<BrimbleAPI::MessageTypes::IFBResponse, Data::IFB, Keys::IFBs, 0> {
public:
    using RecordListResponse::RecordListResponse;
    ORVEL_MESSAGE_LIST_ACCESSORS(Data::IFB, IFBs)
};
class IFBUpdate : public RecordMessage<BrimbleAPI::MessageTypes::IFBUpdate, Data::IFB, Keys::IFB> {
public:
    using RecordMessage::RecordMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::IFB, IFB)
};
class IFBChangeRequest : public RecordMessage<BrimbleAPI::MessageTypes::IFBChangeRequest, Data::IFB, Keys::IFB> {
public:
    using RecordMessage::RecordMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::IFB, IFB)
};
// Adds the pending changes of the IFB's output port and of its output gain.
class IFBChangeResponse
    : public ListChangeResponse<BrimbleAPI::MessageTypes::IFBChangeResponse, Data::IFB, Keys::IFB> {
public:
    IFBChangeResponse() = default;
    ORVEL_MESSAGE_IO_DECL(IFBChangeResponse)

    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::IFB, IFB)
    ORVEL_LIST_COUNTER_ACCESSORS(PendingIfbChangeCount, 2)
    int GetPendingOutputPortChangeCount() const { return pendingOutputPortChangeCount_; }
    void SetPendingOutputPortChangeCount(int count) { pendingOutputPortChangeCount_ = count; }
    int GetPendingOutputPortGainChangeCount() const { return pendingOutputPortGainChangeCount_; }
    void SetPendingOutputPortGainChangeCount(int count) { pendingOutputPortGainChangeCount_ = count; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("pendingOutputPortChangeCount", self.pendingOutputPortChangeCount_);
        visit("pendingOutputPortGainChangeCount", self.pendingOutputPortGainChangeCount_);
    }

    int pendingOutputPortChangeCount_ = 0;
    int pendingOutputPortGainChangeCount_ = 0;
};

// ---- IFB special lists ----

class IFBSpecialListResponse : public RecordListResponse<BrimbleAPI::MessageTypes::IFBSLResponse,
                                   Data::IFBSpecialMember, Keys::SpecialMember, 0> {
public:
    using RecordListResponse::RecordListResponse;
    ORVEL_MESSAGE_LIST_ACCESSORS(Data::IFBSpecialMember, IFBSpecialMembers)
};
class IFBSpecialListUpdate
    : public RecordMessage<BrimbleAPI::MessageTypes::IFBSLUpdate, Data::IFBSpecialMember, Keys::SpecialMember> {
public:
    using RecordMessage::RecordMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::IFBSpecialMember, IFBSpecialMember)
};
class IFBSpecialListChangeRequest
    : public RecordMessage<BrimbleAPI::MessageTypes::IFBSLChangeRequest, Data::IFBSpecialMember, Keys::SpecialMember> {
public:
    using RecordMessage::RecordMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::IFBSpecialMember, IFBSpecialMember)
};
class IFBSpecialListChangeResponse : public ListChangeResponse<BrimbleAPI::MessageTypes::IFBSLChangeResponse,
                                         Data::IFBSpecialMember, Keys::SpecialMember> {
public:
    using ChangeResultMessage::ChangeResultMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::IFBSpecialMember, IFBSpecialMember)
    ORVEL_LIST_COUNTER_ACCESSORS(PendingIfbSpecialListChangeCount, 14)
};

// ---- special lists ----

class SpecialListResponse : public RecordListResponse<BrimbleAPI::MessageTypes::SLResponse, Data::SpecialMember,
                                Keys::SpecialListMember, -1> {
public:
    using RecordListResponse::RecordListResponse;
    ORVEL_MESSAGE_LIST_ACCESSORS(Data::SpecialMember, SpecialListMembers)
};
class SpecialListUpdate
    : public RecordMessage<BrimbleAPI::MessageTypes::SLUpdate, Data::SpecialMember, Keys::SpecialListMember> {
public:
    using RecordMessage::RecordMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::SpecialMember, SpecialListMember)
};
class SpecialListChangeRequest
    : public RecordMessage<BrimbleAPI::MessageTypes::SLChangeRequest, Data::SpecialMember, Keys::SpecialListMember> {
public:
    using RecordMessage::RecordMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::SpecialMember, SpecialListMember)
};
class SpecialListChangeResponse : public ListChangeResponse<BrimbleAPI::MessageTypes::SLChangeResponse,
                                      Data::SpecialMember, Keys::SpecialListMember> {
public:
    using ChangeResultMessage::ChangeResultMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::SpecialMember, SpecialListMember)
    ORVEL_LIST_COUNTER_ACCESSORS(PendingSpecialListChangeCount, 3)
};

// ---- assignment groups ----

// Unlike the other responses: the response id travels under "requestId", and
// the request type is written too.
class AssignmentGroupResponse : public ZorvanMessage {
public:
    AssignmentGroupResponse();
    explicit AssignmentGroupResponse(int responseId);
    ORVEL_MESSAGE_IO_DECL(AssignmentGroupResponse)

    BrimbleAPI::EditorRequestType GetRequestType() const { return requestType_; }
    void SetRequestType(BrimbleAPI::EditorRequestType type) { requestType_ = type; }
    int GetResponseId() const { return responseId_; }
    void SetResponseId(int id) { responseId_ = id; }
    std::vector<Data::AssignmentGroup>& GetAssignmentGroup() { return groups_; }
    const std::vector<Data::AssignmentGroup>& GetAssignmentGroup() const { return groups_; }
    void SetAssignmentGroup(const std::vector<Data::AssignmentGroup>& groups) { groups_ = groups; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("requestType", self.requestType_);
        visit("requestId", self.responseId_);
        visit("assignmentGroup", self.groups_);
    }

    BrimbleAPI::EditorRequestType requestType_ = BrimbleAPI::EditorRequestType(2);
    std::vector<Data::AssignmentGroup> groups_;
    int responseId_ = -1;
};
class AssignmentGroupUpdate : public RecordMessage<BrimbleAPI::MessageTypes::AssignmentGroupUpdate,
                                  Data::AssignmentGroup, Keys::AssignmentGroup> {
public:
    using RecordMessage::RecordMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::AssignmentGroup, AssignmentGroup)
};
class AssignmentGroupChangeRequest : public RecordMessage<BrimbleAPI::MessageTypes::AssignmentGroupChangeRequest,
                                         Data::AssignmentGroup, Keys::AssignmentGroup> {
public:
    using RecordMessage::RecordMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::AssignmentGroup, AssignmentGroup)
};
class AssignmentGroupChangeResponse : public ListChangeResponse<BrimbleAPI::MessageTypes::AssignmentGroupChangeResponse,
                                          Data::AssignmentGroup, Keys::AssignmentGroup> {
public:
    using ChangeResultMessage::ChangeResultMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::AssignmentGroup, AssignmentGroup)
    ORVEL_LIST_COUNTER_ACCESSORS(AssignmentGroupPendingChangeCount, 13)
};

#undef ORVEL_LIST_COUNTER_ACCESSORS

} // namespace BrimbleMessages
