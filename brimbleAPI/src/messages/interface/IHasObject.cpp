#include "IHasObject.h"

#include "../JSONSerializer.h"
#include "IHasChangeStatistics.h"

namespace BrimbleMessages {
namespace Interface {

template <typename T>
IHasObject<T>::IHasObject(const std::string& key, const Json::Value* received) : key_(key)
{
    if (received == nullptr)
        return;
    const Json::Value& field = JSONSerializer::Field(*received, key_.c_str());
    received_ = field.isObject();
    JSONSerializer::SetObject(value_, field);
}

template <typename T>
void IHasObject<T>::SerializeParameter(Json::Value* document) const
{
    if (document != nullptr)
        JSONSerializer::WriteObject(*document, key_.c_str(), value_);
}

template class IHasObject<Data::ChangeStatistics>;

} // namespace Interface
} // namespace BrimbleMessages
