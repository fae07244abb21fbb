#include "ChangeMessages.h"

#include "FieldIO.h"

namespace BrimbleMessages {

PreviewChangesResponse::PreviewChangesResponse() : ZorvanMessage(BrimbleAPI::MessageTypes::PreviewChangesResponse) {}

PreviewChangesResponse::PreviewChangesResponse(const Json::Value* received) : ZorvanMessage(received)
{
    if (received == nullptr)
        return;
    const Json::Value& changes = JSONSerializer::Field(*received, "changes");
    if (!changes.isObject())
        return;
    const Json::Value& lines = JSONSerializer::Field(changes, "change");
    if (!lines.isArray())
        return;
    changes_.reserve(lines.size());
    for (const Json::Value& line : lines) {
        // A line that cannot be read as text still counts, as an empty line.
        const Json::Value& message = JSONSerializer::Field(line, "message");
        changes_.push_back(message.isArray() || message.isObject() ? std::string() : message.asString());
    }
}

Json::Value* PreviewChangesResponse::Serialize() const
{
    Json::Value* document = ZorvanMessage::Serialize();
    Json::Value& changes = (*document)["changes"];
    if (changes_.empty())
        return document;
    Json::Value& lines = changes["change"];
    lines = Json::Value(Json::arrayValue);
    for (const std::string& text : changes_) {
        Json::Value line(Json::objectValue);
        line["message"] = text;
        lines.append(std::move(line));
    }
    return document;
}

ChangeRequest::ChangeRequest(BrimbleAPI::ChangeType type) : ZorvanMessage(BrimbleAPI::MessageTypes::ChangeRequest), type_(type) {}
ORVEL_MESSAGE_FIELD_IO(ChangeRequest, ZorvanMessage)

ChangeResponse::ChangeResponse(BrimbleAPI::ChangeType type) : ZorvanMessage(BrimbleAPI::MessageTypes::ChangeResponse), type_(type) {}

ChangeResponse::ChangeResponse(const ChangeRequest& request)
    : ZorvanMessage(BrimbleAPI::MessageTypes::ChangeResponse), type_(request.GetType()), resources_(request.GetResources())
{
}

ChangeResponse::ChangeResponse(const Json::Value* received) : ZorvanMessage(received), IHasChangeStatistics(received)
{
    ReadFields(*this, received);
}

Json::Value* ChangeResponse::Serialize() const
{
    Json::Value* document = ZorvanMessage::Serialize();
    SerializeParameter(document);
    return WriteFields(*this, document);
}

} // namespace BrimbleMessages
