#pragma once

// Read-only configuration of a matrix: digital inputs, GPIO modules, tally
// definitions, UPL statements and resources, trunk ports and poll delays.

#include "messages/MessageBase.h"
#include "messages/RangeFamilies.h"
#include "model/records/ResourceModels.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Kelto::Message {

// The worked example of a class with a hand-written reader:
// - its MessageBase names the type and the mix-ins (the port range);
// - the constructors give the mix-ins this class's unset values;
// - SerializeBody writes the request with the escaped writers;
// - DeserializeBody refuses while the request's range is unset, clears the
//   result, and reads through a BodyReader, so a range larger than the answer
//   fails with a log line instead of reading past it.
class PollDelayRequest : public MessageBase<PollDelayRequest, MT::POLL_DELAY_RQST, IUsesPortRange> {
public:
    // Most items one answer carries.
    static constexpr uint16_t kMaxCount = 64;
    void CalculateRange(uint16_t start, uint16_t end) { Kelto::Message::CalculateRange(*this, start, end, kMaxCount); }

    PollDelayRequest() = default;
    PollDelayRequest(const uint8_t* bytes, size_t length) : MessageBase(bytes, length) {}
    PollDelayRequest(const PollDelayRequest&) = default;

    // Port to poll delay, in the matrix's units.
    const std::map<uint16_t, uint16_t>& GetPortPollDelays() const { return delays_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::map<uint16_t, uint16_t> delays_;
};

class TrunkPortRequest
    : public RangeFlagsRequest<MessageBase<TrunkPortRequest, MT::TRUNK_PORT_RQST, IUsesPortRange>> {
public:
    using RangeFlagsRequest::RangeFlagsRequest;
    const std::map<uint16_t, bool>& GetPortIsTrunk() const { return GetFlags(); }
};

// A read of a fixed-size record per item of a range. The range (0 and 0
// while unset) is refused only when both are 0. Record is a model record;
// ReadRecord fills one from the body.
template <class Base, class Record, bool (*ReadRecord)(BodyReader&, Record&)>
class RangeRecordsRequest : public Base {
public:
    using Base::Base;

    const std::map<uint16_t, Record>& GetRecords() const { return records_; }

protected:
    void SerializeBody(uint8_t*& cursor) override
    {
        WriteRange16(cursor, this->GetRangeStart(), this->GetRangeCount());
    }

    bool DeserializeBody(const uint8_t*& cursor) override
    {
        if (this->GetRangeStart() == 0 && this->GetRangeCount() == 0) {
            return false;
        }
        records_.clear();
        BodyReader reader(cursor, *this);
        for (uint32_t i = 0; i < this->GetRangeCount(); ++i) {
            const auto index = static_cast<uint16_t>(this->GetRangeStart() + i);
            Record record(index);
            if (!ReadRecord(reader, record)) {
                return false;
            }
            records_.emplace(index, std::move(record));
        }
        return true;
    }

    std::map<uint16_t, Record> records_;
};

bool ReadDigitalInput(BodyReader& reader, Kelto::Model::DigitalInputModel& record);
bool ReadGPIO(BodyReader& reader, Kelto::Model::GPIO16Model& record);
bool ReadUPLResource(BodyReader& reader, Kelto::Model::UPLResourceModel& record);
bool ReadUPL(BodyReader& reader, Kelto::Model::UPLModel& record);

class DigitalInputRequestExtended
    : public RangeRecordsRequest<
          MessageBase<DigitalInputRequestExtended, MT::DIG_INP_RQST_EX, IUsesRange<uint16_t, uint16_t>>,
          Kelto::Model::DigitalInputModel, ReadDigitalInput> {
public:
    // Most items one answer carries.
    static constexpr uint16_t kMaxCount = 128;
    void CalculateRange(uint16_t start, uint16_t end) { Kelto::Message::CalculateRange(*this, start, end, kMaxCount); }

    using RangeRecordsRequest::RangeRecordsRequest;
    const std::map<uint16_t, Kelto::Model::DigitalInputModel>& GetModels() const { return GetRecords(); }
};

class GPIOConfigRequest
    : public RangeRecordsRequest<MessageBase<GPIOConfigRequest, MT::GPIO16_CONFIG_RQST, IUsesRange<uint16_t, uint16_t>>,
                                 Kelto::Model::GPIO16Model, ReadGPIO> {
public:
    using RangeRecordsRequest::RangeRecordsRequest;
    const std::map<uint16_t, Kelto::Model::GPIO16Model>& GetGPIOs() const { return GetRecords(); }
};

class UPLResourceRequest
    : public RangeRecordsRequest<MessageBase<UPLResourceRequest, MT::UPL_RSRC_RQST, IUsesRange<uint16_t, uint16_t>>,
                                 Kelto::Model::UPLResourceModel, ReadUPLResource> {
public:
    // Most items one answer carries.
    static constexpr uint16_t kMaxCount = 128;
    void CalculateRange(uint16_t start, uint16_t end) { Kelto::Message::CalculateRange(*this, start, end, kMaxCount); }

    using RangeRecordsRequest::RangeRecordsRequest;
    const std::map<uint16_t, Kelto::Model::UPLResourceModel>& GetUPLResources() const { return GetRecords(); }
};

class UPLRequest : public RangeRecordsRequest<MessageBase<UPLRequest, MT::UPL_RQST, IUsesRange<uint16_t, uint16_t>>,
                                              Kelto::Model::UPLModel, ReadUPL> {
public:
    // Most items one answer carries.
    static constexpr uint16_t kMaxCount = 10;
    void CalculateRange(uint16_t start, uint16_t end) { Kelto::Message::CalculateRange(*this, start, end, kMaxCount); }

    using RangeRecordsRequest::RangeRecordsRequest;
    const std::map<uint16_t, Kelto::Model::UPLModel>& GetUPLs() const { return GetRecords(); }
};

class TallyDefinitionRequest : public MessageBase<TallyDefinitionRequest, MT::TALLY_DEF_RQST> {
public:
    using MessageBase::MessageBase;
    TallyDefinitionRequest() = default;

    const std::vector<Kelto::Model::TallyModel>& GetTallies() const { return tallies_; }

protected:
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::vector<Kelto::Model::TallyModel> tallies_;
};

// Never sent; built by the factory from a received frame. Empty bodies.
class UPLConflictRequest : public MessageBase<UPLConflictRequest, MT::UPL_CONFLICT_RQST> {
public:
    using MessageBase::MessageBase;
    UPLConflictRequest() = default;
};

} // namespace Kelto::Message

// The classes the factory builds from a received frame (messages/MessageClassTable.h).
#define KELTO_MESSAGE_CLASSES_ResourceConfig(X)                                                                     \
    X(POLL_DELAY_RQST, PollDelayRequest)                                                                            \
    X(UPL_RQST, UPLRequest)                                                                                         \
    X(DIG_INP_RQST_EX, DigitalInputRequestExtended)                                                                 \
    X(UPL_CONFLICT_RQST, UPLConflictRequest)                                                                        \
    X(TRUNK_PORT_RQST, TrunkPortRequest)                                                                            \
    X(GPIO16_CONFIG_RQST, GPIOConfigRequest)                                                                        \
    X(UPL_RSRC_RQST, UPLResourceRequest)                                                                            \
    X(TALLY_DEF_RQST, TallyDefinitionRequest)
