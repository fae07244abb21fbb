// A large resource list read in parts gives the records a whole read gives,
// in order; a text the parts cannot be cut from cleanly is left to the whole
// read.

#include "api/AnswerText.h"

#include "messages/MessageFactory.h"
#include "messages/MessageText.h"
#include "messages/ResourceMessages.h"
#include "utilities/JsonNesting.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace answertext_test {

namespace answertext = zorvan_desktopclient::answertext;
using BrimbleMessages::ResourceListResponse;
using BrimbleMessages::Data::Resource;

// Names with quotes, backslashes and brackets: a scan that miscounts them
// cuts the list in the wrong places.
std::string listText(int count)
{
    ResourceListResponse message;
    std::vector<Resource> resources;
    for (int i = 0; i < count; ++i) {
        Resource resource(i, i % 3 == 0 ? 1 : 0, BrimbleAPI::ResourceType(i % 4));
        resource.GetAlphas().SetAlpha4("P" + std::to_string(i));
        resource.GetAlphas().SetAlpha8(i % 5 == 0 ? "a\"]},[{\\" : "name " + std::to_string(i));
        resource.SetDescription(i % 7 == 0 ? "}\\\"" : "d");
        if (i % 2 == 0)
            resource.SetTextColor("#ff0000");
        resources.push_back(resource);
    }
    message.SetResources(resources);
    return BrimbleMessages::ToCompactJson(message);
}

std::shared_ptr<BrimbleMessages::ZorvanMessage> wholeRead(const std::string& text)
{
    Json::Value document;
    std::string errors;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &document, &errors))
            return {};
    } catch (const std::exception&) {
        return {}; // nested beyond the reader's limit
    }
    return BrimbleMessages::MessageFactory::GetMessageObject(&document);
}

// What a whole read and a read in parts made, as text, to compare.
void expectSameAsWholeRead(const std::string& text, int parts)
{
    const auto inParts = answertext::readResourceListInParts(text, parts, 0);
    ASSERT_NE(inParts, nullptr) << "parts " << parts;
    const auto whole = wholeRead(text);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(BrimbleMessages::ToCompactJson(*inParts), BrimbleMessages::ToCompactJson(*whole)) << "parts " << parts;
}

TEST(AnswerText, AListReadInPartsHasTheWholeReadsRecordsInOrder)
{
    const std::string text = listText(1001);
    for (int parts : {2, 3, 4, 7})
        expectSameAsWholeRead(text, parts);
    const auto read = answertext::readResourceListInParts(text, 4, 0);
    const auto& resources = std::dynamic_pointer_cast<ResourceListResponse>(read)->GetResources();
    ASSERT_EQ(resources.size(), 1001u);
    EXPECT_EQ(resources[1000].GetResourceIndex(), 1000);
    EXPECT_EQ(resources[5].GetAlphas().GetAlpha8().GetValue(), "a\"]},[{\\");

    // The parts' documents handed out to be freed later leave the records whole.
    std::shared_ptr<void> documents;
    const auto kept = answertext::readResourceListInParts(text, 3, 0, &documents);
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(documents, nullptr);
    documents.reset();
    EXPECT_EQ(BrimbleMessages::ToCompactJson(*kept), BrimbleMessages::ToCompactJson(*read));
}

TEST(AnswerText, ElementsThatAreNotRecordsAreLeftOutAsByTheWholeRead)
{
    std::string text = listText(40);
    const std::string key = "\"resource\":[";
    const auto list = text.find(key);
    ASSERT_NE(list, std::string::npos);
    text.insert(list + key.size(), " null , 5,\"x\" ,[1,{\"a\":[]}], ");
    text.insert(text.rfind(']'), " , true\n");
    expectSameAsWholeRead(text, 3);
    const auto read = answertext::readResourceListInParts(text, 3, 0);
    EXPECT_EQ(std::dynamic_pointer_cast<ResourceListResponse>(read)->GetResources().size(), 40u);
}

// An element nested near the JSON reader's depth limit: read in a part, it
// must hit the limit where the whole text does.
TEST(AnswerText, APartReadThroughADocumentMeetsTheDepthLimitOfTheWholeRead)
{
    const std::string text = listText(20);
    const std::string key = "\"resource\":[";
    const auto list = text.find(key);
    ASSERT_NE(list, std::string::npos);
    int refused = 0;
    for (int depth = 990; depth <= 1010; ++depth) {
        std::string nested = text;
        nested.insert(list + key.size(), std::string(static_cast<std::size_t>(depth), '[')
                                             + std::string(static_cast<std::size_t>(depth), ']') + ",");
        const auto whole = wholeRead(nested);
        const auto inParts = answertext::readResourceListInParts(nested, 2, 0);
        refused += whole ? 0 : 1;
        if (!whole) {
            EXPECT_EQ(inParts, nullptr) << depth;
        } else if (inParts) {
            EXPECT_EQ(BrimbleMessages::ToCompactJson(*inParts), BrimbleMessages::ToCompactJson(*whole)) << depth;
        }
    }
    // The depths tried lie on both sides of the limit.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, 21);
}

TEST(AnswerText, EscapedKeysReadAsTheWholeReadReadsThem)
{
    std::string text = listText(30);
    text.replace(text.find("\"resource\""), 10, "\"resourc\\u0065\"");
    expectSameAsWholeRead(text, 2);
}

TEST(AnswerText, TextsNotCutCleanlyAreLeftToTheWholeRead)
{
    const std::string text = listText(50);
    const auto list = text.find("\"resource\":[");
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string changed = text;
        changed.replace(changed.find(from), from.size(), to);
        return changed;
    };
    struct Case {
        const char* what;
        std::string text;
        int parts;
    };
    const std::vector<Case> cases = {
        {"cut short", text.substr(0, text.size() / 2), 2},
        {"a comment between records", replaced("},{", "},/* c */{"), 2},
        {"the key twice", text.substr(0, text.size() - 1) + ",\"resource\":[]}", 2},
        {"the key twice, once escaped", text.substr(0, text.size() - 1) + ",\"resourc\\u0065\":[]}", 2},
        {"a comment after the object", text + "/* c */", 2},
        {"a member between records", replaced("},{", "},\"resourceIndex\":0,{"), 2},
        {"a comment around a record", replaced("\"messageType\":2,", "\"messageType\":2,\"x\":[/*],\"resource\":[{}],\"y\":[*/1],"), 2},
        {"a byte that is not UTF-8", replaced("\"P1\"", "\"P\xff\""), 2},
        {"not an object", "[" + text + "]", 2},
        {"a list of another message", replaced("\"messageType\":2", "\"messageType\":4"), 2},
        {"a record cut short", replaced("},{", "},{\"resourceIndex\":}"), 2},
        {"more parts than records", listText(3), 4},
        {"one part", text, 1},
    };
    ASSERT_NE(list, std::string::npos);
    ASSERT_NE(text.find("\"messageType\":2"), std::string::npos);
    for (const auto& c : cases)
        EXPECT_EQ(answertext::readResourceListInParts(c.text, c.parts, 0), nullptr) << c.what;
    // Small answers are read whole: threads would cost more than they save.
    EXPECT_EQ(answertext::readResourceListInParts(text, 2), nullptr);
    EXPECT_NE(answertext::readResourceListInParts(text, 2, 0), nullptr);
}

std::string textOf(const Resource& record)
{
    std::string text;
    record.AppendJson(text);
    return text;
}

// A record read straight from its text is the record its document gives.
std::string readThroughDocument(const std::string& text)
{
    Json::Value document;
    std::string errors;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &document, &errors)) << text;
    return textOf(Resource(&document));
}

TEST(AnswerText, RecordsInTheBridgesFormAreReadStraightFromTheText)
{
    std::vector<Resource> records;
    Resource full(2399, 0, BrimbleAPI::ResourceType(9));
    for (auto size : {BrimbleAPI::AlphaSize::Alpha4, BrimbleAPI::AlphaSize::Alpha6, BrimbleAPI::AlphaSize::Alpha8,
                      BrimbleAPI::AlphaSize::Alpha8U}) {
        full.GetAlphas().SetAlpha(size, "Ä\"\\/\b\f\n\r\t\x01 \xF0\x9F\x8E\xA4");
        full.GetAlphas().GetAlpha(size).SetDuplicate(true);
        full.GetTrunkedAlphas().SetAlpha(size, "T");
    }
    full.SetDescription(std::string("with\0nul", 8));
    full.SetDescriptionEx("");
    full.SetScrollLocal({true, false});
    full.SetScrollTrunk({false, true});
    full.SetScrollKeltoEdit({true, true});
    full.SetScrollTavMirel({false, false});
    full.SetLatch({true, true});
    full.SetTextColor("#bec8d3");
    full.SetBackgroundColor("#131518");
    full.SetNullified(true);
    records.push_back(full);
    records.emplace_back(-2147483647 - 1, 2147483647, BrimbleAPI::ResourceType(0));
    records.emplace_back();
    for (const Resource& record : records) {
        const std::string text = textOf(record);
        Resource read;
        ASSERT_TRUE(answertext::readResourceRecord(text, read)) << text;
        EXPECT_EQ(textOf(read), text);
        EXPECT_EQ(textOf(read), readThroughDocument(text));
    }
}

TEST(AnswerText, ARecordReadStraightIsTheRecordItsDocumentGivesOrIsLeftToTheDocument)
{
    struct Case {
        const char* text;
        bool direct;  // read straight from the text, not left to the document
    };
    const Case cases[] = {
        {R"({})", true},
        {R"( { "resourceIndex" : 7 , "alphas" : { "alpha4" : "A" } } )", true},
        {R"({"alphas":null,"trunkedAlphas":{},"resourceIndex":null,"nullified":null,"latch":null})", true},
        {R"({"description":null,"alphas":{"alpha8":null,"alpha8IsDuplicate":null}})", true},
        {R"({"alphas":{"alpha4":"\u00c4\u20ac\ud83c\udfa4\u0000x"}})", true},
        {R"({"scrollLocal":{},"scrollTrunk":{"isSet":true},"latch":{"isSet":false,"isEnabled":true}})", true},
        {R"({"resourceIndex":-0,"matrixIndex":0,"resourceType":14})", true},
        // Forms the bridge does not write: left to the document, whose rules read them.
        {R"({"resourceIndex":5.0})", false},
        {R"({"resourceIndex":1e2})", false},
        {R"({"resourceIndex":true})", false},
        {R"({"resourceIndex":"5"})", false},
        {R"({"resourceIndex":007})", false},
        {R"({"resourceIndex":2147483648})", false},
        {R"({"resourceIndex":1,"resourceIndex":2})", false},
        {R"({"unknown":1})", false},
        {R"({"alphas":{"alpha4":5}})", false},
        {R"({"alphas":{"alpha4IsDuplicate":1}})", false},
        {R"({"alphas":{"alpha5":"A"}})", false},
        {R"({"alphas":[]})", false},
        {R"({"description":false})", false},
        {R"({"nullified":1})", false},
        {R"({"latch":{"isSet":1,"isEnabled":true}})", false},
        {R"({"latch":{"isSet":true,"other":true}})", false},
        {R"({"alphas":{"alpha4":"\ud83c"}})", false},
        {R"({"alphas":{"alpha4":"\udfa4"}})", false},
        {R"({"alphas":{"alpha4":"\x"}})", false},
        {R"({"resourc\u0065Index":1})", true},
        {"{\"description\":\"a\x01b\"}", false},
        {"{\"description\":\"\xc3\"}", false},
        {R"({"resourceIndex":1} x)", false},
        {R"(null)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Resource read;
        EXPECT_EQ(answertext::readResourceRecord(c.text, read), c.direct);
        if (c.direct) {
            EXPECT_EQ(textOf(read), readThroughDocument(c.text));
        }
    }
    // A list holding such records still reads as the whole read does.
    std::string text = listText(60);
    const std::string key = "\"resource\":[";
    text.insert(text.find(key) + key.size(), R"({"resourceIndex":5.0,"alphas":{"alpha4":7}},)");
    expectSameAsWholeRead(text, 2);
}

// Read as the connection reads a frame: a list nested to the JSON nesting
// bound is read, in parts or whole; one level more, or far more, anywhere in
// the text, is dropped before any reader recurses through it.
TEST(AnswerText, AnAnswerIsReadToTheNestingBoundAndDroppedPastIt)
{
    const std::string large = listText(3000);
    const std::string small = listText(20);
    ASSERT_GT(large.size(), answertext::SplitFromBytes);
    const auto nested = [](const std::string& text, const std::string& key, std::size_t depth) {
        std::string changed = text;
        const auto at = changed.find(key) + key.size();
        changed.insert(at, std::string(depth, '[') + std::string(depth, ']') + ",");
        return changed;
    };
    // The top object and the list are two levels: an element of 998 more reaches the bound.
    const std::string list = "\"resource\":[";
    struct Case {
        const char* what;
        std::string text;
        bool read;
    };
    const Case cases[] = {
        {"a large list's element at the bound", nested(large, list, 998), true},
        {"a small list's element at the bound", nested(small, list, 998), true},
        {"a large list's element one past", nested(large, list, 999), false},
        {"a small list's element one past", nested(small, list, 999), false},
        {"a large list's element far past", nested(large, list, 100000), false},
        {"a small list's element far past", nested(small, list, 100000), false},
        {"a member before a large list far past",
         "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "," + large.substr(1), false},
    };
    const auto reader = BrimbleUtilities::NewJsonReader(false);
    for (const Case& c : cases) {
        std::shared_ptr<void> parts;
        const auto message = answertext::readAnswer(c.text, *reader, &parts);
        EXPECT_EQ(message != nullptr, c.read) << c.what;
        if (message && c.read) {
            const auto& resources = std::dynamic_pointer_cast<ResourceListResponse>(message)->GetResources();
            EXPECT_EQ(resources.size(), c.text.size() > large.size() ? 3000u : 20u) << c.what;
        }
    }
}

} // namespace answertext_test
