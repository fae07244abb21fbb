#include "IFB.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void IFB::VisitFields(Self& self, Visit&& visit)
{
    visit("index", self.index_);
    visit("inputPort", self.inputPort_);
    visit("outputPort", self.outputPort_);
    visit("listenPort", self.listenPort_);
    visit("dimLevel", self.dimLevel_);
    visit("outputGain", self.outputGain_);
    visit("remoteTally", self.remoteTally_);
}

ORVEL_RECORD_IO(IFB)

} // namespace Data
} // namespace BrimbleMessages
