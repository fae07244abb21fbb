// Differential: the client's reading of a resource list in parts and of a
// single record with the JSON scanner, against the JSON reader's reading of
// the same text: when the scanner's path gives a message or a record, it is
// the one the reader's path gives.

#include "api/AnswerText.h"

#include "messages/MessageFactory.h"
#include "messages/MessageText.h"
#include "messages/ResourceMessages.h"
#include "utilities/JsonNesting.h"

#include <json/json.h>

#include <QLoggingCategory>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

namespace answertext = zorvan_desktopclient::answertext;

// The connection's reader: comments skipped, not kept.
const std::unique_ptr<Json::CharReader>& Reader()
{
    static const std::unique_ptr<Json::CharReader> reader = BrimbleUtilities::NewJsonReader(false);
    return reader;
}

// As the connection reads a whole text: one nested past the bound is refused unread.
bool Parse(const std::string& text, Json::Value& document)
{
    if (BrimbleUtilities::NestsTooDeep(text))
        return false;
    try {
        std::string errors;
        return Reader()->parse(text.data(), text.data() + text.size(), &document, &errors);
    } catch (...) {
        return false;
    }
}

std::string Outcome(const std::shared_ptr<BrimbleMessages::ZorvanMessage>& message)
{
    return message ? BrimbleMessages::ToCompactJson(*message) : std::string("no message");
}

std::string TextOf(const BrimbleMessages::Data::Resource& record)
{
    std::string text;
    record.AppendJson(text);
    return text;
}

[[noreturn]] void Differ(const char* what, const std::string& scanned, const std::string& whole)
{
    std::fprintf(stderr, "%s\n scanned: %.300s\n whole:   %.300s\n", what, scanned.c_str(), whole.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    Json::Value document;
    const bool parsed = Parse(text, document);
    std::shared_ptr<BrimbleMessages::ZorvanMessage> whole;
    if (parsed) {
        try {
            whole = BrimbleMessages::MessageFactory::GetMessageObject(&document);
        } catch (...) {
        }
    }

    // The list in two and in three parts, from a copy and in place.
    for (const int parts : {2, 3}) {
        std::string frame = text;
        if (parts == 3)
            frame.reserve(frame.size() + 64);
        std::shared_ptr<void> documents;
        const auto inParts = answertext::readResourceListInParts(frame, parts, 0, &documents);
        if (inParts && (!whole || Outcome(inParts) != Outcome(whole)))
            Differ("resource list", Outcome(inParts), parsed ? Outcome(whole) : "malformed");
    }

    // The text as one record.
    BrimbleMessages::Data::Resource record;
    if (answertext::readResourceRecord(text, record)) {
        if (!parsed || !document.isObject())
            Differ("record the reader refuses", TextOf(record), "malformed");
        const BrimbleMessages::Data::Resource read(&document);
        if (TextOf(record) != TextOf(read))
            Differ("record", TextOf(record), TextOf(read));
    }
    return 0;
}
