// Differential: a frame read by the server with the JSON scanner first (every
// frame scanned, whatever its size, in place and from a copy) against the
// JSON reader's reading of the whole text: the same message or none (a text
// nested past the bound refused by both), and where the scanner found the
// plain "data" string of a file message, it and the type are what the reader
// reads there. A plain text's top-level type and request id, as a refused
// frame is answered by, are the reader's too.

#include "FrameParse.h"
#include "FrameScan.h"

#include "messages/JSONSerializer.h"
#include "messages/MessageFactory.h"
#include "messages/MessageText.h"
#include "messages/ZorvanMessage.h"
#include "utilities/JsonNesting.h"

#include <json/reader.h>
#include <json/value.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::string Outcome(const std::shared_ptr<BrimbleMessages::ZorvanMessage>& message)
{
    try {
        return message ? BrimbleMessages::ToCompactJson(*message) : std::string("no message");
    } catch (...) {
        return "not written";
    }
}

[[noreturn]] void Differ(const char* what, const std::string& scanned, const std::string& whole)
{
    std::fprintf(stderr, "%s\n scanned: %.300s\n whole:   %.300s\n", what, scanned.c_str(), whole.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    // The server's own reader.
    static const std::unique_ptr<Json::CharReader> reader = BrimbleUtilities::NewJsonReader();
    const std::string text(reinterpret_cast<const char*>(data), size);

    // A text past the nesting bound is refused whatever it holds: the
    // reader is not run through it either.
    const bool tooDeep = BrimbleUtilities::NestsTooDeep(text);
    Json::Value document;
    bool parsed = false;
    try {
        std::string errors;
        parsed = !tooDeep && reader->parse(text.data(), text.data() + text.size(), &document, &errors);
    } catch (...) {
        parsed = false;
    }
    std::shared_ptr<BrimbleMessages::ZorvanMessage> whole;
    if (parsed) {
        try {
            whole = BrimbleMessages::MessageFactory::GetMessageObject(&document);
        } catch (...) {
        }
    }
    const std::string expected = tooDeep ? std::string("too deep") : parsed ? Outcome(whole) : std::string("malformed");

    // Without comments and escapes, the top level reads as the reader reads it.
    if (parsed && document.isObject() && text.find_first_of("/\\") == std::string::npos) {
        const auto envelope = BrimbleServer::ReadEnvelope(text);
        int32_t type = -1;
        if (!BrimbleMessages::JSONSerializer::ReadInt(document["messageType"], type) || type < 0)
            type = -1;
        int32_t id = 0;
        const bool hasId = BrimbleMessages::JSONSerializer::ReadInt(document["requestId"], id);
        if (envelope.messageType != type || envelope.requestId.has_value() != hasId
            || (hasId && *envelope.requestId != id))
            Differ("envelope", std::to_string(envelope.messageType) + "/" + std::to_string(envelope.requestId.value_or(-1)),
                std::to_string(type) + "/" + (hasId ? std::to_string(id) : std::string("none")));
    }

    // The data string is found only in a strict text, where the type must be the reader's too.
    const auto shape = BrimbleServer::ScanFrame(text, text.size(), BrimbleServer::FrameLimits{}.maximumValues);
    if (shape.data.found && parsed
        && !(document.isObject() && document["messageType"].isInt64()
             && document["messageType"].asInt64() == shape.messageType))
        Differ("message type", std::to_string(shape.messageType), document["messageType"].toStyledString());
    if (shape.data.found && parsed) {
        const std::string found = text.substr(shape.data.begin, shape.data.end - shape.data.begin);
        if (!(document.isObject() && document["data"].isString() && document["data"].asString() == found))
            Differ("data string", found, document["data"].toStyledString());
    }

    for (const bool padded : {false, true}) {
        std::string payload = text;
        if (padded)
            payload.reserve(payload.size() + 64);
        const auto frame = BrimbleServer::ParseFrame(payload, *reader, std::size_t{1} << 30, 0);
        if (frame.tooBig)
            Differ("refused as too big", frame.problem, expected);
        const bool malformed = !frame.message && frame.problem.find("not well-formed") != std::string::npos;
        const std::string outcome = frame.refused ? std::string("too deep")
            : malformed                          ? std::string("malformed")
                                                 : Outcome(frame.message);
        if (outcome != expected)
            Differ(padded ? "message (in place)" : "message (copy)", outcome, expected);
        const auto released = BrimbleServer::ParseAndReleaseFrame(payload, *reader, std::size_t{1} << 30, 0);
        if (Outcome(released.message) != Outcome(frame.message))
            Differ("message (released)", Outcome(released.message), Outcome(frame.message));
    }
    return 0;
}
