#include "KeyAssignment.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void KeyAssignment::VisitFields(Self& self, Visit&& visit)
{
    visit("levelIndex", self.levelIndex_);
    visit("matrixIndex", self.matrixIndex_);
    visit("resourceType", self.resourceType_);
    visit("resourceIndex", self.resourceIndex_);
}

ORVEL_RECORD_IO(KeyAssignment)

} // namespace Data
} // namespace BrimbleMessages
