#pragma once

#include "ISerializableParameter.h"

#include <string>

namespace BrimbleMessages {
namespace Interface {

// One plain value under a fixed key, always written.
template <typename T>
class IHasValue : public ISerializableParameter {
public:
    explicit IHasValue(const std::string& key) : key_(key) {}
    IHasValue(const std::string& key, const Json::Value* received);

    T Get() const { return value_; }
    void Set(T value) { value_ = value; }
    const std::string& Key() const { return key_; }

    void SerializeParameter(Json::Value* document) const override;

private:
    T value_{};
    std::string key_;
};

extern template class IHasValue<bool>;
extern template class IHasValue<int>;
extern template class IHasValue<unsigned int>;

} // namespace Interface
} // namespace BrimbleMessages
