#pragma once

// The key assignment validity rules the filter proxies ask. They belong to the
// key assignment validator of the keypanel editor's subsystem; until that is
// linked in, the talk and listen tables of special functions and conference
// hardware default to "valid", and the DIM rule (fully known here) is built in.
// The validator replaces the defaults with setKeyAssignmentRules().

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

} // namespace zorvan_desktopclient::view
