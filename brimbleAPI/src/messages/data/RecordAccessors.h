#pragma once

// Accessor shapes shared by the value records. Optional getters return the whole
// property so that callers can test its is-set flag; setters mark it set.

#include "../BrimbleProperty.h"

#include <string>
#include <string_view>
#include <vector>

#define ORVEL_VALUE_ACCESSORS(Type, Name, member)       \
    Type Get##Name() const { return member; }           \
    void Set##Name(Type value) { member = value; }

#define ORVEL_TEXT_ACCESSORS(Name, member)               \
    std::string Get##Name() const { return member; }    \
    void Set##Name(std::string_view value) { member = std::string(value); }

#define ORVEL_PROPERTY_ACCESSORS(Type, Name, member)                              \
    ::BrimbleMessages::BrimbleProperty<Type> Get##Name() const { return member; } \
    void Set##Name(const Type& value) { member = value; }

#define ORVEL_LIST_ACCESSORS(Type, Name, member)                      \
    const std::vector<Type>& Get##Name() const { return member; }     \
    void Set##Name(const std::vector<Type>& value) { member = value; }

namespace Json {
class Value;
}

// The reading and writing entry points every record declares: a JSON constructor
// that never throws (a null pointer or a value of another kind keeps the
// defaults), Serialize into a given value, the pointer form of Serialize, and
// the same written straight to compact text.
#define ORVEL_RECORD_IO_DECL(R)                                                \
    explicit R(const Json::Value* json);                                       \
    void Serialize(Json::Value& out) const;                                    \
    /* Appends the compact JSON text of what Serialize writes (null for no key). */ \
    void AppendJson(std::string& out) const;                                   \
    void Serialize(Json::Value* out) const                                     \
    {                                                                          \
        if (out != nullptr)                                                    \
            Serialize(*out);                                                   \
    }

#define ORVEL_RECORD_FIELDS_DECL                                               \
    template <typename Self, typename Visit>                                   \
    static void VisitFields(Self& self, Visit&& visit)

namespace BrimbleMessages {
namespace Data {
namespace RecordIO {

// Markers a record's field list puts around a member whose key is read another
// way than its type says (see FieldIO.h).
// Read only when the key is present, with the JSON library's conversion (null
// gives 0, false or the empty text, and still marks an optional member set).
template <typename M>
struct Presence {
    M& member;
};
// Always converted with the JSON library's conversion; a missing key reads as null.
template <typename M>
struct Converted {
    M& member;
};
// A list written as a complete array, so an empty list writes [].
template <typename M>
struct ArrayForm {
    M& member;
};
template <typename M>
struct ConvertedElements {
    M& member;
};

// A list of plain values whose elements are read with the library's conversion
// (elements it cannot convert are skipped); written in append form.
template <typename M>
ConvertedElements<M> EachConverted(M& member) { return {member}; }

template <typename M>
Presence<M> ByPresence(M& member) { return {member}; }
template <typename M>
Converted<M> AlwaysConverted(M& member) { return {member}; }
template <typename M>
ArrayForm<M> AsArray(M& member) { return {member}; }

} // namespace RecordIO
} // namespace Data
} // namespace BrimbleMessages
