#include "ResourceTypeChangeCounter.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void ResourceTypeChangeCounter::VisitFields(Self& self, Visit&& visit)
{
    visit("resourceType", self.resourceType_);
    visit("pendingChangeCount", self.pendingChangeCount_);
}

ORVEL_RECORD_IO(ResourceTypeChangeCounter)

} // namespace Data
} // namespace BrimbleMessages
