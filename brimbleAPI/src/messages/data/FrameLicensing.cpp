#include "FrameLicensing.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void FrameLicensing::VisitFields(Self& self, Visit&& visit)
{
    visit("portCount", self.portCount_);
    visit("pelk64PortCount", self.pelk64PortCount_);
    visit("intelligentRedundancy", self.intelligentRedundancy_);
    visit("frameSwap", self.frameSwap_);
}

ORVEL_RECORD_IO(FrameLicensing)

} // namespace Data
} // namespace BrimbleMessages
