#include "IFBMember.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void IFBMember::VisitFields(Self& self, Visit&& visit)
{
    visit("index", self.index_);
    visit("member", self.isMember_);
}

ORVEL_RECORD_IO(IFBMember)

} // namespace Data
} // namespace BrimbleMessages
