// The compact writer gives exactly the text of jsoncpp's compact stream writer.

#include "MessageTestSupport.h"
#include "messages/Messages.h"
#include "utilities/CompactJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace MessageTest;

namespace {

TEST(CompactJson, MatchesJsoncppOnAwkwardValues)
{
    Json::Value document(Json::objectValue);
    document["text"] = "plain";
    document["escapes"] = "quote\" backslash\\ slash/ tab\t newline\n cr\r bell\x07 formfeed\f back\b del\x7f";
    document["nul"] = Json::Value(std::string("a\0b", 3));
    document["utf8"] = "Gr\xc3\xbc\xc3\x9f\x65 \xe2\x82\xac \xf0\x9f\x8e\x89";
    document["invalidUtf8"] = "\xff\xfe\xc3";
    document["emptyKey"][""] = 1;
    document["key\"with\\escapes\n"] = true;
    document["ints"].append(0);
    document["ints"].append(-1);
    document["ints"].append(std::numeric_limits<Json::Int64>::min());
    document["ints"].append(std::numeric_limits<Json::UInt64>::max());
    for (double d : {0.0, -0.0, 1.0, 0.1, 2.5, 1e300, -1e-300, 123456789.125, 1.0 / 3.0,
             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), std::nan("")})
        document["reals"].append(d);
    document["empties"]["array"] = Json::Value(Json::arrayValue);
    document["empties"]["object"] = Json::Value(Json::objectValue);
    document["empties"]["null"] = Json::Value();
    document["nested"].append(Json::Value(Json::arrayValue));
    document["nested"][0].append(Json::Value(Json::objectValue));
    document["b"] = false;
    document["ab"] = 1;
    document["a"] = 2;

    EXPECT_EQ(BrimbleUtilities::ToCompactJson(document), Compact(document));
    for (const char* key : {"text", "escapes", "nul", "utf8", "invalidUtf8", "reals"}) {
        EXPECT_EQ(BrimbleUtilities::ToCompactJson(document[key]), Compact(document[key])) << key;
    }
    for (const Json::Value& scalar : {Json::Value(), Json::Value(true), Json::Value(7), Json::Value("x")}) {
        EXPECT_EQ(BrimbleUtilities::ToCompactJson(scalar), Compact(scalar));
    }
}

TEST(CompactJson, MatchesJsoncppOnEveryMessageDefault)
{
    for (int type = 0; type <= 112; ++type) {
        const auto message = FromText("{\"messageType\":" + std::to_string(type) + "}");
        ASSERT_NE(message, nullptr);
        const Json::Value& document = *message->Serialize();
        EXPECT_EQ(BrimbleUtilities::ToCompactJson(document), Compact(document)) << type;
    }
}

} // namespace
