#include "file/ConfigurationBlock.h"

#include "core/DeviceCode.h"
#include "file/TextCoding.h"

#include <algorithm>

namespace Kelto::File {

using Model::IntercomConfigurationModel;
using Word = Property<uint16_t> IntercomConfigurationModel::*;
using Flag = Property<bool> IntercomConfigurationModel::*;

namespace {

constexpr std::size_t kMaxFrames = 255;
constexpr std::size_t kTextWidth = 128;

// Offsets 0 to 46 of the fixed part; nullptr is a reserved word.
constexpr Word kLeadingWords[] = {
    &IntercomConfigurationModel::status,           &IntercomConfigurationModel::version,
    &IntercomConfigurationModel::storedParameter2, &IntercomConfigurationModel::portCount,
    &IntercomConfigurationModel::partyLineCount,   &IntercomConfigurationModel::ifbCount,
    &IntercomConfigurationModel::specialListCount, &IntercomConfigurationModel::relayCount,
    &IntercomConfigurationModel::isoCount,         &IntercomConfigurationModel::uplResourceCount,
    nullptr,                                       &IntercomConfigurationModel::autoDialCount,
    &IntercomConfigurationModel::assignmentGroupCount, &IntercomConfigurationModel::ifbSpecialListCount,
    &IntercomConfigurationModel::specialFunctionCount, &IntercomConfigurationModel::digitalInputCount,
    &IntercomConfigurationModel::storedParameter3, &IntercomConfigurationModel::uplStatementCount,
    &IntercomConfigurationModel::dimCount,         &IntercomConfigurationModel::slFunctionCount,
    &IntercomConfigurationModel::storedParameter4, &IntercomConfigurationModel::inputCount,
    &IntercomConfigurationModel::outputCount,      &IntercomConfigurationModel::portCapacity,
};

// Offsets 50 to 66 (offset 48 is the frame count of the frame table).
constexpr Word kMiddleWords[] = {
    &IntercomConfigurationModel::cardCount,         &IntercomConfigurationModel::tavCount,
    &IntercomConfigurationModel::uioCount,          &IntercomConfigurationModel::panelsPerPort,
    &IntercomConfigurationModel::setupPagesPerPort, &IntercomConfigurationModel::keysPerPort,
    &IntercomConfigurationModel::talkLevels,        &IntercomConfigurationModel::listenLevels,
    &IntercomConfigurationModel::storedParameter5,
};

// Offsets 72 to 106.
constexpr Word kTrailingWords[] = {
    &IntercomConfigurationModel::portsWithLabels,  &IntercomConfigurationModel::maxLabelsPerPort,
    &IntercomConfigurationModel::storedParameter6, nullptr,
    &IntercomConfigurationModel::storedParameter1, &IntercomConfigurationModel::storedParameter7,
    &IntercomConfigurationModel::ifbPriorityMaximum, &IntercomConfigurationModel::ifbPriorityMinimum,
    &IntercomConfigurationModel::trunkIFBPriorityMaximum, &IntercomConfigurationModel::trunkIFBPriorityMinimum,
    &IntercomConfigurationModel::trunkPriorityMaximum, &IntercomConfigurationModel::trunkPriorityMinimum,
    &IntercomConfigurationModel::defaultGainA,     &IntercomConfigurationModel::defaultGainB,
    &IntercomConfigurationModel::maximumGain,      &IntercomConfigurationModel::minimumGain,
    &IntercomConfigurationModel::dimVolumeMaximum, &IntercomConfigurationModel::dimVolumeMinimum,
};

// Offsets 108 to 116.
constexpr Flag kDeviceFlags[] = {
    &IntercomConfigurationModel::deviceFlag1, &IntercomConfigurationModel::deviceFlag2,
    &IntercomConfigurationModel::deviceFlag3, &IntercomConfigurationModel::deviceFlag4,
    &IntercomConfigurationModel::deviceFlag5,
};

// Bits of the configuration flags word; `inverted` bits are set when false.
struct FlagBit {
    Flag member;
    bool inverted;
};
constexpr FlagBit kFlagBits[16] = {
    {&IntercomConfigurationModel::configFlag0, false},
    {&IntercomConfigurationModel::autoListenFunctionsPickupAllTalkLevels, false},
    {&IntercomConfigurationModel::alwaysStackCallersInCallWaitingWindow, false},
    {&IntercomConfigurationModel::generateTalliesForInUseTrunkAssignments, true},
    {&IntercomConfigurationModel::configFlag4, false},
    {&IntercomConfigurationModel::useInputAlphas, false},
    {&IntercomConfigurationModel::configFlag6, false},
    {&IntercomConfigurationModel::useTestAudio, false},
    {&IntercomConfigurationModel::useRedundantAudio, false},
    {&IntercomConfigurationModel::configFlag9, false},
    {&IntercomConfigurationModel::configFlag10, false},
    {&IntercomConfigurationModel::generateTalliesForOffHookBRASKAssignments, true},
    {&IntercomConfigurationModel::generateIndefinitePartyLineTallies, true},
    {&IntercomConfigurationModel::vrx16Enabled, false},
    {&IntercomConfigurationModel::generateSnoopTallies, false},
    {&IntercomConfigurationModel::forceAutonomousModeWhenNoAudioLinksUp, false},
};

bool IsPresent(const Model::IntercomCapabilitiesModel& capabilities, Capability capability)
{
    const auto& map = capabilities.GetCapabilities();
    const auto it = map.find(capability);
    return it != map.end() && it->second;
}

} // namespace

ConfigurationBlock::ConfigurationBlock() : ConfigurationFileBlock(ConfigurationFileBlockIdentifier::IntercomConfiguration) {}

std::size_t ConfigurationBlock::FramesToWrite() const
{
    const auto& table = ISerializeIntercomConfiguration::entity->frameTable;
    return std::min<std::size_t>(table.frameCount.GetValue(), table.frames.size());
}

std::size_t ConfigurationBlock::CardsToWrite() const
{
    return std::min<std::size_t>(ISerializeIntercomConfiguration::entity->cardTable.cardCount.GetValue(),
                                 Model::CardTableModel::MAX_CARDS);
}

uint16_t ConfigurationBlock::CalculateRecordSize() const
{
    const std::size_t capabilities = ISerializeCapabilities::entity->GetCapabilities().size();
    const std::size_t capabilityBits = capabilities == 0
                                           ? 0
                                           : static_cast<std::size_t>(
                                                 static_cast<int16_t>(ISerializeCapabilities::entity->GetCapabilities().rbegin()->first)) +
                                                 1;
    const std::size_t size = 546 + 6 * FramesToWrite() + 2 * CardsToWrite() + (std::max(capabilities, capabilityBits) + 7) / 8;
    return static_cast<uint16_t>(std::min<std::size_t>(size, 0xFFFF));
}

bool ConfigurationBlock::Serialize(std::ostream& stream)
{
    SetMaxItemCount(1);
    SetRecordSize(CalculateRecordSize());
    const bool written = ConfigurationFileBlock::Serialize(stream);
    const auto& configuration = *ISerializeIntercomConfiguration::entity;
    if (configuration.frameTable.frameCount.GetValue() > configuration.frameTable.frames.size() ||
        configuration.frameTable.frameCount.GetValue() > kMaxFrames) {
        return Fail("frame count " + std::to_string(configuration.frameTable.frameCount.GetValue()) +
                    " exceeds the frame records held");
    }
    if (configuration.cardTable.cardCount.GetValue() > Model::CardTableModel::MAX_CARDS) {
        return Fail("card count " + std::to_string(configuration.cardTable.cardCount.GetValue()) + " exceeds " +
                    std::to_string(Model::CardTableModel::MAX_CARDS));
    }
    return written;
}

bool ConfigurationBlock::SerializeItem(uint16_t, BinaryWriter& writer)
{
    const auto& c = *ISerializeIntercomConfiguration::entity;
    const auto& capabilities = *ISerializeCapabilities::entity;
    const std::size_t frames = FramesToWrite();
    const std::size_t cards = CardsToWrite();

    for (const Word word : kLeadingWords) {
        writer.WriteUShort(word != nullptr ? (c.*word).GetValue() : 0);
    }
    writer.WriteUShort(static_cast<uint16_t>(frames));
    for (const Word word : kMiddleWords) {
        writer.WriteUShort((c.*word).GetValue());
    }
    writer.WriteUShort(IntercomDefinitions::GetAlphaSize(c.defaultAlphaSize.GetValue()));
    uint16_t flags = 0;
    for (int bit = 0; bit < 16; ++bit) {
        const bool value = (c.*kFlagBits[bit].member).GetValue();
        if (value != kFlagBits[bit].inverted) {
            flags = static_cast<uint16_t>(flags | (1U << bit));
        }
    }
    writer.WriteUShort(flags);
    for (const Word word : kTrailingWords) {
        writer.WriteUShort(word != nullptr ? (c.*word).GetValue() : 0);
    }
    for (const Flag flag : kDeviceFlags) {
        writer.WriteUShort((c.*flag).GetValue() ? 1 : 0);
    }
    writer.WriteUShort(c.storedParameter10.GetValue());
    writer.WriteUShort(c.storedParameter11.GetValue());
    writer.WriteZeroes(4);
    writer.WriteUShort(static_cast<uint16_t>(frames));
    for (std::size_t f = 0; f < frames; ++f) {
        writer.WriteUShort(c.frameTable.frames[f].portCount.GetValue());
    }
    writer.WriteUShort(static_cast<uint16_t>(cards));
    for (std::size_t card = 0; card < cards; ++card) {
        writer.WriteUShort(c.cardTable.cards[card].cardFlag.GetValue() ? 1 : 0);
    }

    // Capability bits up to the highest capability of the map.
    const auto& map = capabilities.GetCapabilities();
    std::size_t count = map.size();
    if (!map.empty()) {
        count = std::max<std::size_t>(count, static_cast<std::size_t>(static_cast<int16_t>(map.rbegin()->first)) + 1);
    }
    std::vector<bool> bits(count, false);
    for (const auto& [capability, present] : map) {
        const auto number = static_cast<int16_t>(capability);
        if (number >= 0 && static_cast<std::size_t>(number) < count) {
            bits[static_cast<std::size_t>(number)] = present;
        }
    }
    // Never carried into a file.
    const auto preserve = static_cast<std::size_t>(Capability::CAN_PRESERVE_SETUP);
    if (preserve < count) {
        bits[preserve] = false;
    }
    writer.WriteUShort(static_cast<uint16_t>(count));
    writer.WriteBits(bits);

    writer.WriteString(c.connectionName.GetValue(), kTextWidth);
    writer.WriteString(c.ipAddressText.GetValue(), kTextWidth);
    writer.WriteString(c.partnerIPAddressText.GetValue(), kTextWidth);
    writer.WriteUShort(c.storedFlag.GetValue() ? 1 : 0);

    // Tail.
    writer.WriteUShort(c.frameTable.frameID.GetValue());
    for (std::size_t f = 0; f < frames; ++f) {
        writer.WriteUShort(c.frameTable.frames[f].slots.GetValue());
    }
    for (std::size_t f = 0; f < frames; ++f) {
        writer.WriteUShort(static_cast<uint8_t>(c.frameTable.frames[f].frameType.GetValue()));
    }
    writer.WriteUShort(static_cast<uint16_t>((c.enableUnicodeAlphas.GetValue() ? 1 : 0) +
                                             (c.useRingWiring.GetValue() ? 2 : 0)));
    writer.WriteUShort(c.maxEnhancedTallies.GetValue());
    writer.WriteUShort(c.sipServerCount.GetValue());
    writer.WriteUShort(c.deviceFlag6.GetValue() ? 1 : 0);
    writer.WriteUShort(c.tav4186Count.GetValue());
    writer.WriteUShort(IsPresent(capabilities, Capability::TAV_4186) ? c.tav4186PageCount.GetValue() : 0);
    writer.WriteUShort(c.portsWithRemoteVolumes.GetValue());
    writer.WriteUShort(c.remoteVolumesPerPort.GetValue());
    writer.WriteUShort(c.deviceFlag7.GetValue() ? 1 : 0);
    writer.WriteUShort(c.maxFixedTallies.GetValue());
    writer.WriteUShort(c.deviceFlag8.GetValue() ? 1 : 0);
    writer.WriteUShort(c.deviceFlag9.GetValue() ? 1 : 0);
    writer.WriteUShort(c.cloudFramePortCount.GetValue());
    return true;
}

bool ConfigurationBlock::DeserializeItem(uint16_t, BinaryReader& reader)
{
    auto& c = *ISerializeIntercomConfiguration::entity;
    auto& capabilities = *ISerializeCapabilities::entity;

    for (const Word word : kLeadingWords) {
        const uint16_t value = reader.ReadUShort();
        if (word != nullptr) {
            c.*word = value;
        }
    }
    c.frameTable.frameCount = reader.ReadUShort();
    for (const Word word : kMiddleWords) {
        c.*word = reader.ReadUShort();
    }
    const uint8_t alphaWidth = static_cast<uint8_t>(reader.ReadUShort() & 0xFF);
    // 0 stands for a configuration that does not know its alpha size.
    if (alphaWidth != 0) {
        const auto alphaSize = IntercomDefinitions::GetEncodedAlphaSize(alphaWidth);
        if (alphaSize == IntercomDefinitions::AlphaSize::Unknown) {
            return Fail("alpha size " + std::to_string(alphaWidth) + " is not 4, 6, 8 or 16");
        }
        c.defaultAlphaSize = alphaSize;
    }
    const uint16_t flags = reader.ReadUShort();
    for (int bit = 0; bit < 16; ++bit) {
        c.*kFlagBits[bit].member = (((flags >> bit) & 1U) != 0) != kFlagBits[bit].inverted;
    }
    for (const Word word : kTrailingWords) {
        const uint16_t value = reader.ReadUShort();
        if (word != nullptr) {
            c.*word = value;
        }
    }
    for (const Flag flag : kDeviceFlags) {
        c.*flag = reader.ReadUShort() != 0;
    }
    c.storedParameter10 = reader.ReadUShort();
    c.storedParameter11 = reader.ReadUShort();
    reader.Skip(4);

    const uint16_t frames = reader.ReadUShort();
    if (frames > kMaxFrames) {
        return Fail("frame list of " + std::to_string(frames) + " frames exceeds " + std::to_string(kMaxFrames));
    }
    auto& frameRecords = c.frameTable.frames;
    for (uint16_t f = 0; f < frames; ++f) {
        if (frameRecords.size() < f + 1U) {
            frameRecords.emplace_back(static_cast<uint8_t>(f));
        }
        frameRecords[f].portCount = reader.ReadUShort();
    }
    const uint16_t cards = reader.ReadUShort();
    if (cards > Model::CardTableModel::MAX_CARDS) {
        return Fail("card list of " + std::to_string(cards) + " cards exceeds " +
                    std::to_string(Model::CardTableModel::MAX_CARDS));
    }
    c.cardTable.cardCount = cards;
    for (uint16_t card = 0; card < cards; ++card) {
        c.cardTable.cards[card].cardFlag = reader.ReadUShort() != 0;
    }

    const uint16_t capabilityCount = reader.ReadUShort();
    const auto bits = reader.ReadBitset(capabilityCount);
    if (!reader.Good()) {
        return Fail("capability bits run past the record");
    }
    Model::IntercomCapabilitiesModel::CapabilityMap read;
    for (uint16_t i = 0; i < capabilityCount; ++i) {
        read.emplace_hint(read.end(), static_cast<Capability>(i), bits[i]);
    }
    capabilities.Merge(read);

    // The texts are zero-padded on writing; the padding is not part of them.
    c.connectionName = TextCoding::WithoutTrailingNul(reader.ReadString(kTextWidth));
    c.ipAddressText = TextCoding::WithoutTrailingNul(reader.ReadString(kTextWidth));
    c.partnerIPAddressText = TextCoding::WithoutTrailingNul(reader.ReadString(kTextWidth));
    c.storedFlag = reader.ReadUShort() != 0;
    if (!reader.Good()) {
        return Fail("record ends inside its fixed part");
    }

    // Tail: older records stop early; a line is read only when it is whole.
    auto fits = [&](std::size_t bytes) { return reader.Remaining() >= bytes; };
    const std::size_t tableFrames = frameRecords.size();
    if (fits(2)) {
        c.frameTable.frameID = reader.ReadUShort();
    }
    if (fits(2 * tableFrames)) {
        for (auto& frame : frameRecords) {
            frame.slots = reader.ReadUShort();
        }
        if (fits(2 * tableFrames)) {
            for (auto& frame : frameRecords) {
                frame.frameType = static_cast<IntercomDefinitions::FrameType>(reader.ReadUShort() & 0xFF);
            }
        }
    }
    bool unicode = false;
    bool ring = false;
    if (fits(2)) {
        const uint16_t second = reader.ReadUShort();
        unicode = (second & 1) != 0;
        ring = (second & 2) != 0;
    }
    c.enableUnicodeAlphas = unicode;
    c.useRingWiring = ring;
    if (fits(2)) {
        c.maxEnhancedTallies = reader.ReadUShort();
    }
    if (fits(2)) {
        c.sipServerCount = reader.ReadUShort();
    }
    if (fits(2)) {
        c.deviceFlag6 = reader.ReadUShort() != 0;
    }
    if (fits(4)) {
        c.tav4186Count = reader.ReadUShort();
        c.tav4186PageCount = reader.ReadUShort();
    }
    if (fits(4)) {
        c.portsWithRemoteVolumes = reader.ReadUShort();
        c.remoteVolumesPerPort = reader.ReadUShort();
    }
    if (fits(2)) {
        c.deviceFlag7 = reader.ReadUShort() != 0;
    }
    if (fits(2)) {
        c.maxFixedTallies = reader.ReadUShort();
    }
    if (fits(2)) {
        c.deviceFlag8 = reader.ReadUShort() != 0;
    }
    if (fits(2)) {
        c.deviceFlag9 = reader.ReadUShort() != 0;
    }
    if (fits(2)) {
        c.cloudFramePortCount = reader.ReadUShort();
    }

    c.deviceType = KeltoProtocol::GetDeviceTypeFromFlags(
        c.deviceFlag1.GetValue(), c.deviceFlag2.GetValue(), c.deviceFlag5.GetValue(), c.deviceFlag6.GetValue(),
        c.deviceFlag7.GetValue(), c.deviceFlag8.GetValue(), c.deviceFlag9.GetValue());
    c.keyLabelsEnabled = IsPresent(capabilities, Capability::KEY_LABELS) && c.portsWithLabels.GetValue() != 0 &&
                         c.maxLabelsPerPort.GetValue() != 0;
    c.remoteVolumesEnabled = IsPresent(capabilities, Capability::REMOTE_VOLUME_ADJUST) &&
                             c.portsWithRemoteVolumes.GetValue() != 0 && c.remoteVolumesPerPort.GetValue() != 0;
    return true;
}

} // namespace Kelto::File
