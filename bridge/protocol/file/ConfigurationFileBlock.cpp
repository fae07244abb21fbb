#include "file/ConfigurationFileBlock.h"

#include "file/BinaryReader.h"
#include "file/BinaryWriter.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <sstream>

namespace Kelto::File {

namespace {

struct IdentifierRow {
    const char* name;
    uint8_t functionType;
};

constexpr IdentifierRow kIdentifiers[] = {
#define ORVEL_FILE_BLOCK(value, symbol, name, blockClass, functionType, listed) {name, functionType},
#include "file/BlockIdentifiers.def"
#undef ORVEL_FILE_BLOCK
};
static_assert(sizeof(kIdentifiers) / sizeof(kIdentifiers[0]) == kLastBlockIdentifier + 1);

} // namespace

std::string Definitions::ToString(ConfigurationFileBlockIdentifier identifier)
{
    const auto value = static_cast<uint16_t>(identifier);
    return value <= kLastBlockIdentifier ? kIdentifiers[value].name : "Unknown";
}

std::ostream& operator<<(std::ostream& os, ConfigurationFileBlockIdentifier identifier)
{
    return os << Definitions::ToString(identifier);
}

std::size_t BytesLeft(std::istream& stream)
{
    if (!stream.good() || stream.rdbuf() == nullptr) {
        return 0;
    }
    const auto available = stream.rdbuf()->in_avail();
    const auto here = stream.tellg();
    if (here != std::streampos(-1)) {
        stream.seekg(0, std::ios::end);
        const auto end = stream.tellg();
        stream.seekg(here);
        if (end != std::streampos(-1) && end >= here) {
            return static_cast<std::size_t>(end - here);
        }
        stream.clear();
        stream.seekg(here);
    }
    return available > 0 ? static_cast<std::size_t>(available) : 0;
}

ConfigurationFileBlock::ConfigurationFileBlock(ConfigurationFileBlockIdentifier id) : identifier(id) {}

ConfigurationFileBlock::~ConfigurationFileBlock() = default;

IntercomDefinitions::FunctionType ConfigurationFileBlock::GetFunctionTypeFromBlockIdentifier(
    ConfigurationFileBlockIdentifier id)
{
    const auto value = static_cast<uint16_t>(id);
    if (value < 2 || value > 114) {
        return IntercomDefinitions::FunctionType::NotSet;
    }
    return static_cast<IntercomDefinitions::FunctionType>(kIdentifiers[value].functionType);
}

void ConfigurationFileBlock::SetMaxItemCount(uint16_t count)
{
    maxItemCount = count;
    itemPresentMap.SetBitCount(count);
    (*itemPresentMap).assign(count, true);
}

std::size_t ConfigurationFileBlock::GetItemCount() const
{
    return static_cast<std::size_t>(std::count((*itemPresentMap).begin(), (*itemPresentMap).end(), true));
}

std::streamoff ConfigurationFileBlock::GetEndOfBlock() const
{
    return firstRecordPosition + static_cast<std::streamoff>(GetItemCount()) * recordSize;
}

bool ConfigurationFileBlock::Fail(const std::string& text)
{
    std::ostringstream os;
    os << Definitions::ToString(identifier) << " (" << static_cast<uint16_t>(identifier) << "): " << text;
    error = os.str();
    return false;
}

void ConfigurationFileBlock::ToString(std::ostream& os) const
{
    os << "{ ID=" << identifier << " }";
}

std::ostream& operator<<(std::ostream& os, const ConfigurationFileBlock& block)
{
    block.ToString(os);
    return os;
}

void ConfigurationFileBlock::SerializeItemPresentMap(std::ostream& stream) const
{
    itemPresentMap.Serialize(stream);
}

bool ConfigurationFileBlock::DeserializeItemPresentMap(std::istream& stream)
{
    itemPresentMap.Deserialize(stream);
    return stream.good();
}

bool ConfigurationFileBlock::WriteItems(std::string& out)
{
    bool ok = true;
    BinaryWriter writer(out);
    const auto& present = *itemPresentMap;
    for (std::size_t i = 0; i < present.size(); ++i) {
        if (!present[i]) {
            continue;
        }
        const std::size_t before = out.size();
        const bool written = SerializeItem(static_cast<uint16_t>(i), writer);
        const std::size_t size = out.size() - before;
        if (!written || size != recordSize) {
            if (written) {
                std::ostringstream os;
                os << "record " << i << " came out " << size << " bytes long, not " << recordSize;
                Fail(os.str());
            }
            ok = false;
            // Keep the frame intact: every record has exactly the declared size.
            out.resize(before + recordSize, '\0');
        }
    }
    return ok;
}

bool ConfigurationFileBlock::SerializeItems(std::ostream& stream)
{
    firstRecordPosition = stream.good() ? std::streamoff(stream.tellp()) : -1;
    std::string records;
    records.reserve(GetItemCount() * recordSize);
    const bool ok = WriteItems(records);
    BinaryWriter(stream).WriteString(records);
    return ok;
}

bool ConfigurationFileBlock::Serialize(std::ostream& stream)
{
    // One buffer per thread keeps its room from block to block.
    thread_local std::string block;
    block.clear();
    block.reserve(6 + itemPresentMap.GetByteCount() + GetItemCount() * recordSize);
    BinaryWriter writer(block);
    writer.WriteUShort(static_cast<uint16_t>(identifier));
    writer.WriteUShort(maxItemCount);
    writer.WriteUShort(recordSize);
    writer.WriteBits(*itemPresentMap);
    const std::size_t header = block.size();
    const bool ok = WriteItems(block);
    const auto start = stream.good() ? std::streamoff(stream.tellp()) : -1;
    firstRecordPosition = start < 0 ? -1 : start + static_cast<std::streamoff>(header);
    BinaryWriter(stream).WriteString(block);
    return ok;
}

bool ConfigurationFileBlock::DeserializeHeader(std::istream& stream)
{
    BinaryReader reader(stream);
    maxItemCount = reader.ReadUShort();
    recordSize = reader.ReadUShort();
    itemPresentMap.SetBitCount(maxItemCount);
    *itemPresentMap = reader.ReadBitset(maxItemCount);
    if (!reader.Good()) {
        return Fail("block header cut short");
    }
    return true;
}

bool ConfigurationFileBlock::DeserializeItems(std::istream& stream)
{
    if (recordSize == 0) {
        return true;
    }
    const std::size_t items = GetItemCount();
    const std::size_t needed = items * recordSize;
    const std::size_t left = BytesLeft(stream);
    if (needed > left) {
        std::ostringstream os;
        os << items << " records of " << recordSize << " bytes need " << needed << " bytes, only " << left
           << " are left";
        return Fail(os.str());
    }
    firstRecordPosition = stream.tellg();
    // The records are taken from the stream a run at a time, not one by one.
    constexpr std::size_t kRunBytes = 64 * 1024;
    const std::size_t perRun = std::max<std::size_t>(1, kRunBytes / recordSize);
    std::vector<std::byte> run(std::min(items, perRun) * recordSize);
    std::size_t unread = items;
    std::size_t inRun = 0;
    std::size_t used = 0;
    const auto& present = *itemPresentMap;
    for (std::size_t i = 0; i < present.size(); ++i) {
        if (!present[i]) {
            continue;
        }
        if (used == inRun) {
            inRun = std::min(unread, perRun);
            unread -= inRun;
            used = 0;
            stream.read(reinterpret_cast<char*>(run.data()), static_cast<std::streamsize>(inRun * recordSize));
            if (!stream) {
                return Fail("records cut short");
            }
        }
        BinaryReader reader(run.data() + used * recordSize, recordSize);
        ++used;
        if (!DeserializeItem(static_cast<uint16_t>(i), reader)) {
            if (error.empty()) {
                Fail("record " + std::to_string(i) + " could not be read");
            }
            return false;
        }
        if (!reader.Good()) {
            std::ostringstream os;
            os << "record " << i << " needs more than the " << recordSize << " bytes of the record size";
            return Fail(os.str());
        }
    }
    return true;
}

} // namespace Kelto::File
