#include "AssignmentGroupMember.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void AssignmentGroupMember::VisitFields(Self& self, Visit&& visit)
{
    visit("matrixIndex", self.matrixIndex_);
    visit("resourceType", self.resourceType_);
    visit("resourceIndex", self.resourceIndex_);
    visit("delete", self.delete_);
}

ORVEL_RECORD_IO(AssignmentGroupMember)

} // namespace Data
} // namespace BrimbleMessages
