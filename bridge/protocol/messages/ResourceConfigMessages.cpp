#include "messages/ResourceConfigMessages.h"

#include "core/KeltoProtocolUtility.h"
#include "core/StringUtility.h"
#include "messages/MessageClassTable.h"

namespace Kelto::Message {

namespace {

constexpr size_t kUPLReservedBytes = 6;
constexpr unsigned int kUPLCommentWidth = 32;
constexpr unsigned int kTallyDescriptionWidth = 16;
constexpr unsigned int kTallyAltTextWidth = 4;
constexpr size_t kTallyModeBytes = 26;

} // namespace

// ---- PollDelayRequest -------------------------------------------------------

void PollDelayRequest::SerializeBody(uint8_t*& cursor)
{
    WriteRange16(cursor, GetRangeStart(), GetRangeCount());
}

bool PollDelayRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (GetRangeStart() == kUnset16 || GetRangeCount() == kUnset16) {
        return false;
    }
    delays_.clear();
    BodyReader reader(cursor, *this);
    for (uint32_t i = 0; i < GetRangeCount(); ++i) {
        uint16_t delay = 0;
        if (!reader.U16(delay)) {
            return false;
        }
        delays_[static_cast<uint16_t>(GetRangeStart() + i)] = delay;
    }
    return true;
}

// ---- Records ----------------------------------------------------------------

bool ReadDigitalInput(BodyReader& reader, Kelto::Model::DigitalInputModel& record)
{
    uint16_t first = 0;
    uint16_t second = 0;
    uint8_t third = 0;
    if (!(reader.U16(first) && reader.U16(second) && reader.U8(third))) {
        return false;
    }
    record.firstIndex = first;
    record.secondIndex = second;
    record.value = third;
    return true;
}

bool ReadGPIO(BodyReader& reader, Kelto::Model::GPIO16Model& record)
{
    bool ethernet = false;
    uint32_t ip = 0;
    if (!(reader.Bool(ethernet) && reader.U32(ip))) {
        return false;
    }
    record.GetIsEthernet() = ethernet;
    record.GetIP() = ip;
    return true;
}

bool ReadUPLResource(BodyReader& reader, Kelto::Model::UPLResourceModel& record)
{
    uint16_t input = 0;
    uint16_t output = 0;
    bool reciprocal = false;
    if (!(reader.U16(input) && reader.U16(output) && reader.Bool(reciprocal))) {
        return false;
    }
    // Ports travel counted from 1; 0 (no port) becomes 0xFFFF.
    record.GetInputPortIndex() = static_cast<uint16_t>(input - 1);
    record.GetOutputPortIndex() = static_cast<uint16_t>(output - 1);
    record.GetReciprocal() = reciprocal;
    return true;
}

bool ReadUPL(BodyReader& reader, Kelto::Model::UPLModel& record)
{
    bool enabled = false;
    uint8_t operation = 0;
    std::string comment;
    auto& inputs = record.GetInputArray();
    if (!(reader.Bool(enabled) && reader.Bytes(inputs[0].GetData(), Kelto::Model::UPLInputModel::SIZE) &&
          reader.Bytes(inputs[1].GetData(), Kelto::Model::UPLInputModel::SIZE) && reader.U8(operation) &&
          reader.Bytes(record.GetOutput().GetData(), Kelto::Model::UPLOutputModel::SIZE) &&
          reader.SkipRaw(kUPLReservedBytes) && reader.Text(comment, kUPLCommentWidth))) {
        return false;
    }
    record.GetEnabled() = enabled;
    record.GetOperation() = operation;
    record.GetComment() = StringUtility::TrimSpacesRight(comment);
    return true;
}

// ---- TallyDefinitionRequest -------------------------------------------------

namespace {

bool ReadTallyColors(BodyReader& reader, Kelto::Model::TallyModel& tally)
{
    uint32_t flashText = 0, flashBackground = 0, normalText = 0, normalBackground = 0;
    uint8_t aux = 0;
    uint8_t dutyCycle = 0;
    std::string altText;
    if (!(reader.U32(flashText) && reader.U32(flashBackground) && reader.U32(normalText) &&
          reader.U32(normalBackground) && reader.U8(aux) && reader.UnicodeText(altText, kTallyAltTextWidth) &&
          reader.U8(dutyCycle))) {
        return false;
    }
    tally.GetFlashTextColor() = flashText;
    tally.GetFlashBackgroundColor() = flashBackground;
    tally.GetNormalTextColor() = normalText;
    tally.GetNormalBackgroundColor() = normalBackground;
    tally.GetAuxColorInfo() = aux;
    tally.GetAltText() = altText;
    tally.GetTextDutyCycle() = dutyCycle;
    return true;
}

bool ReadTally(BodyReader& reader, Kelto::Model::TallyModel& tally)
{
    std::string description;
    uint8_t duration = 0;
    uint8_t mode = 0;
    if (!(reader.UnicodeText(description, kTallyDescriptionWidth) && reader.U8(duration) && reader.U8(mode))) {
        return false;
    }
    tally.GetDescription() = description;
    tally.GetDuration() = duration;
    tally.GetDisplayMode() = mode;
    if (mode == 1) {
        if (!ReadTallyColors(reader, tally)) {
            return false;
        }
    } else if (mode == 2) {
        uint8_t icon = 0;
        uint8_t dutyCycle = 0;
        if (!(reader.U8(icon) && reader.U8(dutyCycle) && reader.SkipRaw(kTallyModeBytes - 2))) {
            return false;
        }
        tally.GetIconNumber() = icon;
        tally.GetIconDutyCycle() = dutyCycle;
    } else if (!reader.SkipRaw(kTallyModeBytes)) {
        return false;
    }
    uint8_t chime = 0, chimeDuration = 0, legacy = 0;
    if (!(reader.U8(chime) && reader.U8(chimeDuration) && reader.U8(legacy))) {
        return false;
    }
    tally.GetChimeNumber() = chime;
    tally.GetChimeDuration() = chimeDuration;
    tally.GetLegacyAction() = legacy;
    return true;
}

} // namespace

bool TallyDefinitionRequest::DeserializeBody(const uint8_t*& cursor)
{
    tallies_.clear();
    BodyReader reader(cursor, *this);
    uint8_t unused = 0;
    uint8_t count = 0;
    if (!(reader.U8(unused) && reader.U8(count) && reader.U8(unused))) {
        return false;
    }
    for (uint16_t index = 0; index < count; ++index) {
        Kelto::Model::TallyModel tally(index);
        if (!ReadTally(reader, tally)) {
            return false;
        }
        tallies_.push_back(std::move(tally));
    }
    return true;
}

KELTO_DEFINE_MESSAGE_CLASS_ROWS(ResourceConfig)

} // namespace Kelto::Message
