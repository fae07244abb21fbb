#include "ResourceAddress.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void ResourceAddress::VisitFields(Self& self, Visit&& visit)
{
    visit("matrixIndex", self.matrixIndex_);
    visit("resourceType", self.resourceType_);
    visit("resourceIndex", self.resourceIndex_);
}

ORVEL_RECORD_IO(ResourceAddress)

} // namespace Data
} // namespace BrimbleMessages
