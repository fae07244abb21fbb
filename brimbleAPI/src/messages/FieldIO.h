#pragma once

// One field list per message class and per record drives its reading, its
// writing into a document and its writing as compact text. A class declares
//
//     template <class Self, class Visit> static void VisitFields(Self& self, Visit&& visit)
//     { visit("key", self.member_); ... }
//
// (records through ORVEL_RECORD_FIELDS_DECL) and calls visit once per key. The
// member's type picks the rule of its key: plain values always written, optional
// members only when set, records as objects, lists in append form; the markers of
// RecordAccessors.h (ByPresence, AlwaysConverted, AsArray, EachConverted) pick
// another rule for one key. Messages then use ReadFields / WriteFields (or
// ORVEL_MESSAGE_FIELD_IO), records ORVEL_RECORD_IO.
// Include only from .cpp files: it pulls in jsoncpp.

#include "BrimbleProperty.h"
#include "JSONSerializer.h"
#include "data/RecordAccessors.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace BrimbleMessages {

// Reaches the private field list of a class that befriends it.
struct FieldAccess {
    template <class T, class Visitor>
    static void Visit(T& object, Visitor&& visitor)
    {
        std::remove_const_t<T>::VisitFields(object, visitor);
    }
};

namespace FieldIO {

namespace detail {

using namespace Data::RecordIO;

template <typename T>
struct IsProperty : std::false_type {};
template <typename U>
struct IsProperty<BrimbleProperty<U>> : std::true_type {
    using Inner = U;
};
template <typename U>
struct IsProperty<BrimbleAlphaProperty<U>> : std::true_type {
    using Inner = U;
};

template <typename T>
struct IsVector : std::false_type {};
template <typename U, typename A>
struct IsVector<std::vector<U, A>> : std::true_type {
    using Inner = U;
};

template <typename T, template <typename> class W>
struct IsWrapper : std::false_type {};
template <typename M, template <typename> class W>
struct IsWrapper<W<M>, W> : std::true_type {};

// A marker whose member is written by its type's own rule.
template <typename T>
constexpr bool kWrittenAsInner = IsWrapper<T, Presence>::value || IsWrapper<T, Converted>::value
    || IsWrapper<T, ConvertedElements>::value;

template <typename T>
constexpr bool kPlain = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

// A record that travels as something other than an object (BinaryData is one
// Base64 string) reads itself with Deserialize.
template <typename T, typename = void>
struct HasDeserialize : std::false_type {};
template <typename T>
struct HasDeserialize<T, std::void_t<decltype(std::declval<T&>().Deserialize(std::declval<const Json::Value&>()))>>
    : std::true_type {};

template <typename M>
void ReadMember(M& member, const Json::Value& value)
{
    using namespace JSONSerializer;
    if constexpr (kPlain<M>) {
        Set(member, value);
    } else if constexpr (IsProperty<M>::value) {
        using U = typename IsProperty<M>::Inner;
        if constexpr (std::is_same_v<U, Data::EnabledBoolState>)
            SetPropertyEnableBoolState(member, value);
        else if constexpr (kPlain<U>)
            SetProperty(member, value);
        else
            SetPropertyObject(member, value);
    } else if constexpr (IsVector<M>::value) {
        // One allocation for the whole list: large lists of records are the hot path.
        if (value.isArray())
            member.reserve(member.size() + value.size());
        if constexpr (kPlain<typename IsVector<M>::Inner>)
            SetVector(member, value);
        else
            SetVectorObject(member, value);
    } else if constexpr (HasDeserialize<M>::value) {
        member.Deserialize(value);
    } else {
        SetObject(member, value);
    }
}

template <typename M>
bool ConvertMember(M& member, const Json::Value& value)
{
    if constexpr (IsProperty<M>::value) {
        typename IsProperty<M>::Inner read = member.GetValue();
        if (!JSONSerializer::Convert(read, value))
            return false;
        member = read;
        return true;
    } else {
        return JSONSerializer::Convert(member, value);
    }
}

template <typename M>
void WriteMember(Json::Value& out, const char* key, const M& member)
{
    using namespace JSONSerializer;
    if constexpr (kPlain<M>) {
        Write(out, key, member);
    } else if constexpr (IsProperty<M>::value) {
        using U = typename IsProperty<M>::Inner;
        if constexpr (kPlain<U> || std::is_same_v<U, Data::EnabledBoolState>)
            WriteProperty(out, key, member);
        else
            WritePropertyObject(out, key, member);
    } else if constexpr (IsVector<M>::value) {
        WriteList(out, key, member);
    } else {
        WriteObject(out, key, member);
    }
}

} // namespace detail

// Reads each visited member from the value under its key.
class Reader {
public:
    // A null pointer reads like a document without keys.
    explicit Reader(const Json::Value* json) : json_(json != nullptr ? json : &Json::Value::nullSingleton()) {}

    template <typename M>
    void operator()(const char* key, M&& member) const
    {
        using T = std::decay_t<M>;
        using namespace detail;
        if constexpr (IsWrapper<T, Presence>::value) {
            if (const Json::Value* value = JSONSerializer::Find(*json_, key))
                ConvertMember(member.member, *value);
        } else if constexpr (IsWrapper<T, Converted>::value) {
            // A value the library cannot convert counts as missing (null reads 0).
            if (!ConvertMember(member.member, JSONSerializer::Field(*json_, key)))
                ConvertMember(member.member, Json::Value::nullSingleton());
        } else if constexpr (IsWrapper<T, ArrayForm>::value) {
            ReadMember(member.member, JSONSerializer::Field(*json_, key));
        } else if constexpr (IsWrapper<T, ConvertedElements>::value) {
            const Json::Value& list = JSONSerializer::Field(*json_, key);
            if (!list.isArray())
                return;
            for (const Json::Value& element : list) {
                typename std::decay_t<decltype(member.member)>::value_type item{};
                if (JSONSerializer::Convert(item, element))
                    member.member.push_back(item);
            }
        } else {
            ReadMember(member, JSONSerializer::Field(*json_, key));
        }
    }

private:
    const Json::Value* json_;
};

// Writes each visited member under its key of a document.
class Writer {
public:
    explicit Writer(Json::Value& out) : out_(out) {}

    template <typename M>
    void operator()(const char* key, M&& member) const
    {
        using T = std::decay_t<M>;
        if constexpr (detail::IsWrapper<T, Data::RecordIO::ArrayForm>::value)
            JSONSerializer::WriteArray(out_, key, member.member);
        else if constexpr (detail::kWrittenAsInner<T>)
            detail::WriteMember(out_, key, member.member);
        else
            detail::WriteMember(out_, key, member);
    }

private:
    Json::Value& out_;
};

} // namespace FieldIO

// Reads every field of `object` from the received object (any JSON value:
// a non-object reads as if every key were missing).
template <class T>
void ReadFields(T& object, const Json::Value* received)
{
    if (received == nullptr || !received->isObject())
        return;
    FieldAccess::Visit(object, FieldIO::Reader(received));
}

// Writes every field of `object` into `document` and returns it.
template <class T>
Json::Value* WriteFields(const T& object, Json::Value* document)
{
    FieldAccess::Visit(object, FieldIO::Writer(*document));
    return document;
}

} // namespace BrimbleMessages

// The JSON constructor and Serialize of a message class whose only base is
// `Base`: the base reads and writes its part first, then the class's field list.
#define ORVEL_MESSAGE_FIELD_IO(Class, Base)                                                     \
    Class::Class(const Json::Value* received) : Base(received) { ReadFields(*this, received); } \
    Json::Value* Class::Serialize() const { return WriteFields(*this, Base::Serialize()); }

// The JSON constructor of a record (the defaults of R(), then the keys) and its
// Serialize, from its field list.
#define ORVEL_RECORD_IO(R)                                                                   \
    R::R(const Json::Value* json) : R() { VisitFields(*this, ::BrimbleMessages::FieldIO::Reader(json)); } \
    void R::Serialize(Json::Value& out) const { VisitFields(*this, ::BrimbleMessages::FieldIO::Writer(out)); }
