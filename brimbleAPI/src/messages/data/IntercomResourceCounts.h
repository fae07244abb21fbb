#pragma once

#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// Configured numbers of each resource kind; each count is written only when set.
class IntercomResourceCounts {
public:
    IntercomResourceCounts() = default;
    ORVEL_RECORD_IO_DECL(IntercomResourceCounts)

    ORVEL_PROPERTY_ACCESSORS(int, PartyLineCount, partyLineCount_)
    ORVEL_PROPERTY_ACCESSORS(int, IFBCount, ifbCount_)
    ORVEL_PROPERTY_ACCESSORS(int, IFBSpecialListCount, ifbSpecialListCount_)
    ORVEL_PROPERTY_ACCESSORS(int, SpecialListCount, specialListCount_)
    ORVEL_PROPERTY_ACCESSORS(int, GPIOutputCount, gpiOutputCount_)
    ORVEL_PROPERTY_ACCESSORS(int, ISOCount, isoCount_)
    ORVEL_PROPERTY_ACCESSORS(int, AssignmentGroupCount, assignmentGroupCount_)
    ORVEL_PROPERTY_ACCESSORS(int, UPLResourceCount, uplResourceCount_)
    ORVEL_PROPERTY_ACCESSORS(int, UPLStatementCount, uplStatementCount_)
    ORVEL_PROPERTY_ACCESSORS(int, AutoDialCount, autoDialCount_)
    ORVEL_PROPERTY_ACCESSORS(int, GPIInputCount, gpiInputCount_)
    ORVEL_PROPERTY_ACCESSORS(int, InterpanelDimCount, interpanelDimCount_)
    ORVEL_PROPERTY_ACCESSORS(int, TAV4186Count, tav4186Count_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    BrimbleProperty<int> partyLineCount_{0};
    BrimbleProperty<int> ifbCount_{0};
    BrimbleProperty<int> ifbSpecialListCount_{0};
    BrimbleProperty<int> specialListCount_{0};
    BrimbleProperty<int> gpiOutputCount_{0};
    BrimbleProperty<int> isoCount_{0};
    BrimbleProperty<int> assignmentGroupCount_{0};
    BrimbleProperty<int> uplResourceCount_{0};
    BrimbleProperty<int> uplStatementCount_{0};
    BrimbleProperty<int> autoDialCount_{0};
    BrimbleProperty<int> gpiInputCount_{0};
    BrimbleProperty<int> interpanelDimCount_{0};
    BrimbleProperty<int> tav4186Count_{0};
};

} // namespace Data
} // namespace BrimbleMessages
