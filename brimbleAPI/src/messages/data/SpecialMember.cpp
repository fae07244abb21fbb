#include "SpecialMember.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void SpecialMember::VisitFields(Self& self, Visit&& visit)
{
    visit("index", self.index_);
    visit("portMembers", self.portMembers_);
    visit("relays", self.relays_);
}

ORVEL_RECORD_IO(SpecialMember)

} // namespace Data
} // namespace BrimbleMessages
