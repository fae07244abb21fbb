#pragma once

#include "ISerializableParameter.h"

#include <string>
#include <utility>

namespace BrimbleMessages {
namespace Interface {

// One record under a fixed key, always written; read only from a JSON object.
// The definitions live in IHasObject.cpp, instantiated for the records used.
template <typename T>
class IHasObject : public ISerializableParameter {
public:
    explicit IHasObject(const std::string& key) : key_(key) {}
    IHasObject(const std::string& key, const Json::Value* received);

    T& Get() { return value_; }
    const T& Get() const { return value_; }
    void Set(T value) { value_ = std::move(value); }
    // Whether a received message carried the record; a message left it out
    // when this is false, and the record holds its defaults.
    bool IsReceived() const { return received_; }

    void SerializeParameter(Json::Value* document) const override;

private:
    T value_{};
    std::string key_;
    bool received_ = false;
};

} // namespace Interface
} // namespace BrimbleMessages
