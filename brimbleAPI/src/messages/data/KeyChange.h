#pragma once

#include "Key.h"

namespace BrimbleMessages {
namespace Data {

// One key with the port and setup page it belongs to and their pending counts.
class KeyChange {
public:
    KeyChange() = default;
    KeyChange(int portIndex, int pageIndex, const Key& key) : portIndex_(portIndex), pageIndex_(pageIndex), key_(key) {}
    ORVEL_RECORD_IO_DECL(KeyChange)

    ORVEL_VALUE_ACCESSORS(int, PortIndex, portIndex_)
    ORVEL_VALUE_ACCESSORS(int, PageIndex, pageIndex_)
    ORVEL_PROPERTY_ACCESSORS(int, PendingPortChangeCount, pendingPortChangeCount_)
    ORVEL_PROPERTY_ACCESSORS(int, PendingPageChangeCount, pendingPageChangeCount_)
    Key& GetKey() { return key_; }
    const Key& GetKey() const { return key_; }
    void SetKey(const Key& key) { key_ = key; }

private:
    ORVEL_RECORD_FIELDS_DECL;

    int portIndex_ = -1;
    int pageIndex_ = -1;
    BrimbleProperty<int> pendingPortChangeCount_{0};
    BrimbleProperty<int> pendingPageChangeCount_{0};
    Key key_;
};

} // namespace Data
} // namespace BrimbleMessages
