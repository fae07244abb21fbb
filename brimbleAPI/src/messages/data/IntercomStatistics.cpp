#include "IntercomStatistics.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void IntercomStatistics::VisitFields(Self& self, Visit&& visit)
{
    visit("ramUsage", self.ramUsage_);
    visit("ramAvailable", self.ramAvailable_);
    visit("flashUsage", self.flashUsage_);
    visit("flashAvailable", self.flashAvailable_);
    visit("currentPoolSize", self.currentPoolSize_);
    visit("newPoolSize", self.newPoolSize_);
    visit("currentAllocated", self.currentAllocated_);
}

ORVEL_RECORD_IO(IntercomStatistics)

} // namespace Data
} // namespace BrimbleMessages
