// The one nesting bound of received texts: the depth count, the strict
// reader and the JSON reader all stop at it, and read everything within it.
#include "utilities/JsonNesting.h"
#include "utilities/StrictJson.h"

#include <json/reader.h>
#include <json/value.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using BrimbleUtilities::JsonNestingDepth;
using BrimbleUtilities::JsonNestingLimit;

std::string Nested(std::size_t depth, const std::string& inside = "")
{
    return std::string(depth, '[') + inside + std::string(depth, ']');
}

TEST(JsonNesting, CountsBracketsOutsideStringsOnly)
{
    const struct {
        std::string text;
        std::size_t depth;
    } cases[] = {
        {"", 0},
        {"7", 0},
        {"[]", 1},
        {R"({"a":[{"b":1}],"c":{}})", 3},
        {R"(["[[[[{{{{", "]]]]"])", 1},
        // A quote after an odd run of backslashes stays in the string, after an even run it ends it.
        {R"(["\"[[[", "\\", [[]]])", 3},
        {R"(["\\\"[[[", "\\\\"])", 1},
        // Closing brackets in excess, or an unclosed string, hide nothing before them.
        {"]]}}[[", 2},
        {R"([[[ "open [[[[[)", 3},
    };
    for (const auto& c : cases) {
        // Moved across the places of the sixteen-character blocks it is counted in.
        for (std::size_t shift = 0; shift < 20; ++shift)
            EXPECT_EQ(JsonNestingDepth(std::string(shift, ' ') + c.text), c.depth) << c.text << " at " << shift;
    }
    EXPECT_EQ(JsonNestingDepth(Nested(100000)), JsonNestingLimit + 1) << "counting stops past the bound";
    EXPECT_FALSE(BrimbleUtilities::NestsTooDeep(Nested(JsonNestingLimit, "0")));
    EXPECT_TRUE(BrimbleUtilities::NestsTooDeep(Nested(JsonNestingLimit + 1)));
    EXPECT_FALSE(BrimbleUtilities::NestsTooDeep("[\"" + std::string(1 << 20, '[') + "\"]"));
}

simdjson::error_code ReadStrictly(const std::string& text)
{
    const simdjson::padded_string padded(text);
    BrimbleUtilities::Scanner scanner;
    simdjson::ondemand::document document;
    if (const auto error = scanner.iterate(padded).get(document))
        return error;
    return BrimbleUtilities::ReadStrictly(document);
}

// Within the bound everything is read; past it the readers stop with an
// error, however deep the text goes (recursing on would end the thread).
TEST(JsonNesting, TheReadersReadToTheBoundAndStopPastIt)
{
    EXPECT_EQ(ReadStrictly(Nested(JsonNestingLimit, "0")), simdjson::SUCCESS);
    EXPECT_EQ(ReadStrictly("{\"a\":" + Nested(JsonNestingLimit - 2, "{}") + "}"), simdjson::SUCCESS);
    EXPECT_EQ(ReadStrictly("{\"a\":" + Nested(JsonNestingLimit - 1, "{}") + "}"), simdjson::DEPTH_ERROR);
    for (const std::size_t depth : {JsonNestingLimit + 1, std::size_t{100000}})
        EXPECT_EQ(ReadStrictly(Nested(depth)), simdjson::DEPTH_ERROR) << depth;

    const auto reader = BrimbleUtilities::NewJsonReader();
    const auto parses = [&](const std::string& text) {
        Json::Value document;
        std::string errors;
        try {
            return reader->parse(text.data(), text.data() + text.size(), &document, &errors);
        } catch (const std::exception&) {
            return false;
        }
    };
    EXPECT_TRUE(parses(Nested(JsonNestingLimit, "0")));
    EXPECT_TRUE(parses(Nested(JsonNestingLimit, "/* comments are read */ 0")));
    EXPECT_FALSE(parses(Nested(JsonNestingLimit + 1, "0")));
    EXPECT_FALSE(parses(Nested(100000)));
}

} // namespace
