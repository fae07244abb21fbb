#include "KeyActivityChange.h"

#include "messages/KeyLabelMessages.h"

#include <algorithm>

namespace OrvelComm {

KeyActivityChange::KeyActivityChange(uint16_t portIndex, uint8_t keypanelIndex, uint8_t keyIndex, Direction direction,
                                     bool state)
    : _portIndex(portIndex), _keypanelIndex(keypanelIndex), _keyIndex(keyIndex), _direction(direction), _state(state)
{
}

void KeyActivityChange::SetResizeParameters(const Kelto::Message::ResizeParameters& parameters)
{
    _dimensions = parameters;
}

void KeyActivityChange::BuildMessages()
{
    auto set = std::make_unique<Kelto::Message::KeyStateSet>();
    set->SetPortNumber(_portIndex);
    set->SetKeypanelIndex(_keypanelIndex);
    set->SetKeyIndex(_keyIndex);
    set->SetKeyCount(_dimensions.GetKeys());
    if (_direction == Direction::Listen) {
        set->SetListenState(_state);
    } else {
        set->SetTalkState(_state);
    }
    _messages.push_back(std::move(set));
    // Read back with the set: an immediate change's post-apply list is never
    // sent. The read covers every key of every keypanel of the port, as the
    // set numbers them.
    auto read = std::make_unique<Kelto::Message::KeyStateRequest>();
    read->SetPortNumber(_portIndex);
    const uint32_t keys = static_cast<uint32_t>(_dimensions.GetKeys()) * _dimensions.GetPanelsPerPort();
    read->SetRange(0, static_cast<uint16_t>(std::min<uint32_t>(keys, 0xFFFF)));
    _messages.push_back(std::move(read));
}

} // namespace OrvelComm
