#include "PartyLineMember.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void PartyLineMember::VisitFields(Self& self, Visit&& visit)
{
    visit("index", self.index_);
    visit("plt", self.isTalker_);
    visit("pll", self.isListener_);
    visit("member", self.isMember_);
}

ORVEL_RECORD_IO(PartyLineMember)

} // namespace Data
} // namespace BrimbleMessages
