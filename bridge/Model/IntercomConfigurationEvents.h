#pragma once

#include "Utility/Event.h"

#include <cstdint>

namespace Kelto {
namespace Model {
class FrameTableModel;
class PartyLineModel;
class SpecialListModel;
class IFBSpecialListModel;
class AssignmentGroupModel;
} // namespace Model
} // namespace Kelto

namespace BrimbleMessages {
class KeyPanelUpdate;
}

namespace OrvelBridge {
class PortChangedEventParameters;
class KeyChangedEventParameters;
class ResourceChangedEventParameters;
class IFBChangedEventParameters;

namespace Model {
class FunctionList;
struct IntercomColorModel;

// The fourteen change events of one configuration root. Held through a shared
// pointer so that a raise already collected still has its events when the
// root goes away on another thread.
struct IntercomConfigurationEvents {
    Event<void()> configStructureChanged;
    Event<void()> capabilitiesChanged;
    Event<void(const PortChangedEventParameters*)> portChanged;
    Event<void(BrimbleMessages::KeyPanelUpdate*)> keypanelChanged;
    Event<void(KeyChangedEventParameters*)> keyChanged;
    // The list, the number of pending edits that live data dropped, and
    // whether the list's announced count changed (not its first arrival).
    Event<void(const FunctionList*, int, bool)> functionListChanged;
    Event<void(ResourceChangedEventParameters*)> functionChanged;
    Event<void(uint16_t, Kelto::Model::PartyLineModel*)> partyLineChanged;
    Event<void(uint16_t, Kelto::Model::SpecialListModel*)> specialListChanged;
    Event<void(uint16_t, Kelto::Model::IFBSpecialListModel*)> ifbSpecialListChanged;
    Event<void(uint16_t, Kelto::Model::AssignmentGroupModel*)> assignmentGroupChanged;
    Event<void(IFBChangedEventParameters*)> ifbChanged;
    Event<void(const IntercomColorModel&)> colorChanged;
    Event<void(const Kelto::Model::FrameTableModel&)> frameLicenseChanged;
};

} // namespace Model
} // namespace OrvelBridge
