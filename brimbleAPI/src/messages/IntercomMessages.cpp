#include "IntercomMessages.h"

#include "FieldIO.h"
#include "utilities/Base64.h"

namespace BrimbleMessages {

SetIntercomRequest::SetIntercomRequest() : ZorvanMessage(BrimbleAPI::MessageTypes::SetIntercomRequest) {}
ORVEL_MESSAGE_FIELD_IO(SetIntercomRequest, ZorvanMessage)

SetIntercomResponse::SetIntercomResponse() : ZorvanMessage(BrimbleAPI::MessageTypes::SetIntercomResponse) {}
ORVEL_MESSAGE_FIELD_IO(SetIntercomResponse, ZorvanMessage)

IntercomQueryResponse::IntercomQueryResponse() : ZorvanMessage(BrimbleAPI::MessageTypes::IntercomQueryResponse) {}
ORVEL_MESSAGE_FIELD_IO(IntercomQueryResponse, ZorvanMessage)

IntercomStatusChanged::IntercomStatusChanged() : ZorvanMessage(BrimbleAPI::MessageTypes::IntercomStatusChanged) {}
ORVEL_MESSAGE_FIELD_IO(IntercomStatusChanged, ZorvanMessage)

SetUsernameAuthorizationRequest::SetUsernameAuthorizationRequest()
    : ZorvanMessage(BrimbleAPI::MessageTypes::SetUsernameAuthorizationRequest)
{
}
ORVEL_MESSAGE_FIELD_IO(SetUsernameAuthorizationRequest, ZorvanMessage)

SetUsernameAuthorizationResponse::SetUsernameAuthorizationResponse()
    : ZorvanMessage(BrimbleAPI::MessageTypes::SetUsernameAuthorizationResponse)
{
}
ORVEL_MESSAGE_FIELD_IO(SetUsernameAuthorizationResponse, ZorvanMessage)

void SetUsernameAuthorizationResponse::SetLoginToken(const std::vector<unsigned char>& bytes)
{
    loginToken_ = BrimbleUtilities::Base64::Encode(bytes);
}

void SetUsernameAuthorizationResponse::SetClientLoginToken(const std::vector<unsigned char>& bytes)
{
    clientLoginToken_ = BrimbleUtilities::Base64::Encode(bytes);
}

NetworkAdaptersResponse::NetworkAdaptersResponse() : ZorvanMessage(BrimbleAPI::MessageTypes::NetworkAdaptersResponse) {}

NetworkAdaptersResponse::NetworkAdaptersResponse(const Json::Value* received) : ZorvanMessage(received)
{
    ReadFields(*this, received);
    if (received == nullptr)
        return;
    const Json::Value& adapters = JSONSerializer::Field(*received, "adapters");
    if (!adapters.isObject())
        return;
    for (auto it = adapters.begin(); it != adapters.end(); ++it) {
        const Json::Value& address = *it;
        if (address.isArray() || address.isObject())
            continue;
        // Strings as they stand, numbers and booleans in their JSON text, null as "".
        adapters_[it.name()] = address.asString();
    }
}

Json::Value* NetworkAdaptersResponse::Serialize() const
{
    Json::Value* document = WriteFields(*this, ZorvanMessage::Serialize());
    Json::Value& adapters = (*document)["adapters"];
    for (const auto& [name, address] : adapters_)
        adapters[name] = address;
    return document;
}

SetNetworkAdapter::SetNetworkAdapter() : ZorvanMessage(BrimbleAPI::MessageTypes::SetNetworkAdapter) {}
ORVEL_MESSAGE_FIELD_IO(SetNetworkAdapter, ZorvanMessage)

} // namespace BrimbleMessages
