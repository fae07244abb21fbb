#pragma once

// The key assignment validity rules the filter proxies ask. They start as the
// rules of KeyAssignmentValidator below; setKeyAssignmentRules() replaces them
// (tests, or a caller with other hardware tables).

#include <functional>

class QObject;

namespace zorvan_desktopclient::view {

struct KeyAssignmentRules {
    std::function<bool(const QObject* resource, bool isTalkKey, int keyIndex, int keyLevel)> isAssignmentValid;
    std::function<bool(const QObject* resource, int keyPanelType, bool isTalkKey)> isAssignmentValidByHardwareTypes;
    std::function<bool(const QObject* resource, int parentRole, bool leaveListenActiveSupported)> isDIMAssignmentValid;
};

const KeyAssignmentRules& keyAssignmentRules();
// Any member left empty keeps its default.
void setKeyAssignmentRules(const KeyAssignmentRules& rules);
// The DIM special function (index 7): under a port; under a special list only
// where leave-listen-active is supported; nowhere else.
bool defaultIsDIMAssignmentValid(const QObject* resource, int parentRole, bool leaveListenActiveSupported);

// Which resources a key may hold. A resource is read through its "role" (the
// resource type) and "keyAssignmentIndex" (its number, from 1; for special
// functions the function: 1 No Assignment, 2 All Call, 3 Auto Follow,
// 4 Auto Listen, 5 Auto Reciprocal, 6 Auto Mute, 7 Dim Audio, 8 Auto Table,
// 9 Panel Party Line, 10 the same with inhibit, 11 Call Signal,
// 12 Stage Announce).
class KeyAssignmentValidator {
public:
    static bool IsConferenceKeypanelType(int keyPanelType);
    static bool IsAssignmentValidByHardwareTypes(const QObject* resource, int keyPanelType, bool isTalk);
    static bool IsTalkAssignmentValidByHardwareTypes(const QObject* resource);
    static bool IsListenAssignmentValidByHardwareTypes(const QObject* resource);
    static bool IsAssignmentValid(const QObject* resource, bool isTalk, int keyIndex, int keyLevel);
    static bool isTalkAssignmentValid(const QObject* resource, int keyIndex, int keyLevel);
    static bool isListenAssignmentValid(const QObject* resource);
    static bool IsDIMAssignmentValid(const QObject* resource, int parentRole, bool isLeaveListenActiveSupported);
};

class KeypanelValidator {
public:
    // The configured model wins over the detected one when it is set (not 0).
    static bool HasSetupPages(int keyPanelType, int alternativeType);
};

} // namespace zorvan_desktopclient::view
