#include "RedundantFrameMappingTableWarning.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void RedundantFrameMappingTableWarning::VisitFields(Self& self, Visit&& visit)
{
    visit("warningCode", AlwaysConverted(self.warningCode_));
    visit("frameIndex", ByPresence(self.frameIndex_));
}

ORVEL_RECORD_IO(RedundantFrameMappingTableWarning)

} // namespace Data
} // namespace BrimbleMessages
