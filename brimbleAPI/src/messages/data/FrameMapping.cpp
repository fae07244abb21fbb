#include "FrameMapping.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void FrameMapping::VisitFields(Self& self, Visit&& visit)
{
    visit("frames", self.frames_);
    visit("redundancyFrames", self.redundancyFrames_);
    visit("redundancy", self.redundancy_);
    visit("redundancyFailover", self.redundancyFailover_);
    visit("frameIndex", self.frameIndex_);
    visit("isBehindNat", self.isBehindNat_);
}

ORVEL_RECORD_IO(FrameMapping)

} // namespace Data
} // namespace BrimbleMessages
