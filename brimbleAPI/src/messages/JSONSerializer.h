#pragma once

// Reading and writing rules shared by every message and record. Include only
// from .cpp files: it pulls in jsoncpp.

#include "BrimbleProperty.h"
#include "Enumerations.h"
#include "MessageTypes.h"
#include "data/EnabledBoolState.h"

#include <json/value.h>

#include <string>
#include <type_traits>
#include <vector>

namespace BrimbleMessages {
namespace JSONSerializer {

// The value under `key`, or null when `object` is not an object or lacks the key.
// Never throws, whatever the shape of the received document.
const Json::Value& Field(const Json::Value& object, const char* key);

// The value under `key` when `object` is an object holding the key (null included),
// else nullptr: for the keys that records read by presence.
const Json::Value* Find(const Json::Value& object, const char* key);

// Integer rule: a whole number in the signed 32-bit range (5 and 5.0 alike), or a
// boolean as 1/0. Anything else leaves `out` alone and returns false.
bool ReadInt(const Json::Value& value, int32_t& out);

bool Set(int& member, const Json::Value& value);
bool Set(unsigned int& member, const Json::Value& value);
// Boolean rule: a boolean, or a whole number (non-zero is true).
bool Set(bool& member, const Json::Value& value);
// Text rule: only strings, cut at the first NUL.
bool Set(std::string& member, const Json::Value& value);

// Enumerations: integer rule, unchecked.
template <typename E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
bool Set(E& member, const Json::Value& value)
{
    int32_t number = 0;
    if (!ReadInt(value, number))
        return false;
    member = static_cast<E>(number);
    return true;
}

// Returns the enumeration read by the integer rule, or `fallback`.
template <typename E>
E Set(const Json::Value& value, E fallback)
{
    E result = fallback;
    Set(result, value);
    return result;
}

// The JSON library's own conversions (null reads 0, false or the empty text; a
// number or boolean converts to text; a fraction is cut toward zero), minus its
// exceptions: a value it cannot convert leaves `member` alone and returns false.
bool Convert(int& member, const Json::Value& value);
bool Convert(bool& member, const Json::Value& value);
bool Convert(std::string& member, const Json::Value& value);

template <typename E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
bool Convert(E& member, const Json::Value& value)
{
    int number = 0;
    if (!Convert(number, value))
        return false;
    member = static_cast<E>(number);
    return true;
}

template <typename T>
bool SetProperty(BrimbleProperty<T>& member, const Json::Value& value)
{
    T read = member.GetValue();
    if (!Set(read, value))
        return false;
    member = read;
    return true;
}

// Object rule: records are built from an object with their JSON constructor.
template <typename R>
bool SetObject(R& member, const Json::Value& value)
{
    if (!value.isObject())
        return false;
    member = R(&value);
    return true;
}

template <typename R>
bool SetObject(R& member, const Json::Value* value)
{
    return value != nullptr && SetObject(member, *value);
}

template <typename R>
bool SetPropertyObject(BrimbleProperty<R>& member, const Json::Value& value)
{
    if (!value.isObject())
        return false;
    member = R(&value);
    return true;
}

// Only an object whose "isEnabled" and "isSet" are both JSON booleans is taken;
// integers are refused here, unlike the boolean rule.
void SetPropertyEnableBoolState(BrimbleProperty<Data::EnabledBoolState>& member, const Json::Value& value);

// List rule: appends the usable elements, skips the others.
template <typename T>
bool SetVector(std::vector<T>& list, const Json::Value& value)
{
    if (!value.isArray())
        return false;
    for (const Json::Value& element : value) {
        T item{};
        if (Set(item, element))
            list.push_back(item);
    }
    return true;
}

template <typename R>
bool SetVectorObject(std::vector<R>& list, const Json::Value& value)
{
    if (!value.isArray())
        return false;
    for (const Json::Value& element : value) {
        if (element.isObject())
            list.emplace_back(&element);
    }
    return true;
}

// ---- writing ----

inline Json::Value ToJson(int value) { return Json::Value(static_cast<Json::Int>(value)); }
inline Json::Value ToJson(unsigned int value) { return Json::Value(static_cast<Json::UInt>(value)); }
inline Json::Value ToJson(bool value) { return Json::Value(value); }
inline Json::Value ToJson(const std::string& value) { return Json::Value(value); }
Json::Value ToJson(const Data::EnabledBoolState& value);
template <typename E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
Json::Value ToJson(E value)
{
    return Json::Value(static_cast<Json::Int>(value));
}

// The writers take the key as text or as a Json::StaticString: the field lists
// pass their literal keys as the latter, which the document keeps uncopied.

// Plain members are always written.
template <typename K, typename T>
void Write(Json::Value& document, const K& key, const T& value)
{
    document[key] = ToJson(value);
}

// Optional members are written only when set.
template <typename K, typename T>
void WriteProperty(Json::Value& document, const K& key, const BrimbleProperty<T>& property)
{
    if (property.IsSet())
        document[key] = ToJson(*property);
}

// A record writes its keys into the value under `key`; writing nothing leaves null.
template <typename K, typename R>
void WriteObject(Json::Value& document, const K& key, const R& record)
{
    Json::Value& target = document[key];
    target = Json::Value();
    record.Serialize(target);
}

template <typename K, typename R>
void WritePropertyObject(Json::Value& document, const K& key, const BrimbleProperty<R>& property)
{
    // A set record is an object even when it sets no member: null would read back unset.
    if (property.IsSet()) {
        Json::Value& target = document[key];
        target = Json::Value(Json::objectValue);
        property->Serialize(target);
    }
}

namespace detail {
template <typename T>
Json::Value Element(const T& item)
{
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>) {
        return ToJson(item);
    } else {
        Json::Value element;
        item.Serialize(element);
        return element;
    }
}
} // namespace detail

// Append form: an empty list writes no key.
template <typename K, typename T>
void WriteList(Json::Value& document, const K& key, const std::vector<T>& list)
{
    if (list.empty())
        return;
    Json::Value& array = document[key];
    array = Json::Value(Json::arrayValue);
    for (const T& item : list)
        array.append(detail::Element(item));
}

// Array form: an empty list writes [].
template <typename K, typename T>
void WriteArray(Json::Value& document, const K& key, const std::vector<T>& list)
{
    Json::Value& array = document[key];
    array = Json::Value(Json::arrayValue);
    for (const T& item : list)
        array.append(detail::Element(item));
}

} // namespace JSONSerializer
} // namespace BrimbleMessages
