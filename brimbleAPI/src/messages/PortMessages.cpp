/*
 * Gives the port and keypanel messages their constructors, JSON reading and Serialize. Classes
 * with their own field list get the last two from ORVEL_MESSAGE_FIELD_IO, which runs the base's
 * part before the list. The others derive from shared templates, whose members are instantiated at
 * the end of the file.
 */
#include "PortMessages.h"

#include "RecordMessagesImpl.h"

namespace BrimbleMessages {

PortRequest::PortRequest(int portIndex) : ZorvanMessage(BrimbleAPI::MessageTypes::PortRequest), portIndex_(portIndex) {}
ORVEL_MESSAGE_FIELD_IO(PortRequest, ZorvanMessage)

SetupPageRequest::SetupPageRequest(int portIndex, int pageIndex)
    : ZorvanMessage(BrimbleAPI::MessageTypes::SetupPageRequest), portIndex_(portIndex), pageIndex_(pageIndex)
{
}
ORVEL_MESSAGE_FIELD_IO(SetupPageRequest, ZorvanMessage)

KeyPanelRequest::KeyPanelRequest(int portIndex, int keyPanelIndex)
    : ZorvanMessage(BrimbleAPI::MessageTypes::KeyPanelRequest), portIndex_(portIndex), keyPanelIndex_(keyPanelIndex)
{
}
ORVEL_MESSAGE_FIELD_IO(KeyPanelRequest, ZorvanMessage)

PortResponse::PortResponse(int portIndex) : ZorvanMessage(BrimbleAPI::MessageTypes::PortResponse), port_(portIndex) {}
// Reading starts from a default port_, not from one built with an index.
ORVEL_MESSAGE_FIELD_IO(PortResponse, ZorvanMessage)

SetupPageResponse::SetupPageResponse(int portIndex, int setupPageIndex)
    : ZorvanMessage(BrimbleAPI::MessageTypes::SetupPageResponse), portIndex_(portIndex), setupPageIndex_(setupPageIndex)
{
}
ORVEL_MESSAGE_FIELD_IO(SetupPageResponse, ZorvanMessage)

KeyPanelResponse::KeyPanelResponse() : ZorvanMessage(BrimbleAPI::MessageTypes::KeyPanelResponse) {}
ORVEL_MESSAGE_FIELD_IO(KeyPanelResponse, ZorvanMessage)

using BrimbleAPI::MessageTypes;
// Users of PortMessages.h see only declarations of these templates' JSON constructors and
// Serialize, so the code must be emitted here. The arguments must equal those of the base class in
// the header; a difference instantiates another type and leaves the real base undefined at link
// time.
template class RecordMessage<MessageTypes::KeyPanelUpdate, Data::KeyPanel, Keys::KeyPanel>;
template class RecordMessage<MessageTypes::PortUpdate, Data::Port, Keys::Port>;
template class RecordMessage<MessageTypes::PortChangeRequest, Data::Port, Keys::Port>;
template class ChangeResultMessage<MessageTypes::PortChangeResponse, Data::Port, Keys::Port, BrimbleAPI::PortChangeResult, 0>;
template class RecordListMessage<MessageTypes::KeyPanelFirmwareResponse, Data::Port, Keys::Ports>;
template class RecordMessage<MessageTypes::KeyPanelFirmwareUpdate, Data::Port, Keys::Port>;

} // namespace BrimbleMessages
