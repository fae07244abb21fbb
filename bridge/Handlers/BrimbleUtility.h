#pragma once

// Conversions between the API's optional values and the model's properties,
// used by every request handler. Both directions keep the "is set" meaning:
// an unset source never touches its target.

#include "messages/BrimbleProperty.h"
#include "messages/Enumerations.h"
#include "messages/data/EnabledBoolState.h"
#include "model/definitions/IntercomDefinitions.h"
#include "model/property/Property.h"

#include <string>
#include <type_traits>

namespace BrimbleMessages {
class ChangeRequest;
}

namespace OrvelBridge {
namespace BrimbleUtility {

namespace Detail {

// API value to model value: integers keep their low bits (the model's width),
// enumerations take the same number, a bool state its "is set" part.
template <typename Model, typename Api>
Model ToModel(const Api& value)
{
    if constexpr (std::is_same_v<Api, BrimbleMessages::Data::EnabledBoolState>) {
        static_assert(std::is_same_v<Model, bool>, "a bool state goes into a bool");
        return value.GetIsSet();
    } else if constexpr (std::is_enum_v<Model>) {
        return static_cast<Model>(static_cast<std::underlying_type_t<Model>>(value));
    } else if constexpr (std::is_integral_v<Model> && !std::is_same_v<Model, bool>) {
        return static_cast<Model>(static_cast<std::make_unsigned_t<Model>>(static_cast<unsigned long long>(value)));
    } else {
        return Model(value);
    }
}

} // namespace Detail

// Stores a set API value into the model property; true when that changed the
// model's value. An unset source leaves the target alone and gives false.
template <typename Model, typename Api>
bool Set(Property<Model>& target, const BrimbleMessages::BrimbleProperty<Api>& source)
{
    if (!source.IsSet())
        return false;
    return target.Set(Detail::ToModel<Model>(source.GetValue()));
}

// Calls the API object's setter with a set model value (integers widened to
// int); the result says whether the model value was set.
template <typename Object, typename Arg, typename Model>
bool Set(Object& object, void (Object::*setter)(Arg), const Property<Model>& source)
{
    if (!source.IsSet())
        return false;
    using Value = std::decay_t<Arg>;
    if constexpr (std::is_same_v<Value, bool>)
        (object.*setter)(static_cast<bool>(source.GetValue()));
    else
        (object.*setter)(static_cast<Value>(source.GetValue()));
    return true;
}

// Whether an apply or clear request concerns the lists or ports of one
// function type: always for All Changes and Clear All, for the
// resource-specific kinds when a listed resource has that type, never else.
bool IsChangeRequestApplicableToFunctionType(const BrimbleMessages::ChangeRequest& request,
                                             IntercomDefinitions::FunctionType type);

} // namespace BrimbleUtility
} // namespace OrvelBridge
