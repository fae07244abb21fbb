#include "SystemColor.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void SystemColor::VisitFields(Self& self, Visit&& visit)
{
    // Read by presence: null gives the empty text, a number or boolean its text.
    visit("talkActiveColor", ByPresence(self.talkActiveColor_));
    visit("listenActiveColor", ByPresence(self.listenActiveColor_));
}

ORVEL_RECORD_IO(SystemColor)

} // namespace Data
} // namespace BrimbleMessages
