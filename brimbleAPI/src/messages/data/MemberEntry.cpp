#include "MemberEntry.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void MemberEntry::VisitFields(Self& self, Visit&& visit)
{
    visit("index", self.index_);
    visit("member", self.isMember_);
}

ORVEL_RECORD_IO(MemberEntry)

} // namespace Data
} // namespace BrimbleMessages
