#include "IHasValue.h"

#include "../JSONSerializer.h"

namespace BrimbleMessages {
namespace Interface {

template <typename T>
IHasValue<T>::IHasValue(const std::string& key, const Json::Value* received) : key_(key)
{
    if (received != nullptr)
        JSONSerializer::Set(value_, JSONSerializer::Field(*received, key_.c_str()));
}

template <typename T>
void IHasValue<T>::SerializeParameter(Json::Value* document) const
{
    if (document != nullptr)
        (*document)[key_] = JSONSerializer::ToJson(value_);
}

template class IHasValue<bool>;
template class IHasValue<int>;
template class IHasValue<unsigned int>;

} // namespace Interface
} // namespace BrimbleMessages
