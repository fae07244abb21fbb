#pragma once

// Helpers shared by the message tests: parse, compact write, and a row type for
// the tables that cover the whole message family.

#include "messages/MessageFactory.h"

#include <gtest/gtest.h>

#include <json/json.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace MessageTest {

inline Json::Value Parse(const std::string& text)
{
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(text);
    if (!Json::parseFromStream(builder, in, &value, &errors))
        return Json::Value(Json::nullValue);
    return value;
}

// Parses text that must be valid JSON: a failure fails the test.
inline Json::Value ParseValid(const std::string& text)
{
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(text);
    EXPECT_TRUE(Json::parseFromStream(builder, in, &value, &errors)) << text << ": " << errors;
    return value;
}

inline std::string Compact(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

// Normalises a hand-written expected text to the writer's form.
inline std::string Normal(const std::string& text)
{
    return Compact(Parse(text));
}

inline std::string Write(const BrimbleMessages::ZorvanMessage& message)
{
    return Compact(*message.Serialize());
}

inline std::shared_ptr<BrimbleMessages::ZorvanMessage> FromText(const std::string& text)
{
    Json::Value value = Parse(text);
    return BrimbleMessages::MessageFactory::GetMessageObject(&value);
}

// The message the factory built, as its class.
template <class M>
const M& As(const std::shared_ptr<BrimbleMessages::ZorvanMessage>& message)
{
    return dynamic_cast<const M&>(*message);
}

} // namespace MessageTest
