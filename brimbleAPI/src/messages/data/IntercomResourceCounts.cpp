#include "IntercomResourceCounts.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void IntercomResourceCounts::VisitFields(Self& self, Visit&& visit)
{
    visit("partyLineCount", self.partyLineCount_);
    visit("ifbCount", self.ifbCount_);
    visit("ifbSpecialListCount", self.ifbSpecialListCount_);
    visit("specialListCount", self.specialListCount_);
    visit("gpiOutputCount", self.gpiOutputCount_);
    visit("isoCount", self.isoCount_);
    visit("assignmentGroupCount", self.assignmentGroupCount_);
    visit("uplResourceCount", self.uplResourceCount_);
    visit("uplStatementCount", self.uplStatementCount_);
    visit("autoDialCount", self.autoDialCount_);
    visit("gpiInputCount", self.gpiInputCount_);
    visit("interpanelDimCount", self.interpanelDimCount_);
    visit("tav4186Count", self.tav4186Count_);
}

ORVEL_RECORD_IO(IntercomResourceCounts)

} // namespace Data
} // namespace BrimbleMessages
