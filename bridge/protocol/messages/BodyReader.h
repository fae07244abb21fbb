#pragma once

#include "core/IndexedBitField.h"
#include "core/ISerializable.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Kelto {
class KeltoMessage;
}

namespace Kelto::Message {

// Bounded reading of an answer body. The escaped codecs trust their caller to
// stay inside the frame; every body reader goes through this class instead,
// which checks that the received body still holds a field before it reads it.
// Counts inside an answer (a record count, a string length, a range of the
// request) therefore never lead past the body: the first read that does not
// fit fails, is logged once with the message type name, and every later read
// fails too, so a reader can chain reads with && and return the result.
class BodyReader {
public:
    // Reads the body of message from cursor up to its received body end.
    BodyReader(const uint8_t*& cursor, const KeltoMessage& message);
    // Reads up to end; name labels the log line (records and tests).
    BodyReader(const uint8_t*& cursor, const uint8_t* end, std::string name);

    bool U8(uint8_t& value);
    bool Bool(bool& value); // one byte, not 0 means true
    bool U16(uint16_t& value);
    bool U32(uint32_t& value);
    // count unescaped bytes.
    bool Bytes(uint8_t* destination, size_t count);
    // A bit field of count positions ((count + 7) / 8 bytes).
    bool Bits(Kelto::IndexedBitField& field, unsigned int count);
    bool Bits(std::vector<bool>& flags, unsigned int count);
    // 8-bit text field of width bytes, cut at its first zero byte.
    bool Text(std::string& text, unsigned int width);
    // UTF-16 field of width units, cut at its first U+0000 / ended by U+3000.
    bool UnicodeText(std::string& text, unsigned int width);
    bool UnicodeText3000(std::string& text, unsigned int width);
    // Raw bytes up to a zero byte, which must lie inside the body.
    bool ZeroTerminated(std::string& text);
    // Steps over count unescaped bytes, or over count bytes as they stand.
    bool Skip(size_t count);
    bool SkipRaw(size_t count);
    // A record of a known unescaped size, read through its own Deserialize.
    bool Record(ISerializable& record, size_t size);

    // True when the body holds count more unescaped bytes.
    bool Has(size_t count) const;
    bool AtEnd() const { return cursor_ >= end_; }
    size_t RawLeft() const { return AtEnd() ? 0 : static_cast<size_t>(end_ - cursor_); }
    // Data bytes left once escape bytes are taken out.
    size_t UnescapedLeft() const;
    bool Failed() const { return failed_; }

    // Refuses the answer for a reason of the caller's; logged like a short body.
    bool Refuse(const std::string& reason);

    // For answers that older firmware may end early: a read past the body
    // still fails, but is logged at debug level, since the reader accepts the
    // answer with its missing trailing fields left unset.
    void AcceptShortBody() { shortBodyAccepted_ = true; }

private:
    bool Need(size_t count);

    const uint8_t*& cursor_;
    const uint8_t* end_;
    std::string name_;
    bool failed_ = false;
    bool shortBodyAccepted_ = false;
};

// Flags of a range: bit i of the field is stored under key start + i.
template <typename Key, typename Value = bool>
bool ReadFlagsIntoMap(BodyReader& reader, Key start, unsigned int count, std::map<Key, Value>& map,
                      bool invert = false)
{
    std::vector<bool> bits;
    if (!reader.Bits(bits, count)) {
        return false;
    }
    for (unsigned int i = 0; i < count; ++i) {
        map[static_cast<Key>(start + i)] = static_cast<Value>(bits[i] != invert);
    }
    return true;
}

} // namespace Kelto::Message
