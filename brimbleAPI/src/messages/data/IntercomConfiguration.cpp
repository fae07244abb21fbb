#include "IntercomConfiguration.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void IntercomConfiguration::VisitFields(Self& self, Visit&& visit)
{
    visit("frameMapping", self.frameMapping_);
    visit("resourceCounts", self.resourceCounts_);
    visit("flags", self.flags_);
    visit("options", self.options_);
    visit("statistics", self.statistics_);
}

ORVEL_RECORD_IO(IntercomConfiguration)

} // namespace Data
} // namespace BrimbleMessages
