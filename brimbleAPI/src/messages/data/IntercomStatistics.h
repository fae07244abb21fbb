#pragma once

#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// The memory figures of the matrix's sizing check, passed on unscaled.
class IntercomStatistics {
public:
    IntercomStatistics() = default;
    ORVEL_RECORD_IO_DECL(IntercomStatistics)

    ORVEL_VALUE_ACCESSORS(int, RamUsage, ramUsage_)
    ORVEL_VALUE_ACCESSORS(int, RamAvailable, ramAvailable_)
    ORVEL_VALUE_ACCESSORS(int, FlashUsage, flashUsage_)
    ORVEL_VALUE_ACCESSORS(int, FlashAvailable, flashAvailable_)
    ORVEL_VALUE_ACCESSORS(int, CurrentPoolSize, currentPoolSize_)
    ORVEL_VALUE_ACCESSORS(int, NewPoolSize, newPoolSize_)
    ORVEL_VALUE_ACCESSORS(int, CurrentAllocated, currentAllocated_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    int ramUsage_ = 0;
    int ramAvailable_ = 0;
    int flashUsage_ = 0;
    int flashAvailable_ = 0;
    int currentPoolSize_ = 0;
    int newPoolSize_ = 0;
    int currentAllocated_ = 0;
};

} // namespace Data
} // namespace BrimbleMessages
