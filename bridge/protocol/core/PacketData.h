#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The bytes of one matrix protocol frame, as written or as received.
class PacketData {
public:
    // Standard frame capacity: writers get this many zero bytes to write into.
    static constexpr size_t kStandardSize = 2400;

    PacketData() = default;
    PacketData(const uint8_t* data, size_t length);
    PacketData(const PacketData&) = default;
    PacketData(PacketData&&) noexcept = default;
    PacketData& operator=(const PacketData&) = default;
    PacketData& operator=(PacketData&&) noexcept = default;
    virtual ~PacketData() = default;

    // Never null: an empty buffer first becomes kStandardSize zero bytes.
    uint8_t* GetData();
    // The bytes as they stand, without filling an empty buffer (null when empty).
    const uint8_t* GetBytes() const { return buffer_.data(); }
    size_t GetLength() const { return buffer_.size(); }
    // Grows with zero bytes or drops the bytes beyond length.
    void SetLength(size_t length) { buffer_.resize(length); }
    // Empties the buffer and refills it with kStandardSize zero bytes.
    void Reset();

private:
    std::vector<uint8_t> buffer_;
};
