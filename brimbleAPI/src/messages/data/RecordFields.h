#pragma once

// One field list per record drives both its JSON constructor and its Serialize.
// A record declares
//     template <typename Self, typename Visit> static void VisitFields(Self& self, Visit&& visit);
// which calls visit("key", self.member_) once per key in wire order; then
// ORVEL_RECORD_IO(R) defines the JSON constructor (the defaults of R(), then the
// keys) and Serialize from that one list.
// The member's type selects the rule of its key (integer, boolean, text, object,
// list, optional, enabled state); wrappers mark the keys read another way.
// Include from .cpp files only: it pulls in jsoncpp.

#include "../JSONSerializer.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace BrimbleMessages {
namespace Data {
namespace RecordIO {

namespace detail {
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

template <typename T>
constexpr bool kPlain = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

template <typename M>
void ReadMember(M& member, const Json::Value& value)
{
    using namespace JSONSerializer;
    if constexpr (kPlain<M>) {
        Set(member, value);
    } else if constexpr (IsProperty<M>::value) {
        using U = typename IsProperty<M>::Inner;
        if constexpr (std::is_same_v<U, EnabledBoolState>)
            SetPropertyEnableBoolState(member, value);
        else if constexpr (kPlain<U>)
            SetProperty(member, value);
        else
            SetPropertyObject(member, value);
    } else if constexpr (IsVector<M>::value) {
        if constexpr (kPlain<typename IsVector<M>::Inner>)
            SetVector(member, value);
        else
            SetVectorObject(member, value);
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
        if constexpr (kPlain<U> || std::is_same_v<U, EnabledBoolState>)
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

class Reader {
public:
    // A null pointer reads like a document without keys.
    explicit Reader(const Json::Value* json) : json_(json != nullptr ? json : &Json::Value::nullSingleton()) {}

    template <typename M>
    void operator()(const char* key, M&& member) const
    {
        using T = std::decay_t<M>;
        if constexpr (detail::IsWrapper<T, Presence>::value) {
            if (const Json::Value* value = JSONSerializer::Find(*json_, key))
                detail::ConvertMember(member.member, *value);
        } else if constexpr (detail::IsWrapper<T, Converted>::value) {
            // A value the library cannot convert counts as missing (null reads 0).
            if (!detail::ConvertMember(member.member, JSONSerializer::Field(*json_, key)))
                detail::ConvertMember(member.member, Json::Value::nullSingleton());
        } else if constexpr (detail::IsWrapper<T, ArrayForm>::value) {
            detail::ReadMember(member.member, JSONSerializer::Field(*json_, key));
        } else if constexpr (detail::IsWrapper<T, ConvertedElements>::value) {
            const Json::Value& list = JSONSerializer::Field(*json_, key);
            if (!list.isArray())
                return;
            for (const Json::Value& element : list) {
                typename std::decay_t<decltype(member.member)>::value_type item{};
                if (JSONSerializer::Convert(item, element))
                    member.member.push_back(item);
            }
        } else {
            detail::ReadMember(member, JSONSerializer::Field(*json_, key));
        }
    }

private:
    const Json::Value* json_;
};

class Writer {
public:
    explicit Writer(Json::Value& out) : out_(out) {}

    template <typename M>
    void operator()(const char* key, M&& member) const
    {
        using T = std::decay_t<M>;
        if constexpr (detail::IsWrapper<T, ArrayForm>::value)
            JSONSerializer::WriteArray(out_, key, member.member);
        else if constexpr (detail::IsWrapper<T, Presence>::value || detail::IsWrapper<T, Converted>::value
                           || detail::IsWrapper<T, ConvertedElements>::value)
            detail::WriteMember(out_, key, member.member);
        else
            detail::WriteMember(out_, key, member);
    }

private:
    Json::Value& out_;
};

} // namespace RecordIO
} // namespace Data
} // namespace BrimbleMessages

#define ORVEL_RECORD_IO(R)                                                       \
    R::R(const Json::Value* json) : R()                                          \
    {                                                                            \
        VisitFields(*this, ::BrimbleMessages::Data::RecordIO::Reader(json));     \
    }                                                                            \
    void R::Serialize(Json::Value& out) const                                    \
    {                                                                            \
        VisitFields(*this, ::BrimbleMessages::Data::RecordIO::Writer(out));      \
    }
