#include "ListMessages.h"

#include "RecordMessagesImpl.h"

namespace BrimbleMessages {

// ---- requests ----

template <BrimbleAPI::MessageTypes Type, int Id, int Index>
ListRequest<Type, Id, Index>::ListRequest(const Json::Value* received) : ZorvanMessage(received)
{
    ReadFields(*this, received);
}

template <BrimbleAPI::MessageTypes Type, int Id, int Index>
Json::Value* ListRequest<Type, Id, Index>::Serialize() const
{
    return WriteFields(*this, ZorvanMessage::Serialize());
}

template class ListRequest<BrimbleAPI::MessageTypes::PartyLineRequest, -1, -1>;
template class ListRequest<BrimbleAPI::MessageTypes::IFBRequest, 0, 0>;
template class ListRequest<BrimbleAPI::MessageTypes::IFBSLRequest, 0, 0>;
template class ListRequest<BrimbleAPI::MessageTypes::SLRequest, -1, -1>;
template class ListRequest<BrimbleAPI::MessageTypes::AssignmentGroupRequest, -1, -1>;

// ---- responses, updates and change messages ----

using BrimbleAPI::MessageTypes;

template class RecordListResponse<MessageTypes::PartyLineResponse, Data::PartyLine, Keys::PartyLines, -1>;
template class RecordMessage<MessageTypes::PartyLineUpdate, Data::PartyLine, Keys::PartyLine>;
template class RecordMessage<MessageTypes::PartyLineChangeRequest, Data::PartyLine, Keys::PartyLine>;
template class ChangeResultMessage<MessageTypes::PartyLineChangeResponse, Data::PartyLine, Keys::PartyLine,
    BrimbleAPI::ResourceChangeResult, 0>;

template class RecordListResponse<MessageTypes::IFBResponse, Data::IFB, Keys::IFBs, 0>;
template class RecordMessage<MessageTypes::IFBUpdate, Data::IFB, Keys::IFB>;
template class RecordMessage<MessageTypes::IFBChangeRequest, Data::IFB, Keys::IFB>;
template class ChangeResultMessage<MessageTypes::IFBChangeResponse, Data::IFB, Keys::IFB,
    BrimbleAPI::ResourceChangeResult, 0>;

template class RecordListResponse<MessageTypes::IFBSLResponse, Data::IFBSpecialMember, Keys::SpecialMember, 0>;
template class RecordMessage<MessageTypes::IFBSLUpdate, Data::IFBSpecialMember, Keys::SpecialMember>;
template class RecordMessage<MessageTypes::IFBSLChangeRequest, Data::IFBSpecialMember, Keys::SpecialMember>;
template class ChangeResultMessage<MessageTypes::IFBSLChangeResponse, Data::IFBSpecialMember, Keys::SpecialMember,
    BrimbleAPI::ResourceChangeResult, 0>;

template class RecordListResponse<MessageTypes::SLResponse, Data::SpecialMember, Keys::SpecialListMember, -1>;
template class RecordMessage<MessageTypes::SLUpdate, Data::SpecialMember, Keys::SpecialListMember>;
template class RecordMessage<MessageTypes::SLChangeRequest, Data::SpecialMember, Keys::SpecialListMember>;
template class ChangeResultMessage<MessageTypes::SLChangeResponse, Data::SpecialMember, Keys::SpecialListMember,
    BrimbleAPI::ResourceChangeResult, 0>;

template class RecordMessage<MessageTypes::AssignmentGroupUpdate, Data::AssignmentGroup, Keys::AssignmentGroup>;
template class RecordMessage<MessageTypes::AssignmentGroupChangeRequest, Data::AssignmentGroup, Keys::AssignmentGroup>;
template class ChangeResultMessage<MessageTypes::AssignmentGroupChangeResponse, Data::AssignmentGroup,
    Keys::AssignmentGroup, BrimbleAPI::ResourceChangeResult, 0>;

IFBChangeResponse::IFBChangeResponse(const Json::Value* received) : ChangeResultMessage(received)
{
    ReadFields(*this, received);
}

Json::Value* IFBChangeResponse::Serialize() const
{
    return WriteFields(*this, ChangeResultMessage::Serialize());
}

AssignmentGroupResponse::AssignmentGroupResponse() : ZorvanMessage(MessageTypes::AssignmentGroupResponse) {}
AssignmentGroupResponse::AssignmentGroupResponse(int responseId)
    : ZorvanMessage(MessageTypes::AssignmentGroupResponse), responseId_(responseId)
{
}
ORVEL_MESSAGE_FIELD_IO(AssignmentGroupResponse, ZorvanMessage)

} // namespace BrimbleMessages
