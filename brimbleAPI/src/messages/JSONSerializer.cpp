#include "JSONSerializer.h"

#include <cmath>
#include <limits>

namespace BrimbleMessages {
namespace JSONSerializer {

const Json::Value& Field(const Json::Value& object, const char* key)
{
    static const Json::Value null;
    if (!object.isObject())
        return null;
    const Json::Value* found = object.find(key, key + std::char_traits<char>::length(key));
    return found != nullptr ? *found : null;
}

const Json::Value* Find(const Json::Value& object, const char* key)
{
    if (!object.isObject())
        return nullptr;
    return object.find(key, key + std::char_traits<char>::length(key));
}

bool ReadInt(const Json::Value& value, int32_t& out)
{
    switch (value.type()) {
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
        // isInt() is true for whole numbers in the 32-bit range, 5.0 included.
        if (!value.isInt())
            return false;
        out = value.asInt();
        return true;
    case Json::booleanValue:
        out = value.asBool() ? 1 : 0;
        return true;
    default:
        return false;
    }
}

bool Set(int& member, const Json::Value& value)
{
    int32_t number = 0;
    if (!ReadInt(value, number))
        return false;
    member = number;
    return true;
}

bool Set(unsigned int& member, const Json::Value& value)
{
    int32_t number = 0;
    if (!ReadInt(value, number))
        return false;
    member = static_cast<unsigned int>(number);
    return true;
}

bool Set(bool& member, const Json::Value& value)
{
    if (value.isBool()) {
        member = value.asBool();
        return true;
    }
    if (value.isNumeric() && value.isInt()) {
        member = value.asInt() != 0;
        return true;
    }
    return false;
}

bool Set(std::string& member, const Json::Value& value)
{
    if (!value.isString())
        return false;
    std::string text = value.asString();
    const auto nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
    member = std::move(text);
    return true;
}

// isConvertibleTo answers exactly where the as* conversions would throw.
bool Convert(int& member, const Json::Value& value)
{
    if (!value.isConvertibleTo(Json::intValue))
        return false;
    member = value.asInt();
    return true;
}

bool Convert(bool& member, const Json::Value& value)
{
    if (!value.isConvertibleTo(Json::booleanValue))
        return false;
    member = value.asBool();
    return true;
}

bool Convert(std::string& member, const Json::Value& value)
{
    if (!value.isConvertibleTo(Json::stringValue))
        return false;
    member = value.asString();
    return true;
}

void SetPropertyEnableBoolState(BrimbleProperty<Data::EnabledBoolState>& member, const Json::Value& value)
{
    const Json::Value& isEnabled = Field(value, "isEnabled");
    const Json::Value& isSet = Field(value, "isSet");
    if (!isEnabled.isBool() || !isSet.isBool())
        return;
    member = Data::EnabledBoolState(isEnabled.asBool(), isSet.asBool());
}

Json::Value ToJson(const Data::EnabledBoolState& value)
{
    Json::Value out(Json::objectValue);
    value.Serialize(out);
    return out;
}

} // namespace JSONSerializer
} // namespace BrimbleMessages
