#pragma once

// The one field list of a message class drives both its reading and its
// writing. Each class declares
//
//     template <class Self, class Visit> static void Fields(Self& self, Visit&& visit)
//     { visit("key", self.member_); ... }
//
// and befriends FieldAccess; its .cpp then reads with ReadFields and writes
// with WriteFields. The member's type picks its reading and writing rule:
// plain values always written, optional members only when set, records as
// objects, lists in append form. Include only from .cpp files.

#include "BrimbleProperty.h"
#include "JSONSerializer.h"

#include <type_traits>
#include <vector>

namespace BrimbleMessages {

struct FieldAccess {
    template <class T, class Visitor>
    static void Visit(T& object, Visitor&& visitor)
    {
        std::remove_const_t<T>::Fields(object, visitor);
    }
};

namespace FieldRules {

template <class T>
struct IsProperty : std::false_type {};
template <class T>
struct IsProperty<BrimbleProperty<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
constexpr bool IsScalar = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

// A record that travels as something other than an object (BinaryData is one
// Base64 string) reads itself with Deserialize.
template <class T, class = void>
struct HasDeserialize : std::false_type {};
template <class T>
struct HasDeserialize<T, std::void_t<decltype(std::declval<T&>().Deserialize(std::declval<const Json::Value&>()))>>
    : std::true_type {};

template <class T>
void Read(T& member, const Json::Value& value)
{
    if constexpr (IsScalar<T>) {
        JSONSerializer::Set(member, value);
    } else if constexpr (IsProperty<T>::value) {
        using V = std::decay_t<decltype(*member)>;
        if constexpr (IsScalar<V>)
            JSONSerializer::SetProperty(member, value);
        else
            JSONSerializer::SetPropertyObject(member, value);
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        // One allocation for the whole list: large lists of records are the hot path.
        if (value.isArray())
            member.reserve(member.size() + value.size());
        if constexpr (IsScalar<E>)
            JSONSerializer::SetVector(member, value);
        else
            JSONSerializer::SetVectorObject(member, value);
    } else if constexpr (HasDeserialize<T>::value) {
        member.Deserialize(value);
    } else {
        JSONSerializer::SetObject(member, value);
    }
}

template <class T>
void Write(Json::Value& document, const char* key, const T& member)
{
    if constexpr (IsScalar<T>) {
        JSONSerializer::Write(document, key, member);
    } else if constexpr (IsProperty<T>::value) {
        using V = std::decay_t<decltype(*member)>;
        if constexpr (IsScalar<V>)
            JSONSerializer::WriteProperty(document, key, member);
        else
            JSONSerializer::WritePropertyObject(document, key, member);
    } else if constexpr (IsVector<T>::value) {
        JSONSerializer::WriteList(document, key, member);
    } else {
        JSONSerializer::WriteObject(document, key, member);
    }
}

} // namespace FieldRules

// Reads every field of `object` from the received object (any JSON value:
// a non-object reads as if every key were missing).
template <class T>
void ReadFields(T& object, const Json::Value* received)
{
    if (received == nullptr || !received->isObject())
        return;
    FieldAccess::Visit(object, [received](const char* key, auto& member) {
        FieldRules::Read(member, JSONSerializer::Field(*received, key));
    });
}

// Writes every field of `object` into `document` and returns it.
template <class T>
Json::Value* WriteFields(const T& object, Json::Value* document)
{
    FieldAccess::Visit(object, [document](const char* key, const auto& member) {
        FieldRules::Write(*document, key, member);
    });
    return document;
}

} // namespace BrimbleMessages

// The JSON constructor and Serialize of a class whose only base is `Base`:
// the base reads and writes its part first, then the class's field list.
#define ORVEL_MESSAGE_FIELD_IO(Class, Base)                                                     \
    Class::Class(const Json::Value* received) : Base(received) { ReadFields(*this, received); } \
    Json::Value* Class::Serialize() const { return WriteFields(*this, Base::Serialize()); }
