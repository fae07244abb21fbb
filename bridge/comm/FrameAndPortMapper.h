#pragma once

#include "model/definitions/IntercomDefinitions.h"
#include "model/records/FrameModels.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace Kelto::Message {
class SingleByteRequest;
class FrameMappingRequest;
class PortAllocationRequest;
} // namespace Kelto::Message

namespace OrvelComm {

class IntercomConfiguration;

// One frame of the matrix: its run of port numbers, slots, type and cards.
class Frame {
public:
    uint16_t GetPortCount() const { return _portCount; }
    void SetPortCount(uint16_t count) { _portCount = count; }
    uint16_t GetStartingPortIndex() const { return _startingPortIndex; }
    void SetStartingPortIndex(uint16_t index) { _startingPortIndex = index; }
    uint16_t GetSlots() const { return _slots; }
    void SetSlots(uint16_t slots) { _slots = slots; }
    std::map<unsigned char, Kelto::Model::CardModel>& GetCards() { return _cards; }
    const std::map<unsigned char, Kelto::Model::CardModel>& GetCards() const { return _cards; }
    IntercomDefinitions::FrameType GetFrameType() const { return _frameType; }
    void SetFrameType(IntercomDefinitions::FrameType type) { _frameType = type; }

private:
    uint16_t _portCount = 0;
    uint16_t _startingPortIndex = 0;
    uint16_t _slots = 0;
    std::map<unsigned char, Kelto::Model::CardModel> _cards;
    IntercomDefinitions::FrameType _frameType = static_cast<IntercomDefinitions::FrameType>(0);
};

// The frames of the connected matrix, filled from the identity, frame
// mapping and port allocation answers. Guarded by the configuration copy's
// lock; the queries take it themselves and hand out copies.
class FrameAndPortMapper {
public:
    // Frame numbers are 8-bit: a matrix claiming more frames is read up to this.
    static constexpr unsigned kMaxFrames = 256;

    explicit FrameAndPortMapper(const IntercomConfiguration& configuration);

    void Update(const Kelto::Message::SingleByteRequest* answer);
    void Update(const Kelto::Message::FrameMappingRequest* answer);
    void Update(const Kelto::Message::PortAllocationRequest* answer);

    std::size_t GetFrameCount() const;
    std::size_t GetNonFENDAFrameCount() const;
    uint16_t GetCardCount() const;
    uint16_t GetPortCount() const;
    // A copy of the frame (answers may change the map meanwhile); keep it in
    // a variable before taking references into its cards. An empty frame,
    // with a log line, for a number not in the map.
    Frame GetFrame(unsigned char number) const;
    // The cloud frame of a FENDA engine (device types 14 and 15), else none.
    std::optional<Frame> GetCloudFrame() const;
    std::vector<Kelto::Model::FrameModel> GenerateFrameParameters() const;

private:
    bool IsFENDA() const;

    const IntercomConfiguration& _configuration;
    uint16_t _portCount = 0;
    uint16_t _cardCount = 0;
    std::map<unsigned char, Frame> _frames;
};

} // namespace OrvelComm
