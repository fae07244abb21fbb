#include "KeyPanel.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void KeyPanel::VisitFields(Self& self, Visit&& visit)
{
    visit("portIndex", self.portIndex_);
    visit("keyPanelIndex", self.keyPanelIndex_);
    visit("keyActivity", self.keyActivity_);
    visit("alphaLength", self.alphaSize_);
    visit("displayedStartingKeyIndex", self.displayedStartingKeyIndex_);
    visit("keyCount", self.keyCount_);
}

ORVEL_RECORD_IO(KeyPanel)

} // namespace Data
} // namespace BrimbleMessages
