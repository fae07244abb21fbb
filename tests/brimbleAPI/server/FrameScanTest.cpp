#include "FrameScan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

BrimbleServer::FrameShape Scan(const std::string& text, std::size_t maximumValues = 100)
{
    return BrimbleServer::ScanFrame(text, text.capacity(), maximumValues);
}

struct ScanCase {
    const char* text;
    long messageType;
    bool scanned;
};

TEST(FrameScan, FindsTheTopLevelType)
{
    const ScanCase cases[] = {
        {R"({"messageType":103,"data":"AAAA"})", 103, true},
        {R"({ "data" : "x\"messageType\":7", "messageType" : 18 })", 18, true},
        {R"({"inner":{"messageType":103},"messageType":38})", 38, true},
        {R"({"messageType":"103"})", -1, true},
        {R"({"messageType":103.5})", -1, true},
        {R"({"messageType":-3})", -1, true},
        {R"({"messageType":99999999999999999999999})", -1, true},
        {R"({"a":"messageType","b":1})", -1, true},
        // The last of a key given twice counts, as for the JSON reader; so does an escaped one.
        {R"({"messageType":7,"messageType":9})", 9, true},
        {R"({"messageTyp\u0065":12})", 12, true},
        // A quote after an even run of backslashes ends the string, after an odd run it does not.
        {R"({"a":"q\\","messageType":5})", 5, true},
        {R"({"a":"q\\\"messageType\":9","messageType":6})", 6, true},
        // Texts the scanner refuses: no type.
        {R"({"messageType":4,"a":"not closed)", -1, false},
        {R"({"messageType":4,/* a comment */"a":1})", -1, false},
        {R"({"messageType":4} {"b":[1,2]})", -1, false},
        {"[0,0,0,0]", -1, false},
        {"\"bare\"", -1, false},
        {"", -1, false},
    };
    for (const ScanCase& c : cases) {
        const auto shape = Scan(c.text);
        EXPECT_EQ(shape.messageType, c.messageType) << c.text;
        EXPECT_EQ(shape.scanned, c.scanned) << c.text;
        EXPECT_FALSE(shape.tooManyValues || shape.tooDense) << c.text;
    }
}

// The value bound counts commas and opening brackets, in strings too; it and
// the text's structure are counted before the scanner indexes the text, so a
// dense text is refused at the cost of counting it.
TEST(FrameScan, BoundsValuesAndStructureBeforeScanning)
{
    EXPECT_EQ(Scan("[0,0,0,0]").values, 5u);
    EXPECT_EQ(Scan(R"({"a":"x,y[z{"})").values, 5u);
    EXPECT_TRUE(Scan("[0,0,0,0]", 4).tooManyValues);
    EXPECT_FALSE(Scan("[0,0,0,0]", 5).tooManyValues);
    EXPECT_TRUE(Scan(std::string(5000, ':'), 100).tooDense);
    EXPECT_TRUE(Scan("[" + std::string(5000, ' ') + "0]", 100).tooDense);
    // Counted many bytes at a time: every kind of byte, at every place of a block.
    std::string mixed;
    for (int i = 0; i < 300; ++i)
        mixed += "a,\xc3\xa4[\\{ \"x:]}\x01\x7f";
    EXPECT_EQ(Scan(mixed, 100000).values, 901u);
    std::string dense;
    for (int i = 0; i < 64; ++i)
        dense += "\xc3\xa9:";
    EXPECT_FALSE(Scan(dense, 4).tooDense); // 64 characters of structure: 16 for each of 4 values
    EXPECT_TRUE(Scan(dense + "\t", 4).tooDense);
    std::string plain = R"({"messageType":103,"data":")" + std::string(5000, 'A') + "\"}";
    EXPECT_FALSE(Scan(plain, 3).tooDense || Scan(plain, 3).tooManyValues);
    EXPECT_TRUE(Scan(plain, 3).data.found);
}

// A text whose buffer holds the scanner's padding is read in place, any other
// from a copy: both give the same span, as offsets into the text.
TEST(FrameScan, FindsThePlainDataStringOfAFileMessage)
{
    std::string padded = R"({"messageType":103,"data":"QUJD" , "x":1})";
    padded.reserve(padded.size() + 64);
    const std::string_view view(padded);
    for (const std::size_t readable : {padded.capacity(), padded.size()}) {
        const auto shape = BrimbleServer::ScanFrame(view, readable, 100);
        ASSERT_TRUE(shape.data.found) << readable;
        EXPECT_EQ(view.substr(shape.data.begin, shape.data.end - shape.data.begin), "QUJD") << readable;
    }
    const char* notFound[] = {
        R"({"messageType":103,"data":"QU\/D"})",
        R"({"messageType":103,"data":"QUJD","data":"QUJD"})",
        R"({"messageType":103,"data":"QUJD","d\u0061ta":7})",
        R"({"messageType":103,"data":["QUJD"]})",
        R"({"messageType":103,"x":{"data":"QUJD"}})",
        R"({"messageType":104,"data":"QUJD"})",
        // Strict JSON only: a value the scanner skips is read all the same.
        R"({"messageType":103,"data":"QUJD","x":[tru]})",
        R"({"messageType":103,"x":[/*],"data":"QUJD","z":[*/1]})",
    };
    for (const char* text : notFound)
        EXPECT_FALSE(Scan(text).data.found) << text;
}

TEST(FrameScan, OnlyFileMessagesMayUseTheFullSize)
{
    BrimbleServer::FrameLimits limits;
    limits.plainMessageBytes = 64;
    const std::string pad(100, 'A');
    const auto check = [&](const std::string& text, std::size_t fileBytes) {
        return BrimbleServer::CheckFrame(Scan(text), text.size(), fileBytes, limits);
    };
    EXPECT_EQ(check(R"({"messageType":103,"data":")" + pad + "\"}", 1000), "");
    EXPECT_EQ(check(R"({"messageType":18,"fileContents":")" + pad + "\"}", 1000), "");
    EXPECT_NE(check(R"({"messageType":38,"pad":")" + pad + "\"}", 1000), "");
    EXPECT_NE(check(R"({"messageType":103,"data":")" + pad + "\"}", 50), "");
    // A text the scanner refuses is held to the plain size.
    EXPECT_NE(check(R"({"messageType":103,/**/"data":")" + pad + "\"}", 1000), "");
}

// What a refused frame names is read from its top level alone, past members
// of any size or depth, as the messages read their integers.
TEST(FrameScan, ARefusedFramesTypeAndRequestIdAreReadFromItsTopLevel)
{
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const struct {
        std::string text;
        long messageType;
        std::optional<int> requestId;
    } cases[] = {
        {R"({"messageType":1,"requestId":42,"portIndex":3})", 1, 42},
        {"{\"list\":" + deep + ",\n \"requestId\" : 7 , \"messageType\" : 52 }", 52, 7},
        {R"({"x":{"messageType":9,"requestId":9},"s":"\"messageType\":8","messageType":103.0,"requestId":true})", 103, 1},
        {R"({"messageType":1,"messageType":40,"requestId":5,"requestId":"6"})", 40, std::nullopt},
        {R"({"messageType":-2,"requestId":99999999999})", -1, std::nullopt},
        {"{\"messageType\":" + std::string(100, '0') + "40,\"requestId\":-0.0}", 40, 0},
        {R"({"messageType":[1],"requestId":{"a":1}})", -1, std::nullopt},
        // Cut short or malformed: what came before it.
        {"{\"messageType\":1,\"requestId\":3,\"list\":" + deep.substr(0, 500), 1, 3},
        {R"({"messageType":6,"requestId":2,,"messageType":7})", 6, 2},
        {R"({"messageType":6 "requestId":2})", 6, std::nullopt},
        // Not an object, or an escaped key: nothing.
        {"[{\"messageType\":1}]", -1, std::nullopt},
        {R"({"messageTyp\u0065":1})", -1, std::nullopt},
        {"", -1, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto envelope = BrimbleServer::ReadEnvelope(c.text);
        EXPECT_EQ(envelope.messageType, c.messageType) << c.text.substr(0, 80);
        EXPECT_EQ(envelope.requestId, c.requestId) << c.text.substr(0, 80);
    }
}

} // namespace
