#pragma once

#include "../ZorvanMessage.h"
#include "ISerializableParameter.h"

#include <vector>

namespace BrimbleMessages {
namespace Interface {

// A message whose registered parameters (base parts of the same object, not
// owned) write themselves after "messageType", in registration order.
class AutoSerializableZorvanMessage : public ZorvanMessage {
public:
    explicit AutoSerializableZorvanMessage(BrimbleAPI::MessageTypes type) : ZorvanMessage(type) {}
    explicit AutoSerializableZorvanMessage(const Json::Value* received) : ZorvanMessage(received) {}

    // Copies must not keep pointers into the object they were copied from:
    // derived classes register their own parts again.
    AutoSerializableZorvanMessage(const AutoSerializableZorvanMessage& other) : ZorvanMessage(other) {}
    AutoSerializableZorvanMessage& operator=(const AutoSerializableZorvanMessage& other)
    {
        ZorvanMessage::operator=(other);
        return *this;
    }

    void Register(ISerializableParameter* parameter) { parameters_.push_back(parameter); }

    Json::Value* Serialize() const override
    {
        Json::Value* document = ZorvanMessage::Serialize();
        for (const ISerializableParameter* parameter : parameters_)
            parameter->SerializeParameter(document);
        return document;
    }

private:
    std::vector<ISerializableParameter*> parameters_;
};

} // namespace Interface
} // namespace BrimbleMessages
