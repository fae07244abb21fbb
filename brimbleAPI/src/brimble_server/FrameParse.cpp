#include "FrameParse.h"

#include "FrameScan.h"
#include "HugePages.h"

#include "messages/FileMessages.h"
#include "messages/MessageFactory.h"
#include "messages/ZorvanMessage.h"
#include "utilities/Base64.h"
#include "utilities/JsonNesting.h"

#include <json/reader.h>
#include <json/value.h>

#include <exception>
#include <vector>

namespace BrimbleServer {

namespace {

// False when the text is not well-formed JSON (nesting beyond the reader's
// limit included).
bool ParseJson(std::string_view text, Json::CharReader& reader, Json::Value& document)
{
    try {
        std::string errors;
        return reader.parse(text.data(), text.data() + text.size(), &document, &errors);
    } catch (const std::exception&) {
        return false;
    }
}

std::shared_ptr<BrimbleMessages::ZorvanMessage> Build(Json::Value& document)
{
    try {
        return BrimbleMessages::MessageFactory::GetMessageObject(&document);
    } catch (...) {
        return {};
    }
}

// The bytes of a file message, whose "data" key holds them as Base64 text;
// null for every other message.
std::vector<std::byte>* FileBytes(BrimbleMessages::ZorvanMessage& message)
{
    using namespace BrimbleMessages;
    if (auto* open = dynamic_cast<OpenFileRequest*>(&message))
        return &open->GetData();
    if (auto* merge = dynamic_cast<MergeConfigurationFileRequest*>(&message))
        return &merge->GetData();
    if (auto* saved = dynamic_cast<SaveFileResponse*>(&message))
        return &saved->GetData();
    return nullptr;
}

// Decodes the file's text a piece at a time, giving back the pages of what
// was decoded when the text is the caller's to release (`releasable`): the
// bytes then grow into memory the text has just left. The pieces hold whole
// groups of four characters, so they decode as the whole text does.
void DecodeFileText(std::string_view text, char* releasable, std::vector<std::byte>& bytes)
{
    constexpr std::size_t kPiece = 2u * 1024 * 1024;
    char* releasedTo = releasable;
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view piece = text.substr(at, kPiece);
        const std::size_t before = bytes.size();
        BrimbleUtilities::Base64::AppendDecoded(piece, bytes);
        at += piece.size();
        if (releasable != nullptr)
            releasedTo = ReleaseWholeHugePages(releasedTo, releasable + at);
        // A piece that gave fewer bytes than its groups hold ended the text.
        if (bytes.size() - before < piece.size() / 4 * 3)
            break;
    }
}

// The message of a file frame parsed without its Base64 text (`base64`, as
// the scan found it), which is then decoded from the frame itself: the reader
// would otherwise copy that text twice (decoding it a character at a time)
// before the message decodes it. Null when "data" is not a file's bytes in
// this message; `malformed` when its JSON is not well-formed (the whole frame
// would fail alike, its tokens being the same).
// `releasable`: the payload's own memory, given back as its text is decoded.
std::shared_ptr<BrimbleMessages::ZorvanMessage> ParseFileFrame(
    std::string_view payload, const TextSpan& base64, char* releasable, Json::CharReader& reader, bool& malformed)
{
    std::string envelope;
    envelope.reserve(payload.size() - (base64.end - base64.begin));
    envelope.append(payload.substr(0, base64.begin));
    envelope.append(payload.substr(base64.end));
    Json::Value document;
    if (!ParseJson(envelope, reader, document)) {
        malformed = true;
        return {};
    }
    auto message = Build(document);
    std::vector<std::byte>* bytes = message ? FileBytes(*message) : nullptr;
    if (bytes == nullptr)
        return {}; // "data" is not a file's bytes in this message: parse it whole
    const std::string_view text = payload.substr(base64.begin, base64.end - base64.begin);
    bytes->clear();
    bytes->reserve(text.size() / 4 * 3 + 2);
    AdviseHugePages(bytes->data(), bytes->capacity());
    DecodeFileText(text, releasable != nullptr ? releasable + base64.begin : nullptr, *bytes);
    return message;
}

ParsedFrame Parse(const std::string& payload, char* releasable, Json::CharReader& reader,
    std::size_t fileMessageBytes, std::size_t scanFrom)
{
    ParsedFrame result;
    bool malformed = false;
    const auto refuse = [&](std::string bound) {
        result.refused = ReadEnvelope(payload);
        result.bound = std::move(bound);
        return result;
    };
    // Before the scanner or the reader walks it, level by level.
    if (BrimbleUtilities::NestsTooDeep(payload)) {
        std::string reason = "is nested deeper than " + std::to_string(BrimbleUtilities::JsonNestingLimit)
            + " levels of arrays and objects";
        result.problem = "Dropped a frame of " + std::to_string(payload.size()) + " bytes that " + reason;
        return refuse(std::move(reason));
    }
    if (payload.size() > scanFrom) {
        const FrameLimits limits;
        const FrameShape shape = ScanFrame(payload, payload.capacity(), limits.maximumValues);
        std::string reason = CheckFrame(shape, payload.size(), fileMessageBytes, limits);
        if (!reason.empty()) {
            result.tooBig = true;
            result.problem = "Closed a connection whose frame of " + std::to_string(payload.size()) + " bytes " + reason;
            return refuse(std::move(reason));
        }
        if (CarriesFileBytes(shape.messageType) && shape.data.found)
            result.message = ParseFileFrame(payload, shape.data, releasable, reader, malformed);
    }
    if (!result.message && !malformed) {
        Json::Value document;
        if (ParseJson(payload, reader, document))
            result.message = Build(document);
        else
            malformed = true;
    }
    if (malformed) {
        // A cut-off text could still name a type; it is not turned into a message.
        result.problem = "Dropped a frame that is not well-formed JSON (" + std::to_string(payload.size()) + " bytes)";
        return result;
    }
    if (!result.message)
        result.problem = "Unknown message type recieved";
    return result;
}

} // namespace

ParsedFrame ParseFrame(const std::string& payload, Json::CharReader& reader, std::size_t fileMessageBytes,
    std::size_t scanFrom)
{
    return Parse(payload, nullptr, reader, fileMessageBytes, scanFrom);
}

ParsedFrame ParseAndReleaseFrame(std::string& payload, Json::CharReader& reader, std::size_t fileMessageBytes,
    std::size_t scanFrom)
{
    return Parse(payload, payload.data(), reader, fileMessageBytes, scanFrom);
}

} // namespace BrimbleServer
