#pragma once

#include "core/ICloneableMessage.h"
#include "core/KeltoMessage.h"
#include "core/KeltoProtocolUtility.h"

#include <vector>

// A message whose body is a run of bytes up to the end of the body.
class ByteBodyMessage : public Kelto::KeltoMessage, public Kelto::ICloneableMessage<ByteBodyMessage> {
public:
    explicit ByteBodyMessage(Kelto::KeltoProtocol::MessageType type, std::vector<uint8_t> body = {})
        : KeltoMessage(type), body_(std::move(body))
    {
    }
    ByteBodyMessage(const uint8_t* bytes, size_t length) : KeltoMessage(bytes, length) {}

    void SerializeBody(uint8_t*& cursor) override
    {
        Kelto::KeltoProtocolUtility::WriteEscapedBuffer(cursor, body_.data(), static_cast<int>(body_.size()));
    }

    bool DeserializeBody(const uint8_t*& cursor) override
    {
        body_.clear();
        while (cursor < GetBodyEnd()) {
            body_.push_back(Kelto::KeltoProtocolUtility::ReadEscapedUInt8(cursor));
        }
        return true;
    }

    const std::vector<uint8_t>& Body() const { return body_; }

private:
    std::vector<uint8_t> body_;
};

// A message whose answer is one 32-bit value and nothing else.
class FixedBodyMessage : public Kelto::KeltoMessage {
public:
    FixedBodyMessage(const uint8_t* bytes, size_t length) : KeltoMessage(bytes, length) {}

    bool DeserializeBody(const uint8_t*& cursor) override
    {
        value_ = Kelto::KeltoProtocolUtility::ReadEscapedUInt32(cursor);
        return true;
    }

    uint32_t Value() const { return value_; }

private:
    uint32_t value_ = 0;
};
