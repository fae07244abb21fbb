#include "FrameMappingMessages.h"

#include "RecordMessagesImpl.h"

namespace BrimbleMessages {

using BrimbleAPI::MessageTypes;

template class RecordMessage<MessageTypes::PortAllocationResponse, Data::FrameMapping, Keys::FrameMapping>;
template class RecordMessage<MessageTypes::PortAllocationChangeRequest, Data::FrameMapping, Keys::FrameMapping>;
template class RecordMessage<MessageTypes::FrameMappingChangeRequest, Data::FrameMapping, Keys::FrameMapping>;
template class RecordMessage<MessageTypes::FrameMappingUpdate, Data::FrameMapping, Keys::FrameMapping>;
template class RecordMessage<MessageTypes::FrameLicensingResponse, Data::FrameMapping, Keys::FrameMapping>;
template class RecordResultMessage<MessageTypes::PortAllocationChangeResponse, Data::FrameMapping, Keys::FrameMapping,
    BrimbleAPI::FrameMappingChangeResult, kFrameMappingResultUnset>;
template class RecordResultMessage<MessageTypes::FrameMappingResponse, Data::FrameMapping, Keys::FrameMapping,
    BrimbleAPI::FrameMappingChangeResult, kFrameMappingResultUnset>;
template class RecordResultMessage<MessageTypes::FrameMappingChangeResponse, Data::FrameMapping, Keys::FrameMapping,
    BrimbleAPI::FrameMappingChangeResult, kFrameMappingResultUnset>;

} // namespace BrimbleMessages
