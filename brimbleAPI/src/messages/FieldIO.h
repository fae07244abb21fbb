#pragma once

// One field list per message class and per record drives its reading, its
// writing into a document and its writing as compact text. A class declares
//
//     template <class Self, class Visit> static void VisitFields(Self& self, Visit&& visit)
//     { visit("key", self.member_); ... }
//
// (records through ORVEL_RECORD_FIELDS_DECL) and calls visit once per key, always
// the same keys in the same order; keys are string literals (documents keep
// them uncopied, the text writer keeps their order per class). The
// member's type picks the rule of its key: plain values always written, optional
// members only when set, records as objects, lists in append form; the markers of
// RecordAccessors.h (ByPresence, AlwaysConverted, AsArray, EachConverted) pick
// another rule for one key. Messages then use ReadFields / WriteFields (or
// ORVEL_MESSAGE_FIELD_IO), records ORVEL_RECORD_IO.
// Include only from .cpp files: it pulls in jsoncpp.

#include "BrimbleProperty.h"
#include "JSONSerializer.h"
#include "data/RecordAccessors.h"
#include "utilities/CompactJson.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace BrimbleMessages {

namespace FieldIO {
class TextFields;
}

// Reaches the private field list of a class that befriends it.
struct FieldAccess {
    template <class T, class Visitor>
    static void Visit(T& object, Visitor&& visitor)
    {
        std::remove_const_t<T>::VisitFields(object, visitor);
    }

    template <class T>
    static constexpr bool HasFields()
    {
        return Probe<T>(0);
    }

private:
    template <class T>
    static constexpr auto Probe(int)
        -> decltype(T::VisitFields(std::declval<const T&>(), std::declval<FieldIO::TextFields&>()), bool())
    {
        return true;
    }
    template <class T>
    static constexpr bool Probe(...)
    {
        return false;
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

template <typename K, typename M>
void WriteMember(Json::Value& out, const K& key, const M& member)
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

// The most keys one field list writes as text or reads in one pass.
constexpr std::size_t kMaxKeys = 64;

// The keys of one field list in visiting order, with their sorted order: a
// received object's members, which come in that same order, are matched to
// them in one pass instead of one lookup per key.
class KeyIndex {
public:
    template <typename T, typename VisitAll>
    KeyIndex(T& object, const VisitAll& visitAll)
    {
        Collector collect{*this};
        visitAll(object, collect);
        if (count_ > kMaxKeys)
            return;
        for (std::size_t i = 0; i < count_; ++i)
            sorted_[i] = static_cast<std::uint8_t>(i);
        std::sort(sorted_.begin(), sorted_.begin() + count_, [this](std::uint8_t a, std::uint8_t b) {
            return std::string_view(keys_[a]) < std::string_view(keys_[b]);
        });
        for (std::size_t i = 0; i < count_; ++i)
            sortedKeys_[i] = keys_[sorted_[i]];
        usable_ = true;
    }

    // Whether the visit at `position` is the key this index holds there.
    bool Holds(std::size_t position, const char* key) const
    {
        return usable_ && position < count_ && keys_[position] == key;
    }

    // Fills values[i] with the member of `object` under the i-th visited key.
    void Match(const Json::Value& object, std::array<const Json::Value*, kMaxKeys>& values) const
    {
        if (!usable_)
            return;
        std::size_t next = 0;
        const auto end = object.end();
        for (auto it = object.begin(); it != end && next < count_; ++it) {
            const char* nameEnd = nullptr;
            const char* name = it.memberName(&nameEnd);
            const std::string_view member(name, static_cast<std::size_t>(nameEnd - name));
            while (next < count_ && sortedKeys_[next] < member)
                ++next;
            // A key visited twice takes the same member both times.
            while (next < count_ && sortedKeys_[next] == member)
                values[sorted_[next++]] = &*it;
        }
    }

private:
    struct Collector {
        KeyIndex& index;
        template <typename M>
        void operator()(const char* key, M&&)
        {
            if (index.count_ < kMaxKeys)
                index.keys_[index.count_] = key;
            ++index.count_;
        }
    };

    std::array<const char*, kMaxKeys> keys_{};
    std::array<std::uint8_t, kMaxKeys> sorted_{};
    std::array<std::string_view, kMaxKeys> sortedKeys_{};
    std::size_t count_ = 0;
    bool usable_ = false;
};

// Reads each visited member from the value under its key.
class Reader {
public:
    // A null pointer or a non-object reads like a document without keys.
    Reader(const Json::Value* json, const KeyIndex& index) : json_(json), index_(index)
    {
        if (json != nullptr && json->isObject())
            index.Match(*json, values_);
        else
            json_ = nullptr;
    }

    template <typename M>
    void operator()(const char* key, M&& member)
    {
        // A visit the index does not foresee looks its key up.
        const Json::Value* value = nullptr;
        if (index_.Holds(position_, key))
            value = values_[position_];
        else if (json_ != nullptr)
            value = JSONSerializer::Find(*json_, key);
        ++position_;
        Read(value, member);
    }

private:
    template <typename M>
    static void Read(const Json::Value* found, M& member)
    {
        using T = std::decay_t<M>;
        using namespace detail;
        // A missing key reads as null.
        const Json::Value& value = found != nullptr ? *found : Json::Value::nullSingleton();
        if constexpr (IsWrapper<T, Presence>::value) {
            if (found != nullptr)
                ConvertMember(member.member, value);
        } else if constexpr (IsWrapper<T, Converted>::value) {
            // A value the library cannot convert counts as missing (null reads 0).
            if (!ConvertMember(member.member, value))
                ConvertMember(member.member, Json::Value::nullSingleton());
        } else if constexpr (IsWrapper<T, ArrayForm>::value) {
            ReadMember(member.member, value);
        } else if constexpr (IsWrapper<T, ConvertedElements>::value) {
            if (!value.isArray())
                return;
            for (const Json::Value& element : value) {
                typename std::decay_t<decltype(member.member)>::value_type item{};
                if (JSONSerializer::Convert(item, element))
                    member.member.push_back(item);
            }
        } else {
            ReadMember(member, value);
        }
    }

    const Json::Value* json_;
    const KeyIndex& index_;
    std::array<const Json::Value*, kMaxKeys> values_{};
    std::size_t position_ = 0;
};

// Reads every field that `visitAll(object, reader)` lists from `json`.
template <typename T, typename VisitAll>
void ReadObject(T& object, const Json::Value* json, const VisitAll& visitAll)
{
    static const KeyIndex index(object, visitAll);
    Reader reader(json, index);
    visitAll(object, reader);
}

// Writes each visited member under its key of a document.
class Writer {
public:
    explicit Writer(Json::Value& out) : out_(out) {}

    template <typename M>
    void operator()(const char* key, M&& member) const
    {
        using T = std::decay_t<M>;
        // Field-list keys are literals: the document keeps them without a copy.
        const Json::StaticString staticKey(key);
        if constexpr (detail::IsWrapper<T, Data::RecordIO::ArrayForm>::value)
            JSONSerializer::WriteArray(out_, staticKey, member.member);
        else if constexpr (detail::kWrittenAsInner<T>)
            detail::WriteMember(out_, staticKey, member.member);
        else
            detail::WriteMember(out_, staticKey, member);
    }

private:
    Json::Value& out_;
};

// ---- compact text ----
// The same field lists written straight to the text that jsoncpp's compact
// writer gives for the document Serialize builds: keys in its order (bytewise,
// a prefix first), the same rules for what is written. No document is built.

// The fields of one object, collected in visiting order before they are written
// in key order.
class TextFields {
public:
    static constexpr std::size_t kCapacity = kMaxKeys;

    struct Field {
        std::string_view key;
        const void* member;
        // Appends ",key:value" (the comma when not first), or nothing when the
        // member writes no key; returns whether it wrote.
        bool (*append)(const void* member, std::string_view key, bool first, std::string& out);
    };

    template <typename M>
    void operator()(const char* key, M&& member)
    {
        using T = std::decay_t<M>;
        if (count_ == kCapacity) {
            overflow_ = true;
            return;
        }
        if constexpr (detail::IsWrapper<T, Data::RecordIO::ArrayForm>::value)
            fields_[count_++] = {key, &member.member, &AppendArray<std::decay_t<decltype(member.member)>>};
        else if constexpr (detail::kWrittenAsInner<T>)
            fields_[count_++] = {key, &member.member, &AppendMember<std::decay_t<decltype(member.member)>>};
        else
            fields_[count_++] = {key, &member, &AppendMember<T>};
    }

    std::size_t Count() const { return count_; }
    bool Overflowed() const { return overflow_; }
    const Field& operator[](std::size_t i) const { return fields_[i]; }

    template <typename T>
    static void AppendValue(const T& value, std::string& out);
    template <typename M>
    static bool AppendMember(const void* member, std::string_view key, bool first, std::string& out);
    template <typename L>
    static bool AppendArray(const void* member, std::string_view key, bool first, std::string& out);

private:
    std::array<Field, kCapacity> fields_;
    std::size_t count_ = 0;
    bool overflow_ = false;
};

// The key order of one field list, worked out once per class.
class KeyOrder {
public:
    explicit KeyOrder(const TextFields& fields) : count_(fields.Count())
    {
        usable_ = !fields.Overflowed();
        if (!usable_)
            return;
        for (std::size_t i = 0; i < count_; ++i) {
            index_[i] = static_cast<std::uint8_t>(i);
            keys_[i] = fields[i].key.data();
        }
        std::sort(index_.begin(), index_.begin() + count_,
            [&fields](std::uint8_t a, std::uint8_t b) { return fields[a].key < fields[b].key; });
        // A key visited twice would be one key in a document: leave that to the document.
        for (std::size_t i = 1; i < count_; ++i)
            usable_ = usable_ && fields[index_[i - 1]].key != fields[index_[i]].key;
        // Keys are written as they stand, unquoted byte by byte: a key that
        // JSON would escape is left to the document too.
        for (std::size_t i = 0; i < count_; ++i)
            usable_ = usable_ && PlainKey(fields[i].key);
    }

    bool Usable() const { return usable_; }
    // Whether `fields` visited the same keys as the list this order was made from.
    bool Fits(const TextFields& fields) const
    {
        if (fields.Count() != count_ || fields.Overflowed())
            return false;
        for (std::size_t i = 0; i < count_; ++i) {
            if (fields[i].key.data() != keys_[i])
                return false;
        }
        return true;
    }

    // Appends the object, or null when no member wrote a key (as a record that
    // writes nothing leaves null in a document).
    void Append(const TextFields& fields, std::string& out) const
    {
        const std::size_t start = out.size();
        out.push_back('{');
        bool first = true;
        for (std::size_t i = 0; i < count_; ++i) {
            const TextFields::Field& field = fields[index_[i]];
            if (field.append(field.member, field.key, first, out))
                first = false;
        }
        if (first) {
            out.resize(start);
            out += "null";
        } else {
            out.push_back('}');
        }
    }

private:
    static bool PlainKey(std::string_view key)
    {
        for (const char c : key) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte > 0x7E || c == '"' || c == '\\')
                return false;
        }
        return true;
    }

    std::array<std::uint8_t, TextFields::kCapacity> index_{};
    std::array<const char*, TextFields::kCapacity> keys_{};
    std::size_t count_;
    bool usable_;
};

// Appends the object that `visitAll(object, fields)` lists; returns false, with
// nothing appended, when the list cannot be written this way (a key visited
// twice, too many keys), so that the caller writes its document instead.
template <typename T, typename VisitAll>
bool AppendObject(const T& object, std::string& out, VisitAll visitAll)
{
    TextFields fields;
    visitAll(object, fields);
    static const KeyOrder order(fields);
    if (order.Fits(fields)) {
        if (!order.Usable())
            return false;
        order.Append(fields, out);
        return true;
    }
    const KeyOrder ownOrder(fields);
    if (!ownOrder.Usable())
        return false;
    ownOrder.Append(fields, out);
    return true;
}

// The text of the document a record's Serialize writes.
template <typename R>
void AppendDocument(const R& record, std::string& out)
{
    Json::Value document;
    record.Serialize(document);
    BrimbleUtilities::AppendCompactJson(document, out);
}

namespace detail {
// Records made by ORVEL_RECORD_IO write their own text; the others go through a document.
template <typename R, typename = void>
struct HasAppendJson : std::false_type {};
template <typename R>
struct HasAppendJson<R, std::void_t<decltype(std::declval<const R&>().AppendJson(std::declval<std::string&>()))>>
    : std::true_type {};

template <typename I>
void AppendInteger(I value, std::string& out)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

// The keys of a usable key order need no escaping (KeyOrder checks them).
inline void AppendKey(std::string_view key, bool first, std::string& out)
{
    if (!first)
        out.push_back(',');
    out.push_back('"');
    out.append(key);
    out.append("\":", 2);
}
} // namespace detail

template <typename T>
void TextFields::AppendValue(const T& value, std::string& out)
{
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, std::string>) {
        BrimbleUtilities::AppendQuotedJson(value, out);
    } else if constexpr (std::is_same_v<T, unsigned int>) {
        detail::AppendInteger(static_cast<Json::UInt>(value), out);
    } else if constexpr (std::is_same_v<T, int> || std::is_enum_v<T>) {
        detail::AppendInteger(static_cast<Json::Int>(value), out);
    } else if constexpr (std::is_same_v<T, Data::EnabledBoolState>) {
        out += value.GetIsEnabled() ? "{\"isEnabled\":true," : "{\"isEnabled\":false,";
        out += value.GetIsSet() ? "\"isSet\":true}" : "\"isSet\":false}";
    } else if constexpr (detail::HasAppendJson<T>::value) {
        value.AppendJson(out);
    } else {
        static_assert(!std::is_arithmetic_v<T>, "only int, unsigned int and bool are written");
        AppendDocument(value, out);
    }
}

template <typename M>
bool TextFields::AppendMember(const void* member, std::string_view key, bool first, std::string& out)
{
    const M& value = *static_cast<const M*>(member);
    if constexpr (detail::IsProperty<M>::value) {
        if (!value.IsSet())
            return false;
        detail::AppendKey(key, first, out);
        AppendValue(*value, out);
    } else if constexpr (detail::IsVector<M>::value) {
        // Append form: an empty list writes no key.
        if (value.empty())
            return false;
        return AppendArray<M>(member, key, first, out);
    } else {
        detail::AppendKey(key, first, out);
        AppendValue(value, out);
    }
    return true;
}

template <typename L>
bool TextFields::AppendArray(const void* member, std::string_view key, bool first, std::string& out)
{
    const L& list = *static_cast<const L*>(member);
    detail::AppendKey(key, first, out);
    out.push_back('[');
    bool firstElement = true;
    for (const auto& item : list) {
        if (!firstElement)
            out.push_back(',');
        firstElement = false;
        AppendValue(static_cast<const typename L::value_type&>(item), out);
    }
    out.push_back(']');
    return true;
}

} // namespace FieldIO

// Reads every field of `object` from the received object (any JSON value:
// a non-object reads as if every key were missing).
template <class T>
void ReadFields(T& object, const Json::Value* received)
{
    if (received == nullptr || !received->isObject())
        return;
    FieldIO::ReadObject(object, received, [](T& self, auto& reader) { FieldAccess::Visit(self, reader); });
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
#define ORVEL_RECORD_DOCUMENT_IO(R)                                                                      \
    R::R(const Json::Value* json) : R()                                                                  \
    {                                                                                                    \
        ::BrimbleMessages::FieldIO::ReadObject(*this, json, [](R& self, auto& reader) { VisitFields(self, reader); }); \
    }                                                                                                    \
    void R::Serialize(Json::Value& out) const { VisitFields(*this, ::BrimbleMessages::FieldIO::Writer(out)); }

// The same and the record's compact text.
#define ORVEL_RECORD_IO(R)                                                          \
    ORVEL_RECORD_DOCUMENT_IO(R)                                                     \
    void R::AppendJson(std::string& out) const                                      \
    {                                                                               \
        if (!::BrimbleMessages::FieldIO::AppendObject(*this, out,                   \
                [](const R& self, auto& fields) { VisitFields(self, fields); }))    \
            ::BrimbleMessages::FieldIO::AppendDocument(*this, out);                 \
    }

// The compact text of a record read and written by hand: the text of its document.
#define ORVEL_RECORD_TEXT_FROM_DOCUMENT(R) \
    void R::AppendJson(std::string& out) const { ::BrimbleMessages::FieldIO::AppendDocument(*this, out); }
