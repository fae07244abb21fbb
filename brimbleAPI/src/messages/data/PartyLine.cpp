#include "PartyLine.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void PartyLine::VisitFields(Self& self, Visit&& visit)
{
    visit("index", self.index_);
    visit("memberList", self.memberList_);
    visit("transientMemberList", self.transientMemberList_);
    visit("localTally", self.localTally_);
    visit("trunkTally", self.trunkTally_);
}

ORVEL_RECORD_IO(PartyLine)

} // namespace Data
} // namespace BrimbleMessages
