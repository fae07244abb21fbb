#pragma once

// Family templates for the body shapes that many message classes share. Each
// derives the class's MessageBase (passed as Base), whose range mix-in holds
// the first item and the count; the concrete class adds only named getters.

#include "core/KeltoProtocolUtility.h"
#include "core/MessageDataInterfaces.h"
#include "messages/BodyReader.h"

#include <cstdint>
#include <map>

namespace Kelto::Message {

constexpr uint16_t kUnset16 = 0xFFFF;
constexpr uint8_t kUnset8 = 0xFF;

// Sets the range to start and the count end - start (in the count's width),
// capped at the most items one message carries.
template <typename Start, typename Count>
void CalculateRange(IUsesRange<Start, Count>& range, Start start, Start end, Count maxCount)
{
    const auto span = static_cast<Count>(end - start);
    range.SetRange(start, span < maxCount ? span : maxCount);
}

// u16 first item, u16 count: the request body of most range reads.
inline void WriteRange16(uint8_t*& cursor, uint16_t start, uint16_t count)
{
    KeltoProtocolUtility::WriteEscapedUInt16(cursor, start);
    KeltoProtocolUtility::WriteEscapedUInt16(cursor, count);
}

// A bit field of count positions; position (key - start) is set for each key
// of the map inside [start, start + count).
template <typename Value>
void WritePresenceBits(uint8_t*& cursor, uint16_t start, uint16_t count, const std::map<uint16_t, Value>& map)
{
    Kelto::IndexedBitField presence(count);
    for (const auto& entry : map) {
        const unsigned int offset = static_cast<uint16_t>(entry.first - start);
        if (offset < count) {
            presence.Set(static_cast<int>(offset), true);
        }
    }
    presence.Serialize(cursor);
}

// The value field that follows a presence field: one bit per present key, in
// ascending key order. Keys outside the range take no position, so the values
// stay aligned with the presence bits the matrix reads them against.
template <typename Value, typename ToBit>
void WritePresentValueBits(uint8_t*& cursor, uint16_t start, uint16_t count, const std::map<uint16_t, Value>& map,
                           ToBit toBit)
{
    Kelto::IndexedBitField values(0);
    std::vector<bool> bits;
    for (const auto& entry : map) {
        if (static_cast<uint16_t>(entry.first - start) < count) {
            bits.push_back(toBit(entry.second));
        }
    }
    values.SetBitCount(static_cast<unsigned int>(bits.size()));
    for (size_t i = 0; i < bits.size(); ++i) {
        values.Set(static_cast<int>(i), bits[i]);
    }
    values.Serialize(cursor);
}

// Read: u16 first, u16 count; answer: one bit per item, stored under first + i.
// Refused while the range is unset (0xFFFF in either).
template <class Base, typename Value = bool>
class RangeFlagsRequest : public Base {
public:
    RangeFlagsRequest() { Unset(); }
    RangeFlagsRequest(const uint8_t* bytes, size_t length) : Base(bytes, length) { Unset(); }

    const std::map<uint16_t, Value>& GetFlags() const { return flags_; }
    // Throws std::out_of_range for an item the answer did not carry.
    Value GetFlag(uint16_t item) const { return flags_.at(item); }

protected:
    void SerializeBody(uint8_t*& cursor) override { WriteRange16(cursor, this->GetRangeStart(), this->GetRangeCount()); }

    bool DeserializeBody(const uint8_t*& cursor) override
    {
        if (this->GetRangeStart() == kUnset16 || this->GetRangeCount() == kUnset16) {
            return false;
        }
        flags_.clear();
        BodyReader reader(cursor, *this);
        return ReadFlagsIntoMap(reader, static_cast<uint16_t>(this->GetRangeStart()), this->GetRangeCount(), flags_);
    }

    std::map<uint16_t, Value> flags_;

private:
    void Unset()
    {
        this->SetRangeStart(kUnset16);
        this->SetRangeCount(kUnset16);
    }
};

// Write: u16 first, u16 count, a presence field over the range and the values
// of the present items. The acknowledgement is accepted unread.
template <class Base, typename Value = bool>
class RangeFlagsSet : public Base {
public:
    RangeFlagsSet() { Unset(); }
    RangeFlagsSet(const uint8_t* bytes, size_t length) : Base(bytes, length) { Unset(); }

    void SetFlag(uint16_t item, Value value) { flags_[item] = value; }
    // Throws std::out_of_range for an item not set.
    Value GetFlag(uint16_t item) const { return flags_.at(item); }
    const std::map<uint16_t, Value>& GetFlags() const { return flags_; }

protected:
    void SerializeBody(uint8_t*& cursor) override
    {
        const uint16_t start = this->GetRangeStart();
        const uint16_t count = this->GetRangeCount();
        WriteRange16(cursor, start, count);
        WritePresenceBits(cursor, start, count, flags_);
        WritePresentValueBits(cursor, start, count, flags_, [](Value v) { return static_cast<int>(v) != 0; });
    }

    std::map<uint16_t, Value> flags_;

private:
    void Unset()
    {
        this->SetRangeStart(kUnset16);
        this->SetRangeCount(kUnset16);
    }
};

} // namespace Kelto::Message
