// A large resource list read in parts gives the records a whole read gives,
// in order; a text the parts cannot be cut from cleanly is left to the whole
// read.

#include "api/AnswerText.h"

#include "messages/MessageFactory.h"
#include "messages/MessageText.h"
#include "messages/ResourceMessages.h"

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
    if (!reader->parse(text.data(), text.data() + text.size(), &document, &errors))
        return {};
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
        {"an escaped key", replaced("\"resource\"", "\"resourc\\u0065\""), 2},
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

} // namespace answertext_test
