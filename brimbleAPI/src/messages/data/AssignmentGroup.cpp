#include "AssignmentGroup.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void AssignmentGroup::VisitFields(Self& self, Visit&& visit)
{
    visit("index", self.index_);
    visit("memberOnlyScrollEnabled", self.memberOnlyScrollEnabled_);
    visit("memberList", self.memberList_);
}

ORVEL_RECORD_IO(AssignmentGroup)

} // namespace Data
} // namespace BrimbleMessages
