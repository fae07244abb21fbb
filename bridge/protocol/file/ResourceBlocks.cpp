#include "file/ResourceBlocks.h"

#include <algorithm>

namespace Kelto::File {

using IntercomDefinitions::FunctionType;
using Id = ConfigurationFileBlockIdentifier;

namespace {

constexpr std::size_t kPlainPorts = 1024;
constexpr std::size_t kExpandedPorts = 2400;

std::vector<bool> MembershipBits(const std::map<uint16_t, bool>& membership, std::size_t count)
{
    std::vector<bool> bits(count, false);
    for (const auto& [port, member] : membership) {
        if (port < count) {
            bits[port] = member;
        }
    }
    return bits;
}

template <std::size_t N>
std::vector<bool> BitsOf(const std::bitset<N>& set, std::size_t count)
{
    std::vector<bool> bits(count, false);
    for (std::size_t i = 0; i < count && i < N; ++i) {
        bits[i] = set.test(i);
    }
    return bits;
}

// Ports beyond the model's 2400 are read and dropped.
template <std::size_t N>
void SetBits(std::bitset<N>& set, const std::vector<bool>& bits)
{
    for (std::size_t i = 0; i < bits.size() && i < N; ++i) {
        set.set(i, bits[i]);
    }
}

} // namespace

ISOBlock::ISOBlock() : FunctionEntityBlock(Id::ISOs, FunctionType::ISO, 8, kScrollMask3) {}

bool ISOBlock::WriteRecord(const Record& record, BinaryWriter& writer)
{
    writer.WriteBool(record.GetSelfISO().GetValue());
    writer.WriteUShort(ToOneBased(record.GetOutputPortIndex().GetValue()));
    writer.WriteZeroes(4);
    return true;
}

bool ISOBlock::ReadRecord(Record& record, BinaryReader& reader)
{
    record.GetSelfISO() = reader.ReadBool();
    record.GetOutputPortIndex() = FromOneBased(reader.ReadUShort());
    reader.Skip(4);
    return true;
}

RelayBlock::RelayBlock() : FunctionEntityBlock(Id::GPIOutputs, FunctionType::Relay, 9, kScrollMask4) {}

bool RelayBlock::WriteRecord(const Record& record, BinaryWriter& writer)
{
    writer.WriteUShort(ToOneBased(record.firstIndex.GetValue()));
    writer.WriteUShort(ToOneBased(record.secondIndex.GetValue()));
    writer.WriteZeroes(4);
    return true;
}

bool RelayBlock::ReadRecord(Record& record, BinaryReader& reader)
{
    record.firstIndex = FromOneBased(reader.ReadUShort());
    record.secondIndex = FromOneBased(reader.ReadUShort());
    reader.Skip(4);
    return true;
}

UPLResourceBlock::UPLResourceBlock()
    : FunctionEntityBlock(Id::UPLResources, FunctionType::UPLResource, 5, kScrollMask4)
{
}

bool UPLResourceBlock::WriteRecord(const Record& record, BinaryWriter& writer)
{
    writer.WriteUShort(static_cast<uint16_t>((ToOneBased(record.GetInputPortIndex().GetValue()) & 0x7FFF) |
                                             (record.GetReciprocal().GetValue() ? 0x8000 : 0)));
    writer.WriteUShort(ToOneBased(record.GetOutputPortIndex().GetValue()));
    return true;
}

bool UPLResourceBlock::ReadRecord(Record& record, BinaryReader& reader)
{
    const uint16_t value = reader.ReadUShort();
    record.GetReciprocal() = (value & 0x8000) != 0;
    record.GetInputPortIndex() = FromOneBased(value & 0x7FFF);
    record.GetOutputPortIndex() = FromOneBased(reader.ReadUShort());
    return true;
}

UPLBlock::UPLBlock() : EntityBlock(Id::UPLStatements, 64) {}

bool UPLBlock::WriteRecord(const Record& record, BinaryWriter& writer)
{
    writer.WriteBool(record.GetEnabled().GetValue());
    for (const auto& input : record.GetInputArray()) {
        writer.WriteBytes(reinterpret_cast<const std::byte*>(input.GetData()), Model::UPLInputModel::SIZE);
    }
    writer.WriteUChar(record.GetOperation().GetValue());
    writer.WriteBytes(reinterpret_cast<const std::byte*>(record.GetOutput().GetData()), Model::UPLOutputModel::SIZE);
    writer.WriteZeroes(6);
    writer.WriteSpacePaddedString(record.GetComment().GetValue(), 32);
    return true;
}

bool UPLBlock::ReadRecord(Record& record, BinaryReader& reader)
{
    record.GetEnabled() = reader.ReadBool();
    for (auto& input : record.GetInputArray()) {
        reader.ReadBytes(reinterpret_cast<std::byte*>(input.GetData()), Model::UPLInputModel::SIZE);
    }
    record.GetOperation() = reader.ReadUChar();
    reader.ReadBytes(reinterpret_cast<std::byte*>(record.GetOutput().GetData()), Model::UPLOutputModel::SIZE);
    reader.Skip(6);
    record.GetComment() = reader.ReadString(32);
    return true;
}

DIMBlock::DIMBlock() : EntityBlock(Id::InterPanelDims, 142) {}

bool DIMBlock::WriteRecord(const Record& record, BinaryWriter& writer)
{
    writer.WriteBits(MembershipBits(record.membership.GetReference(), kPlainPorts));
    writer.WriteSpacePaddedString(record.name.GetValue(), 8);
    writer.WriteUShort(record.volume.GetValue());
    writer.WriteZeroes(4);
    return true;
}

bool DIMBlock::ReadRecord(Record& record, BinaryReader& reader)
{
    const auto bits = reader.ReadBitset(kPlainPorts);
    auto& membership = record.membership.GetReference();
    for (std::size_t p = 0; p < kPlainPorts; ++p) {
        membership.emplace(static_cast<uint16_t>(p), bits[p]);
    }
    record.membership.SetIsSet();
    record.name = reader.ReadString(8);
    record.volume = reader.ReadUShort();
    reader.Skip(4);
    return true;
}

DIMBlockExpanded::DIMBlockExpanded() : EntityBlock(Id::InterPanelDimsOver1024Ports, 332) {}

bool DIMBlockExpanded::WriteRecord(const Record& record, BinaryWriter& writer)
{
    writer.WriteUShort(record.volume.GetValue());
    writer.WriteSpacePaddedString(record.name.GetValue(), 8);
    writer.WriteZeroes(22);
    writer.WriteBits(MembershipBits(record.membership.GetReference(), kExpandedPorts));
    return true;
}

bool DIMBlockExpanded::ReadRecord(Record& record, BinaryReader& reader)
{
    if (GetRecordSize() < 32) {
        return Fail("expanded DIM record of " + std::to_string(GetRecordSize()) + " bytes is shorter than 32");
    }
    uint16_t volume = reader.ReadUShort();
    if (const auto* configuration = ISerializeIntercomConfiguration::entity) {
        const uint16_t minimum = configuration->dimVolumeMinimum.GetValue();
        const uint16_t maximum = configuration->dimVolumeMaximum.GetValue();
        if (volume < minimum || volume > maximum) {
            volume = minimum;
        }
    }
    record.volume = volume;
    record.name = reader.ReadString(8);
    reader.Skip(22);
    const std::size_t ports = GetRecordSize() * 8U - 256U;
    const auto bits = reader.ReadBitset(static_cast<uint16_t>(std::min<std::size_t>(ports, 0xFFFF)));
    auto& membership = record.membership.GetReference();
    membership.clear();
    for (std::size_t p = 0; p < bits.size(); ++p) {
        membership.emplace_hint(membership.end(), static_cast<uint16_t>(p), bits[p]);
    }
    record.membership.SetIsSet();
    return true;
}

GPIO16Block::GPIO16Block() : EntityBlock(Id::GPIO16s, 8) {}

bool GPIO16Block::WriteRecord(const Record& record, BinaryWriter& writer)
{
    writer.WriteBool(record.GetIsEthernet().GetValue());
    writer.WriteUInt(record.GetIP().GetValue());
    writer.WriteZeroes(3);
    return true;
}

bool GPIO16Block::ReadRecord(Record& record, BinaryReader& reader)
{
    record.GetIsEthernet() = reader.ReadBool();
    record.GetIP() = reader.ReadUInt();
    reader.Skip(3);
    return true;
}

DigitalInputBlock::DigitalInputBlock() : EntityBlock(Id::GPIInputs, 10) {}

bool DigitalInputBlock::WriteRecord(const Record& record, BinaryWriter& writer)
{
    writer.WriteUShort(ToOneBased(record.firstIndex.GetValue()));
    writer.WriteUShort(ToOneBased(record.secondIndex.GetValue()));
    writer.WriteUShort(record.value.GetValue());
    writer.WriteZeroes(4);
    return true;
}

bool DigitalInputBlock::ReadRecord(Record& record, BinaryReader& reader)
{
    record.firstIndex = FromOneBased(reader.ReadUShort());
    record.secondIndex = FromOneBased(reader.ReadUShort());
    record.value = reader.ReadUShort();
    reader.Skip(4);
    return true;
}

PGMListenSourceBlock::PGMListenSourceBlock() : EntityBlock(Id::PGMListenSources, 8) {}

bool PGMListenSourceBlock::WriteRecord(const Record& record, BinaryWriter& writer)
{
    writer.WriteUShort(record.listenSource.GetValue());
    writer.WriteZeroes(6);
    return true;
}

bool PGMListenSourceBlock::ReadRecord(Record& record, BinaryReader& reader)
{
    record.listenSource = reader.ReadUShort();
    reader.Skip(6);
    return true;
}

XPTFIBlock::XPTFIBlock() : EntityBlock(Id::ForcesInhibits, 260) {}

bool XPTFIBlock::WriteRecord(const Record& record, BinaryWriter& writer)
{
    writer.WriteBits(BitsOf(record.force, kPlainPorts));
    writer.WriteBits(BitsOf(record.inhibit, kPlainPorts));
    writer.WriteZeroes(4);
    return true;
}

bool XPTFIBlock::ReadRecord(Record& record, BinaryReader& reader)
{
    SetBits(record.force, reader.ReadBitset(kPlainPorts));
    SetBits(record.inhibit, reader.ReadBitset(kPlainPorts));
    reader.Skip(4);
    return true;
}

XPTFIBlockExpanded::XPTFIBlockExpanded() : EntityBlock(Id::ForcesInhibitsOver1024Ports, 0) {}

std::size_t XPTFIBlockExpanded::PortsToWrite() const
{
    const auto* configuration = ISerializeIntercomConfiguration::entity;
    const std::size_t ports = configuration != nullptr ? configuration->portCount.GetValue() : 0;
    return std::min(ports, kExpandedPorts);
}

uint16_t XPTFIBlockExpanded::RecordSizeToWrite() const
{
    return static_cast<uint16_t>(4 + 2 * ((PortsToWrite() + 7) / 8));
}

bool XPTFIBlockExpanded::Serialize(std::ostream& stream)
{
    const bool written = EntityBlock::Serialize(stream);
    const auto* configuration = ISerializeIntercomConfiguration::entity;
    if (configuration != nullptr && configuration->portCount.GetValue() > kExpandedPorts) {
        return Fail("forces and inhibits hold 2400 ports, the configuration has " +
                    std::to_string(configuration->portCount.GetValue()));
    }
    return written;
}

bool XPTFIBlockExpanded::WriteRecord(const Record& record, BinaryWriter& writer)
{
    const std::size_t ports = PortsToWrite();
    writer.WriteZeroes(4);
    writer.WriteBits(BitsOf(record.force, ports));
    writer.WriteBits(BitsOf(record.inhibit, ports));
    return true;
}

bool XPTFIBlockExpanded::ReadRecord(Record& record, BinaryReader& reader)
{
    if (GetRecordSize() < 4) {
        return Fail("expanded force and inhibit record of " + std::to_string(GetRecordSize()) +
                    " bytes is shorter than 4");
    }
    const std::size_t ports = 4U * (GetRecordSize() - 4U);
    reader.Skip(4);
    SetBits(record.force, reader.ReadBitset(static_cast<uint16_t>(std::min<std::size_t>(ports, 0xFFFF))));
    SetBits(record.inhibit, reader.ReadBitset(static_cast<uint16_t>(std::min<std::size_t>(ports, 0xFFFF))));
    return true;
}

} // namespace Kelto::File
