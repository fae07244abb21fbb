#pragma once

namespace Json {
class Value;
}

namespace BrimbleMessages {
namespace Interface {

// One named field that writes itself into its message's document.
class ISerializableParameter {
public:
    virtual void SerializeParameter(Json::Value* document) const = 0;
    virtual ~ISerializableParameter() = default;
};

} // namespace Interface
} // namespace BrimbleMessages
