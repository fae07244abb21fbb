#include "view/KeyAssignmentRules.h"

#include "view/ProxySupport.h"

namespace zorvan_desktopclient::view {

namespace {

KeyAssignmentRules defaults()
{
    KeyAssignmentRules rules;
    rules.isAssignmentValid = KeyAssignmentValidator::IsAssignmentValid;
    rules.isAssignmentValidByHardwareTypes = KeyAssignmentValidator::IsAssignmentValidByHardwareTypes;
    rules.isDIMAssignmentValid = KeyAssignmentValidator::IsDIMAssignmentValid;
    return rules;
}

constexpr int PartyLine = 1;
constexpr int Relay = 4;
constexpr int Special = 6;
constexpr int UplResource = 9;

int roleOf(const QObject* resource)
{
    return number(resource, "role");
}

int functionOf(const QObject* resource)
{
    return number(resource, "keyAssignmentIndex");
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

bool KeyAssignmentValidator::IsConferenceKeypanelType(int type)
{
    return (type >= 272 && type <= 275) || (type >= 281 && type <= 284) || (type >= 289 && type <= 292);
}

bool KeyAssignmentValidator::IsAssignmentValidByHardwareTypes(const QObject* resource, int type, bool isTalk)
{
    if (!IsConferenceKeypanelType(type))
        return true;
    return isTalk ? IsTalkAssignmentValidByHardwareTypes(resource) : IsListenAssignmentValidByHardwareTypes(resource);
}

bool KeyAssignmentValidator::IsTalkAssignmentValidByHardwareTypes(const QObject* resource)
{
    const int role = roleOf(resource);
    if (role == PartyLine || role == Relay || role == UplResource)
        return true;
    if (role != Special)
        return false;
    const int function = functionOf(resource);
    return function == 1 || function == 2 || function == 11 || function == 12;
}

bool KeyAssignmentValidator::IsListenAssignmentValidByHardwareTypes(const QObject* resource)
{
    return roleOf(resource) == Special && functionOf(resource) == 8;
}

bool KeyAssignmentValidator::IsAssignmentValid(const QObject* resource, bool isTalk, int keyIndex, int keyLevel)
{
    if (roleOf(resource) != Special)
        return true;
    return isTalk ? isTalkAssignmentValid(resource, keyIndex, keyLevel) : isListenAssignmentValid(resource);
}

bool KeyAssignmentValidator::isTalkAssignmentValid(const QObject* resource, int keyIndex, int keyLevel)
{
    const int function = functionOf(resource);
    switch (function) {
    case 1:
        return true;
    case 2:
        return keyIndex != 0 && keyLevel <= 0;
    case 7:
        return keyLevel != 0;
    case 9:
    case 10:
    case 11:
    case 12:
        return keyLevel <= 0;
    default:
        return false;
    }
}

bool KeyAssignmentValidator::isListenAssignmentValid(const QObject* resource)
{
    const int function = functionOf(resource);
    return function == 1 || function == 3 || function == 4 || function == 5 || function == 6 || function == 8;
}

bool KeyAssignmentValidator::IsDIMAssignmentValid(const QObject* resource, int parentRole, bool leaveListenActiveSupported)
{
    return defaultIsDIMAssignmentValid(resource, parentRole, leaveListenActiveSupported);
}

bool KeypanelValidator::HasSetupPages(int type, int alternative)
{
    const int model = alternative != 0 ? alternative : type;
    return model != 3 && !(model >= 256 && model <= 259);
}

} // namespace zorvan_desktopclient::view
