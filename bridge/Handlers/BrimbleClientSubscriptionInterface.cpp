#include "Handlers/BrimbleClientSubscriptionInterface.h"

#include "BrimbleClient.h"
#include "Handlers/BrimbleClientResourceInterface.h"

#include "messages/LoginMessages.h"

#include <map>

namespace OrvelBridge {

using BrimbleAPI::UnsubscribeType;
using View = BrimbleClient::View;

namespace {

// Unsubscribe type to the polling view it ends; types without a view are absent.
const std::map<UnsubscribeType, View>& ViewsByType()
{
    static const std::map<UnsubscribeType, View> views{
        {UnsubscribeType::Port, View::Port},
        {UnsubscribeType::PartyLine, View::PartyLine},
        {UnsubscribeType::IFB, View::IFB},
        {UnsubscribeType::SpecialList, View::SpecialList},
        {UnsubscribeType::AGRP, View::AssignmentGroup},
        {UnsubscribeType::IFBSL, View::IFBSpecialList},
        {UnsubscribeType::KeyPanelFirmware, View::KeypanelVersions},
    };
    return views;
}

} // namespace

BrimbleClientSubscriptionInterface::BrimbleClientSubscriptionInterface(BrimbleClient* client)
    : IBrimbleClientInterface(client)
{
}

bool BrimbleClientSubscriptionInterface::UsesFunctionIndex(UnsubscribeType type)
{
    const int value = static_cast<int>(type);
    return value >= 0 && value <= 6;
}

void BrimbleClientSubscriptionInterface::ProcessRequest(const BrimbleMessages::UnsubscribeRequest& request)
{
    const auto found = ViewsByType().find(request.GetType());
    if (found != ViewsByType().end()) {
        GetBrimbleClient()->RemoveSubscription(found->second, request.GetIndex());
        return;
    }
    if (request.GetType() == UnsubscribeType::DuplicateAlphas)
        GetBrimbleClient()->GetBrimbleResourceInterface().RemoveDuplicateCheckSubscription();
}

} // namespace OrvelBridge
