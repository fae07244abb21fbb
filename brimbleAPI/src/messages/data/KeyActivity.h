#pragma once

#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// Whether one key of a keypanel is active now, on each side.
class KeyActivity {
public:
    // Key index -1: the starting point of a read.
    KeyActivity() = default;
    explicit KeyActivity(int keyIndex) : keyIndex_(keyIndex) {}
    ORVEL_RECORD_IO_DECL(KeyActivity)

    int GetKeyIndex() const { return keyIndex_; }
    BrimbleProperty<bool> IsTalkActive() const { return isTalkActive_; }
    void SetIsTalkActive(bool value) { isTalkActive_ = value; }
    BrimbleProperty<bool> IsListenActive() const { return isListenActive_; }
    void SetIsListenActive(bool value) { isListenActive_ = value; }

private:
    ORVEL_RECORD_FIELDS_DECL;

    int keyIndex_ = -1;
    BrimbleProperty<bool> isTalkActive_{false};
    BrimbleProperty<bool> isListenActive_{false};
};

} // namespace Data
} // namespace BrimbleMessages
