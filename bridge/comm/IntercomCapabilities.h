#pragma once

#include "Utility/Event.h"
#include "core/Capability.h"
#include "core/CapabilityUtility.h"
#include "core/DeviceCode.h"
#include "model/definitions/IntercomDefinitions.h"

#include <map>
#include <mutex>
#include <vector>

namespace Kelto {
namespace Message {
class CapabilityRequest;
}
namespace Model {
class IntercomCapabilitiesModel;
}
} // namespace Kelto

namespace OrvelComm {

// What the connected matrix says it can do: one three-valued state per
// capability 0 to 198 plus the identity answer's login facts. Guarded by a
// lock of its own, the innermost of the copy; the event is raised without it.
class IntercomCapabilities {
public:
    using CapabilitiesReceivedEvent = OrvelBridge::Event<void(Kelto::Model::IntercomCapabilitiesModel*)>;

    IntercomCapabilities();
    virtual ~IntercomCapabilities() = default;
    IntercomCapabilities(const IntercomCapabilities&) = delete;
    IntercomCapabilities& operator=(const IntercomCapabilities&) = delete;

    // Unknown for a number outside 0 to 198 (logged): matrix numbers never
    // reach past the map.
    virtual Kelto::CapabilityState Supports(Kelto::Capability capability) const;
    // True when the capability is reported present.
    bool IsSupported(Kelto::Capability capability) const;

    void Reset();
    void UpdateFromIDRequest(bool supportsNewIDRequest, bool supportsSecureLogin,
                             Kelto::KeltoProtocol::DeviceCode deviceCode);
    Kelto::CapabilityState SupportsNewIDRequest() const;
    Kelto::CapabilityState SupportsSecureLogin() const;
    Kelto::KeltoProtocol::DeviceCode GetDeviceCode() const;

    // Applies one capability answer and raises the event; true when a state
    // that was known before changed.
    bool UpdateFromCapabilityRequest(const Kelto::Message::CapabilityRequest* answer);
    bool HasAnyCapabilityRequestCapabilities() const;
    Kelto::CapabilityCheckOutcome ExecuteChecks(bool collectAll) const;
    std::map<Kelto::Capability, Kelto::CapabilityState> GetCapabilities() const;

    CapabilitiesReceivedEvent& GetIntercomCapabilitiesReceived() { return _capabilitiesReceived; }

    bool IsTARN() const;
    bool IsHalvo() const;
    bool IsVESK() const;
    bool SupportsTrunking() const;
    bool IsPartyLineTallySupported() const;
    bool IsIFBTrunkTallySupported() const;
    bool IsIFBListenSourceSupported() const;
    bool IsSpecialListGenericFunctionsSupported() const;
    bool IsIFBSpecialListTrunkTallySupported() const;
    bool IsIFBSpecialListListenSourceSupported() const;
    bool SupportsRedundancy() const;
    bool SupportsHalvoFramesBehindNAT() const;
    bool SupportsUnicodeAlphas() const;
    bool SupportsEnhancedDescriptions() const;
    bool SupportsTAV4186s() const;
    std::vector<ResourceSpecificationDefinitions::Type> GetSupportedDescriptionTypes() const;

private:
    Kelto::CapabilityState StateLocked(Kelto::Capability capability) const;
    bool PresentLocked(int number) const;
    bool AbsentLocked(int number) const;
    bool HasAnyLocked() const;

    mutable std::mutex _mutex;
    std::map<Kelto::Capability, Kelto::CapabilityState> _capabilities;
    Kelto::CapabilityState _newIDRequest = Kelto::CapabilityState::NotReported;
    Kelto::CapabilityState _secureLogin = Kelto::CapabilityState::NotReported;
    Kelto::KeltoProtocol::DeviceCode _deviceCode = Kelto::KeltoProtocol::DEVICE_NONE;
    CapabilitiesReceivedEvent _capabilitiesReceived;
};

} // namespace OrvelComm
