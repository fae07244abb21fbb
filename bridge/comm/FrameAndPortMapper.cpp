#include "FrameAndPortMapper.h"

#include "IntercomConfiguration.h"
#include "core/Logger.h"
#include "messages/FrameMessages.h"
#include "messages/PortAllocationMessages.h"
#include "messages/SingleByteRequest.h"

#include <algorithm>

namespace OrvelComm {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Frame counts come from the matrix; numbers past 255 cannot be addressed.
std::size_t BoundFrameCount(std::size_t count, const char* answer)
{
    if (count > FrameAndPortMapper::kMaxFrames) {
        Logger::Log(Logger::Error, std::string("FrameAndPortMapper: ") + answer + " names " + std::to_string(count) +
                                       " frames; only the first 256 are kept");
        return FrameAndPortMapper::kMaxFrames;
    }
    return count;
}

} // namespace

FrameAndPortMapper::FrameAndPortMapper(const IntercomConfiguration& configuration) : _configuration(configuration) {}

bool FrameAndPortMapper::IsFENDA() const
{
    const auto type = _configuration._deviceType;
    return type == Kelto::KeltoProtocol::DEVICE_HALVO || type == Kelto::KeltoProtocol::DEVICE_HALVO_SKARN;
}

void FrameAndPortMapper::Update(const Kelto::Message::SingleByteRequest* answer)
{
    if (answer == nullptr) {
        return;
    }
    Lock lock(_configuration._mutex);
    _portCount = answer->GetPorts();
    _cardCount = answer->GetIOCards();
    const std::size_t frameCount = BoundFrameCount(answer->GetFrames(), "identity answer");
    if (_frames.size() != frameCount) {
        _frames.clear();
    }
    uint32_t running = 0;
    for (std::size_t number = 0; number < frameCount; ++number) {
        Frame& frame = _frames[static_cast<unsigned char>(number)];
        frame.SetPortCount(answer->GetPortsInFrame(static_cast<int>(number)));
        frame.SetFrameType(static_cast<IntercomDefinitions::FrameType>(answer->GetFrameType(static_cast<int>(number))));
        frame.SetSlots(answer->GetSlotsInFrame(static_cast<int>(number)));
        frame.SetStartingPortIndex(static_cast<uint16_t>(running));
        running += frame.GetPortCount();
    }
}

void FrameAndPortMapper::Update(const Kelto::Message::FrameMappingRequest* answer)
{
    if (answer == nullptr) {
        return;
    }
    Lock lock(_configuration._mutex);
    const std::size_t frameCount = BoundFrameCount(answer->GetFrameCount(), "frame mapping answer");
    for (std::size_t number = 0; number < frameCount; ++number) {
        _frames[static_cast<unsigned char>(number)];
    }
}

void FrameAndPortMapper::Update(const Kelto::Message::PortAllocationRequest* answer)
{
    if (answer == nullptr) {
        return;
    }
    Lock lock(_configuration._mutex);
    const auto& frames = answer->GetFrames();
    const std::size_t frameCount = BoundFrameCount(frames.size(), "port allocation answer");
    for (std::size_t number = 0; number < frameCount; ++number) {
        Frame& frame = _frames[static_cast<unsigned char>(number)];
        const auto& cards = frames[number].GetCards();
        const std::size_t cardCount = std::min<std::size_t>(cards.size(), 256);
        for (std::size_t c = 0; c < cardCount; ++c) {
            auto& card = frame.GetCards()[static_cast<unsigned char>(c)];
            card.cardType = static_cast<Kelto::MachineDefinitions::CardType>(cards[c].GetType());
            card.maxPorts = cards[c].GetMaxPorts();
            const auto groups = cards[c].GetGroups();
            for (std::size_t g = 0; g < Kelto::Model::CardModel::GROUP_COUNT && g < groups.size(); ++g) {
                card.groups[g].startPort = groups[g].GetStartPort();
                card.groups[g].portCount = groups[g].GetPortCount();
            }
        }
    }
}

std::size_t FrameAndPortMapper::GetFrameCount() const
{
    Lock lock(_configuration._mutex);
    return _frames.size();
}

std::size_t FrameAndPortMapper::GetNonFENDAFrameCount() const
{
    Lock lock(_configuration._mutex);
    return IsFENDA() && !_frames.empty() ? _frames.size() - 1 : _frames.size();
}

uint16_t FrameAndPortMapper::GetCardCount() const
{
    Lock lock(_configuration._mutex);
    return _cardCount;
}

uint16_t FrameAndPortMapper::GetPortCount() const
{
    Lock lock(_configuration._mutex);
    return _portCount;
}

Frame FrameAndPortMapper::GetFrame(unsigned char number) const
{
    Lock lock(_configuration._mutex);
    const auto found = _frames.find(number);
    if (found == _frames.end()) {
        Logger::Log(Logger::Error, "FrameAndPortMapper: no frame " + std::to_string(number));
        return Frame();
    }
    return found->second;
}

std::optional<Frame> FrameAndPortMapper::GetCloudFrame() const
{
    Lock lock(_configuration._mutex);
    if (!IsFENDA() || _frames.empty()) {
        return std::nullopt;
    }
    return _frames.rbegin()->second;
}

std::vector<Kelto::Model::FrameModel> FrameAndPortMapper::GenerateFrameParameters() const
{
    Lock lock(_configuration._mutex);
    std::vector<Kelto::Model::FrameModel> records;
    const bool fenda = IsFENDA();
    for (const auto& entry : _frames) {
        Kelto::Model::FrameModel record(entry.first);
        record.portCount = entry.second.GetPortCount();
        record.frameType = entry.second.GetFrameType();
        record.slots = entry.second.GetSlots();
        record.isCloud = fenda && entry.first + 1u == _frames.size();
        records.push_back(record);
    }
    return records;
}

} // namespace OrvelComm
