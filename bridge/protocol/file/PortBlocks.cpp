#include "file/PortBlocks.h"

#include "file/TextCoding.h"

#include <algorithm>

namespace Kelto::File {

using IntercomDefinitions::CloudConnectionType;
using IntercomDefinitions::FunctionType;
using IntercomDefinitions::PortConnectionType;
using Id = ConfigurationFileBlockIdentifier;

PortBlock::PortBlock() : FunctionEntityBlock(Id::Ports, FunctionType::Port, 8, kScrollMask4) {}

bool PortBlock::WriteRecord(const Record& port, BinaryWriter& writer)
{
    writer.WriteUChar(port.ifbPriority.GetValue());
    writer.WriteUChar(port.trunkIFBPriority.GetValue());
    writer.WriteUChar(port.trunkPriority.GetValue());
    writer.WriteUShort(ToOneBased(port.ifbListenDestination.GetValue()));
    // A port the file says is not 2-Wire reads back without its settings.
    const bool kept = writeContext == nullptr || !writeContext->connectionTypesWritten ||
                      port.portAllocation.connectionType.GetValue() == PortConnectionType::TwoWire;
    writer.WriteUChar(kept ? port.twoWireSetting1.GetValue() : 0);
    writer.WriteChar(static_cast<char>(kept ? port.twoWireSetting2.GetValue() : 0));
    return true;
}

bool PortBlock::ReadRecord(Record& port, BinaryReader& reader)
{
    port.ifbPriority = reader.ReadUChar();
    port.trunkIFBPriority = reader.ReadUChar();
    port.trunkPriority = reader.ReadUChar();
    port.ifbListenDestination = FromOneBased(reader.ReadUShort());
    const uint8_t first = reader.ReadUChar();
    const auto second = static_cast<int8_t>(reader.ReadChar());
    const auto& type = port.portAllocation.connectionType;
    if (type.IsSet() && type.GetValue() == PortConnectionType::TwoWire) {
        port.twoWireSetting1 = first;
        port.twoWireSetting2 = second;
    } else if (!type.IsSet() && readContext != nullptr) {
        // The allocation comes later in the file, or not at all; settle it
        // when the whole file has been read.
        readContext->pendingTwoWireSettings[static_cast<uint16_t>(port.GetFunctionIndex())] = {first, second};
    }
    return true;
}

// ---- QUENZA settings -----------------------------------------------------------

QUENZAPortBlock::QUENZAPortBlock() : ConfigurationFileBlock(Id::QUENZASettings) {}

bool QUENZAPortBlock::Serialize(std::ostream& stream)
{
    SetPresentItemsFromKeys(entities);
    SetRecordSize(345);
    auto& bits = *GetItemPresentMap();
    for (std::size_t i = 0; i < bits.size(); ++i) {
        const auto* port = Find(static_cast<uint16_t>(i));
        const auto type = port != nullptr ? port->portAllocation.connectionType.GetValue() : PortConnectionType::NotMapped;
        bits[i] = port != nullptr && (type == PortConnectionType::Quenza || type == PortConnectionType::TIE);
    }
    return ConfigurationFileBlock::Serialize(stream);
}

bool QUENZAPortBlock::SerializeItem(uint16_t index, BinaryWriter& writer)
{
    const auto& config = Find(index)->quenzaChannelConfig;
    writer.WriteString(config.name.GetValue(), 256);
    writer.WriteUInt(config.address.GetValue());
    writer.WriteUChar(static_cast<uint8_t>(config.deviceType.GetValue()));
    writer.WriteUShort(config.firstNumber.GetValue());
    writer.WriteUShort(config.secondNumber.GetValue());
    writer.WriteSpacePaddedString(config.label.GetValue(), 64);
    writer.WriteZeroes(16);
    return true;
}

bool QUENZAPortBlock::DeserializeItem(uint16_t index, BinaryReader& reader)
{
    auto& config = GetOrCreate(index).quenzaChannelConfig;
    config.name = TextCoding::WithoutTrailingNul(reader.ReadString(256));
    config.address = reader.ReadUInt();
    config.deviceType = static_cast<MachineDefinitions::DeviceType>(reader.ReadUChar());
    config.firstNumber = reader.ReadUShort();
    config.secondNumber = reader.ReadUShort();
    config.label = reader.ReadString(64);
    reader.Skip(16);
    return true;
}

// ---- PELK settings ---------------------------------------------------------------

WANPortBlock::WANPortBlock() : ConfigurationFileBlock(Id::PELKSettings) {}

bool WANPortBlock::IsFramePort(uint16_t index) const
{
    const auto* configuration = ISerializeIntercomConfiguration::entity;
    if (configuration == nullptr) {
        return true;
    }
    const int framePorts =
        static_cast<int>(configuration->portCount.GetValue()) - static_cast<int>(configuration->cloudFramePortCount.GetValue());
    return static_cast<int>(index) < framePorts;
}

bool WANPortBlock::Serialize(std::ostream& stream)
{
    SetPresentItemsFromKeys(entities);
    SetRecordSize(91);
    auto& bits = *GetItemPresentMap();
    for (std::size_t i = 0; i < bits.size(); ++i) {
        const auto* port = Find(static_cast<uint16_t>(i));
        if (port == nullptr) {
            bits[i] = false;
            continue;
        }
        const auto& allocation = port->portAllocation;
        bits[i] = IsFramePort(static_cast<uint16_t>(i))
                      ? allocation.connectionType.GetValue() == PortConnectionType::WAN
                      : allocation.cloudConnectionType.IsSet() &&
                            allocation.cloudConnectionType.GetValue() == CloudConnectionType::PELK;
    }
    return ConfigurationFileBlock::Serialize(stream);
}

bool WANPortBlock::SerializeItem(uint16_t index, BinaryWriter& writer)
{
    const auto& config = Find(index)->pelkChannelConfig;
    writer.WriteUInt(config.address.GetValue());
    writer.WriteUChar(static_cast<uint8_t>(config.deviceType.GetValue()));
    writer.WriteUShort(config.firstOption.GetValue());
    writer.WriteUShort(config.secondOption.GetValue());
    writer.WriteUShort(config.number.GetValue());
    writer.WriteSpacePaddedString(config.label.GetValue(), 64);
    writer.WriteZeroes(16);
    return true;
}

bool WANPortBlock::DeserializeItem(uint16_t index, BinaryReader& reader)
{
    auto& port = GetOrCreate(index);
    if (IsFramePort(index)) {
        port.portAllocation.connectionType = PortConnectionType::WAN;
    } else {
        port.portAllocation.cloudConnectionType = CloudConnectionType::PELK;
    }
    auto& config = port.pelkChannelConfig;
    config.address = reader.ReadUInt();
    config.deviceType = static_cast<MachineDefinitions::DeviceType>(reader.ReadUChar());
    config.firstOption = static_cast<uint8_t>(reader.ReadUShort() & 0xFF);
    config.secondOption = static_cast<uint8_t>(reader.ReadUShort() & 0xFF);
    config.number = reader.ReadUShort();
    config.label = reader.ReadString(64);
    reader.Skip(16);
    return true;
}

// ---- MADI cards --------------------------------------------------------------------

MADIConfigurationBlock::MADIConfigurationBlock() : EntityBlock(Id::MADICardConfigurations, kRecordSize) {}

bool MADIConfigurationBlock::WriteRecord(const Record& card, BinaryWriter& writer)
{
    writer.WriteUChar(7);
    const std::pair<uint8_t, uint8_t> bytes[] = {{0, card.tag0Value.GetValue()},
                                                 {1, card.tag1Value.GetValue()},
                                                 {2, card.tag2Value.GetValue()}};
    for (const auto& [tag, value] : bytes) {
        writer.WriteUChar(tag);
        writer.WriteUChar(1);
        writer.WriteUChar(value);
    }
    writer.WriteUChar(3);
    writer.WriteUChar(2);
    writer.WriteUShort(card.tag3Value.GetValue());
    writer.WriteUChar(4);
    writer.WriteUChar(static_cast<uint8_t>(Record::CHANNEL_COUNT));
    for (const auto& value : card.channelValues) {
        writer.WriteUChar(value.GetValue());
    }
    writer.WriteUChar(5);
    writer.WriteUChar(1);
    writer.WriteUChar(card.tag5Value.GetValue());
    writer.WriteUChar(6);
    writer.WriteUChar(Record::CHANNEL_COUNT / 8);
    std::vector<bool> flags(Record::CHANNEL_COUNT);
    for (std::size_t k = 0; k < Record::CHANNEL_COUNT; ++k) {
        flags[k] = card.channelFlags[k].GetValue();
    }
    writer.WriteBits(flags);
    writer.WriteZeroes(147);
    return true;
}

bool MADIConfigurationBlock::ReadRecord(Record& card, BinaryReader& reader)
{
    // The record ends where its 240 bytes end, whatever the entries say; an
    // entry running past it is cut there.
    const uint8_t count = reader.ReadUChar();
    for (uint8_t e = 0; e < count && reader.Remaining() >= 2; ++e) {
        const uint8_t tag = reader.ReadUChar();
        const uint8_t declared = reader.ReadUChar();
        const std::size_t length = std::min<std::size_t>(declared, reader.Remaining());
        switch (tag) {
        case 0:
        case 1:
        case 2:
        case 5: {
            Property<uint8_t>* targets[] = {&card.tag0Value, &card.tag1Value, &card.tag2Value, nullptr, nullptr,
                                            &card.tag5Value};
            if (length >= 1) {
                *targets[tag] = reader.ReadUChar();
                reader.Skip(length - 1);
            }
            break;
        }
        case 3:
            if (length >= 2) {
                card.tag3Value = reader.ReadUShort();
                reader.Skip(length - 2);
            } else {
                reader.Skip(length);
            }
            break;
        case 4: {
            const std::size_t values = std::min(length, Record::CHANNEL_COUNT);
            for (std::size_t k = 0; k < values; ++k) {
                card.channelValues[k] = reader.ReadUChar();
            }
            reader.Skip(length - values);
            break;
        }
        case 6: {
            // The length counts bytes of packed flags, as this system writes them.
            const std::size_t bytes = std::min(length, Record::CHANNEL_COUNT / 8);
            const auto flags = reader.ReadBitset(static_cast<uint16_t>(bytes * 8));
            for (std::size_t k = 0; k < flags.size(); ++k) {
                card.channelFlags[k] = static_cast<bool>(flags[k]);
            }
            reader.Skip(length - bytes);
            break;
        }
        default:
            reader.Skip(length);
            break;
        }
    }
    return true;
}

} // namespace Kelto::File
