#include "file/AudioLevelBlocks.h"

#include <algorithm>
#include <vector>

namespace Kelto::File {

using IntercomDefinitions::DIMGain;
using IntercomDefinitions::FunctionType;
using IntercomDefinitions::Gain;
using Id = ConfigurationFileBlockIdentifier;

namespace {

// Byte k of the record is entry k; entries the map lacks go out as 0.
void WriteGains(BinaryWriter& writer, const Model::GainMap& gains, std::size_t count)
{
    std::string record(count, '\0');
    if (gains.IsIndexed()) {
        const auto& values = gains.IndexedValues();
        std::copy_n(values.begin(), std::min(count, values.size()), record.begin());
    } else {
        for (const auto& [key, gain] : gains) {
            if (key >= count) {
                break;
            }
            record[key] = static_cast<char>(gain);
        }
    }
    writer.WriteString(record);
}

// One entry per byte of the record as the file gives it.
void ReadGains(BinaryReader& reader, Property<Model::GainMap>& gains, std::size_t count)
{
    std::vector<uint8_t> values(count);
    reader.ReadBytes(reinterpret_cast<std::byte*>(values.data()), count);
    gains.GetReference().AssignIndexed(std::move(values));
    gains.SetIsSet();
}

} // namespace

TrimBlock::TrimBlock() : EntityBlock(Id::InputOutputGains, 2) {}

bool TrimBlock::WriteRecord(const Record& port, BinaryWriter& writer)
{
    writer.WriteUChar(static_cast<uint8_t>(port.inputGain.GetValue()));
    writer.WriteUChar(static_cast<uint8_t>(port.outputGain.GetValue()));
    return true;
}

bool TrimBlock::ReadRecord(Record& port, BinaryReader& reader)
{
    port.inputGain = static_cast<Gain>(reader.ReadUChar());
    port.outputGain = static_cast<Gain>(reader.ReadUChar());
    return true;
}

VoxBlock::VoxBlock() : EntityBlock(Id::VoxSettings, 4) {}

bool VoxBlock::WriteRecord(const Record& port, BinaryWriter& writer)
{
    writer.WriteUChar(port.voxThreshold.GetValue());
    writer.WriteUChar(static_cast<uint8_t>((port.voxEnable.GetValue() ? 0x80 : 0) | (port.voxHoldTime.GetValue() & 0x7F)));
    writer.WriteZeroes(2);
    return true;
}

bool VoxBlock::ReadRecord(Record& port, BinaryReader& reader)
{
    port.voxThreshold = reader.ReadUChar();
    const uint8_t value = reader.ReadUChar();
    port.voxEnable = (value & 0x80) != 0;
    port.voxHoldTime = static_cast<uint8_t>(value & 0x7F);
    reader.Skip(2);
    return true;
}

PriorityCallVolumeBlock::PriorityCallVolumeBlock() : EntityBlock(Id::PriorityCallVolumes, 6) {}

bool PriorityCallVolumeBlock::WriteRecord(const Record& port, BinaryWriter& writer)
{
    writer.WriteBool(port.priorityCallMinimumVolumeEnabled.GetValue());
    writer.WriteUChar(port.priorityCallMinimumVolume.GetValue());
    writer.WriteZeroes(4);
    return true;
}

bool PriorityCallVolumeBlock::ReadRecord(Record& port, BinaryReader& reader)
{
    port.priorityCallMinimumVolumeEnabled = reader.ReadBool();
    port.priorityCallMinimumVolume = reader.ReadUChar();
    reader.Skip(4);
    return true;
}

CrosspointVolumeBlock::CrosspointVolumeBlock() : EntityBlock(Id::CrosspointGains, 0) {}

uint16_t CrosspointVolumeBlock::RecordSizeToWrite() const
{
    return ItemCountOf(entities);
}

bool CrosspointVolumeBlock::WriteRecord(const Record& port, BinaryWriter& writer)
{
    WriteGains(writer, port.crosspointGains.GetReference(), GetRecordSize());
    return true;
}

bool CrosspointVolumeBlock::ReadRecord(Record& port, BinaryReader& reader)
{
    ReadGains(reader, port.crosspointGains, GetRecordSize());
    return true;
}

PartyLineVolumeBlock::PartyLineVolumeBlock() : EntityBlock(Id::PartyLineGains, 0) {}

uint16_t PartyLineVolumeBlock::RecordSizeToWrite() const
{
    return ItemCountOf(ISerializePartyLines::entities);
}

bool PartyLineVolumeBlock::Serialize(std::ostream& stream)
{
    SetPresentItemsFromKeys(ISerializePorts::entities);
    SetRecordSize(RecordSizeToWrite());
    if (GetRecordSize() == 0) {
        auto& bits = *GetItemPresentMap();
        std::fill(bits.begin(), bits.end(), false);
    }
    return ConfigurationFileBlock::Serialize(stream);
}

bool PartyLineVolumeBlock::WriteRecord(const Record& port, BinaryWriter& writer)
{
    WriteGains(writer, port.partyLineGains.GetReference(), GetRecordSize());
    return true;
}

bool PartyLineVolumeBlock::ReadRecord(Record& port, BinaryReader& reader)
{
    ReadGains(reader, port.partyLineGains, GetRecordSize());
    return true;
}

RemoteVolumesBlock::RemoteVolumesBlock(uint16_t port)
    : ConfigurationFileBlock(Id::RemoteAssignmentGains), portIndex(port)
{
}

bool RemoteVolumesBlock::Serialize(std::ostream& stream)
{
    const auto* port = Find(portIndex);
    const std::size_t size = 4 + 5 * (port != nullptr ? port->remoteGains.size() : 0);
    const bool fits = size <= 0xFFFF;
    SetMaxItemCount(1);
    SetRecordSize(fits ? static_cast<uint16_t>(size) : 0);
    if (!fits || port == nullptr) {
        (*GetItemPresentMap())[0] = false;
    }
    const bool written = ConfigurationFileBlock::Serialize(stream);
    if (!fits) {
        return Fail("too many remote gains on port " + std::to_string(portIndex));
    }
    return written;
}

bool RemoteVolumesBlock::SerializeItem(uint16_t, BinaryWriter& writer)
{
    const auto& gains = Find(portIndex)->remoteGains;
    writer.WriteUShort(ToOneBased(portIndex));
    writer.WriteUShort(static_cast<uint16_t>(gains.size()));
    for (const auto& [key, gain] : gains) {
        writer.WriteUChar(static_cast<uint8_t>(gain.first.GetFunctionType()));
        writer.WriteUShort(ToOneBased(gain.first.GetFunctionIndex()));
        writer.WriteUChar(gain.first.GetMatrixIndex());
        writer.WriteUChar(static_cast<uint8_t>(gain.second));
    }
    return true;
}

bool RemoteVolumesBlock::DeserializeItem(uint16_t, BinaryReader& reader)
{
    portIndex = FromOneBased(reader.ReadUShort());
    auto& gains = GetOrCreate(portIndex).remoteGains;
    gains.clear();
    const uint16_t count = reader.ReadUShort();
    if (count * 5U > reader.Remaining()) {
        return Fail("remote gain count " + std::to_string(count) + " exceeds the record");
    }
    for (uint16_t e = 0; e < count; ++e) {
        const auto type = static_cast<FunctionType>(reader.ReadUChar());
        const uint16_t index = FromOneBased(reader.ReadUShort());
        const uint8_t matrix = reader.ReadUChar();
        const auto gain = static_cast<DIMGain>(reader.ReadUChar());
        gains.emplace_hint(gains.end(), e, Model::PortModel::RemoteGain(Model::FunctionAddressModel(matrix, type, index), gain));
    }
    return true;
}

} // namespace Kelto::File
