#include "FileMessages.h"

#include "FieldIO.h"

namespace BrimbleMessages {

OpenFileRequest::OpenFileRequest() : FileMessage(BrimbleAPI::MessageTypes::OpenFileRequest) {}
ORVEL_MESSAGE_FIELD_IO(OpenFileRequest, FileMessage)

OpenFileResponse::OpenFileResponse() : FileMessage(BrimbleAPI::MessageTypes::OpenFileResponse) {}
ORVEL_MESSAGE_FIELD_IO(OpenFileResponse, FileMessage)

SaveFileRequest::SaveFileRequest() : FileMessage(BrimbleAPI::MessageTypes::SaveFileRequest) {}
SaveFileRequest::SaveFileRequest(const Json::Value* received) : FileMessage(received) {}
Json::Value* SaveFileRequest::Serialize() const
{
    return FileMessage::Serialize();
}

SaveFileResponse::SaveFileResponse() : FileMessage(BrimbleAPI::MessageTypes::SaveFileResponse) {}
ORVEL_MESSAGE_FIELD_IO(SaveFileResponse, FileMessage)

MergeConfigurationFileRequest::MergeConfigurationFileRequest()
    : FileMessage(BrimbleAPI::MessageTypes::MergeConfigurationFileRequest)
{
}
ORVEL_MESSAGE_FIELD_IO(MergeConfigurationFileRequest, FileMessage)

MergeConfigurationFileResponse::MergeConfigurationFileResponse()
    : FileMessage(BrimbleAPI::MessageTypes::MergeConfigurationFileResponse)
{
}

MergeConfigurationFileResponse::MergeConfigurationFileResponse(const Json::Value* received)
    : FileMessage(received), IHasChangeStatistics(received)
{
    ReadFields(*this, received);
}

Json::Value* MergeConfigurationFileResponse::Serialize() const
{
    Json::Value* document = FileMessage::Serialize();
    IHasChangeStatistics::SerializeParameter(document);
    return WriteFields(*this, document);
}

} // namespace BrimbleMessages
