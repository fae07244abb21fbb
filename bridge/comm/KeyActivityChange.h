#pragma once

#include "Change.h"
#include "messages/ResizeRecords.h"

#include <cstdint>

namespace OrvelComm {

// Presses or releases the talk or listen side of one key of one keypanel,
// at once, and reads the port's key states back in the same burst. The
// matrix numbers keys across the keypanels of a port, so its keys per panel
// come in as resize parameters before building.
class KeyActivityChange : public Change, public INeedsResizeParameters {
public:
    enum class Direction : uint32_t {
        Talk = 0,
        Listen = 1,
    };

    KeyActivityChange(uint16_t portIndex, uint8_t keypanelIndex, uint8_t keyIndex, Direction direction, bool state);

    uint16_t GetPortIndex() const { return _portIndex; }
    uint8_t GetKeypanelIndex() const { return _keypanelIndex; }
    uint8_t GetKeyIndex() const { return _keyIndex; }
    Direction GetDirection() const { return _direction; }
    bool GetState() const { return _state; }

    void SetResizeParameters(const Kelto::Message::ResizeParameters& parameters) override;
    void BuildMessages() override;
    bool IsImmediate() const override { return true; }

private:
    uint16_t _portIndex;
    uint8_t _keypanelIndex;
    uint8_t _keyIndex;
    Direction _direction;
    bool _state;
    Kelto::Message::ResizeParameters _dimensions;
};

} // namespace OrvelComm
