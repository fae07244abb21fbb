#pragma once

// A record of a configuration file read from the file's bytes as they lie,
// for tests that check what a save wrote, without the bridge's reader.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace TestFiles {

// The bytes of item `index`'s record in the first block `identifier`,
// walked block frame by block frame after the 256-byte header ("XXXX",
// identifier, item count, record size, item-present map, the present items'
// records); empty when the file has no such record.
inline std::string RecordBytes(std::string_view bytes, std::uint16_t identifier, std::uint16_t index)
{
    const auto u16 = [&](std::size_t at) {
        return static_cast<std::uint16_t>((static_cast<std::uint8_t>(bytes[at]) << 8) | static_cast<std::uint8_t>(bytes[at + 1]));
    };
    for (std::size_t at = 256; at + 10 <= bytes.size() && bytes.compare(at, 4, "XXXX") == 0;) {
        const std::uint16_t id = u16(at + 4);
        const std::uint16_t count = u16(at + 6);
        const std::uint16_t size = u16(at + 8);
        const std::size_t map = at + 10;
        std::size_t record = map + (count + 7u) / 8u;
        for (std::uint16_t item = 0; item < count && record <= bytes.size(); ++item) {
            if (((static_cast<std::uint8_t>(bytes[map + item / 8u]) >> (item % 8u)) & 1u) == 0)
                continue;
            if (id == identifier && item == index)
                return record + size <= bytes.size() ? std::string(bytes.substr(record, size)) : std::string();
            record += size;
        }
        at = record;
    }
    return std::string();
}

} // namespace TestFiles
