#pragma once

#include "core/KeltoProtocol.h"
#include "core/PacketData.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Kelto {

// Base of every matrix protocol message: owns the frame of one UDP datagram.
//
// Frame: start 0xD5, then escaped: session (u16), type bits 7-0, flags (NAK
// bit 7, CTRL bit 6, type bits 9-8 in bits 5-4, Auth bit 3, number bits 10-8
// in bits 2-0), number bits 7-0, body, checksum; then end 0xDD. The checksum
// makes the unescaped bytes from the session to the checksum add up to 0.
//
// A message class writes its body in SerializeBody and reads it in
// DeserializeBody with the codecs of core/KeltoProtocolUtility.h; the base
// bounds both to the frame (a body that does not fit grows the buffer, a body
// read past its end fails the read).
class KeltoMessage : public PacketData {
public:
    static constexpr uint8_t kStartByte = 0xD5;
    static constexpr uint8_t kEndByte = 0xDD;
    static constexpr uint16_t kNoSession = 0xFFFF;
    static constexpr size_t kMinimumFrameSize = 8;
    // The largest UDP payload; a body that needs more is not sent.
    static constexpr size_t kMaximumDatagramSize = 65507;

    // A message to send: empty buffer, the given type.
    explicit KeltoMessage(KeltoProtocol::MessageType type);
    // A received frame: the buffer keeps a copy of all the bytes; the header
    // is parsed by Deserialize.
    KeltoMessage(const uint8_t* bytes, size_t length);
    KeltoMessage(const char* bytes, size_t length);
    KeltoMessage(const KeltoMessage& other) = default;
    KeltoMessage& operator=(const KeltoMessage& other) = default;
    ~KeltoMessage() override = default;

    // Builds the whole frame in the buffer; GetData() and GetLength() then
    // give the datagram. False (and an empty buffer) only when the frame would
    // exceed kMaximumDatagramSize.
    bool Serialize();
    // Writes start byte and header; returns the cursor after the header.
    uint8_t* SerializeHeader();
    // Writes checksum and end byte after a body ending at cursor and sets
    // the length.
    void Finalize(uint8_t* cursor);

    // Parses the header and, if it is acceptable, the body.
    bool Deserialize();
    // Parses the header; returns the first body byte, or null when the buffer
    // holds no frame (members then stay as they were).
    const uint8_t* DeserializeHeader();

    // The type in the header of a received frame; INVALID when there is none.
    static KeltoProtocol::MessageType GetMessageType(const uint8_t* bytes, int length);

    KeltoProtocol::MessageType GetMessageType() const { return messageType_; }
    uint16_t GetSession() const { return session_; }
    void SetSession(uint16_t session) { session_ = session; }
    uint16_t GetMessageNumber() const { return messageNumber_; }
    // Stores the number (unless this is a resend) and returns the next one,
    // modulo 2048.
    uint16_t SetMessageNumber(uint16_t number);
    bool GetNAK() const { return nak_; }
    bool GetCTRL() const { return ctrl_; }
    bool GetAuth() const { return auth_; }
    bool GetIsResend() const { return isResend_; }
    void SetIsResend(bool isResend) { isResend_ = isResend; }

    // Raw (escaped) body bytes of the last parsed frame.
    uint16_t GetBodySize() const { return bodySize_; }
    // First raw body byte of the last parsed frame; null before one.
    const uint8_t* GetBodyStart() const;
    // Just past the last body byte, where the checksum begins.
    const uint8_t* GetBodyEnd() const;

    // Text for logs: the type's name; message classes append their fields.
    virtual std::string ToString() const;

    // A copy of this message, or an empty pointer for a class that cannot be
    // cloned (one that does not derive ICloneableMessage).
    std::unique_ptr<KeltoMessage> Clone() const { return CloneImplementation(); }

    // Copies the request's selection into this answer: message number, resend
    // flag and the data mix-ins that both messages have.
    virtual void Synchronize(const KeltoMessage& other);

    // The body, written after the header; advances cursor past it. The base
    // writes nothing.
    virtual void SerializeBody(uint8_t*& cursor);
    // Reads the body from its first byte up to GetBodyEnd(); false refuses the
    // answer. The base reads nothing and accepts.
    virtual bool DeserializeBody(const uint8_t*& cursor);
    // The base finds ICloneableMessage on the class, else gives an empty pointer.
    virtual std::unique_ptr<KeltoMessage> CloneImplementation() const;

private:
    static constexpr size_t kNoBody = static_cast<size_t>(-1);

    // Builds the frame in a buffer of the given capacity; false when the
    // body did not fit.
    bool SerializeInto(size_t capacity);
    // Checksum and end byte at cursor, which has room for them; sets the length.
    void WriteTrailer(uint8_t* cursor, uint8_t checksum);

    uint16_t session_ = kNoSession;
    uint16_t messageNumber_ = 0;
    KeltoProtocol::MessageType messageType_;
    bool nak_ = false;
    bool ctrl_ = false;
    bool auth_ = false;
    // Kept as an offset so that copies of a parsed message stay valid.
    size_t bodyOffset_ = kNoBody;
    uint16_t bodySize_ = 0;
    bool isResend_ = false;
};

} // namespace Kelto
