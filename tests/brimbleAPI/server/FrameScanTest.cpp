#include "FrameScan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

BrimbleServer::FrameShape Scan(const std::string& text, std::size_t maximumValues = 100)
{
    return BrimbleServer::ScanFrame(text, text.capacity(), maximumValues);
}

struct ScanCase {
    const char* text;
    long messageType;
    std::size_t values;
    bool scanned;
};

TEST(FrameScan, FindsTheTopLevelTypeAndCountsValues)
{
    const ScanCase cases[] = {
        {R"({"messageType":103,"data":"AAAA"})", 103, 3, true},
        {R"({ "data" : "x\"messageType\":7", "messageType" : 18 })", 18, 3, true},
        {R"({"inner":{"messageType":103},"messageType":38})", 38, 4, true},
        {R"({"messageType":"103"})", -1, 2, true},
        {R"({"messageType":103.5})", -1, 2, true},
        {R"({"messageType":-3})", -1, 2, true},
        {R"({"messageType":{"a":[1,2]}})", -1, 5, true},
        {R"({"a":"messageType","b":1})", -1, 3, true},
        // The last of a key given twice counts, as for the JSON reader; so does an escaped one.
        {R"({"messageType":7,"messageType":9})", 9, 3, true},
        {R"({"messageTyp\u0065":12})", 12, 2, true},
        // A quote after an even run of backslashes ends the string, after an odd run it does not.
        {R"({"a":"q\\","messageType":5})", 5, 3, true},
        {R"({"a":"q\\\"messageType\":9","messageType":6})", 6, 3, true},
        {"[0,0,0,0]", -1, 5, true},
        // Texts the scanner refuses: no type, and a bound from brackets and commas.
        {R"({"messageType":4,"a":"not closed)", -1, 3, false},
        {R"({"messageType":4,/* a comment */"a":1})", -1, 3, false},
        {R"({"messageType":4} {"b":[1,2]})", -1, 5, false},
        {R"({"messageType":99999999999999999999999})", -1, 2, false},
        {R"({"messageType":7,"a":[tru]})", -1, 4, false},
        {"\"bare\"", -1, 1, false},
        {"", -1, 1, false},
    };
    for (const ScanCase& c : cases) {
        const auto shape = Scan(c.text);
        EXPECT_EQ(shape.messageType, c.messageType) << c.text;
        EXPECT_EQ(shape.values, c.values) << c.text;
        EXPECT_EQ(shape.scanned, c.scanned) << c.text;
        EXPECT_FALSE(shape.tooManyValues) << c.text;
    }
    EXPECT_TRUE(Scan("[0,0,0,0]", 4).tooManyValues);
    EXPECT_FALSE(Scan("[0,0,0,0]", 5).tooManyValues);
    EXPECT_TRUE(Scan("[0,0,0,0", 4).tooManyValues);
}

// A text whose buffer holds the scanner's padding is read in place, any other
// from a copy: both give the same span, as offsets into the text.
TEST(FrameScan, FindsThePlainDataStringInPlaceOrInACopy)
{
    std::string padded = R"({"messageType":103,"data":"QUJD" , "x":1})";
    padded.reserve(padded.size() + 64);
    const std::string_view view(padded);
    for (const std::size_t readable : {padded.capacity(), padded.size()}) {
        const auto shape = BrimbleServer::ScanFrame(view, readable, 100);
        ASSERT_TRUE(shape.data.found) << readable;
        EXPECT_EQ(view.substr(shape.data.begin, shape.data.end - shape.data.begin), "QUJD") << readable;
    }
    EXPECT_FALSE(Scan(R"({"messageType":103,"data":"QU\/D"})").data.found);
    EXPECT_FALSE(Scan(R"({"messageType":103,"data":"QUJD","data":"QUJD"})").data.found);
    EXPECT_FALSE(Scan(R"({"messageType":103,"data":"QUJD","d\u0061ta":7})").data.found);
    EXPECT_FALSE(Scan(R"({"messageType":103,"data":["QUJD"]})").data.found);
    EXPECT_FALSE(Scan(R"({"messageType":103,"x":{"data":"QUJD"}})").data.found);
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

} // namespace
