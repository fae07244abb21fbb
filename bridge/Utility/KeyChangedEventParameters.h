#pragma once

#include "model/records/KeypanelModels.h"

#include <cstdint>

namespace OrvelBridge {

// Payload of a key changed event. The key record is the raiser's and is valid
// only during the raise.
class KeyChangedEventParameters {
public:
    KeyChangedEventParameters(uint16_t portIndex, uint8_t pageIndex, uint8_t keyIndex,
                              Kelto::Model::KeyModel* changed)
        : portIndex_(portIndex), pageIndex_(pageIndex), keyIndex_(keyIndex), changed_(changed)
    {
    }

    uint16_t GetPortIndex() const { return portIndex_; }
    void SetPortIndex(uint16_t portIndex) { portIndex_ = portIndex; }
    uint8_t GetPageIndex() const { return pageIndex_; }
    void SetPageIndex(uint8_t pageIndex) { pageIndex_ = pageIndex; }
    uint8_t GetKeyIndex() const { return keyIndex_; }
    void SetKeyIndex(uint8_t keyIndex) { keyIndex_ = keyIndex; }
    Kelto::Model::KeyModel* GetChangedParameters() const { return changed_; }
    void SetChangedParameters(Kelto::Model::KeyModel* changed) { changed_ = changed; }

private:
    uint16_t portIndex_;
    uint8_t pageIndex_;
    uint8_t keyIndex_;
    Kelto::Model::KeyModel* changed_;
};

namespace Model {
using ::OrvelBridge::KeyChangedEventParameters;
}

} // namespace OrvelBridge
