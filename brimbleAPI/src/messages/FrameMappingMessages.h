#pragma once

// An intercom's frame mapping in its three areas: frame mapping, port
// allocation and frame licensing. Every message holds one FrameMapping under
// "frameMapping"; the three change and mapping responses add a result.

#include "Enumerations.h"
#include "RecordMessages.h"
#include "data/FrameMapping.h"

namespace BrimbleMessages {

namespace Keys {
inline constexpr char FrameMapping[] = "frameMapping";
}

// 6: a result that nobody set.
inline constexpr int kFrameMappingResultUnset = 6;

template <BrimbleAPI::MessageTypes Type>
using FrameMappingMessage = RecordMessage<Type, Data::FrameMapping, Keys::FrameMapping>;
template <BrimbleAPI::MessageTypes Type>
using FrameMappingResultMessage = RecordResultMessage<Type, Data::FrameMapping, Keys::FrameMapping,
    BrimbleAPI::FrameMappingChangeResult, kFrameMappingResultUnset>;

#define ORVEL_FRAME_MAPPING_RESULT_ACCESSORS                                                              \
    BrimbleAPI::FrameMappingChangeResult GetFrameMappingChangeResult() const { return GetResult(); }      \
    void SetFrameMappingChangeResult(BrimbleAPI::FrameMappingChangeResult result) { SetResult(result); }

class PortAllocationTableResponse : public FrameMappingMessage<BrimbleAPI::MessageTypes::PortAllocationResponse> {
public:
    explicit PortAllocationTableResponse(const Data::FrameMapping& mapping) : RecordMessage(mapping) {}
    explicit PortAllocationTableResponse(const Json::Value* received) : RecordMessage(received) {}
    const Data::FrameMapping& GetFrameMapping() const { return Record(); }
};

class PortAllocationChangeRequest : public FrameMappingMessage<BrimbleAPI::MessageTypes::PortAllocationChangeRequest> {
public:
    using RecordMessage::RecordMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::FrameMapping, FrameMapping)
};

class PortAllocationChangeResponse
    : public FrameMappingResultMessage<BrimbleAPI::MessageTypes::PortAllocationChangeResponse> {
public:
    using RecordResultMessage::RecordResultMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::FrameMapping, FrameMapping)
    ORVEL_FRAME_MAPPING_RESULT_ACCESSORS
};

class FrameMappingResponse : public FrameMappingResultMessage<BrimbleAPI::MessageTypes::FrameMappingResponse> {
public:
    using RecordResultMessage::RecordResultMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::FrameMapping, FrameMapping)
    ORVEL_FRAME_MAPPING_RESULT_ACCESSORS
};

class FrameMappingChangeRequest : public FrameMappingMessage<BrimbleAPI::MessageTypes::FrameMappingChangeRequest> {
public:
    using RecordMessage::RecordMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::FrameMapping, FrameMapping)
};

class FrameMappingChangeResponse
    : public FrameMappingResultMessage<BrimbleAPI::MessageTypes::FrameMappingChangeResponse> {
public:
    using RecordResultMessage::RecordResultMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::FrameMapping, FrameMapping)
    ORVEL_FRAME_MAPPING_RESULT_ACCESSORS
};

class FrameMappingUpdate : public FrameMappingMessage<BrimbleAPI::MessageTypes::FrameMappingUpdate> {
public:
    using RecordMessage::RecordMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::FrameMapping, FrameMapping)
};

class FrameLicensingResponse : public FrameMappingMessage<BrimbleAPI::MessageTypes::FrameLicensingResponse> {
public:
    explicit FrameLicensingResponse(const Data::FrameMapping& mapping) : RecordMessage(mapping) {}
    explicit FrameLicensingResponse(const Json::Value* received) : RecordMessage(received) {}
    const Data::FrameMapping& GetFrameMapping() const { return Record(); }
    void SetFrameMapping(const Data::FrameMapping& mapping) { Record() = mapping; }
};

#undef ORVEL_FRAME_MAPPING_RESULT_ACCESSORS

} // namespace BrimbleMessages
