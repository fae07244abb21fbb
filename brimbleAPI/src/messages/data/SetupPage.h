#pragma once

#include "Key.h"

namespace BrimbleMessages {
namespace Data {

// The keys of one setup page of a port.
class SetupPage {
public:
    // Both indexes -1: the starting point of a read.
    SetupPage() = default;
    SetupPage(int portIndex, int setupPageIndex) : portIndex_(portIndex), setupPageIndex_(setupPageIndex) {}
    ORVEL_RECORD_IO_DECL(SetupPage)

    ORVEL_VALUE_ACCESSORS(int, PortIndex, portIndex_)
    ORVEL_VALUE_ACCESSORS(int, SetupPageIndex, setupPageIndex_)
    // Keys are added through the list itself.
    std::vector<Key>& GetKeys() { return keys_; }
    const std::vector<Key>& GetKeys() const { return keys_; }

private:
    ORVEL_RECORD_FIELDS_DECL;

    int portIndex_ = -1;
    int setupPageIndex_ = -1;
    std::vector<Key> keys_;
};

} // namespace Data
} // namespace BrimbleMessages
