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
// defaults), Serialize into a given value, and the pointer form of Serialize.
#define ORVEL_RECORD_IO_DECL(R)                                                \
    explicit R(const Json::Value* json);                                       \
    void Serialize(Json::Value& out) const;                                    \
    void Serialize(Json::Value* out) const                                     \
    {                                                                          \
        if (out != nullptr)                                                    \
            Serialize(*out);                                                   \
    }

#define ORVEL_RECORD_FIELDS_DECL                                               \
    template <typename Self, typename Visit>                                   \
    static void VisitFields(Self& self, Visit&& visit)
