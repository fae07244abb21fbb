#include "MessageTestSupport.h"
#include "messages/JSONSerializer.h"
#include "messages/ProjectDefinitions.h"
#include "messages/ZorvanMessage.h"
#include "messages/interface/AutoSerializableZorvanMessage.h"
#include "messages/interface/IHasRequestID.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <sstream>

using namespace BrimbleMessages;

namespace {

using MessageTest::Compact;
using MessageTest::ParseValid;

struct RuleCase {
    const char* json; // the value under "v"
    bool intTaken;
    int intValue;
    bool boolTaken;
    bool boolValue;
    bool textTaken;
};

std::ostream& operator<<(std::ostream& os, const RuleCase& c) { return os << c.json; }

class ReadingRules : public testing::TestWithParam<RuleCase> {};

TEST_P(ReadingRules, IntegerBooleanAndTextRules)
{
    const RuleCase& c = GetParam();
    const Json::Value doc = ParseValid(std::string("{\"v\":") + c.json + "}");
    const Json::Value& v = JSONSerializer::Field(doc, "v");

    int i = 42;
    EXPECT_EQ(JSONSerializer::Set(i, v), c.intTaken);
    EXPECT_EQ(i, c.intTaken ? c.intValue : 42);

    bool b = false;
    EXPECT_EQ(JSONSerializer::Set(b, v), c.boolTaken);
    EXPECT_EQ(b, c.boolTaken ? c.boolValue : false);

    std::string s = "keep";
    EXPECT_EQ(JSONSerializer::Set(s, v), c.textTaken);
    if (!c.textTaken) {
        EXPECT_EQ(s, "keep");
    }
}

INSTANTIATE_TEST_SUITE_P(Values, ReadingRules,
    testing::Values(RuleCase{"5", true, 5, true, true, false},
        RuleCase{"5.0", true, 5, true, true, false},
        RuleCase{"5.5", false, 0, false, false, false},
        RuleCase{"0", true, 0, true, false, false},
        RuleCase{"7", true, 7, true, true, false},
        RuleCase{"-2147483648", true, -2147483648LL, true, true, false},
        RuleCase{"2147483648", false, 0, false, false, false},
        RuleCase{"true", true, 1, true, true, false},
        RuleCase{"false", true, 0, true, false, false},
        RuleCase{"\"5\"", false, 0, false, false, true},
        RuleCase{"\"true\"", false, 0, false, false, true},
        RuleCase{"null", false, 0, false, false, false},
        RuleCase{"[1]", false, 0, false, false, false},
        RuleCase{"{\"a\":1}", false, 0, false, false, false}));

TEST(ReadingRules, FieldOfNonObjectIsNull)
{
    for (const char* text : {"[1,2]", "\"text\"", "3", "null"}) {
        const Json::Value doc = ParseValid(text);
        EXPECT_TRUE(JSONSerializer::Field(doc, "messageType").isNull()) << text;
    }
}

TEST(ReadingRules, TextIsCutAtNul)
{
    Json::Value v(std::string("ab\0cd", 5));
    std::string s;
    ASSERT_TRUE(JSONSerializer::Set(s, v));
    EXPECT_EQ(s, "ab");
}

TEST(ReadingRules, UnsignedTakesNegativeAsWrapped)
{
    unsigned int u = 0;
    ASSERT_TRUE(JSONSerializer::Set(u, Json::Value(-1)));
    EXPECT_EQ(u, 4294967295u);
}

TEST(ReadingRules, ListsAppendUsableElementsOnly)
{
    std::vector<int> ints{9};
    ASSERT_TRUE(JSONSerializer::SetVector(ints, ParseValid("[1, \"x\", true, null]")));
    EXPECT_EQ(ints, (std::vector<int>{9, 1, 1}));
    EXPECT_FALSE(JSONSerializer::SetVector(ints, ParseValid("{\"a\":1}")));
}

TEST(Properties, DefaultIsNotSetAndNotWritten)
{
    BrimbleProperty<int> p(-1);
    EXPECT_FALSE(p.IsSet());
    EXPECT_EQ(p.GetValue(), -1);
    Json::Value doc(Json::objectValue);
    JSONSerializer::WriteProperty(doc, "k", p);
    EXPECT_FALSE(doc.isMember("k"));

    p = -1;
    EXPECT_TRUE(p.IsSet());
    EXPECT_FALSE(p.Set(-1));
    EXPECT_TRUE(p.Set(3));
    JSONSerializer::WriteProperty(doc, "k", p);
    EXPECT_EQ(doc["k"].asInt(), 3);
}

TEST(Properties, OptionalReadOnlyMarksSetWhenTaken)
{
    BrimbleProperty<int> p(-1);
    EXPECT_FALSE(JSONSerializer::SetProperty(p, Json::Value("1")));
    EXPECT_FALSE(p.IsSet());
    EXPECT_TRUE(JSONSerializer::SetProperty(p, Json::Value(4)));
    EXPECT_TRUE(p.IsSet());
    EXPECT_EQ(*p, 4);
}

TEST(Properties, AlphaNameAndDuplicateAreIndependent)
{
    BrimbleAlphaProperty<std::string> alpha;
    alpha = std::string("NAME");
    EXPECT_TRUE(alpha.IsSet());
    EXPECT_FALSE(alpha.IsDuplicate().IsSet());
    alpha.SetDuplicate(true);
    EXPECT_TRUE(alpha.IsDuplicate().IsSet());
    EXPECT_TRUE(alpha.IsDuplicate().GetValue());
    BrimbleAlphaProperty<std::string> copy = alpha;
    EXPECT_EQ(copy.GetValue(), "NAME");
    EXPECT_TRUE(copy.IsDuplicate().GetValue());
}

TEST(Envelope, TypeRules)
{
    struct Case {
        const char* text;
        int type;
    };
    for (const Case& c : {Case{"{\"messageType\":5.0}", 5}, Case{"{\"messageType\":\"5\"}", 113},
             Case{"{}", 113}, Case{"{\"messageType\":true}", 1}, Case{"{\"messageType\":5.5}", 113}}) {
        const Json::Value doc = ParseValid(c.text);
        ZorvanMessage message(&doc);
        EXPECT_EQ(message.GetMessageType(), c.type) << c.text;
    }
}

TEST(Envelope, SerializingTwiceGivesTheSameText)
{
    ZorvanMessage message(BrimbleAPI::MatrixListRequest);
    const std::string first = Compact(*message.Serialize());
    EXPECT_EQ(first, "{\"messageType\":38}");
    EXPECT_EQ(Compact(*message.Serialize()), first);
    message.SetMessageType(BrimbleAPI::CancelOperation);
    EXPECT_EQ(Compact(*message.Serialize()), "{\"messageType\":112}");
}

TEST(Envelope, CopySharesDocument)
{
    ZorvanMessage message(BrimbleAPI::ColorsRequest);
    ZorvanMessage copy(message);
    EXPECT_EQ(message.Serialize(), copy.Serialize());
}

class FileLikeMessage : public Interface::AutoSerializableZorvanMessage, public Interface::IHasRequestID {
public:
    FileLikeMessage() : AutoSerializableZorvanMessage(BrimbleAPI::SaveFileRequest) { Register(this); }
    FileLikeMessage(const FileLikeMessage& other)
        : AutoSerializableZorvanMessage(other), IHasRequestID(other)
    {
        Register(this);
    }
};

TEST(Envelope, AutoSerializableWritesRegisteredParameters)
{
    FileLikeMessage message;
    EXPECT_EQ(Compact(*message.Serialize()), "{\"messageType\":108,\"requestId\":0}");
    message.SetRequestId(7);
    FileLikeMessage copy(message);
    EXPECT_EQ(Compact(*copy.Serialize()), "{\"messageType\":108,\"requestId\":7}");
}

TEST(Envelope, PrinterNamesAndFallback)
{
    struct Case {
        int value;
        const char* text;
    };
    for (const Case& c : {Case{4, "ResourceUpdate"}, Case{44, "PortUpdate"}, Case{113, "MaxSize"},
             Case{114, "Unspecified"}, Case{-1, "Unspecified"}, Case{56, "IFBSLRequest"}}) {
        std::ostringstream os;
        os << static_cast<BrimbleAPI::MessageTypes>(c.value);
        EXPECT_EQ(os.str(), c.text);
    }
}

TEST(Envelope, Version)
{
    EXPECT_EQ(BrimbleAPI::ProjectDefinitions::BRIMBLE_VERSION, "0.86.14");
    EXPECT_EQ(BrimbleAPI::VERSION, "0.86.14");
}

} // namespace
