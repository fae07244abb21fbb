#include "Key.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void Key::VisitFields(Self& self, Visit&& visit)
{
    visit("keyIndex", self.keyIndex_);
    visit("label", ByPresence(self.label_));
    visit("rxAssignments", self.rxKeyAssignments_);
    visit("rxLatchDisabled", self.rxLatchDisabled_);
    visit("rxKeyRestricted", self.rxKeyRestricted_);
    visit("txAssignments", self.txKeyAssignments_);
    visit("txLatchDisabled", self.txLatchDisabled_);
    visit("txKeyRestricted", self.txKeyRestricted_);
}

ORVEL_RECORD_IO(Key)

} // namespace Data
} // namespace BrimbleMessages
