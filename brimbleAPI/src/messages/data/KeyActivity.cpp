#include "KeyActivity.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void KeyActivity::VisitFields(Self& self, Visit&& visit)
{
    visit("keyIndex", self.keyIndex_);
    visit("isTalkActive", self.isTalkActive_);
    visit("isListenActive", self.isListenActive_);
}

ORVEL_RECORD_IO(KeyActivity)

} // namespace Data
} // namespace BrimbleMessages
