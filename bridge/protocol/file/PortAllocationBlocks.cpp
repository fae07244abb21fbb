#include "file/PortAllocationBlocks.h"

#include "file/BinaryReader.h"
#include "file/BinaryWriter.h"

#include <algorithm>

namespace Kelto::File {

using Id = ConfigurationFileBlockIdentifier;

namespace {

constexpr std::size_t kMinimumFrames = 8;
constexpr std::size_t kMinimumCards = 136;
constexpr std::size_t kCardBytes = 20;

bool IsPresent(const Model::IntercomCapabilitiesModel* capabilities, Capability capability)
{
    if (capabilities == nullptr) {
        return false;
    }
    const auto& map = capabilities->GetCapabilities();
    const auto it = map.find(capability);
    return it != map.end() && it->second;
}

} // namespace

PortAllocationTableBlock::PortAllocationTableBlock() : PortAllocationTableBlock(Id::PortAllocationTable) {}

PortAllocationTableBlock::PortAllocationTableBlock(ConfigurationFileBlockIdentifier identifier)
    : ConfigurationFileBlock(identifier)
{
}

std::size_t PortAllocationTableBlock::FrameSlots() const
{
    return std::max<std::size_t>(kMinimumFrames, ISerializeIntercomConfiguration::entity->frameTable.frameCount.GetValue());
}

std::size_t PortAllocationTableBlock::RecordBytes() const
{
    const auto& configuration = *ISerializeIntercomConfiguration::entity;
    const std::size_t cards = std::max<std::size_t>(kMinimumCards, configuration.cardTable.cardCount.GetValue());
    return 8 + 4 * FrameSlots() + kCardBytes * cards;
}

bool PortAllocationTableBlock::Serialize(std::ostream& stream)
{
    const std::size_t size = RecordBytes();
    SetMaxItemCount(1);
    SetRecordSize(static_cast<uint16_t>(std::min<std::size_t>(size, 0xFFFF)));
    const auto& configuration = *ISerializeIntercomConfiguration::entity;
    if (size > 0xFFFF || configuration.cardTable.cardCount.GetValue() > Model::CardTableModel::MAX_CARDS) {
        (*GetItemPresentMap())[0] = false;
        ConfigurationFileBlock::Serialize(stream);
        return Fail("the port allocation table does not fit a record");
    }
    return ConfigurationFileBlock::Serialize(stream);
}

void PortAllocationTableBlock::WriteFrames(BinaryWriter& writer) const
{
    const auto& configuration = *ISerializeIntercomConfiguration::entity;
    const auto& table = configuration.frameTable;
    writer.WriteUShort(table.frameCount.GetValue());
    writer.WriteUShort(configuration.cardTable.cardCount.GetValue());
    writer.WriteUShort(configuration.portCount.GetValue());
    writer.WriteUShort(configuration.storedParameter11.GetValue());
    const std::size_t slots = FrameSlots();
    for (std::size_t j = 0; j < slots; ++j) {
        writer.WriteUShort(j < table.frames.size() ? table.frames[j].slots.GetValue() : 0);
    }
    for (std::size_t j = 0; j < slots; ++j) {
        writer.WriteUShort(j < table.frames.size() ? table.frames[j].portCount.GetValue() : 0);
    }
}

bool PortAllocationTableBlock::SerializeItem(uint16_t, BinaryWriter& writer)
{
    const auto& configuration = *ISerializeIntercomConfiguration::entity;
    WriteFrames(writer);
    const std::size_t cards = std::max<std::size_t>(kMinimumCards, configuration.cardTable.cardCount.GetValue());
    for (std::size_t j = 0; j < cards; ++j) {
        const auto& card = configuration.cardTable.cards[j];
        writer.WriteUShort(static_cast<uint8_t>(card.cardType.GetValue()));
        writer.WriteUShort(card.maxPorts.GetValue());
        for (const auto& group : card.groups) {
            writer.WriteUShort(group.startPort.GetValue());
            writer.WriteUShort(group.portCount.GetValue());
        }
    }
    return true;
}

bool PortAllocationTableBlock::DeserializeItem(uint16_t, BinaryReader& reader)
{
    auto& configuration = *ISerializeIntercomConfiguration::entity;
    auto& table = configuration.frameTable;
    table.frameCount = reader.ReadUShort();
    const uint16_t cards = reader.ReadUShort();
    if (cards > Model::CardTableModel::MAX_CARDS) {
        return Fail("card count " + std::to_string(cards) + " exceeds " +
                    std::to_string(Model::CardTableModel::MAX_CARDS));
    }
    const std::size_t slots = std::max<std::size_t>(kMinimumFrames, table.frameCount.GetValue());
    if (slots > 0xFF) {
        return Fail("frame count " + std::to_string(table.frameCount.GetValue()) + " exceeds 255");
    }
    configuration.cardTable.cardCount = cards;
    configuration.portCount = reader.ReadUShort();
    configuration.storedParameter11 = reader.ReadUShort();
    for (std::size_t j = 0; j < slots; ++j) {
        if (table.frames.size() <= j) {
            table.frames.emplace_back(static_cast<uint8_t>(j));
        }
        table.frames[j].slots = reader.ReadUShort();
    }
    reader.Skip(2 * slots);
    const std::size_t cardsRead = std::max<std::size_t>(kMinimumCards, cards);
    for (std::size_t j = 0; j < cardsRead; ++j) {
        auto& card = configuration.cardTable.cards[j];
        card.cardType = static_cast<MachineDefinitions::CardType>(reader.ReadUShort() & 0xFF);
        card.maxPorts = reader.ReadUShort();
        for (auto& group : card.groups) {
            group.startPort = reader.ReadUShort();
            group.portCount = reader.ReadUShort();
        }
    }
    return true;
}

SkarnPortAllocationTableBlock::SkarnPortAllocationTableBlock()
    : PortAllocationTableBlock(Id::ExtendedPortAllocationTable2)
{
}

std::size_t SkarnPortAllocationTableBlock::RecordBytes() const
{
    return 8 + 4 * FrameSlots() + 2 * ISerializePorts::entities->size();
}

bool SkarnPortAllocationTableBlock::SerializeItem(uint16_t, BinaryWriter& writer)
{
    WriteFrames(writer);
    for (const auto& [index, port] : *ISerializePorts::entities) {
        writer.WriteUChar(static_cast<uint8_t>(port.portAllocation.connectionType.GetValue()));
        writer.WriteUChar(port.portAllocation.channel.GetValue());
    }
    return true;
}

bool SkarnPortAllocationTableBlock::DeserializeItem(uint16_t, BinaryReader& reader)
{
    const uint16_t frames = reader.ReadUShort();
    reader.Skip(2);
    const uint16_t ports = reader.ReadUShort();
    reader.Skip(2);
    reader.Skip(2 * 2 * std::max<std::size_t>(kMinimumFrames, frames));
    if (ports == 0 || !IsPresent(ISerializeCapabilities::entity, Capability::SKARN_INTERCOM)) {
        return true;
    }
    // Only the pairs that the record holds are applied.
    const std::size_t pairs = std::min<std::size_t>(ports, reader.Remaining() / 2);
    for (std::size_t i = 0; i < pairs; ++i) {
        auto& allocation = GetOrCreatePort(*ISerializePorts::entities, static_cast<uint16_t>(i)).portAllocation;
        allocation.connectionType = static_cast<IntercomDefinitions::PortConnectionType>(reader.ReadUChar());
        allocation.channel = reader.ReadUChar();
    }
    return true;
}

SkippedRecordBlock::SkippedRecordBlock(ConfigurationFileBlockIdentifier identifier) : ConfigurationFileBlock(identifier)
{
}

bool SkippedRecordBlock::Serialize(std::ostream& stream)
{
    SetMaxItemCount(1);
    SetRecordSize(0);
    return ConfigurationFileBlock::Serialize(stream);
}

bool SkippedRecordBlock::SerializeItem(uint16_t, BinaryWriter&)
{
    return true;
}

bool SkippedRecordBlock::DeserializeItem(uint16_t, BinaryReader&)
{
    return true;
}

SkarnNetworkConfigBlock::SkarnNetworkConfigBlock() : SkippedRecordBlock(Id::HALVONetworkConfiguration) {}
SkarnFrameTableBlock::SkarnFrameTableBlock() : SkippedRecordBlock(Id::HALVOFrameMappingTable) {}

} // namespace Kelto::File
