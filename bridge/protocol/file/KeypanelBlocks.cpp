/*
 * Moves the key assignments, panel types and key labels of ports between the model and fixed-size
 * records. Each block's Serialize first settles the record size and which items are present, then
 * hands over to the base class, for which SerializeItem fills a record; DeserializeItem takes the
 * fields back in the same order and creates missing ports, pages and panels on the way. The
 * extended keypanel records take their shape from the intercom configuration when written and put
 * their own shape into it when read. The two keypanel type blocks fill the same model fields, so
 * the one read last decides.
 */
#include "file/KeypanelBlocks.h"

#include "file/BinaryReader.h"
#include "file/BinaryWriter.h"
#include "file/TextCoding.h"

#include <algorithm>
#include <ostream>

namespace Kelto::File {

using IntercomDefinitions::FunctionType;
using IntercomDefinitions::KeypanelLayerDirection;

namespace {

// The shape of an extended keypanel record. The writer, the size check and the reader all take
// their sizes from here, so a change to the layout must change these formulas too.
struct Dimensions {
    std::size_t pages;
    std::size_t panels;
    std::size_t talkLevels;
    std::size_t listenLevels;
    std::size_t keys;

    // One bit per key, rounded up to whole bytes: 16 keys need 2 bytes, 17 need 3.
    std::size_t MapBytes() const { return (keys + 7) / 8; }
    // Four bytes per assignment, four key maps, then the flags byte and a zero byte. With 16 keys,
    // 2 talk levels and 1 listen level that is 192 + 8 + 2 = 202.
    std::size_t PageBytes() const { return 4 * keys * (talkLevels + listenLevels) + 4 * MapBytes() + 2; }
    // Record bytes after the five dimension bytes.
    std::size_t BodyBytes() const { return pages * PageBytes() + 2 * panels + 8; }
};

// The shape assumed for records of kOlderRecordSize, which carry no dimension bytes. Its body
// takes 4 * 202 + 2 * 4 + 8 = 824 bytes.
constexpr Dimensions kOlderDimensions{4, 4, 2, 1, 16};

// Without a configuration all dimensions are 0, and a record shrinks to its five dimension bytes
// and the eight port bytes at the end.
Dimensions ConfiguredDimensions(const Model::IntercomConfigurationModel* configuration)
{
    if (configuration == nullptr) {
        return {0, 0, 0, 0, 0};
    }
    return {configuration->setupPagesPerPort.GetValue(), configuration->panelsPerPort.GetValue(),
            configuration->talkLevels.GetValue(), configuration->listenLevels.GetValue(),
            configuration->keysPerPort.GetValue()};
}

// Accepts a null key, so that callers can pass a failed lookup straight on. If a key holds two
// assignments for the same direction and level, the first one in the list counts.
const Model::KeyAssignmentModel* FindAssignment(const Model::KeyModel* key, KeypanelLayerDirection direction,
                                                std::size_t level)
{
    if (key == nullptr) {
        return nullptr;
    }
    for (const auto& assignment : key->GetKeyAssignments()) {
        if (assignment.GetDirection() == direction && assignment.GetLevelIndex() == level) {
            return &assignment;
        }
    }
    return nullptr;
}

void WriteAssignment(BinaryWriter& writer, const Model::KeyAssignmentModel* assignment)
{
    // A missing assignment goes out as the model's empty one. One write of
    // its four bytes: a file holds hundreds of thousands.
    const auto type = static_cast<uint8_t>(assignment != nullptr ? assignment->GetFunctionType() : FunctionType::NotSet);
    // The file counts from one: index 299 becomes 300 and goes out as 0x01 0x2C. The cast wraps
    // 65535 to 0, which PushAssignment turns back into 65535. A missing assignment gets the file
    // index 1.
    const auto index = static_cast<uint16_t>((assignment != nullptr ? assignment->GetFunctionIndex() : 0) + 1);
    const uint8_t matrix = assignment != nullptr ? assignment->GetMatrixIndex() : 0;
    const std::byte bytes[4] = {std::byte{type}, std::byte(static_cast<uint8_t>(index >> 8)),
                                std::byte(static_cast<uint8_t>(index & 0xFF)), std::byte{matrix}};
    writer.WriteBytes(bytes, sizeof(bytes));
}

// An assignment as written: type, index + 1 (big-endian), matrix.
constexpr std::size_t kAssignmentBytes = 4;

// The caller guarantees four readable bytes at this address. They must be unsigned, as a signed
// byte above 0x7F would spoil the index put together below.
void PushAssignment(const unsigned char* at, Model::KeyAssignmentList& assignments, KeypanelLayerDirection direction,
                    uint8_t level)
{
    Model::KeyAssignmentModel assignment(direction, level);
    assignment.SetFunctionType(static_cast<FunctionType>(at[0]));
    assignment.SetFunctionIndex(static_cast<uint16_t>(((at[1] << 8) | at[2]) - 1));
    assignment.SetMatrixIndex(at[3]);
    assignments.push_back(assignment);
}

// A lookup that never inserts, so that writing a record leaves the model as it is. The pointer
// refers into the map and is good only until that entry goes or moves.
template <typename Map>
const typename Map::mapped_type* FindIn(const Map& map, typename Map::key_type key)
{
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

// A new port is built with its own index, which operator[] could not pass on. References to ports
// in a std::map stay valid when others are added.
Model::PortModel& GetOrCreatePort(std::map<uint16_t, Model::PortModel>& ports, uint16_t index)
{
    auto it = ports.find(index);
    if (it == ports.end()) {
        it = ports.emplace(index, Model::PortModel(index)).first;
    }
    return it->second;
}

// Creates the port and the panel if either is missing, so even a plain read access through this
// method can add to the model.
Model::KeypanelModel& ISerializeKeypanels::GetOrCreate(uint16_t port, uint8_t panel)
{
    return keypanelPorts.GetOrCreate(port).keypanels[panel];
}

Model::PageModel& ISerializeSetupPages::GetOrCreate(uint16_t port, uint8_t page)
{
    return pagePorts.GetOrCreate(port).GetOrCreatePage(page);
}

// ---- Extended keypanel data ----------------------------------------------

ExtendedKeypanelBlock::ExtendedKeypanelBlock()
    : ConfigurationFileBlock(ConfigurationFileBlockIdentifier::ExtendedKeypanelData)
{
}

// Adds the five dimension bytes to the body: 4 pages, 4 panels, 2 talk levels, 1 listen level and
// 16 keys give 829. A size that 16 bits can't hold gives 0 instead of a wrapped value.
uint16_t ExtendedKeypanelBlock::CalculateRecordSize() const
{
    const auto size = ConfiguredDimensions(ISerializeIntercomConfiguration::entity).BodyBytes() + 5;
    return size > 0xFFFF ? 0 : static_cast<uint16_t>(size);
}

bool ExtendedKeypanelBlock::Serialize(std::ostream& stream)
{
    const auto dimensions = ConfiguredDimensions(ISerializeIntercomConfiguration::entity);
    // Each dimension must fit its single byte and the record its 16-bit size. With 255 keys, 2
    // talk levels, 1 listen level and 4 panels, 20 pages take 63821 bytes and fit, while 21 take
    // 67011 and don't.
    const bool fits = dimensions.pages <= 0xFF && dimensions.panels <= 0xFF && dimensions.talkLevels <= 0xFF &&
                      dimensions.listenLevels <= 0xFF && dimensions.keys <= 0xFF &&
                      dimensions.BodyBytes() + 5 <= 0xFFFF;
    SetPresentItemsFromKeys(ISerializePorts::entities);
    SetRecordSize(fits ? CalculateRecordSize() : 0);
    // A block that doesn't fit is still passed to the base class, but with no item marked, and the
    // failure is reported after that. SerializeItem relies on this: its byte casts and its 32-byte
    // maps hold only for dimensions up to 255.
    if (!fits) {
        auto& bits = *GetItemPresentMap();
        std::fill(bits.begin(), bits.end(), false);
    }
    const bool written = ConfigurationFileBlock::Serialize(stream);
    if (!fits) {
        return Fail("keypanel dimensions do not fit a record");
    }
    return written;
}

bool ExtendedKeypanelBlock::SerializeItem(uint16_t index, BinaryWriter& writer)
{
    const auto d = ConfiguredDimensions(ISerializeIntercomConfiguration::entity);
    const Model::PortModel* port = ISerializePorts::Find(index);
    writer.WriteUChar(static_cast<uint8_t>(d.pages));
    writer.WriteUChar(static_cast<uint8_t>(d.panels));
    writer.WriteUChar(static_cast<uint8_t>(d.talkLevels));
    writer.WriteUChar(static_cast<uint8_t>(d.listenLevels));
    writer.WriteUChar(static_cast<uint8_t>(d.keys));

    // Exactly the configured shape: pages and keys the port lacks go out empty.
    for (std::size_t p = 0; p < d.pages; ++p) {
        // Null for a missing port or page. The lookups that follow pass the null on, so the record
        // keeps its full length.
        const Model::PageModel* page = port != nullptr ? FindIn(port->pages, static_cast<uint8_t>(p)) : nullptr;
        auto keyOf = [&](std::size_t k) {
            return page != nullptr ? FindIn(page->GetKeys(), static_cast<uint8_t>(k)) : nullptr;
        };
        // Talk assignments of all keys come first, key by key with the levels inside, and the
        // listen assignments follow as a second run. The reader walks the bytes in just this
        // order.
        for (std::size_t k = 0; k < d.keys; ++k) {
            for (std::size_t t = 0; t < d.talkLevels; ++t) {
                WriteAssignment(writer, FindAssignment(keyOf(k), KeypanelLayerDirection::Talk, t));
            }
        }
        for (std::size_t k = 0; k < d.keys; ++k) {
            for (std::size_t l = 0; l < d.listenLevels; ++l) {
                WriteAssignment(writer, FindAssignment(keyOf(k), KeypanelLayerDirection::Listen, l));
            }
        }
        // Keys are at most 255, so each map fits 32 bytes.
        uint8_t maps[4][32] = {};
        // Key k is bit k % 8 of byte k / 8, lowest bit first: key 10 sets bit 2 of byte 1. Missing
        // keys leave their bits 0, which means neither restricted nor latch-disabled.
        for (std::size_t k = 0; k < d.keys; ++k) {
            if (const auto* key = keyOf(k)) {
                const bool bits[4] = {key->talkRestrict.GetValue(), key->listenRestrict.GetValue(),
                                      key->talkLatchDisabled.GetValue(), key->listenLatchDisabled.GetValue()};
                for (int m = 0; m < 4; ++m) {
                    maps[m][k / 8] = static_cast<uint8_t>(maps[m][k / 8] | (bits[m] ? 1U << (k % 8) : 0U));
                }
            }
        }
        // Only the bytes in use go out, 2 of the 32 for 16 keys, to agree with PageBytes.
        for (const auto& map : maps) {
            writer.WriteBytes(reinterpret_cast<const std::byte*>(map), d.MapBytes());
        }
        writer.WriteUChar(page != nullptr ? page->GetMiscFlags().GetValue() : 0);
        writer.WriteUChar(0);
    }
    for (std::size_t k = 0; k < d.panels; ++k) {
        const auto* panel = port != nullptr ? FindIn(port->keypanels, static_cast<uint8_t>(k)) : nullptr;
        writer.WriteUShort(panel != nullptr ? panel->setupPageIndex.GetValue() : 0);
    }
    // Stands in for a missing port, so that the fields below go out with the defaults of a new
    // port model. It must live as long as the reference to it.
    Model::PortModel empty(index);
    const auto& p = port != nullptr ? *port : empty;
    writer.WriteUShort(p.pollDelay.GetValue());
    writer.WriteZeroes(2);
    // The position in the array is the bit number, and DeserializeItem tests the same bits one by
    // one. The last entry prefers the live connection state and falls back on the bit kept from a
    // file when that state is unset.
    const bool optionsA[8] = {p.doNotInterrupt.GetValue(), p.setupPageRestrict.GetValue(),  p.toneEnabled.GetValue(),
                              p.braskDialOutRestrict.GetValue(), p.keypanelPrivacy.GetValue(), p.keyLabels.GetValue(),
                              p.portIsBRASK.GetValue(),
                              p.isConnected.IsSet() ? p.isConnected.GetValue() : p.fileOnlineBit.GetValue()};
    uint8_t bitsA = 0;
    for (int bit = 0; bit < 8; ++bit) {
        bitsA |= static_cast<uint8_t>(optionsA[bit] ? 1U << bit : 0U);
    }
    writer.WriteUChar(bitsA);
    writer.WriteUChar(static_cast<uint8_t>((p.keypanelMirroring.GetValue() ? 1 : 0) |
                                           (p.remoteAssignmentGains.GetValue() ? 2 : 0)));
    // Packs the high part into the top four bits and the low part into the lower twelve: high 3
    // and low 0x025 give 0x3025.
    writer.WriteUShort(static_cast<uint16_t>(p.extendedKeypanelHigh.GetValue() * 4096U +
                                             (p.extendedKeypanelLow.GetValue() & 0xFFFU)));
    return true;
}

bool ExtendedKeypanelBlock::DeserializeItem(uint16_t index, BinaryReader& reader)
{
    Dimensions d = kOlderDimensions;
    // The record size alone tells the two layouts apart. The older one starts directly with the
    // pages, so no dimension bytes may be read from it, and the configuration keeps its values.
    if (GetRecordSize() != kOlderRecordSize) {
        d.pages = reader.ReadUChar();
        d.panels = reader.ReadUChar();
        d.talkLevels = reader.ReadUChar();
        d.listenLevels = reader.ReadUChar();
        d.keys = reader.ReadUChar();
        // The configuration takes over the shape found in the record, so a later Serialize writes
        // that shape. When records differ, the last one read decides.
        if (auto* configuration = ISerializeIntercomConfiguration::entity) {
            configuration->setupPagesPerPort = static_cast<uint16_t>(d.pages);
            configuration->panelsPerPort = static_cast<uint16_t>(d.panels);
            configuration->talkLevels = static_cast<uint16_t>(d.talkLevels);
            configuration->listenLevels = static_cast<uint16_t>(d.listenLevels);
            configuration->keysPerPort = static_cast<uint16_t>(d.keys);
        }
    }
    // The dimensions must fit the record before anything is built from them.
    if (d.BodyBytes() > reader.Remaining()) {
        return Fail("record of port " + std::to_string(index) + " needs " + std::to_string(d.BodyBytes()) +
                    " bytes for its dimensions, the record holds " + std::to_string(reader.Remaining()));
    }
    auto& port = ISerializePorts::GetOrCreate(index);
    // The size was checked above: the pages are read straight from the record.
    const std::size_t pageBytes = d.PageBytes();
    // Declared outside the branch because record may point into it during the whole page loop.
    // It's filled only when the reader can't hand out its bytes directly.
    std::vector<std::byte> copy;
    const std::byte* record = reader.Consume(d.pages * pageBytes);
    if (record == nullptr) {
        copy.resize(d.pages * pageBytes);
        reader.ReadBytes(copy.data(), copy.size());
        record = copy.data();
    }
    for (std::size_t p = 0; p < d.pages; ++p) {
        // Each page is located from the start of the record, so the zero byte after the flags
        // needs no step of its own.
        const auto* at = reinterpret_cast<const unsigned char*>(record) + p * pageBytes;
        auto& page = ISerializeSetupPages::GetOrCreate(index, static_cast<uint8_t>(p));
        // Every key first, then their addresses: creating a key may move the
        // others. The page's key list is asked for once.
        auto& keyMap = page.GetKeys();
        keyMap.reserve(d.keys);
        for (std::size_t k = 0; k < d.keys; ++k) {
            keyMap[static_cast<uint8_t>(k)];
        }
        // The key count comes from one byte or from the older shape's 16, so 256 places are
        // enough. The pointers hold because no key is added to the page after this point.
        Model::KeyModel* keys[256];
        for (std::size_t k = 0; k < d.keys; ++k) {
            keys[k] = &keyMap.at(static_cast<uint8_t>(k));
            auto& assignments = keys[k]->GetKeyAssignments();
            assignments.reserve(assignments.size() + d.talkLevels + d.listenLevels);
            for (std::size_t t = 0; t < d.talkLevels; ++t, at += kAssignmentBytes) {
                PushAssignment(at, assignments, KeypanelLayerDirection::Talk, static_cast<uint8_t>(t));
            }
        }
        // The listen run starts where the talk run of the last key ended, hence a second pass over
        // the keys instead of one pass for both directions.
        for (std::size_t k = 0; k < d.keys; ++k) {
            auto& assignments = keys[k]->GetKeyAssignments();
            for (std::size_t l = 0; l < d.listenLevels; ++l, at += kAssignmentBytes) {
                PushAssignment(at, assignments, KeypanelLayerDirection::Listen, static_cast<uint8_t>(l));
            }
        }
        const std::size_t mapBytes = d.MapBytes();
        // The four maps follow one another as talk restriction, listen restriction, talk latch and
        // listen latch, the order in which the writer fills them.
        const unsigned char* maps[4] = {at, at + mapBytes, at + 2 * mapBytes, at + 3 * mapBytes};
        at += 4 * mapBytes;
        for (std::size_t k = 0; k < d.keys; ++k) {
            auto& key = *keys[k];
            auto bit = [&](int m) { return ((maps[m][k / 8] >> (k % 8)) & 1U) != 0; };
            key.talkRestrict = bit(0);
            key.listenRestrict = bit(1);
            key.talkLatchDisabled = bit(2);
            key.listenLatchDisabled = bit(3);
        }
        // The pointer was moved past the maps above, so it now stands at the flags byte.
        page.GetMiscFlags() = at[0];
    }
    for (std::size_t k = 0; k < d.panels; ++k) {
        // The file has 16 bits for the page index and the model keeps the lower eight: 0x0102
        // becomes 2.
        ISerializeKeypanels::GetOrCreate(index, static_cast<uint8_t>(k)).setupPageIndex =
            static_cast<uint8_t>(reader.ReadUShort() & 0xFF);
    }
    port.pollDelay = reader.ReadUShort();
    reader.Skip(2);
    const uint8_t a = reader.ReadUChar();
    port.doNotInterrupt = (a & 0x01) != 0;
    port.setupPageRestrict = (a & 0x02) != 0;
    port.toneEnabled = (a & 0x04) != 0;
    port.braskDialOutRestrict = (a & 0x08) != 0;
    port.keypanelPrivacy = (a & 0x10) != 0;
    port.keyLabels = (a & 0x20) != 0;
    port.portIsBRASK = (a & 0x40) != 0;
    // The stored bit goes to fileOnlineBit and leaves isConnected alone, so a state read from a
    // file isn't mistaken for a live one. The writer uses it only while isConnected is unset.
    port.fileOnlineBit = (a & 0x80) != 0;
    const uint8_t b = reader.ReadUChar();
    port.keypanelMirroring = (b & 0x01) != 0;
    port.remoteAssignmentGains = (b & 0x02) != 0;
    const uint16_t extended = reader.ReadUShort();
    // Undoes the writer's packing: 0x3025 gives low 0x025 and high 3.
    port.extendedKeypanelLow = static_cast<uint16_t>(extended & 0xFFF);
    port.extendedKeypanelHigh = static_cast<uint8_t>(extended >> 12);
    return true;
}

// ---- Keypanel types --------------------------------------------------------

namespace {

// Only bit 0 counts; the other bits of the byte are dropped.
void ReadDefaultView(Model::PortModel& port, uint8_t flags)
{
    port.defaultView = static_cast<IntercomDefinitions::PortDefaultViewMode>(flags & 1);
}

// Gives 0 for a missing port as well as for a view other than ByPanelType.
uint8_t DefaultViewByte(const Model::PortModel* port)
{
    return port != nullptr && port->defaultView.GetValue() == IntercomDefinitions::PortDefaultViewMode::ByPanelType
               ? 1
               : 0;
}

} // namespace

KeypanelConfigurationBlock::KeypanelConfigurationBlock()
    : ConfigurationFileBlock(ConfigurationFileBlockIdentifier::KeypanelTypeInformation)
{
}

bool KeypanelConfigurationBlock::Serialize(std::ostream& stream)
{
    // Four configured types, two zero bytes, four detected types, two zero bytes, the view byte
    // and three zero bytes: 4 + 2 + 4 + 2 + 1 + 3 = 16.
    SetRecordSize(16);
    SetPresentItemsFromKeys(ISerializePorts::entities);
    return ConfigurationFileBlock::Serialize(stream);
}

bool KeypanelConfigurationBlock::SerializeItem(uint16_t index, BinaryWriter& writer)
{
    const auto* port = ISerializePorts::Find(index);
    for (uint8_t k = 0; k < 4; ++k) {
        const auto* panel = port != nullptr ? FindIn(port->keypanels, k) : nullptr;
        // A missing panel goes out with configured type 1, yet with detected type 0 below. The
        // types are cut to one byte here, while the 40-byte record gives them two.
        writer.WriteUChar(panel != nullptr ? static_cast<uint8_t>(panel->configuredType.GetValue()) : 1);
    }
    writer.WriteZeroes(2);
    for (uint8_t k = 0; k < 4; ++k) {
        const auto* panel = port != nullptr ? FindIn(port->keypanels, k) : nullptr;
        writer.WriteUChar(panel != nullptr ? static_cast<uint8_t>(panel->detectedType.GetValue()) : 0);
    }
    writer.WriteZeroes(2);
    writer.WriteUChar(DefaultViewByte(port));
    writer.WriteZeroes(3);
    return true;
}

// Creates the port and its panels 0 to 3 even if the model had none, so a panel missing at writing
// comes back as a panel of type 1.
bool KeypanelConfigurationBlock::DeserializeItem(uint16_t index, BinaryReader& reader)
{
    for (uint8_t k = 0; k < 4; ++k) {
        ISerializeKeypanels::GetOrCreate(index, k).configuredType =
            static_cast<KeypanelDefinitions::KeypanelType>(reader.ReadUChar());
    }
    reader.Skip(2);
    for (uint8_t k = 0; k < 4; ++k) {
        ISerializeKeypanels::GetOrCreate(index, k).detectedType =
            static_cast<KeypanelDefinitions::KeypanelType>(reader.ReadUChar());
    }
    reader.Skip(2);
    ReadDefaultView(ISerializePorts::GetOrCreate(index), reader.ReadUChar());
    reader.Skip(3);
    return true;
}

ExtendedKeypanelConfigurationBlock::ExtendedKeypanelConfigurationBlock()
    : ConfigurationFileBlock(ConfigurationFileBlockIdentifier::ExtendedKeypanelTypeInfo)
{
}

bool ExtendedKeypanelConfigurationBlock::Serialize(std::ostream& stream)
{
    // Eight configured and eight detected types of two bytes, the view byte and seven zero bytes:
    // 16 + 16 + 1 + 7 = 40.
    SetRecordSize(40);
    SetPresentItemsFromKeys(ISerializePorts::entities);
    return ConfigurationFileBlock::Serialize(stream);
}

bool ExtendedKeypanelConfigurationBlock::SerializeItem(uint16_t index, BinaryWriter& writer)
{
    const auto* port = ISerializePorts::Find(index);
    for (uint8_t k = 0; k < 8; ++k) {
        const auto* panel = port != nullptr ? FindIn(port->keypanels, k) : nullptr;
        // An absent panel of the four that the 16-byte record also carries
        // gets that record's type: this record is read after it and wins, so
        // a 0 here would read back as another panel than that record wrote.
        const uint16_t absent = k < 4 ? 1 : 0;
        writer.WriteUShort(panel != nullptr ? static_cast<uint16_t>(panel->configuredType.GetValue()) : absent);
    }
    for (uint8_t k = 0; k < 8; ++k) {
        const auto* panel = port != nullptr ? FindIn(port->keypanels, k) : nullptr;
        writer.WriteUShort(panel != nullptr ? static_cast<uint16_t>(panel->detectedType.GetValue()) : 0);
    }
    writer.WriteUChar(DefaultViewByte(port));
    writer.WriteZeroes(7);
    return true;
}

// Creates panels 0 to 7 and overwrites the types that a 16-byte record read earlier gave to the
// first four.
bool ExtendedKeypanelConfigurationBlock::DeserializeItem(uint16_t index, BinaryReader& reader)
{
    for (uint8_t k = 0; k < 8; ++k) {
        ISerializeKeypanels::GetOrCreate(index, k).configuredType =
            static_cast<KeypanelDefinitions::KeypanelType>(reader.ReadUShort());
    }
    for (uint8_t k = 0; k < 8; ++k) {
        ISerializeKeypanels::GetOrCreate(index, k).detectedType =
            static_cast<KeypanelDefinitions::KeypanelType>(reader.ReadUShort());
    }
    ReadDefaultView(ISerializePorts::GetOrCreate(index), reader.ReadUChar());
    reader.Skip(7);
    return true;
}

// ---- Key labels --------------------------------------------------------------

KeylabelBlock::KeylabelBlock(uint16_t port) : KeylabelBlock(ConfigurationFileBlockIdentifier::KeyLabels, port, false) {}

// The flag sets the width of the label text: eight bytes when narrow, sixteen when wide. With the
// page and key bytes, an entry takes 10 or 18 bytes.
KeylabelBlock::KeylabelBlock(ConfigurationFileBlockIdentifier identifier, uint16_t port, bool wideLabels)
    : ConfigurationFileBlock(identifier), portIndex(port), wide(wideLabels)
{
}

WideKeylabelBlock::WideKeylabelBlock(uint16_t port)
    : KeylabelBlock(ConfigurationFileBlockIdentifier::UNICODEKeyLabels, port, true)
{
}

void KeylabelBlock::ToString(std::ostream& os) const
{
    os << "{ ID=" << GetID() << ", PortIndex=" << portIndex << " }";
}

// Collects the keys that have a label, in the order of the page and key containers. The entries
// point at the label text inside the model, so the port must not change while they are in use.
std::vector<KeylabelBlock::Entry> KeylabelBlock::Entries(const Model::PortModel* port)
{
    std::vector<Entry> result;
    if (port == nullptr) {
        return result;
    }
    // Room for every key up front: a port of a large file labels hundreds.
    std::size_t keys = 0;
    for (const auto& [pageNumber, page] : port->pages) {
        (void)pageNumber;
        // Counts all keys, labelled or not, which is an upper bound and spares the list from
        // growing later.
        keys += page.GetKeys().size();
    }
    result.reserve(keys);
    for (const auto& [pageNumber, page] : port->pages) {
        for (const auto& [keyNumber, key] : page.GetKeys()) {
            // This must stay a reference to the model's own text: the address of a local copy
            // would be dead after the loop step.
            const Model::ShortText& label = key.label.GetReference();
            if (!label.empty()) {
                result.emplace_back(pageNumber, keyNumber, &label);
            }
        }
    }
    return result;
}

bool KeylabelBlock::Serialize(std::ostream& stream)
{
    const auto* port = ISerializePorts::Find(portIndex);
    // Gathered before the size is set, because the record is as long as its entries: 3 labels take
    // 4 + 30 = 34 bytes narrow and 4 + 54 = 58 wide. The 16-bit size allows 6553 narrow or 3640
    // wide labels.
    entries = Entries(port);
    const std::size_t entrySize = wide ? 18 : 10;
    const std::size_t size = 4 + entrySize * entries.size();
    const bool fits = size <= 0xFFFF;
    SetMaxItemCount(1);
    SetRecordSize(fits ? static_cast<uint16_t>(size) : 0);
    // Only a port that carries labels gets a record.
    if (!fits || port == nullptr || !port->keyLabels.GetValue()) {
        (*GetItemPresentMap())[0] = false;
    }
    const bool written = ConfigurationFileBlock::Serialize(stream);
    // Drops the pointers into the model as soon as the record is written, so none outlive the
    // call.
    entries.clear();
    if (!fits) {
        return Fail("too many key labels on port " + std::to_string(portIndex));
    }
    return written;
}

// Works from the entries that Serialize gathered and isn't meant to be called without it. Their
// count fits 16 bits, since the record size was checked before.
bool KeylabelBlock::SerializeItem(uint16_t, BinaryWriter& writer)
{
    writer.WriteUShort(static_cast<uint16_t>(portIndex + 1));
    writer.WriteUShort(static_cast<uint16_t>(entries.size()));
    for (const auto& [page, key, held] : entries) {
        writer.WriteUChar(page);
        writer.WriteUChar(key);
        const std::string label = held->str();
        if (wide) {
            writer.Write0x3000PaddedWideString(label, 8);
        } else if (std::all_of(label.begin(), label.end(),
                               [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            // An ASCII label is its own single-byte form.
            writer.WriteSpacePaddedString(label, 8);
        } else {
            // Converted before padding, so that the eight places are counted in single-byte
            // characters and not in the bytes of the longer encoding.
            writer.WriteSpacePaddedString(TextCoding::ToSingleBytes(label), 8);
        }
    }
    return true;
}

bool KeylabelBlock::DeserializeItem(uint16_t, BinaryReader& reader)
{
    // The port named in the record replaces the one given to the constructor. The file counts from
    // one, so 1 means port 0, and 0 wraps to 65535.
    portIndex = static_cast<uint16_t>(reader.ReadUShort() - 1);
    const uint16_t count = reader.ReadUShort();
    const std::size_t entrySize = wide ? 18 : 10;
    // Tested before any page or key is created. A count of 100 narrow labels needs 1000 bytes
    // after the four bytes already read.
    if (count * entrySize > reader.Remaining()) {
        return Fail("key label count " + std::to_string(count) + " exceeds the record");
    }
    // Entries come page by page: the page is looked up when it changes.
    Model::PageModel* page = nullptr;
    // No page number is negative, so the first entry always looks its page up. Entries whose pages
    // alternate still read correctly and only cost more lookups.
    int pageOfEntries = -1;
    std::string label;
    for (uint16_t e = 0; e < count; ++e) {
        const uint8_t pageNumber = reader.ReadUChar();
        const uint8_t keyNumber = reader.ReadUChar();
        if (pageNumber != pageOfEntries) {
            page = &ISerializeSetupPages::GetOrCreate(portIndex, pageNumber);
            pageOfEntries = pageNumber;
        }
        // Narrow labels hold one byte per character up to U+00FF, as written.
        if (wide) {
            reader.ReadWideStringInto(8, label);
        } else {
            reader.ReadLatin1StringInto(8, label);
        }
        // Creates the key if needed, and a repeated key takes the later label. The port's
        // keyLabels flag isn't touched here; it comes from the extended keypanel record, and
        // without it Serialize writes no labels for the port.
        page->GetOrCreate(keyNumber).label = label;
    }
    return true;
}

} // namespace Kelto::File
