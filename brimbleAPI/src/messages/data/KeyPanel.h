#pragma once

#include "../Enumerations.h"
#include "KeyActivity.h"
#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// The live state of one keypanel, for its effective model.
class KeyPanel {
public:
    KeyPanel() = default;
    KeyPanel(int portIndex, int keyPanelIndex) : portIndex_(portIndex), keyPanelIndex_(keyPanelIndex) {}
    ORVEL_RECORD_IO_DECL(KeyPanel)

    ORVEL_VALUE_ACCESSORS(int, PortIndex, portIndex_)
    ORVEL_LIST_ACCESSORS(KeyActivity, KeyActivity, keyActivity_)
    ORVEL_PROPERTY_ACCESSORS(BrimbleAPI::AlphaSize, AlphaSize, alphaSize_)
    ORVEL_PROPERTY_ACCESSORS(int, DisplayedStartingKeyIndex, displayedStartingKeyIndex_)
    ORVEL_PROPERTY_ACCESSORS(int, KeyCount, keyCount_)
    ORVEL_VALUE_ACCESSORS(int, KeyPanelIndex, keyPanelIndex_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    int portIndex_ = -1;
    std::vector<KeyActivity> keyActivity_;
    BrimbleProperty<BrimbleAPI::AlphaSize> alphaSize_{BrimbleAPI::AlphaSize::Unknown};
    BrimbleProperty<int> displayedStartingKeyIndex_{-1};
    BrimbleProperty<int> keyCount_{-1};
    int keyPanelIndex_ = -1;
};

} // namespace Data
} // namespace BrimbleMessages
