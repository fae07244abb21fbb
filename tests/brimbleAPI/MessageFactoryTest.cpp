#include "MessageTestSupport.h"
#include "messages/MessageFactory.h"
#include "messages/Messages.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <sstream>

using namespace BrimbleMessages;

namespace {

using MessageTest::Compact;
using MessageTest::ParseValid;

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
        Json::Value doc = ParseValid(c.text);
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
    Json::Value doc = ParseValid("{\"messageType\":38,\"extra\":1}");
    const auto message = MessageFactory::GetMessageObject(&doc);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(Compact(*message->Serialize()), "{\"messageType\":38}");
}

// The factory hands the JSON constructors objects only; called directly with
// anything else they still build a message (of no type) and do not crash.
TEST(MessageFactory, JsonConstructorsTolerateNonObjects)
{
    using Builder = std::shared_ptr<ZorvanMessage> (*)(const Json::Value*);
    const Builder builders[] = {
#define ORVEL_API_MESSAGE(value, name, cls) \
    [](const Json::Value* v) -> std::shared_ptr<ZorvanMessage> { return std::make_shared<cls>(v); },
#include "messages/MessageTypes.def"
#undef ORVEL_API_MESSAGE
    };
    const Json::Value array = ParseValid("[{\"messageType\":1}]");
    const Json::Value text("x");
    const Json::Value number(5);
    for (const Builder build : builders) {
        for (const Json::Value* value : {&array, &text, &number, static_cast<const Json::Value*>(nullptr)}) {
            const auto message = build(value);
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->GetMessageType(), BrimbleAPI::MaxSize);
            EXPECT_NO_THROW(message->Serialize());
        }
    }
}

} // namespace
