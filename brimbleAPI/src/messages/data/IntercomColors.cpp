#include "IntercomColors.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void IntercomColors::VisitFields(Self& self, Visit&& visit)
{
    visit("systemColors", self.systemColors_);
}

ORVEL_RECORD_IO(IntercomColors)

} // namespace Data
} // namespace BrimbleMessages
