#pragma once

#include "core/IndexedBitField.h"
#include "file/ConfigurationFileBlockIdentifier.h"
#include "model/definitions/IntercomDefinitions.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace Kelto::File {

class BinaryReader;
class BinaryWriter;

// Which block to create, for reading (identifier only) or writing.
struct BlockSpecificationParameters {
    ConfigurationFileBlockIdentifier identifier{};
    IntercomDefinitions::FunctionType functionType = IntercomDefinitions::FunctionType::NotSet;
    uint32_t firstIndex = 0;
    uint32_t count = 0;
    uint32_t descriptionKind = 6;
    uint16_t instance = 0;
};

// One block of a configuration file: identifier, item count N, record size R,
// an N-bit item-present map and one R-byte record per present item.
//
// Reading goes DeserializeHeader -> (link to the model) -> DeserializeItems;
// writing goes (link) -> Serialize. Each record is handed to the block on its
// own, so a block never reads beyond its record and the next record always
// starts where it should. Failures are returned, never thrown.
class ConfigurationFileBlock {
public:
    explicit ConfigurationFileBlock(ConfigurationFileBlockIdentifier identifier);
    virtual ~ConfigurationFileBlock();

    ConfigurationFileBlock(const ConfigurationFileBlock&) = delete;
    ConfigurationFileBlock& operator=(const ConfigurationFileBlock&) = delete;

    // Reads N, R and the map (the identifier was read by the factory).
    virtual bool DeserializeHeader(std::istream& stream);
    // Writes the block from the identifier on; false when a record could not
    // be written at the block's record size (the block is still written whole).
    virtual bool Serialize(std::ostream& stream);
    virtual void ToString(std::ostream& os) const;

    ConfigurationFileBlockIdentifier GetID() const { return identifier; }
    uint16_t GetRecordSize() const { return recordSize; }
    void SetRecordSize(uint16_t size) { recordSize = size; }
    uint16_t GetMaxItemCount() const { return maxItemCount; }
    // N := count, every item present.
    void SetMaxItemCount(uint16_t count);
    OrvelProtocol::IndexedBitField& GetItemPresentMap() { return itemPresentMap; }
    const OrvelProtocol::IndexedBitField& GetItemPresentMap() const { return itemPresentMap; }
    std::size_t GetItemCount() const;
    std::streamoff GetEndOfBlock() const;

    void SerializeItemPresentMap(std::ostream& stream) const;
    bool SerializeItems(std::ostream& stream);
    bool DeserializeItemPresentMap(std::istream& stream);
    // Reads the records of all present items. False when the stream holds
    // fewer bytes than the records need or a record does not parse.
    bool DeserializeItems(std::istream& stream);

    // Text of the last failure, for the log.
    const std::string& GetError() const { return error; }

    static IntercomDefinitions::FunctionType GetFunctionTypeFromBlockIdentifier(ConfigurationFileBlockIdentifier id);

protected:
    // Writes exactly GetRecordSize() bytes for item `index`; false when the
    // model has no data for it (the record is then padded to its size).
    virtual bool SerializeItem(uint16_t index, BinaryWriter& writer) = 0;
    // Reads the record of item `index`; the reader ends at the record's end.
    // False when the record does not hold what the block needs.
    virtual bool DeserializeItem(uint16_t index, BinaryReader& reader) = 0;

    bool Fail(const std::string& text);

    // N := highest key + 1 over the given maps; only items that some map
    // holds are marked present, so a collection with gaps loses nothing.
    template <typename... Maps>
    void SetPresentItemsFromKeys(const Maps*... maps)
    {
        std::size_t count = 0;
        (((maps != nullptr && !maps->empty()) ? (count = std::max<std::size_t>(count, maps->rbegin()->first + 1u))
                                               : count),
         ...);
        count = std::min<std::size_t>(count, 0xFFFF);
        SetMaxItemCount(static_cast<uint16_t>(count));
        auto& bits = *GetItemPresentMap();
        std::fill(bits.begin(), bits.end(), false);
        (MarkKeys(maps, bits), ...);
    }

    // Appends the records of the present items to `out`.
    bool WriteItems(std::string& out);

private:
    template <typename Map>
    static void MarkKeys(const Map* map, std::vector<bool>& bits)
    {
        if (map == nullptr) {
            return;
        }
        for (const auto& entry : *map) {
            const std::size_t key = entry.first;
            if (key < bits.size()) {
                bits[key] = true;
            }
        }
    }

    ConfigurationFileBlockIdentifier identifier;
    std::streamoff firstRecordPosition = 0;
    uint16_t maxItemCount = 0;
    OrvelProtocol::IndexedBitField itemPresentMap;
    uint16_t recordSize = 0;
    std::string error;
};

std::ostream& operator<<(std::ostream& os, const ConfigurationFileBlock& block);

// Bytes left to read in `stream`, when its buffer can tell.
std::size_t BytesLeft(std::istream& stream);

} // namespace Kelto::File
