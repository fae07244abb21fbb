#include "view/KeyAssignmentRules.h"

#include "view/ProxySupport.h"

namespace zorvan_desktopclient::view {

namespace {

KeyAssignmentRules defaults()
{
    KeyAssignmentRules rules;
    rules.isAssignmentValid = [](const QObject*, bool, int, int) { return true; };
    rules.isAssignmentValidByHardwareTypes = [](const QObject*, int, bool) { return true; };
    rules.isDIMAssignmentValid = defaultIsDIMAssignmentValid;
    return rules;
}

KeyAssignmentRules& current()
{
    static KeyAssignmentRules rules = defaults();
    return rules;
}

} // namespace

bool defaultIsDIMAssignmentValid(const QObject* resource, int parentRole, bool leaveListenActiveSupported)
{
    constexpr int Dim = 7;
    constexpr int PointToPoint = 0;
    constexpr int SpecialList = 3;
    if (number(resource, "keyAssignmentIndex") != Dim)
        return true;
    if (parentRole == PointToPoint)
        return true;
    return parentRole == SpecialList && leaveListenActiveSupported;
}

const KeyAssignmentRules& keyAssignmentRules()
{
    return current();
}

void setKeyAssignmentRules(const KeyAssignmentRules& rules)
{
    KeyAssignmentRules merged = defaults();
    if (rules.isAssignmentValid)
        merged.isAssignmentValid = rules.isAssignmentValid;
    if (rules.isAssignmentValidByHardwareTypes)
        merged.isAssignmentValidByHardwareTypes = rules.isAssignmentValidByHardwareTypes;
    if (rules.isDIMAssignmentValid)
        merged.isDIMAssignmentValid = rules.isDIMAssignmentValid;
    current() = merged;
}

} // namespace zorvan_desktopclient::view
