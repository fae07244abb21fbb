#include "file/ListBlocks.h"

#include <algorithm>

namespace Kelto::File {

using IntercomDefinitions::FunctionType;
using Id = ConfigurationFileBlockIdentifier;

namespace {

constexpr std::size_t kPlainPorts = 1024;
constexpr std::size_t kExpandedPorts = 2400;
constexpr uint8_t kMuteCode = 27;

std::vector<uint8_t> ReadPlane(BinaryReader& reader, std::size_t count)
{
    std::vector<uint8_t> bytes((count + 7) / 8);
    reader.ReadBytes(reinterpret_cast<std::byte*>(bytes.data()), bytes.size());
    return bytes;
}

void WritePlane(BinaryWriter& writer, const uint8_t* bytes, std::size_t count)
{
    writer.WriteBytes(reinterpret_cast<const std::byte*>(bytes), (count + 7) / 8);
}

void WriteParticipation(BinaryWriter& writer, const Model::ParticipationMap& entries, std::size_t count)
{
    // A list as it was read goes out as the bits it came in.
    if (entries.IsPacked() && entries.size() == count) {
        WritePlane(writer, entries.PackedPlane(0), count);
        return;
    }
    std::vector<bool> bits(count, false);
    for (const auto& [index, value] : entries) {
        if (index >= count) {
            break;
        }
        bits[index] = value;
    }
    writer.WriteBits(bits);
}

// Every index from 0 to count - 1, kept as the file's bits.
void ReadParticipation(Model::ParticipationMap& entries, BinaryReader& reader, std::size_t count)
{
    const auto bits = ReadPlane(reader, count);
    const std::vector<uint8_t>* planes[] = {&bits};
    entries.AssignPacked(count, {}, planes);
}

void WriteAddress(BinaryWriter& writer, const Model::FunctionAddressModel& address)
{
    writer.WriteUChar(static_cast<uint8_t>(address.GetFunctionType()));
    writer.WriteUShort(ToOneBased(address.GetFunctionIndex()));
    writer.WriteUChar(address.GetMatrixIndex());
}

} // namespace

// ---- Party lines -------------------------------------------------------------

PartyLineBlock::PartyLineBlock() : PartyLineBlock(Id::PartyLines, 261, kPlainPorts) {}

PartyLineBlock::PartyLineBlock(ConfigurationFileBlockIdentifier identifier, uint16_t recordSize, std::size_t portCount)
    : FunctionEntityBlock(identifier, FunctionType::PartyLine, recordSize, kScrollMask3), ports(portCount)
{
}

PartyLineBlockExpanded::PartyLineBlockExpanded() : PartyLineBlock(Id::PartyLinesOver1024Ports, 605, kExpandedPorts) {}

bool PartyLineBlock::WriteRecord(const Record& record, BinaryWriter& writer)
{
    const auto& entries = record.GetPortEntries();
    const bool expanded = ports == kExpandedPorts;
    const uint8_t tallies = static_cast<uint8_t>((record.GetLocalTally().GetValue() ? 1 : 0) |
                                                 (record.GetTrunkTally().GetValue() ? 2 : 0));
    if (expanded) {
        writer.WriteUChar(tallies);
        writer.WriteZeroes(3);
    }
    if (entries.IsPacked() && entries.size() == ports) {
        // A list as it was read goes out as the bits it came in.
        WritePlane(writer, entries.PackedPlane(0), ports);
        WritePlane(writer, entries.PackedPlane(1), ports);
    } else {
        std::vector<bool> talkers(ports, false);
        std::vector<bool> listeners(ports, false);
        for (const auto& [port, entry] : entries) {
            if (port >= ports) {
                break;
            }
            talkers[port] = entry.IsTalker().GetValue();
            listeners[port] = entry.IsListener().GetValue();
        }
        writer.WriteBits(talkers);
        writer.WriteBits(listeners);
    }
    if (!expanded) {
        writer.WriteUChar(tallies);
        writer.WriteZeroes(3);
    }
    return true;
}

bool PartyLineBlock::ReadRecord(Record& record, BinaryReader& reader)
{
    const bool expanded = ports == kExpandedPorts;
    uint8_t tallies = 0;
    if (expanded) {
        tallies = reader.ReadUChar();
        reader.Skip(3);
    }
    const auto talkers = ReadPlane(reader, ports);
    const auto listeners = ReadPlane(reader, ports);
    if (!expanded) {
        tallies = reader.ReadUChar();
        reader.Skip(3);
    }
    // The record's bits are kept as they are: a list costs about what the file
    // gives for it, however many such records a file repeats.
    const std::vector<uint8_t>* planes[] = {&talkers, &listeners};
    Model::PartyLineModel::PortEntryMap read;
    read.AssignPacked(ports, Model::PartyLinePacking{!expanded}, planes);
    auto& entries = record.GetPortEntries();
    if (entries.empty()) {
        entries = std::move(read);
    } else {
        // Entries already known stay as they are; the others come from the record.
        Model::PartyLineModel::PortEntryMap::Flat merged;
        merged.reserve(std::max<std::size_t>(ports, entries.size()));
        auto known = entries.begin();
        for (std::size_t p = 0; p < ports; ++p) {
            const auto port = static_cast<uint16_t>(p);
            if (known != entries.end() && known->first == port) {
                merged.emplace_hint(merged.end(), port, known->second);
                ++known;
                continue;
            }
            merged.emplace_hint(merged.end(), port, read.at(port));
        }
        for (; known != entries.end(); ++known) {
            merged.emplace_hint(merged.end(), known->first, known->second);
        }
        entries = Model::PartyLineModel::PortEntryMap(std::move(merged));
    }
    record.GetLocalTally() = (tallies & 1) != 0;
    record.GetTrunkTally() = (tallies & 2) != 0;
    return true;
}

// ---- Special lists -------------------------------------------------------------

SpecialListBlock::SpecialListBlock() : SpecialListBlock(Id::SpecialLists, 133, kPlainPorts) {}

SpecialListBlock::SpecialListBlock(ConfigurationFileBlockIdentifier identifier, uint16_t recordSize,
                                   std::size_t portCount)
    : FunctionEntityBlock(identifier, FunctionType::SpecialList, recordSize, kScrollMask4), ports(portCount)
{
}

SpecialListBlockExpanded::SpecialListBlockExpanded()
    : SpecialListBlock(Id::SpecialListsOver1024Ports, 305, kExpandedPorts)
{
}

bool SpecialListBlock::WriteRecord(const Record& record, BinaryWriter& writer)
{
    WriteParticipation(writer, record.GetPortParticipationList(), ports);
    writer.WriteZeroes(4);
    return true;
}

bool SpecialListBlock::ReadRecord(Record& record, BinaryReader& reader)
{
    ReadParticipation(record.GetPortParticipationList(), reader, ports);
    reader.Skip(4);
    return true;
}

SpecialListFunctionBlock::SpecialListFunctionBlock() : EntityBlock(Id::SpecialListFunctions, 22) {}

bool SpecialListFunctionBlock::WriteRecord(const Record& record, BinaryWriter& writer)
{
    // The record has room for four slots; a list with other than four keeps
    // the record at its size.
    const auto& slots = record.GetGenericFunctions();
    const std::size_t count = std::min(slots.size(), kSlots);
    writer.WriteUShort(static_cast<uint16_t>(count));
    std::size_t written = 0;
    for (auto it = slots.begin(); written < count; ++it, ++written) {
        WriteAddress(writer, it->second);
    }
    writer.WriteZeroes(4 * (kSlots - count) + 4);
    if (slots.size() > kSlots) {
        return Fail("special list " + std::to_string(record.GetFunctionIndex()) + " has more than four slots");
    }
    return true;
}

bool SpecialListFunctionBlock::ReadRecord(Record& record, BinaryReader& reader)
{
    const std::size_t count = std::min<std::size_t>(reader.ReadUShort(), kSlots);
    auto& slots = record.GetGenericFunctions();
    for (std::size_t k = 0; k < count; ++k) {
        const auto type = static_cast<FunctionType>(reader.ReadUChar());
        const uint16_t index = FromOneBased(reader.ReadUShort());
        const uint8_t matrix = reader.ReadUChar();
        slots.emplace(static_cast<uint16_t>(k), Model::FunctionAddressModel(matrix, type, index));
    }
    return true;
}

// ---- IFBs ----------------------------------------------------------------------

IFBBlock::IFBBlock() : FunctionEntityBlock(Id::IFBs, FunctionType::IFB, 14, kScrollMask4) {}

bool IFBBlock::WriteRecord(const Record& record, BinaryWriter& writer)
{
    writer.WriteBool(record.GetRemoteTally().GetValue());
    const auto level = static_cast<uint8_t>(record.GetDIMLevel().GetValue());
    writer.WriteUShort(level == 255 ? kMuteCode : level);
    writer.WriteUShort(ToOneBased(record.GetInputPortIndex().GetValue()));
    writer.WriteUShort(ToOneBased(record.GetOutputPortIndex().GetValue()));
    writer.WriteZeroes(2);
    writer.WriteUShort(ToOneBased(record.GetListenSourceIndex().GetValue()));
    writer.WriteZeroes(2);
    return true;
}

bool IFBBlock::ReadRecord(Record& record, BinaryReader& reader)
{
    record.GetRemoteTally() = reader.ReadBool();
    const auto level = static_cast<uint8_t>(reader.ReadUShort() & 0xFF);
    record.GetDIMLevel() = static_cast<IntercomDefinitions::DIMGain>(level >= kMuteCode ? 255 : level);
    record.GetInputPortIndex() = FromOneBased(reader.ReadUShort());
    record.GetOutputPortIndex() = FromOneBased(reader.ReadUShort());
    reader.Skip(2);
    record.GetListenSourceIndex() = FromOneBased(reader.ReadUShort());
    reader.Skip(2);
    return true;
}

IFBSpecialListBlock::IFBSpecialListBlock()
    : FunctionEntityBlock(Id::IFBSpecialLists, FunctionType::IFBSL, 73, kScrollMask4)
{
}

bool IFBSpecialListBlock::WriteRecord(const Record& record, BinaryWriter& writer)
{
    WriteParticipation(writer, record.GetIFBParticipationList(), 512);
    writer.WriteUChar(record.GetRemoteTally().GetValue() ? 1 : 0);
    writer.WriteUShort(ToOneBased(record.GetListenSourcePortIndex().GetValue()));
    writer.WriteZeroes(5);
    return true;
}

bool IFBSpecialListBlock::ReadRecord(Record& record, BinaryReader& reader)
{
    ReadParticipation(record.GetIFBParticipationList(), reader, 512);
    record.GetRemoteTally() = (reader.ReadUChar() & 1) != 0;
    record.GetListenSourcePortIndex() = FromOneBased(reader.ReadUShort());
    reader.Skip(5);
    return true;
}

// ---- Assignment groups -----------------------------------------------------------

AssignmentGroupBlock::AssignmentGroupBlock()
    : FunctionEntityBlock(Id::AssignmentGroups, FunctionType::AssignmentGroup, 811, kScrollMask3)
{
}

uint8_t AssignmentGroupBlock::FlagsOf(const Model::FunctionModel* function) const
{
    return AssignmentGroupFunctionFlagsOf(function, flagMask);
}

bool AssignmentGroupBlock::WriteRecord(const Record& record, BinaryWriter& writer)
{
    const auto& members = record.members.GetReference();
    const std::size_t count = std::min(members.size(), kMaxMembers);
    writer.WriteUShort(static_cast<uint16_t>(count));
    for (std::size_t m = 0; m < count; ++m) {
        WriteAddress(writer, members[m]);
    }
    writer.WriteZeroes(4 * (kMaxMembers - count));
    writer.WriteUChar(record.memberOnlyScrollEnable.GetValue() ? 1 : 0);
    writer.WriteZeroes(7);
    if (members.size() > kMaxMembers) {
        return Fail("assignment group " + std::to_string(record.GetFunctionIndex()) + " has more than " +
                    std::to_string(kMaxMembers) + " members");
    }
    return true;
}

bool AssignmentGroupBlock::ReadRecord(Record& record, BinaryReader& reader)
{
    const uint16_t count = reader.ReadUShort();
    if (count > kMaxMembers) {
        return Fail("assignment group member count " + std::to_string(count) + " exceeds " +
                    std::to_string(kMaxMembers));
    }
    std::vector<Model::AssignmentGroupMember> members;
    members.reserve(count);
    for (uint16_t m = 0; m < count; ++m) {
        const auto type = static_cast<FunctionType>(reader.ReadUChar());
        const uint16_t index = FromOneBased(reader.ReadUShort());
        const uint8_t matrix = reader.ReadUChar();
        members.emplace_back(matrix, type, index);
    }
    record.members = members;
    reader.Skip(4 * (kMaxMembers - count));
    record.memberOnlyScrollEnable = (reader.ReadUChar() & 1) != 0;
    reader.Skip(7);
    return true;
}

} // namespace Kelto::File
