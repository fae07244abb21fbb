#include "Frame.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void Frame::VisitFields(Self& self, Visit&& visit)
{
    BaseFrame::VisitFields(self, visit);
    visit("type", self.type_);
    visit("portCount", self.portCount_);
    visit("isCloud", self.isCloud_);
    visit("availableConnectionTypes", AsArray(self.availableConnectionTypes_));
    visit("availableCloudConnectionTypes", AsArray(self.availableCloudConnectionTypes_));
    visit("portAllocationTable", self.portAllocationTable_);
    visit("frameLicensing", self.frameLicensing_);
}

// Frames are written through their virtual Serialize: no text writer of their own.
ORVEL_RECORD_DOCUMENT_IO(Frame)

} // namespace Data
} // namespace BrimbleMessages
