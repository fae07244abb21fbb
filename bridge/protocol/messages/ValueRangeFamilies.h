#pragma once

// Family templates for the range reads and range sets of the resource, port
// and audio-level messages: a request of u16 first, u16 count whose answer
// carries one value per item of the range, and a set that writes a presence
// field over the range followed by the values of the items it holds. The
// item codecs say how one run of values travels (bits, bytes, 16- or 32-bit
// words, fixed records); the classes only name their getters.

#include "core/IndexedBitField.h"
#include "core/KeltoProtocolUtility.h"
#include "messages/BodyReader.h"
#include "messages/RangeFamilies.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Kelto::Message {

// Which request parameters make a range read refuse its answer.
enum class RangeRefusal {
    Unset16,  // first or count still 0xFFFF (port ranges)
    BothZero, // first and count both 0 (ranges whose unset value is 0 and 0)
};

template <class Message>
bool IsRangeRefused(const Message& message, RangeRefusal rule)
{
    if (rule == RangeRefusal::Unset16) {
        return message.GetRangeStart() == kUnset16 || message.GetRangeCount() == kUnset16;
    }
    return message.GetRangeStart() == 0 && message.GetRangeCount() == 0;
}

// One bit per item.
template <typename V = bool>
struct FlagItems {
    using Value = V;
    static bool Read(BodyReader& reader, unsigned int count, std::vector<Value>& values)
    {
        std::vector<bool> bits;
        if (!reader.Bits(bits, count)) {
            return false;
        }
        values.assign(bits.begin(), bits.end());
        return true;
    }
    static void Write(uint8_t*& cursor, const std::vector<Value>& values)
    {
        Kelto::IndexedBitField field(static_cast<unsigned int>(values.size()));
        for (size_t i = 0; i < values.size(); ++i) {
            field.Set(static_cast<int>(i), static_cast<int>(values[i]) != 0);
        }
        field.Serialize(cursor);
    }
};

// One fixed-size item after another, each read and written by Codec's
// ReadOne / WriteOne.
template <class Codec>
struct EachItem {
    using Value = typename Codec::Value;
    static bool Read(BodyReader& reader, unsigned int count, std::vector<Value>& values)
    {
        values.clear();
        for (unsigned int i = 0; i < count; ++i) {
            Value value{};
            if (!Codec::ReadOne(reader, value)) {
                return false;
            }
            values.push_back(value);
        }
        return true;
    }
    static void Write(uint8_t*& cursor, const std::vector<Value>& values)
    {
        for (const auto& value : values) {
            Codec::WriteOne(cursor, value);
        }
    }
};

template <typename V>
struct ByteCodec {
    using Value = V;
    static bool ReadOne(BodyReader& reader, Value& value)
    {
        uint8_t byte = 0;
        if (!reader.U8(byte)) {
            return false;
        }
        value = static_cast<Value>(byte);
        return true;
    }
    static void WriteOne(uint8_t*& cursor, Value value)
    {
        KeltoProtocolUtility::WriteEscapedUInt8(cursor, static_cast<uint8_t>(value));
    }
};

template <typename V>
struct Word16Codec {
    using Value = V;
    static bool ReadOne(BodyReader& reader, Value& value)
    {
        uint16_t word = 0;
        if (!reader.U16(word)) {
            return false;
        }
        value = static_cast<Value>(word);
        return true;
    }
    static void WriteOne(uint8_t*& cursor, Value value)
    {
        KeltoProtocolUtility::WriteEscapedUInt16(cursor, static_cast<uint16_t>(value));
    }
};

template <typename V>
struct Word32Codec {
    using Value = V;
    static bool ReadOne(BodyReader& reader, Value& value)
    {
        uint32_t word = 0;
        if (!reader.U32(word)) {
            return false;
        }
        value = static_cast<Value>(word);
        return true;
    }
    static void WriteOne(uint8_t*& cursor, Value value)
    {
        KeltoProtocolUtility::WriteEscapedUInt32(cursor, static_cast<uint32_t>(value));
    }
};

template <typename V>
using ByteItems = EachItem<ByteCodec<V>>;
template <typename V>
using Word16Items = EachItem<Word16Codec<V>>;
template <typename V>
using Word32Items = EachItem<Word32Codec<V>>;

// Reads count items and stores item i under start + i (16-bit keys). The map
// is filled only when every item was there.
template <class Items>
bool ReadRangeItems(BodyReader& reader, uint16_t start, unsigned int count,
                    std::map<uint16_t, typename Items::Value>& map)
{
    std::vector<typename Items::Value> values;
    if (!Items::Read(reader, count, values)) {
        return false;
    }
    for (unsigned int i = 0; i < count; ++i) {
        map[static_cast<uint16_t>(start + i)] = values[i];
    }
    return true;
}

// The values of the entries inside [start, start + count), in ascending key
// order: the entries that have a presence bit.
template <typename Value>
std::vector<Value> ValuesInRange(uint16_t start, uint16_t count, const std::map<uint16_t, Value>& map)
{
    std::vector<Value> values;
    for (const auto& entry : map) {
        if (static_cast<uint16_t>(entry.first - start) < count) {
            values.push_back(entry.second);
        }
    }
    return values;
}

// A presence field of count bits, then the values of the present entries.
// Entries outside the range have no bit and send no value, so the values stay
// aligned with the bits the matrix reads them against.
template <class Items>
void WritePresenceAndValues(uint8_t*& cursor, uint16_t start, uint16_t count,
                            const std::map<uint16_t, typename Items::Value>& map)
{
    WritePresenceBits(cursor, start, count, map);
    Items::Write(cursor, ValuesInRange(start, count, map));
}

// Read: u16 first, u16 count; answer: one item per number of the range,
// stored under first + i. Refused, reading nothing, by the class's rule.
template <class Base, class Items, RangeRefusal Rule>
class RangeItemsRequest : public Base {
public:
    using Value = typename Items::Value;
    using Base::Base;

    const std::map<uint16_t, Value>& GetItems() const { return items_; }
    // Throws std::out_of_range for an item the answer did not carry.
    Value GetItem(uint16_t item) const { return items_.at(item); }

protected:
    void SerializeBody(uint8_t*& cursor) override { WriteRange16(cursor, this->GetRangeStart(), this->GetRangeCount()); }

    bool DeserializeBody(const uint8_t*& cursor) override
    {
        if (IsRangeRefused(*this, Rule)) {
            return false;
        }
        items_.clear();
        BodyReader reader(cursor, *this);
        return ReadRangeItems<Items>(reader, static_cast<uint16_t>(this->GetRangeStart()), this->GetRangeCount(),
                                     items_);
    }

    std::map<uint16_t, Value> items_;
};

// Write: u16 first, u16 count, presence field, values of the present items.
// The acknowledgement is accepted unread.
template <class Base, class Items>
class RangeItemsSet : public Base {
public:
    using Value = typename Items::Value;
    using Base::Base;

    // Inserts or replaces.
    void SetItem(uint16_t item, Value value) { items_[item] = value; }
    // Throws std::out_of_range for an item not set.
    Value GetItem(uint16_t item) const { return items_.at(item); }
    const std::map<uint16_t, Value>& GetItems() const { return items_; }

protected:
    void SerializeBody(uint8_t*& cursor) override
    {
        const uint16_t start = this->GetRangeStart();
        const uint16_t count = this->GetRangeCount();
        WriteRange16(cursor, start, count);
        WritePresenceAndValues<Items>(cursor, start, count, items_);
    }

    std::map<uint16_t, Value> items_;
};

} // namespace Kelto::Message
