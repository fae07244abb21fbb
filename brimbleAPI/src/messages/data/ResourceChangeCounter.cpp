#include "ResourceChangeCounter.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void ResourceChangeCounter::VisitFields(Self& self, Visit&& visit)
{
    visit("resourceAddress", self.resourceAddress_);
    visit("pendingChangeCount", self.pendingChangeCount_);
}

ORVEL_RECORD_IO(ResourceChangeCounter)

} // namespace Data
} // namespace BrimbleMessages
