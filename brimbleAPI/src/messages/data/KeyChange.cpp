#include "KeyChange.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void KeyChange::VisitFields(Self& self, Visit&& visit)
{
    visit("portIndex", self.portIndex_);
    visit("pageIndex", self.pageIndex_);
    visit("pendingPortChangeCount", self.pendingPortChangeCount_);
    visit("pendingPageChangeCount", self.pendingPageChangeCount_);
    visit("key", self.key_);
}

ORVEL_RECORD_IO(KeyChange)

} // namespace Data
} // namespace BrimbleMessages
