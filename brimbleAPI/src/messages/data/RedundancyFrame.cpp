#include "RedundancyFrame.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void RedundancyFrame::VisitFields(Self& self, Visit&& visit)
{
    BaseFrame::VisitFields(self, visit);
    visit("guardBitmap", self.guardBitmap_);
    visit("frameLicensing", self.frameLicensing_);
    visit("frameMappingWarnings", self.frameMappingWarnings_);
}

// Frames are written through their virtual Serialize: no text writer of their own.
ORVEL_RECORD_DOCUMENT_IO(RedundancyFrame)

} // namespace Data
} // namespace BrimbleMessages
