#include "IntercomFlags.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void IntercomFlags::VisitFields(Self& self, Visit&& visit)
{
    visit("intercomType", self.intercomType_);
    visit("redundantAudio", self.redundantAudio_);
    visit("ringWiring", self.ringWiring_);
    visit("testAudio", self.testAudio_);
}

ORVEL_RECORD_IO(IntercomFlags)

} // namespace Data
} // namespace BrimbleMessages
