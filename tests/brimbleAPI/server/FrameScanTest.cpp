#include "FrameScan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ScanCase {
    const char* text;
    long messageType;
    std::size_t values;
};

TEST(FrameScan, FindsTheTopLevelTypeAndCountsValues)
{
    const ScanCase cases[] = {
        {R"({"messageType":103,"data":"AAAA"})", 103, 2},
        {R"({ "data" : "x\"messageType\":7", "messageType" : 18 })", 18, 2},
        {R"({"inner":{"messageType":103},"messageType":38})", 38, 3},
        {R"({"messageType":"103"})", -1, 1},
        {R"({"messageType":103.5})", -1, 1},
        {R"({"messageType":-3})", -1, 1},
        {R"({"a":"messageType","b":1})", -1, 2},
        // A quote after an even run of backslashes ends the string, after an odd run it does not.
        {R"({"a":"q\\","messageType":5})", 5, 2},
        {R"({"a":"q\\\"messageType\":9","messageType":6})", 6, 2},
        {R"({"messageType":4,"a":"not closed)", 4, 2},
        {"[0,0,0,0]", -1, 4},
        {"", -1, 0},
    };
    for (const ScanCase& c : cases) {
        const auto shape = BrimbleServer::ScanFrame(c.text, 100);
        EXPECT_EQ(shape.messageType, c.messageType) << c.text;
        EXPECT_EQ(shape.values, c.values) << c.text;
        EXPECT_FALSE(shape.tooManyValues) << c.text;
    }
    EXPECT_TRUE(BrimbleServer::ScanFrame("[0,0,0,0]", 3).tooManyValues);
}

TEST(FrameScan, OnlyFileMessagesMayUseTheFullSize)
{
    BrimbleServer::FrameLimits limits;
    limits.plainMessageBytes = 64;
    const std::string pad(100, 'A');
    EXPECT_EQ(BrimbleServer::CheckFrame(R"({"messageType":103,"data":")" + pad + "\"}", 1000, limits), "");
    EXPECT_EQ(BrimbleServer::CheckFrame(R"({"messageType":18,"fileContents":")" + pad + "\"}", 1000, limits), "");
    EXPECT_NE(BrimbleServer::CheckFrame(R"({"messageType":38,"pad":")" + pad + "\"}", 1000, limits), "");
    EXPECT_NE(BrimbleServer::CheckFrame(R"({"messageType":103,"data":")" + pad + "\"}", 50, limits), "");
}

} // namespace
