// A large file frame's Base64 text is decoded from the frame itself where the
// JSON reader would take it verbatim; every frame must still yield the message
// (or the failure) that parsing it whole gives.
#include "FrameParse.h"
#include "FrameScan.h"

#include "messages/FileMessages.h"
#include "messages/MessageFactory.h"
#include "messages/MessageText.h"
#include "messages/ZorvanMessage.h"
#include "utilities/JsonNesting.h"

#include <gtest/gtest.h>

#include <json/reader.h>
#include <json/value.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Over the size that is parsed inline, so that every case takes the large path.
std::string Base64Text()
{
    std::string text;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; text.size() < BrimbleServer::InlineParseLimit + 4000; ++i)
        text.push_back(alphabet[(i * 7 + i / 64) % 64]);
    return text;
}

std::string Outcome(const std::shared_ptr<BrimbleMessages::ZorvanMessage>& message)
{
    return message ? BrimbleMessages::ToCompactJson(*message) : std::string("no message");
}

std::string ParsedWhole(const std::string& text)
{
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    Json::Value document;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &document, &errors))
        return "malformed";
    return Outcome(BrimbleMessages::MessageFactory::GetMessageObject(&document));
}

std::string ParsedByTheServer(const std::string& text)
{
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    const BrimbleServer::ParsedFrame frame = BrimbleServer::ParseFrame(text, *reader, 64u * 1024 * 1024);
    if (!frame.message && frame.problem.find("not well-formed") != std::string::npos)
        return "malformed";
    return Outcome(frame.message);
}

struct FrameCase {
    const char* name;
    std::string text;
    bool decodedInPlace; // the Base64 text is found for decoding in place
};

TEST(FrameParse, FileFramesGiveTheMessageOfAWholeParse)
{
    const std::string b64 = Base64Text();
    const std::string tail = R"(,"fileName":"site.cfg","requestId":7})";
    const FrameCase cases[] = {
        {"open", R"({"messageType":103,"data":")" + b64 + "\"" + tail, true},
        {"open, data last, spaced", "{ \"messageType\" : 103 ,\n\t\"requestId\":7,\"fileName\":\"a\" , \"data\" :\r\n \"" + b64 + "\" }\n ", true},
        {"merge", R"({"messageType":110,"forceMerge":true,"data":")" + b64 + "\"" + tail, true},
        {"saved file", R"({"messageType":109,"result":1,"data":")" + b64 + "\"" + tail, true},
        {"text stops at a space", R"({"messageType":103,"data":"AAAA AAAA)" + b64 + "\"" + tail, true},
        {"a NUL in the text", std::string(R"({"messageType":103,"data":"QUJD)") + '\0' + b64 + "\"" + tail, false},
        {"escaped slash", R"({"messageType":103,"data":"QU\/D)" + b64 + "\"" + tail, false},
        {"escaped key", R"({"messageType":103,"d\u0061ta":")" + b64 + "\"" + tail, true},
        {"key twice, once escaped", R"({"messageType":103,"d\u0061ta":"QUJD","data":")" + b64 + "\"" + tail, false},
        {"key twice", R"({"messageType":103,"data":")" + b64 + R"(","data":"QUJD")" + tail, false},
        {"comment", R"({"messageType":103,/* "data":"x" */"data":")" + b64 + "\"" + tail, false},
        {"data inside a comment", R"({"messageType":103,"x":[/*],"data":")" + b64 + R"(","z":[*/1])" + tail, false},
        {"text after the object", R"({"messageType":103,"data":")" + b64 + "\"" + tail + R"({"data":"QUJD"})", false},
        {"byte order mark", "\xEF\xBB\xBF" R"({"messageType":103,"data":")" + b64 + "\"" + tail, false},
        {"data not a string", R"({"messageType":103,"data":7,"pad":")" + b64 + "\"" + tail, false},
        {"data only nested", R"({"messageType":103,"x":{"data":")" + b64 + "\"}" + tail, false},
        {"keys in a nested array", R"({"messageType":103,"x":[{"data":"QUJD"}],"data":")" + b64 + "\"" + tail, true},
        {"cut off", R"({"messageType":103,"data":")" + b64 + R"(","fileName":)", false},
        {"unclosed", R"({"messageType":103,"data":")" + b64 + "\",\"requestId\":7", false},
        {"not a file message's data", R"({"messageType":104,"data":")" + b64 + "\"" + tail, false},
        {"no type", R"({"data":")" + b64 + "\"" + tail, false},
        {"type disagrees", R"({"messageType":103,"messageType":2,"data":")" + b64 + "\"" + tail, false},
        {"wrong kind of field", R"({"messageType":103,"fileName":[1],"data":")" + b64 + "\"" + tail, true},
    };
    std::vector<std::string> outcomes;
    for (const FrameCase& c : cases) {
        const auto shape = BrimbleServer::ScanFrame(c.text, c.text.capacity(), 1000);
        EXPECT_EQ(shape.data.found, c.decodedInPlace) << c.name;
        const std::string whole = ParsedWhole(c.text);
        EXPECT_EQ(ParsedByTheServer(c.text), whole) << c.name;
        outcomes.push_back(whole.substr(0, 20));
    }
    // The cases reach the outcomes they were written for.
    EXPECT_EQ(outcomes[0], R"({"data":"AHOVcjqx4/G)");
    EXPECT_EQ(outcomes[4], R"({"data":"AAAA","file)");
    EXPECT_EQ(outcomes[17], "malformed");
    EXPECT_EQ(outcomes[20], "no message");
}

// A text of megabytes is decoded piece by piece, its pages given back as it
// goes: wherever it ends (padding, a stray character, a piece's edge), the
// message is the one a whole parse gives.
TEST(FrameParse, ALargeTextReleasedAsItIsDecodedGivesTheSameMessage)
{
    constexpr std::size_t kPiece = 2u * 1024 * 1024;
    std::string b64;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; b64.size() < 5 * kPiece + 8; ++i)
        b64.push_back(alphabet[(i * 7 + i / 64) % 64]);
    const auto cut = [&](std::size_t length, const std::string& end) { return b64.substr(0, length) + end; };
    struct Text {
        std::string data;
        bool readToItsMiddle; // the decode reaches past the middle of the frame
    };
    const Text texts[] = {
        {cut(5 * kPiece + 8, ""), true},            // whole groups over six pieces
        {cut(5 * kPiece + 6, "=="), true},          // padding: one byte of a last group
        {cut(5 * kPiece + 7, "="), true},           // two bytes of a last group
        {cut(2 * kPiece, ""), false},               // ends at a piece's edge
        {cut(2 * kPiece, "==AAAA"), false},         // padding at a piece's edge, text after it
        {cut(kPiece + 13, "*") + b64, false},       // a stray character in the second piece
        {cut(3 * kPiece - 1, "*") + b64, false},    // one at the last place of a piece
    };
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    for (const Text& text : texts) {
        std::string frame = R"({"messageType":103,"requestId":3,"fileName":"x.cfg","data":")" + text.data + "\"}";
        const auto kept = BrimbleServer::ParseFrame(frame, *reader, 64u * 1024 * 1024);
        const auto released = BrimbleServer::ParseAndReleaseFrame(frame, *reader, 64u * 1024 * 1024);
        ASSERT_TRUE(kept.message && released.message) << text.data.size();
        EXPECT_EQ(Outcome(released.message), Outcome(kept.message)) << text.data.size();
#if defined(__linux__)
        // The pages of the text read are back with the system: they read as zeroes.
        if (text.readToItsMiddle) {
            EXPECT_EQ(frame[frame.size() / 2], '\0') << text.data.size();
        }
#endif
    }
}

TEST(FrameParse, TheOpenedFileHoldsTheDecodedBytes)
{
    const std::string b64 = Base64Text();
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    const std::string text = R"({"messageType":103,"requestId":3,"fileName":"x.cfg","data":")" + b64 + "\"}";
    const auto frame = BrimbleServer::ParseFrame(text, *reader, 64u * 1024 * 1024);
    const auto* open = dynamic_cast<const BrimbleMessages::OpenFileRequest*>(frame.message.get());
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->GetData().size(), b64.size() / 4 * 3);
    EXPECT_EQ(open->GetFilename(), "x.cfg");
    EXPECT_EQ(open->GetRequestId(), 3);
}

// A frame past a bound is refused unparsed, and what its top level names is
// kept to answer it by; within the bounds it is read as before.
TEST(FrameParse, AFramePastABoundIsRefusedWithWhatItNames)
{
    const auto nested = [](std::size_t depth, const char* inside) {
        return std::string(depth, '[') + inside + std::string(depth, ']');
    };
    std::string zeros = "[0";
    for (std::size_t i = 0; i < BrimbleServer::FrameLimits{}.maximumValues; ++i)
        zeros += ",0";
    zeros += "]";
    const struct {
        const char* name;
        std::string text;
        const char* bound; // nullptr: read
        bool closes;
    } cases[] = {
        {"nested far past", R"({"messageType":1,"requestId":4,"x":)" + nested(100000, "") + "}",
            "nested deeper than 1000 levels", false},
        {"nested one past", R"({"messageType":1,"requestId":4,"x":)" + nested(1000, "") + "}",
            "nested deeper than 1000 levels", false},
        {"nested to the bound", R"({"messageType":1,"requestId":4,"x":)" + nested(999, "0") + "}", nullptr, false},
        {"too many values", R"({"messageType":1,"requestId":4,"x":)" + zeros + "}", "more than 262144 JSON values",
            true},
    };
    const auto reader = BrimbleUtilities::NewJsonReader();
    for (const auto& c : cases) {
        // Inline, and through the scan of large frames.
        for (const std::size_t scanFrom : {BrimbleServer::InlineParseLimit * 64, std::size_t{0}}) {
            if (c.closes && scanFrom != 0)
                continue; // the value bound holds for large frames
            SCOPED_TRACE(std::string(c.name) + (scanFrom == 0 ? ", scanned" : ", inline"));
            const auto frame = BrimbleServer::ParseFrame(c.text, *reader, 64u * 1024 * 1024, scanFrom);
            if (c.bound == nullptr) {
                ASSERT_NE(frame.message, nullptr) << frame.problem;
                EXPECT_FALSE(frame.refused.has_value());
                continue;
            }
            EXPECT_EQ(frame.message, nullptr);
            EXPECT_EQ(frame.tooBig, c.closes);
            EXPECT_NE(frame.bound.find(c.bound), std::string::npos) << frame.bound;
            EXPECT_NE(frame.problem.find(c.bound), std::string::npos) << frame.problem;
            ASSERT_TRUE(frame.refused.has_value());
            EXPECT_EQ(frame.refused->messageType, 1);
            EXPECT_EQ(frame.refused->requestId, 4);
        }
    }
}

} // namespace
