#include "utilities/StrictJson.h"

#include <cstring>
#include <string_view>

namespace BrimbleUtilities {

namespace od = simdjson::ondemand;
using simdjson::error_code;
using simdjson::SUCCESS;

namespace {

bool Escaped(std::string_view token)
{
    return std::memchr(token.data(), '\\', token.size()) != nullptr;
}

// `skippable`: the scalar lies in a container, whose iteration steps over it
// when it is not read.
template <typename Value>
error_code CheckScalarOf(Value& value, od::json_type type, bool skippable)
{
    switch (type) {
    case od::json_type::string: {
        std::string_view text;
        return skippable && !Escaped(value.raw_json_token()) ? SUCCESS : value.get_string().get(text);
    }
    case od::json_type::number: {
        simdjson::ondemand::number number;
        return value.get_number().get(number);
    }
    case od::json_type::boolean: {
        bool flag = false;
        return value.get_bool().get(flag);
    }
    case od::json_type::null: {
        bool isNull = false;
        SIMDJSON_TRY(value.is_null().get(isNull));
        return isNull ? SUCCESS : simdjson::N_ATOM_ERROR;
    }
    default:
        return simdjson::INCORRECT_TYPE;
    }
}

error_code ReadValue(od::value& value, std::size_t depth);

// The members of a container at nesting `depth`.
error_code ReadElements(od::array& array, std::size_t depth)
{
    for (auto element : array) {
        od::value item;
        SIMDJSON_TRY(element.get(item));
        SIMDJSON_TRY(ReadValue(item, depth + 1));
    }
    return SUCCESS;
}

error_code ReadFields(od::object& object, std::size_t depth)
{
    for (auto field : object) {
        std::string_view key;
        od::value member;
        SIMDJSON_TRY(field.unescaped_key().get(key));
        SIMDJSON_TRY(field.value().get(member));
        SIMDJSON_TRY(ReadValue(member, depth + 1));
    }
    return SUCCESS;
}

// Each level is one call of these: the bound holds before the stack does.
error_code ReadValue(od::value& value, std::size_t depth)
{
    od::json_type type;
    SIMDJSON_TRY(value.type().get(type));
    if ((type == od::json_type::object || type == od::json_type::array) && depth > JsonNestingLimit)
        return simdjson::DEPTH_ERROR;
    if (type == od::json_type::object) {
        od::object object;
        SIMDJSON_TRY(value.get_object().get(object));
        return ReadFields(object, depth);
    }
    if (type == od::json_type::array) {
        od::array array;
        SIMDJSON_TRY(value.get_array().get(array));
        return ReadElements(array, depth);
    }
    return CheckScalarOf(value, type, true);
}

} // namespace

error_code CheckScalar(od::value& value, od::json_type type)
{
    return CheckScalarOf(value, type, true);
}

error_code ReadStrictly(od::value& value, std::size_t depth)
{
    return ReadValue(value, depth);
}

error_code ReadStrictly(od::document& document, std::size_t depth)
{
    od::json_type type;
    SIMDJSON_TRY(document.type().get(type));
    if ((type == od::json_type::object || type == od::json_type::array) && depth > JsonNestingLimit)
        return simdjson::DEPTH_ERROR;
    if (type == od::json_type::object) {
        od::object object;
        SIMDJSON_TRY(document.get_object().get(object));
        SIMDJSON_TRY(ReadFields(object, depth));
    } else if (type == od::json_type::array) {
        od::array array;
        SIMDJSON_TRY(document.get_array().get(array));
        SIMDJSON_TRY(ReadElements(array, depth));
    } else {
        SIMDJSON_TRY(CheckScalarOf(document, type, false));
    }
    const char* after = nullptr;
    return document.current_location().get(after) == SUCCESS ? simdjson::TRAILING_CONTENT : SUCCESS;
}

} // namespace BrimbleUtilities
