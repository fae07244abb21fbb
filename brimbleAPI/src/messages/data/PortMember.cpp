#include "PortMember.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void PortMember::VisitFields(Self& self, Visit&& visit)
{
    visit("index", self.index_);
    visit("member", self.isMember_);
}

ORVEL_RECORD_IO(PortMember)

} // namespace Data
} // namespace BrimbleMessages
