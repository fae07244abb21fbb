#include "ResourceMessages.h"

#include "RecordMessagesImpl.h"

#include <initializer_list>

namespace BrimbleMessages {

using BrimbleAPI::MessageTypes;

template class RecordListMessage<MessageTypes::ResourceListResponse, Data::Resource, Keys::Resource>;
template class RecordListMessage<MessageTypes::ResourceChangeRequest, Data::Resource, Keys::Resource>;
template class RecordListMessage<MessageTypes::ResourceResetRequest, Data::Resource, Keys::Resource>;
template class RecordMessage<MessageTypes::ResourceUpdate, Data::Resource, Keys::ResourceUpdate>;
template class RecordListMessage<MessageTypes::MatrixListResponse, Data::Matrix, Keys::Matrix>;
template class RecordMessage<MessageTypes::MatrixResourceUpdate, Data::Matrix, Keys::Matrix>;

namespace {

std::vector<Data::Resource> Select(const std::vector<Data::Resource>& resources, std::initializer_list<int> types)
{
    std::vector<Data::Resource> selected;
    for (const Data::Resource& resource : resources) {
        const int type = static_cast<int>(resource.GetResourceType());
        for (const int wanted : types) {
            if (type == wanted) {
                selected.push_back(resource);
                break;
            }
        }
    }
    return selected;
}

} // namespace

std::vector<Data::Resource> ResourceListResponse::GetAssignableResources() const
{
    // PointToPoint, PartyLine, IFB, IFBSL, SpecialList, Relay, ISO, UPLResource, SPCL
    return Select(List(), {0, 1, 2, 14, 3, 4, 5, 9, 6});
}

std::vector<Data::Resource> ResourceListResponse::GetInputAlphas() const
{
    return Select(List(), {10});
}

std::vector<Data::Resource> ResourceListResponse::GetAssignmentGroupResources() const
{
    return Select(List(), {13});
}

ResourceChangeResponse::ResourceChangeResponse() : ZorvanMessage(MessageTypes::ResourceChangeResponse) {}

ResourceChangeResponse::ResourceChangeResponse(const Json::Value* received)
    : ZorvanMessage(received), IHasChangeStatistics(received)
{
    ReadFields(*this, received);
}

Json::Value* ResourceChangeResponse::Serialize() const
{
    Json::Value* document = ZorvanMessage::Serialize();
    SerializeParameter(document);
    return WriteFields(*this, document);
}

} // namespace BrimbleMessages
