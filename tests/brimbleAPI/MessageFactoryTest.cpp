#include "messages/MessageFactory.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <sstream>

using namespace BrimbleMessages;

namespace {

Json::Value Parse(const std::string& text)
{
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(text);
    EXPECT_TRUE(Json::parseFromStream(builder, in, &value, &errors)) << errors;
    return value;
}

std::string Compact(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

TEST(MessageFactory, TypeSelection)
{
    struct Case {
        const char* text;
        int type; // -1: no message
    };
    for (const Case& c : {Case{"{\"messageType\":38}", 38}, Case{"{\"messageType\":4}", 4},
             Case{"{\"messageType\":112}", 112}, Case{"{\"messageType\":113}", -1},
             Case{"{\"messageType\":-1}", -1}, Case{"{\"messageType\":114}", -1},
             Case{"{\"messageType\":true}", 1}, Case{"{\"messageType\":false}", 0},
             Case{"{\"messageType\":\"1\"}", -1}, Case{"{}", -1}, Case{"{\"messageType\":null}", -1},
             Case{"{\"messageType\":33.0}", 33}, Case{"{\"messageType\":33.5}", -1},
             Case{"{\"messageType\":4294967297}", -1}, Case{"[{\"messageType\":1}]", -1},
             Case{"\"text\"", -1}, Case{"7", -1}, Case{"null", -1}}) {
        Json::Value doc = Parse(c.text);
        const auto message = MessageFactory::GetMessageObject(&doc);
        if (c.type < 0) {
            EXPECT_EQ(message, nullptr) << c.text;
        } else {
            ASSERT_NE(message, nullptr) << c.text;
            EXPECT_EQ(message->GetMessageType(), c.type) << c.text;
        }
    }
    EXPECT_EQ(MessageFactory::GetMessageObject(nullptr), nullptr);
}

TEST(MessageFactory, BareEnvelopeSerializesBackToItsType)
{
    Json::Value doc = Parse("{\"messageType\":38,\"extra\":1}");
    const auto message = MessageFactory::GetMessageObject(&doc);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(Compact(*message->Serialize()), "{\"messageType\":38}");
}

} // namespace
