#pragma once

#include "IBrimbleClientInterface.h"
#include "messages/Enumerations.h"

namespace BrimbleMessages {
class UnsubscribeRequest;
}

namespace OrvelBridge {

// Ends the polling subscription of a view that a client window no longer shows.
class BrimbleClientSubscriptionInterface : public IBrimbleClientInterface {
public:
    explicit BrimbleClientSubscriptionInterface(BrimbleClient* client);

    // Never answered.
    void ProcessRequest(const BrimbleMessages::UnsubscribeRequest& request);
    // Whether the type addresses one function by index (types 0 to 6).
    static bool UsesFunctionIndex(BrimbleAPI::UnsubscribeType type);
};

} // namespace OrvelBridge
