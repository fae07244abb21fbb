#include "file/PanelBlocks.h"

namespace Kelto::File {

using IntercomDefinitions::FunctionType;
using Id = ConfigurationFileBlockIdentifier;

namespace {

constexpr uint8_t kNoPage = 255;

template <typename Page>
void WritePage(BinaryWriter& writer, const Page& page)
{
    for (const auto& key : page.keys) {
        const auto address = key.GetValue();
        writer.WriteUChar(static_cast<uint8_t>(address.GetFunctionType()));
        writer.WriteUShort(ToOneBased(address.GetFunctionIndex()));
        writer.WriteUChar(address.GetMatrixIndex());
    }
    const auto restricts = page.keyRestricts.GetValue();
    std::vector<bool> bits(restricts.size());
    for (std::size_t k = 0; k < restricts.size(); ++k) {
        bits[k] = restricts.test(k);
    }
    writer.WriteBits(bits);
    writer.WriteBool(page.pageLock.GetValue());
    writer.WriteUChar(0);
}

// Reads a page of `keys` keys into `page` (null: the page is passed over).
template <typename Page>
void ReadPage(BinaryReader& reader, Page* page, std::size_t keys, std::size_t restrictBytes)
{
    constexpr std::size_t modelKeys = std::tuple_size<decltype(Page::keys)>::value;
    if (page == nullptr) {
        reader.Skip(keys * 4 + (keys + 7) / 8 + 2);
        return;
    }
    for (std::size_t k = 0; k < keys; ++k) {
        if (k >= modelKeys) {
            reader.Skip(4);
            continue;
        }
        const auto type = static_cast<FunctionType>(reader.ReadUChar());
        const uint16_t index = FromOneBased(reader.ReadUShort());
        const uint8_t matrix = reader.ReadUChar();
        page->keys[k] = Model::FunctionAddressModel(matrix, type, index);
    }
    // The restriction bytes follow the header's key count; bits beyond the
    // model's keys are dropped.
    const std::size_t fileBytes = (keys + 7) / 8;
    const std::size_t bytes = std::min(fileBytes, restrictBytes);
    const auto bits = reader.ReadBitset(static_cast<uint16_t>(bytes * 8));
    reader.Skip(fileBytes - bytes);
    std::bitset<modelKeys> restricts;
    for (std::size_t k = 0; k < bits.size() && k < modelKeys; ++k) {
        restricts.set(k, bits[k]);
    }
    page->keyRestricts = restricts;
    page->pageLock = reader.ReadUChar() != 0;
    reader.Skip(1);
}

} // namespace

template <typename Entities>
bool PageSetPanelBlock<Entities>::WriteRecord(const Record& panel, BinaryWriter& writer)
{
    writer.WriteUChar(static_cast<uint8_t>(Record::PAGES_PER_MODE));
    writer.WriteUChar(static_cast<uint8_t>(Record::PAGES_PER_MODE));
    writer.WriteUChar(static_cast<uint8_t>(Record::SLOT_COUNT));
    writer.WriteUChar(static_cast<uint8_t>(Record::KEYS_PER_PAGE));
    for (std::size_t slot = 0; slot < Record::SLOT_COUNT; ++slot) {
        writer.WriteUChar(panel.setupPages[2 * slot].GetValue());
    }
    for (std::size_t slot = 0; slot < Record::SLOT_COUNT; ++slot) {
        writer.WriteUChar(panel.setupPages[2 * slot + 1].GetValue());
    }
    for (const auto& page : panel.mode1Pages) {
        WritePage(writer, page);
    }
    for (const auto& page : panel.mode0Pages) {
        WritePage(writer, page);
    }
    writer.WriteZeroes(8);
    return true;
}

template <typename Entities>
bool PageSetPanelBlock<Entities>::ReadRecord(Record& panel, BinaryReader& reader)
{
    std::size_t pages1 = reader.ReadUChar();
    std::size_t pages0 = reader.ReadUChar();
    const std::size_t slots = reader.ReadUChar();
    std::size_t keys = reader.ReadUChar();
    const bool fixed = IsFixedShape();
    if (!fixed && slots > Record::SLOT_COUNT) {
        return this->Fail("setup page count " + std::to_string(slots) + " exceeds " +
                          std::to_string(Record::SLOT_COUNT));
    }
    const std::size_t slotsRead = std::min(slots, Record::SLOT_COUNT);
    for (const std::size_t offset : {0, 1}) {
        for (std::size_t slot = 0; slot < slotsRead; ++slot) {
            const uint8_t value = reader.ReadUChar();
            panel.setupPages[2 * slot + offset] =
                !fixed && value >= Record::PAGES_PER_MODE ? kNoPage : value;
        }
        if (fixed) {
            reader.Skip(slots - slotsRead);
            for (std::size_t slot = slotsRead; slot < Record::SLOT_COUNT; ++slot) {
                panel.setupPages[2 * slot + offset] = kNoPage;
            }
        }
    }
    if (fixed) {
        pages1 = pages0 = Record::PAGES_PER_MODE;
        keys = Record::KEYS_PER_PAGE;
    }
    const std::size_t restrictBytes = (Record::KEYS_PER_PAGE + 7) / 8;
    const std::size_t pageBytes = keys * 4 + (keys + 7) / 8 + 2;
    if ((pages1 + pages0) * pageBytes + 8 > reader.Remaining()) {
        return this->Fail("panel pages need more bytes than the record holds");
    }
    for (std::size_t p = 0; p < pages1; ++p) {
        ReadPage(reader, p < Record::PAGES_PER_MODE ? &panel.mode1Pages[p] : nullptr, keys, restrictBytes);
    }
    for (std::size_t p = 0; p < pages0; ++p) {
        ReadPage(reader, p < Record::PAGES_PER_MODE ? &panel.mode0Pages[p] : nullptr, keys, restrictBytes);
    }
    reader.Skip(8);
    return true;
}

KORV5Block::KORV5Block() : PageSetPanelBlock(Id::KORV5s, 1108) {}
TAV19Block::TAV19Block() : PageSetPanelBlock(Id::TAV19s, 1108) {}
TAV4186Block::TAV4186Block() : PageSetPanelBlock(Id::TAV4186s, 2268) {}

// ---- TAV4186 mapping ---------------------------------------------------------------

TAV4186MappingBlock::TAV4186MappingBlock() : ConfigurationFileBlock(Id::TAV4186MappingTable) {}

bool TAV4186MappingBlock::Serialize(std::ostream& stream)
{
    SetMaxItemCount(1);
    SetRecordSize(140);
    return ConfigurationFileBlock::Serialize(stream);
}

bool TAV4186MappingBlock::SerializeItem(uint16_t, BinaryWriter& writer)
{
    const auto* configuration = ISerializeIntercomConfiguration::entity;
    writer.WriteUShort(configuration != nullptr ? configuration->tav4186Count.GetValue() : 0);
    writer.WriteUShort(configuration != nullptr ? configuration->tav4186PageCount.GetValue() : 0);
    for (uint16_t panel = 0; panel < IntercomDefinitions::MAX_TAV4186; ++panel) {
        uint16_t port = Model::TAV4186MapModel::NOT_MAPPED;
        if (ISerializeTAV4186Map::entity != nullptr) {
            const auto it = ISerializeTAV4186Map::entity->map.find(panel);
            if (it != ISerializeTAV4186Map::entity->map.end()) {
                port = it->second;
            }
        }
        writer.WriteUShort(port);
    }
    writer.WriteZeroes(8);
    return true;
}

bool TAV4186MappingBlock::DeserializeItem(uint16_t, BinaryReader& reader)
{
    auto* configuration = ISerializeIntercomConfiguration::entity;
    const uint16_t count = reader.ReadUShort();
    const uint16_t pages = reader.ReadUShort();
    if (configuration != nullptr) {
        configuration->tav4186Count = count;
        configuration->tav4186PageCount = pages;
    }
    auto& map = ISerializeTAV4186Map::entity->map;
    map.clear();
    std::set<uint16_t> mappedPorts;
    for (uint16_t panel = 0; panel < IntercomDefinitions::MAX_TAV4186; ++panel) {
        const uint16_t port = reader.ReadUShort();
        map.emplace_hint(map.end(), panel, port);
        if (port != Model::TAV4186MapModel::NOT_MAPPED) {
            mappedPorts.insert(port);
        }
    }
    // Ports named here that the port table lacks are not created.
    for (auto& [index, port] : *ISerializePorts::entities) {
        port.isTAV4186 = mappedPorts.count(index) != 0;
    }
    reader.Skip(8);
    return true;
}

// ---- MIREL6 ----------------------------------------------------------------------------

MIREL6Block::MIREL6Block() : EntityBlock(Id::MIREL6s, 416) {}

bool MIREL6Block::WriteRecord(const Record& panel, BinaryWriter& writer)
{
    writer.WriteUChar(panel.recordValue);
    for (const auto& mode : panel.modes) {
        writer.WriteUChar(mode.activePage.GetValue());
        for (std::size_t page = 0; page < Record::PAGE_COUNT; ++page) {
            for (std::size_t key = 0; key < Record::KEYS_PER_PAGE; ++key) {
                const uint16_t value = mode.keys[page * Record::KEYS_PER_PAGE + key].GetValue();
                const uint16_t stored = value == Record::NO_KEY ? 0xFFFF : static_cast<uint16_t>(value + 1);
                writer.WriteUChar(static_cast<uint8_t>(stored & 0xFF));
                writer.WriteUChar(static_cast<uint8_t>(stored >> 8));
            }
            writer.WriteZeroes(2);
        }
    }
    writer.WriteUChar(static_cast<uint8_t>(panel.modeRestricts.GetValue().to_ulong() & 0x07));
    writer.WriteZeroes(3);
    return true;
}

bool MIREL6Block::ReadRecord(Record& panel, BinaryReader& reader)
{
    panel.recordValue = reader.ReadUChar();
    for (auto& mode : panel.modes) {
        mode.activePage = reader.ReadUChar();
        for (std::size_t page = 0; page < Record::PAGE_COUNT; ++page) {
            for (std::size_t key = 0; key < Record::KEYS_PER_PAGE; ++key) {
                const uint8_t low = reader.ReadUChar();
                const uint8_t high = reader.ReadUChar();
                const uint16_t stored = static_cast<uint16_t>(low | (high << 8));
                mode.keys[page * Record::KEYS_PER_PAGE + key] =
                    stored == 0xFFFF || stored == 0 ? Record::NO_KEY : static_cast<uint16_t>(stored - 1);
            }
            reader.Skip(2);
        }
    }
    panel.modeRestricts = std::bitset<Record::MODE_COUNT>(reader.ReadUChar() & 0x07);
    reader.Skip(3);
    return true;
}

// ---- Master controller to GANTREL map ----------------------------------------------------

MasterControllerGantrelMapBlock::MasterControllerGantrelMapBlock()
    : ConfigurationFileBlock(Id::MCToGANTRELMCMappingTable)
{
}

bool MasterControllerGantrelMapBlock::Serialize(std::ostream& stream)
{
    const std::size_t size = 3 * (entity != nullptr ? entity->entries.size() : 0);
    SetMaxItemCount(1);
    SetRecordSize(static_cast<uint16_t>(std::min<std::size_t>(size, 0xFFFF / 3 * 3)));
    const bool written = ConfigurationFileBlock::Serialize(stream);
    if (size > 0xFFFF) {
        return Fail("master controller map too large");
    }
    return written;
}

bool MasterControllerGantrelMapBlock::SerializeItem(uint16_t, BinaryWriter& writer)
{
    const std::size_t count = GetRecordSize() / 3;
    for (std::size_t e = 0; e < count; ++e) {
        const auto& entry = entity->entries[e];
        writer.WriteBool(entry.active);
        writer.WriteUChar(entry.linkIndex);
        writer.WriteUChar(entry.matrixNumber);
    }
    return true;
}

bool MasterControllerGantrelMapBlock::DeserializeItem(uint16_t, BinaryReader& reader)
{
    entity->entries.clear();
    // Whole entries only; a record whose size is not a multiple of 3 leaves
    // its last bytes unread.
    while (reader.Remaining() >= 3) {
        const bool active = reader.ReadUChar() != 0;
        const uint8_t link = reader.ReadUChar();
        const uint8_t matrix = reader.ReadUChar();
        entity->entries.emplace_back(active, link, matrix);
    }
    return true;
}

} // namespace Kelto::File
