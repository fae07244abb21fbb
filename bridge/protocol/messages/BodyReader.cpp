#include "messages/BodyReader.h"

#include "core/KeltoMessage.h"
#include "core/KeltoProtocolUtility.h"
#include "core/Logger.h"

#include <cstring>

namespace Kelto::Message {

namespace P = Kelto::KeltoProtocolUtility;

BodyReader::BodyReader(const uint8_t*& cursor, const KeltoMessage& message)
    : cursor_(cursor),
      end_(message.GetBodyEnd()),
      name_(KeltoProtocol::GetMessageTypeString(message.GetMessageType()))
{
    if (end_ == nullptr || cursor_ == nullptr || end_ < cursor_) {
        end_ = cursor_;
    }
}

BodyReader::BodyReader(const uint8_t*& cursor, const uint8_t* end, std::string name)
    : cursor_(cursor), end_(end), name_(std::move(name))
{
    if (end_ == nullptr || cursor_ == nullptr || end_ < cursor_) {
        end_ = cursor_;
    }
}

bool BodyReader::Has(size_t count) const
{
    const uint8_t* p = cursor_;
    for (size_t i = 0; i < count; ++i) {
        if (p >= end_) {
            return false;
        }
        if (*p == P::kEscape) {
            ++p;
            if (p >= end_) {
                return false;
            }
        }
        ++p;
    }
    return true;
}

size_t BodyReader::UnescapedLeft() const
{
    size_t count = 0;
    for (const uint8_t* p = cursor_; p < end_; ++p) {
        if (*p == P::kEscape) {
            ++p;
            if (p >= end_) {
                break;
            }
        }
        ++count;
    }
    return count;
}

bool BodyReader::Refuse(const std::string& reason)
{
    if (!failed_) {
        failed_ = true;
        Logger::Log(Logger::Error, name_ + " DeserializeBody() failure: " + reason);
    }
    return false;
}

bool BodyReader::Need(size_t count)
{
    if (failed_) {
        return false;
    }
    if (!Has(count)) {
        if (shortBodyAccepted_) {
            failed_ = true;
            Logger::Log(Logger::Debug, name_ + " answer ends early; trailing fields left unset");
            return false;
        }
        return Refuse("body ends before its fields (" + std::to_string(count) + " more bytes expected, " +
                      std::to_string(RawLeft()) + " left)");
    }
    return true;
}

bool BodyReader::U8(uint8_t& value)
{
    if (!Need(1)) {
        return false;
    }
    value = P::ReadEscapedUInt8(cursor_);
    return true;
}

bool BodyReader::Bool(bool& value)
{
    uint8_t byte = 0;
    if (!U8(byte)) {
        return false;
    }
    value = byte != 0;
    return true;
}

bool BodyReader::U16(uint16_t& value)
{
    if (!Need(2)) {
        return false;
    }
    value = P::ReadEscapedUInt16(cursor_);
    return true;
}

bool BodyReader::U32(uint32_t& value)
{
    if (!Need(4)) {
        return false;
    }
    value = P::ReadEscapedUInt32(cursor_);
    return true;
}

bool BodyReader::Bytes(uint8_t* destination, size_t count)
{
    if (!Need(count)) {
        return false;
    }
    P::ReadEscapedArray(cursor_, destination, count);
    return true;
}

bool BodyReader::Bits(Kelto::IndexedBitField& field, unsigned int count)
{
    if (!Need((static_cast<size_t>(count) + 7) / 8)) {
        return false;
    }
    field.SetBitCount(count);
    return field.Deserialize(cursor_);
}

bool BodyReader::Bits(std::vector<bool>& flags, unsigned int count)
{
    Kelto::IndexedBitField field(count);
    if (!Bits(field, count)) {
        return false;
    }
    flags = *field;
    return true;
}

bool BodyReader::Text(std::string& text, unsigned int width)
{
    if (!Need(width)) {
        return false;
    }
    text = P::ReadString(cursor_, width);
    return true;
}

bool BodyReader::UnicodeText(std::string& text, unsigned int width)
{
    if (!Need(static_cast<size_t>(width) * 2)) {
        return false;
    }
    text = P::ReadUnicodeString(cursor_, width);
    return true;
}

bool BodyReader::UnicodeText3000(std::string& text, unsigned int width)
{
    if (!Need(static_cast<size_t>(width) * 2)) {
        return false;
    }
    text = P::ReadUnicodeStringWith0x3000Endings(cursor_, width);
    return true;
}

bool BodyReader::ZeroTerminated(std::string& text)
{
    if (failed_) {
        return false;
    }
    const void* zero = std::memchr(cursor_, 0, RawLeft());
    if (zero == nullptr) {
        return Refuse("text without its terminating zero byte");
    }
    text = P::ReadString(cursor_);
    return true;
}

bool BodyReader::Skip(size_t count)
{
    if (!Need(count)) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        P::ReadEscapedUInt8(cursor_);
    }
    return true;
}

bool BodyReader::SkipRaw(size_t count)
{
    if (failed_) {
        return false;
    }
    if (count > RawLeft()) {
        return Refuse("body ends inside a reserved field");
    }
    cursor_ += count;
    return true;
}

bool BodyReader::Record(ISerializable& record, size_t size)
{
    if (!Need(size)) {
        return false;
    }
    return record.Deserialize(cursor_);
}

} // namespace Kelto::Message
