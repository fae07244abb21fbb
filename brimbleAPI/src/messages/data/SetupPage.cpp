#include "SetupPage.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void SetupPage::VisitFields(Self& self, Visit&& visit)
{
    visit("portIndex", self.portIndex_);
    visit("setupPageIndex", self.setupPageIndex_);
    visit("key", self.keys_);
}

ORVEL_RECORD_IO(SetupPage)

} // namespace Data
} // namespace BrimbleMessages
