#include "KeyMessages.h"

#include "FieldIO.h"

namespace BrimbleMessages {

KeyChangeRequest::KeyChangeRequest(const std::vector<Data::KeyChange>& keyChanges)
    : ZorvanMessage(BrimbleAPI::MessageTypes::KeyChangeRequest), keyChanges_(keyChanges)
{
}
ORVEL_MESSAGE_FIELD_IO(KeyChangeRequest, ZorvanMessage)

KeyChangeResponse::KeyChangeResponse() : ZorvanMessage(BrimbleAPI::MessageTypes::KeyChangeResponse) {}
KeyChangeResponse::KeyChangeResponse(const KeyChangeRequest* request)
    : ZorvanMessage(BrimbleAPI::MessageTypes::KeyChangeResponse)
{
    if (request != nullptr)
        keyChanges_ = request->GetKeyChanges();
}
ORVEL_MESSAGE_FIELD_IO(KeyChangeResponse, ZorvanMessage)

KeyUpdate::KeyUpdate() : ZorvanMessage(BrimbleAPI::MessageTypes::KeyUpdate) {}
ORVEL_MESSAGE_FIELD_IO(KeyUpdate, ZorvanMessage)

KeyActivityChangeRequest::KeyActivityChangeRequest() : ZorvanMessage(BrimbleAPI::MessageTypes::KeyActivityChangeRequest) {}

KeyActivityChangeRequest::KeyActivityChangeRequest(int portIndex, int keyPanelIndex, int keyIndex,
    BrimbleAPI::KeyAssignmentLevelDirection direction, bool active)
    : ZorvanMessage(BrimbleAPI::MessageTypes::KeyActivityChangeRequest)
    , portIndex_(portIndex)
    , keyPanelIndex_(keyPanelIndex)
    , keyIndex_(keyIndex)
    , direction_(direction)
    , active_(active)
{
}

ORVEL_MESSAGE_FIELD_IO(KeyActivityChangeRequest, ZorvanMessage)

KeyActivityChangeResponse::KeyActivityChangeResponse()
    : ZorvanMessage(BrimbleAPI::MessageTypes::KeyActivityChangeResponse)
{
}

KeyActivityChangeResponse::KeyActivityChangeResponse(int portIndex, int keyPanelIndex, int keyIndex,
    BrimbleAPI::KeyAssignmentLevelDirection direction, BrimbleAPI::KeyActivityChangeResult result)
    : ZorvanMessage(BrimbleAPI::MessageTypes::KeyActivityChangeResponse)
    , portIndex_(portIndex)
    , keyPanelIndex_(keyPanelIndex)
    , keyIndex_(keyIndex)
    , direction_(direction)
    , result_(result)
{
}

KeyActivityChangeResponse::KeyActivityChangeResponse(
    const KeyActivityChangeRequest* request, BrimbleAPI::KeyActivityChangeResult result)
    : ZorvanMessage(BrimbleAPI::MessageTypes::KeyActivityChangeResponse), result_(result)
{
    if (request == nullptr)
        return;
    portIndex_ = request->GetPortIndex();
    keyPanelIndex_ = request->GetKeyPanelIndex();
    keyIndex_ = request->GetKeyIndex();
    direction_ = request->GetDirection();
    responseId_ = request->GetRequestId();
}

ORVEL_MESSAGE_FIELD_IO(KeyActivityChangeResponse, ZorvanMessage)

} // namespace BrimbleMessages
