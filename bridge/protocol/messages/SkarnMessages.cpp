#include "messages/SkarnMessages.h"

#include "messages/BodyReader.h"
#include "messages/MessageClassTable.h"
#include "messages/RangeFamilies.h"

namespace Kelto::Message {

namespace {

// Reads the presence field, then one record per present port through
// readRecord; a port without its bit gets no entry.
template <class Message, class Config, class ReadRecord>
bool ReadChannelConfigs(Message& message, const uint8_t*& cursor, std::map<uint16_t, Config>& configs,
                        ReadRecord readRecord)
{
    if (message.GetRangeStart() == kUnset16 || message.GetRangeCount() == kUnset16) {
        return false;
    }
    configs.clear();
    BodyReader reader(cursor, message);
    std::vector<bool> present;
    if (!reader.Bits(present, message.GetRangeCount())) {
        return false;
    }
    for (size_t i = 0; i < present.size(); ++i) {
        if (!present[i]) {
            continue;
        }
        Config config;
        if (!readRecord(reader, config)) {
            configs.clear();
            return false;
        }
        configs[static_cast<uint16_t>(message.GetRangeStart() + i)] = config;
    }
    return true;
}

} // namespace

void SkarnWANRequest::SerializeBody(uint8_t*& cursor)
{
    WriteRange16(cursor, GetRangeStart(), GetRangeCount());
}

bool SkarnWANRequest::DeserializeBody(const uint8_t*& cursor)
{
    return ReadChannelConfigs(*this, cursor, configs_, [](BodyReader& reader, Kelto::Model::PELKChannelConfigModel& config) {
        uint32_t address = 0;
        uint8_t deviceType = 0;
        uint16_t first = 0;
        uint16_t second = 0;
        uint16_t number = 0;
        std::string label;
        if (!(reader.U32(address) && reader.U8(deviceType) && reader.U16(first) && reader.U16(second) &&
              reader.U16(number) && reader.Text(label, kLabelWidth))) {
            return false;
        }
        config.address = address;
        config.deviceType = static_cast<Kelto::MachineDefinitions::DeviceType>(deviceType);
        // Both options travel in 16 bits; the low byte is the option.
        config.firstOption = static_cast<uint8_t>(first & 0xFF);
        config.secondOption = static_cast<uint8_t>(second & 0xFF);
        config.number = number;
        config.label = label;
        return true;
    });
}

void SkarnQUENZARequest::SerializeBody(uint8_t*& cursor)
{
    WriteRange16(cursor, GetRangeStart(), GetRangeCount());
}

bool SkarnQUENZARequest::DeserializeBody(const uint8_t*& cursor)
{
    return ReadChannelConfigs(*this, cursor, configs_, [](BodyReader& reader, Kelto::Model::QUENZAChannelConfigModel& config) {
        std::string name;
        uint32_t address = 0;
        uint8_t deviceType = 0;
        uint16_t first = 0;
        uint16_t second = 0;
        std::string label;
        if (!(reader.Text(name, kNameWidth) && reader.U32(address) && reader.U8(deviceType) && reader.U16(first) &&
              reader.U16(second) && reader.Text(label, kLabelWidth))) {
            return false;
        }
        config.name = name;
        config.address = address;
        config.deviceType = static_cast<Kelto::MachineDefinitions::DeviceType>(deviceType);
        config.firstNumber = first;
        config.secondNumber = second;
        config.label = label;
        return true;
    });
}

std::string SkarnQUENZARequest::ToString() const
{
    return KeltoMessage::ToString() + " {PortRange=" + std::to_string(GetRangeStart()) + "-" +
           std::to_string(static_cast<unsigned int>(GetRangeStart()) + GetRangeCount()) + "}";
}

const DynamicFrameInfo* SkarnRedundancyStatus::GetFrame(int frame, int entry) const
{
    if (frame < 0 || frame >= frameCount_ || entry < 0 || entry >= kEntriesPerFrame) {
        return nullptr;
    }
    return &frames_[static_cast<size_t>(frame)][static_cast<size_t>(entry)];
}

bool SkarnRedundancyStatus::DeserializeBody(const uint8_t*& cursor)
{
    if (GetBodySize() > kMaxBodySize) {
        return false;
    }
    BodyReader reader(cursor, *this);
    // The count follows from the body as it stands; escape bytes can make it
    // announce more records than the body holds, which then fails the read.
    const uint16_t frames = static_cast<uint16_t>(GetBodySize() / (2 * DynamicFrameInfo::kSize));
    auto read = frames_;
    for (int entry = 0; entry < kEntriesPerFrame; ++entry) {
        for (uint16_t frame = 0; frame < frames; ++frame) {
            if (!reader.Record(read[frame][static_cast<size_t>(entry)], DynamicFrameInfo::kSize)) {
                return false;
            }
        }
    }
    frames_ = read;
    frameCount_ = frames;
    return true;
}

KELTO_DEFINE_MESSAGE_CLASS_ROWS(Skarn)

} // namespace Kelto::Message
