#include "core/KeltoMessage.h"

#include "core/ICloneableMessage.h"
#include "core/KeltoProtocolUtility.h"
#include "core/Logger.h"
#include "core/MessageDataInterfaces.h"

#include <algorithm>
#include <cassert>
#include <exception>

namespace Kelto {

namespace Utility = KeltoProtocolUtility;

namespace {

constexpr KeltoProtocol::MessageType kExclusiveControlClear = KeltoProtocol::EXCL_CTL_CLR; // 47
constexpr KeltoProtocol::MessageType kEstablishConnection = KeltoProtocol::ESTABLISH_CONNECT; // 218
// Checksum (escaped or not) and end byte.
constexpr size_t kMaximumTrailerSize = 3;

// One escaped byte of the header, never reading at or past end.
bool ReadHeaderByte(const uint8_t*& cursor, const uint8_t* end, uint8_t& value)
{
    if (cursor >= end) {
        return false;
    }
    if (*cursor == Utility::kEscape && ++cursor >= end) {
        return false;
    }
    value = *cursor++;
    return true;
}

std::string Describe(KeltoProtocol::MessageType type)
{
    return KeltoProtocol::GetMessageTypeString(type);
}

// Copies one data mix-in from the request when both messages have it.
template <typename Mixin, typename Copy>
void CopyMixin(KeltoMessage& answer, const KeltoMessage& request, Copy copy)
{
    auto* to = dynamic_cast<Mixin*>(&answer);
    const auto* from = dynamic_cast<const Mixin*>(&request);
    if (to != nullptr && from != nullptr) {
        copy(*to, *from);
    }
}

template <typename Mixin>
void CopyMixin(KeltoMessage& answer, const KeltoMessage& request)
{
    CopyMixin<Mixin>(answer, request, [](Mixin& to, const Mixin& from) { to = from; });
}

} // namespace

KeltoMessage::KeltoMessage(KeltoProtocol::MessageType type) : messageType_(type) {}

KeltoMessage::KeltoMessage(const uint8_t* bytes, size_t length)
    : PacketData(bytes, length), messageType_(KeltoProtocol::Unknown)
{
    if (length > kStandardSize) {
        Logger::Log(Logger::Error, "KeltoMessage creation failure: Maximum size exceeded. Size=" + std::to_string(length));
    }
}

KeltoMessage::KeltoMessage(const char* bytes, size_t length)
    : KeltoMessage(reinterpret_cast<const uint8_t*>(bytes), length)
{
}

bool KeltoMessage::Serialize()
{
    if (SerializeInto(kStandardSize)) {
        return true;
    }
    // The body does not fit the standard frame: send it whole in a larger
    // datagram rather than cut or drop it.
    size_t capacity = kStandardSize;
    while (capacity < kMaximumDatagramSize) {
        capacity = std::min(capacity * 2, kMaximumDatagramSize);
        if (SerializeInto(capacity)) {
            Logger::Log(Logger::Warning, "KeltoMessage Serialize() warning: Maximum size exceeded. MessageType=" +
                                             Describe(messageType_) + ", Size=" + std::to_string(GetLength()));
            return true;
        }
    }
    Logger::Log(Logger::Error,
                "KeltoMessage Serialize() failure: Body exceeds a datagram. MessageType=" + Describe(messageType_));
    SetLength(0);
    return false;
}

bool KeltoMessage::SerializeInto(size_t capacity)
{
    Reset();
    if (capacity != kStandardSize) {
        SetLength(capacity);
    }
    bodyOffset_ = kNoBody;
    bodySize_ = 0;
    uint8_t* const begin = GetData();
    uint8_t* cursor = nullptr;
    uint8_t sum = 0;
    {
        // The body leaves room for at least a plain checksum and the end byte.
        uint8_t* const bodyLimit = begin + capacity - 2;
        Utility::ScopedWriteLimit limit(bodyLimit);
        Utility::ScopedWriteTally tally;
        cursor = SerializeHeader();
        SerializeBody(cursor);
        // A body writer that stepped its cursor past the limit without
        // writing is caught here, before anything reads up to the cursor.
        if (limit.Overflowed() || cursor <= begin || cursor > bodyLimit) {
            return false;
        }
        // Escaping and checksum in one pass: when every byte after the start
        // byte came from the writers, their tally is the sum; a body that
        // wrote or skipped bytes by hand is read back instead.
        const auto span = static_cast<uint64_t>(cursor - (begin + 1));
        sum = tally.Bytes() == span ? tally.Sum() : Utility::SumUnescaped(begin + 1, cursor);
        assert(sum == Utility::SumUnescaped(begin + 1, cursor));
    }
    const auto checksum = static_cast<uint8_t>(0u - sum);
    const size_t trailerLength = Utility::CharacterNeedsEscaped(checksum) ? 3 : 2;
    if (capacity - static_cast<size_t>(cursor - begin) < trailerLength) {
        return false;
    }
    WriteTrailer(cursor, checksum);
    return true;
}

uint8_t* KeltoMessage::SerializeHeader()
{
    if (GetLength() < kStandardSize) {
        SetLength(kStandardSize);
    }
    uint8_t* cursor = GetData();
    *cursor++ = kStartByte;
    Utility::WriteEscapedUInt16(cursor, session_);
    Utility::WriteEscapedUInt8(cursor, static_cast<uint8_t>(messageType_ & 0xFF));
    const auto flags = static_cast<uint8_t>(((messageNumber_ >> 8) & 0x07) | ((messageType_ >> 4) & 0x30));
    Utility::WriteEscapedUInt8(cursor, flags);
    Utility::WriteEscapedUInt8(cursor, static_cast<uint8_t>(messageNumber_ & 0xFF));
    return cursor;
}

void KeltoMessage::Finalize(uint8_t* cursor)
{
    uint8_t* begin = GetData();
    if (cursor <= begin || cursor > begin + GetLength()) {
        Logger::Log(Logger::Error, "KeltoMessage Finalize() failure: Cursor outside the frame. MessageType=" +
                                       Describe(messageType_));
        SetLength(0);
        return;
    }
    const auto offset = static_cast<size_t>(cursor - begin);
    if (GetLength() - offset < kMaximumTrailerSize) {
        SetLength(offset + kMaximumTrailerSize);
        begin = GetData();
        cursor = begin + offset;
    }
    WriteTrailer(cursor, static_cast<uint8_t>(0u - Utility::SumUnescaped(begin + 1, cursor)));
}

void KeltoMessage::WriteTrailer(uint8_t* cursor, uint8_t checksum)
{
    Utility::ScopedWriteLimit unlimited(nullptr);
    Utility::WriteEscapedUInt8(cursor, checksum);
    *cursor++ = kEndByte;
    SetLength(static_cast<size_t>(cursor - GetData()));
}

const uint8_t* KeltoMessage::DeserializeHeader()
{
    const size_t length = GetLength();
    if (length < kMinimumFrameSize) {
        return nullptr;
    }
    const uint8_t* data = GetBytes();
    const uint8_t* last = data + length - 1;
    const uint8_t* cursor = data;
    uint8_t start = 0;
    if (!ReadHeaderByte(cursor, last, start) || start != kStartByte || *last != kEndByte) {
        return nullptr;
    }
    uint8_t sessionHigh = 0, sessionLow = 0, typeLow = 0, flags = 0, numberLow = 0;
    if (!ReadHeaderByte(cursor, last, sessionHigh) || !ReadHeaderByte(cursor, last, sessionLow) ||
        !ReadHeaderByte(cursor, last, typeLow) || !ReadHeaderByte(cursor, last, flags) ||
        !ReadHeaderByte(cursor, last, numberLow)) {
        return nullptr;
    }
    const auto headerLength = static_cast<size_t>(cursor - data);
    if (length - headerLength < 2) {
        return nullptr;
    }
    // The checksum is escaped when the byte before it is an escape byte, that
    // is when the run of 0xDA ending there (after the header) has odd length;
    // an even run is escaped 0xDA data.
    size_t run = 0;
    for (size_t i = length - 3; i >= headerLength && data[i] == Utility::kEscape; --i) {
        ++run;
        if (i == 0) {
            break;
        }
    }
    const size_t trailerLength = (run % 2 == 1) ? 3 : 2;
    if (headerLength + trailerLength > length || length - headerLength - trailerLength > 0xFFFF) {
        return nullptr;
    }

    session_ = static_cast<uint16_t>((sessionHigh << 8) | sessionLow);
    messageType_ = static_cast<KeltoProtocol::MessageType>(((flags & 0x30) << 4) | typeLow);
    nak_ = (flags & 0x80) != 0;
    ctrl_ = (flags & 0x40) != 0;
    auth_ = (flags & 0x08) != 0;
    messageNumber_ = static_cast<uint16_t>(((flags & 0x07) << 8) | numberLow);
    bodyOffset_ = headerLength;
    bodySize_ = static_cast<uint16_t>(length - headerLength - trailerLength);
    return data + headerLength;
}

bool KeltoMessage::Deserialize()
{
    const uint8_t* cursor = DeserializeHeader();
    if (cursor == nullptr) {
        return false;
    }
    bool failed = false;
    if (nak_ && messageType_ != kExclusiveControlClear && messageType_ != kEstablishConnection) {
        Logger::Log(Logger::Error, "KeltoMessage Deserialize() failure: NAK flag set. MessageType=" +
                                       Describe(messageType_) + "\n");
        failed = true;
    }
    if (auth_ && messageType_ != kExclusiveControlClear) {
        Logger::Log(Logger::Error, "KeltoMessage Deserialize() failure: Auth flag set. MessageType=" +
                                       Describe(messageType_) + "\n");
        return false;
    }
    if (failed) {
        return false;
    }

    // The body reader may not read past the body, whatever the datagram holds.
    Utility::ScopedReadLimit limit(GetBodyEnd());
    bool result = false;
    try {
        result = DeserializeBody(cursor);
    } catch (const std::exception& error) {
        Logger::Log(Logger::Error, "KeltoMessage Deserialize() failure: " + std::string(error.what()) +
                                       ". MessageType=" + Describe(messageType_));
        return false;
    }
    if (limit.Overran()) {
        Logger::Log(Logger::Error,
                    "KeltoMessage Deserialize() failure: Body too short. MessageType=" + Describe(messageType_));
        return false;
    }
    return result;
}

KeltoProtocol::MessageType KeltoMessage::GetMessageType(const uint8_t* bytes, int length)
{
    if (bytes == nullptr || length <= 0) {
        return KeltoProtocol::INVALID;
    }
    KeltoMessage message(bytes, static_cast<size_t>(length));
    if (message.DeserializeHeader() == nullptr) {
        return KeltoProtocol::INVALID;
    }
    return message.GetMessageType();
}

uint16_t KeltoMessage::SetMessageNumber(uint16_t number)
{
    if (!isResend_) {
        messageNumber_ = number;
    }
    return static_cast<uint16_t>((messageNumber_ + 1) % 2048);
}

const uint8_t* KeltoMessage::GetBodyStart() const
{
    if (bodyOffset_ == kNoBody || bodyOffset_ + bodySize_ > GetLength()) {
        return nullptr;
    }
    return GetBytes() + bodyOffset_;
}

const uint8_t* KeltoMessage::GetBodyEnd() const
{
    const uint8_t* start = GetBodyStart();
    return start != nullptr ? start + bodySize_ : nullptr;
}

std::string KeltoMessage::ToString() const
{
    return Describe(messageType_);
}

void KeltoMessage::Synchronize(const KeltoMessage& other)
{
    messageNumber_ = other.messageNumber_;
    isResend_ = other.isResend_;

    CopyMixin<ICanRequestNextRange>(*this, other);
    CopyMixin<IUsesAlphaSize>(*this, other);
    CopyMixin<IUsesCloudFrameStartingPortIndex>(*this, other, [](auto& to, const auto& from) {
        to.SetCloudFrameStartingPortIndex(from.GetCloudFrameStartingPortIndex());
    });
    CopyMixin<IUsesDIMIndex>(*this, other);
    CopyMixin<IUsesFunctionType>(*this, other);
    CopyMixin<IUsesFrameIndex>(*this, other);
    CopyMixin<IUsesFunctionIndex>(*this, other,
                                  [](auto& to, const auto& from) { to.SetFunctionIndex(from.GetFunctionIndex()); });
    CopyMixin<IUsesKeyAssignmentFunctionType>(*this, other);
    CopyMixin<IUsesMachineType>(*this, other);
    CopyMixin<IUsesMatrixIndex>(*this, other,
                                [](auto& to, const auto& from) { to.SetMatrixIndex(from.GetMatrixIndex()); });
    CopyMixin<IUsesKeyCount>(*this, other);
    CopyMixin<IUsesKeypanelCount>(*this, other);
    CopyMixin<IUsesMIRELIndex>(*this, other,
                               [](auto& to, const auto& from) { to.SetMIRELIndex(from.GetMIRELIndex()); });
    CopyMixin<IUsesMIRELMode>(*this, other, [](auto& to, const auto& from) { to.SetMIRELMode(from.GetMIRELMode()); });
    CopyMixin<IUsesPageCount>(*this, other);
    CopyMixin<IUsesPageIndex>(*this, other);
    CopyMixin<IUsesPortNumber>(*this, other);
    CopyMixin<IUsesTAV19Index>(*this, other,
                               [](auto& to, const auto& from) { to.SetTAV19Index(from.GetTAV19Index()); });
    CopyMixin<IUsesTAVMode>(*this, other, [](auto& to, const auto& from) { to.SetTAVMode(from.GetTAVMode()); });
    CopyMixin<IUsesTAV19KeyCount>(*this, other);
    CopyMixin<IUsesTAV19PageCount>(*this, other);
    CopyMixin<IUsesTAV19PanelCount>(*this, other);
    CopyMixin<IUsesKORV5Index>(*this, other,
                               [](auto& to, const auto& from) { to.SetKORV5Index(from.GetKORV5Index()); });
    CopyMixin<IUsesKORV5Mode>(*this, other, [](auto& to, const auto& from) { to.SetKORV5Mode(from.GetKORV5Mode()); });
    CopyMixin<IUsesKORV5KeyCount>(*this, other);
    CopyMixin<IUsesKORV5PageCount>(*this, other);
    CopyMixin<IUsesKORV5PanelCount>(*this, other);
    CopyMixin<IUsesTAV4186KeyCount>(*this, other);
    CopyMixin<IUsesTAV4186PageCount>(*this, other);
    CopyMixin<IUsesTAV4186PanelCount>(*this, other);
    CopyMixin<IUsesRange<unsigned char, unsigned char>>(*this, other);
    CopyMixin<IUsesRange<unsigned char, unsigned short>>(*this, other);
    CopyMixin<IUsesRange<unsigned short, unsigned char>>(*this, other);
    CopyMixin<IUsesRange<unsigned short, unsigned short>>(*this, other);
}

void KeltoMessage::SerializeBody(uint8_t*& /*cursor*/) {}

bool KeltoMessage::DeserializeBody(const uint8_t*& /*cursor*/)
{
    return true;
}

std::unique_ptr<KeltoMessage> KeltoMessage::CloneImplementation() const
{
    if (const auto* cloneable = dynamic_cast<const ICloneableMessageBase*>(this)) {
        return cloneable->CloneMessage();
    }
    return nullptr;
}

} // namespace Kelto
