#include "BaseFrame.h"

#include "RecordFields.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void BaseFrame::VisitFields(Self& self, Visit&& visit)
{
    visit("frameIndex", self.frameIndex_);
    visit("frameIP", ByPresence(self.frameIP_));
    visit("frameMAC", ByPresence(self.frameMAC_));
}

ORVEL_RECORD_IO(BaseFrame)

} // namespace Data
} // namespace BrimbleMessages
