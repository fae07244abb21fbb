/*
 * Keeps a three-state map of the matrix's capabilities and answers questions about it. The map
 * starts as NotReported, is filled by UpdateFromCapabilityRequest and is cleared by Reset; the ID
 * answer sets three further values kept outside the map. Public methods take _mutex and then use
 * the Locked helpers, which expect the caller to hold it. The capabilities event is raised after
 * the lock is released.
 */
#include "IntercomCapabilities.h"

#include "core/Logger.h"
#include "messages/DeviceInfoMessages.h"
#include "model/records/IntercomCapabilitiesModel.h"

namespace OrvelComm {

using Kelto::Capability;
using Kelto::CapabilityState;

namespace {

// These are keys of the capability map, not the numbers used in a capability answer, which go
// through MapVESKCapabilityToKeltoCapability first.
constexpr int kTARN = 177;
constexpr int kSkarn = 154;
constexpr int kVardo = 20;
constexpr int kVardo3 = 96;
constexpr int kVardo3Lite = 127;
constexpr int kTrunkInspect = 47;
constexpr int kPartyLineTallies = 17;
constexpr int kIFBTrunkTally = 128;
constexpr int kAutoTable = 44;
constexpr int kIFBSLTrunkTally = 130;
constexpr int kIFBSLListenSource = 155;
constexpr int kRedundancy = 187;
constexpr int kBehindNAT = 197;
constexpr int kUnicodeAlphas = 61;
constexpr int kEnhancedDescriptions = 165;
constexpr int kTAV4186 = 173;
constexpr int kKORV5 = 94;
constexpr int kPELK = 63;
constexpr int kCardTypes = 64;

// The cast checks no range; StateLocked deals with a number that the map does not hold.
Capability ToCapability(int number)
{
    return static_cast<Capability>(number);
}

} // namespace

IntercomCapabilities::IntercomCapabilities()
{
    // Filling the whole range up front lets StateLocked treat a missing key as an error instead of
    // as a capability not yet reported.
    for (int number = Kelto::kFirstCapability; number <= Kelto::kLastCapability; ++number) {
        _capabilities[ToCapability(number)] = CapabilityState::NotReported;
    }
}

CapabilityState IntercomCapabilities::StateLocked(Capability capability) const
{
    const auto found = _capabilities.find(capability);
    if (found == _capabilities.end()) {
        Logger::Log(Logger::Error,
                    "IntercomCapabilities: no capability " + std::to_string(static_cast<int>(capability)));
        // An unknown key reads as NotReported, so PresentLocked and AbsentLocked are both false
        // for it.
        return CapabilityState::NotReported;
    }
    return found->second;
}

bool IntercomCapabilities::PresentLocked(int number) const
{
    return StateLocked(ToCapability(number)) == CapabilityState::Present;
}

// Not the opposite of PresentLocked: both return false while the capability is NotReported.
bool IntercomCapabilities::AbsentLocked(int number) const
{
    return StateLocked(ToCapability(number)) == CapabilityState::Absent;
}

bool IntercomCapabilities::HasAnyLocked() const
{
    for (const auto& entry : _capabilities) {
        // Absent counts as known, so an answer that denies every capability still makes this true.
        if (entry.second != CapabilityState::NotReported) {
            return true;
        }
    }
    return false;
}

CapabilityState IntercomCapabilities::Supports(Capability capability) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return StateLocked(capability);
}

bool IntercomCapabilities::IsSupported(Capability capability) const
{
    // Takes no lock of its own, because Supports locks the same non-recursive mutex.
    return Supports(capability) == CapabilityState::Present;
}

// Resets the map only; the device code and the two values from the ID answer stay until the next
// UpdateFromIDRequest. No event is raised.
void IntercomCapabilities::Reset()
{
    std::lock_guard<std::mutex> lock(_mutex);
    for (int number = Kelto::kFirstCapability; number <= Kelto::kLastCapability; ++number) {
        _capabilities[ToCapability(number)] = CapabilityState::NotReported;
    }
}

void IntercomCapabilities::UpdateFromIDRequest(bool supportsNewIDRequest, bool supportsSecureLogin,
                                               Kelto::KeltoProtocol::DeviceCode deviceCode)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // An ID answer always settles these two as Present or Absent, never NotReported.
    _newIDRequest = supportsNewIDRequest ? CapabilityState::Present : CapabilityState::Absent;
    _secureLogin = supportsSecureLogin ? CapabilityState::Present : CapabilityState::Absent;
    _deviceCode = deviceCode;
}

CapabilityState IntercomCapabilities::SupportsNewIDRequest() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _newIDRequest;
}

CapabilityState IntercomCapabilities::SupportsSecureLogin() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _secureLogin;
}

Kelto::KeltoProtocol::DeviceCode IntercomCapabilities::GetDeviceCode() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _deviceCode;
}

// Merges an answer into the map, adjusts two entries that depend on others, and publishes the
// result. Returns true when an answer differs from what was already known; the first report after
// a reset returns false.
bool IntercomCapabilities::UpdateFromCapabilityRequest(const Kelto::Message::CapabilityRequest* answer)
{
    Kelto::Model::IntercomCapabilitiesModel payload;
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Must be read before the loop, whose first write would make it true.
        const bool hadAny = HasAnyLocked();
        // A null answer counts as zero entries: the reported states stay, the event is still
        // raised and the result is false.
        const uint16_t count = answer != nullptr ? answer->GetCapabilityCount() : 0;
        for (uint16_t number = 0; number < count; ++number) {
            const Capability capability = Kelto::CapabilityUtility::MapVESKCapabilityToKeltoCapability(number);
            // Skipped so that numbers without a current meaning do not all land on the one
            // Obsolete key.
            if (capability == Capability::Obsolete) {
                continue;
            }
            // Numbers within the answer's count become Present or Absent; capabilities beyond it
            // keep their earlier state.
            const CapabilityState state =
                answer->HasVESKCapability(number) ? CapabilityState::Present : CapabilityState::Absent;
            const auto found = _capabilities.find(capability);
            if (hadAny && found != _capabilities.end()) {
                changed = changed || found->second != state;
            }
            _capabilities[capability] = state;
        }
        // Follows the loop because it needs the final state of all three entries. With 94 and 177
        // both Present, 94 is stored as Absent.
        if (PresentLocked(kKORV5) && (PresentLocked(kTARN) || PresentLocked(kSkarn))) {
            _capabilities[ToCapability(kKORV5)] = CapabilityState::Absent;
        }
        // Needs an explicit Absent: with 63 Present, 64 Absent and neither 177 nor 154 Present, 64
        // becomes Present, but a NotReported 64 is left alone.
        if (PresentLocked(kPELK) && AbsentLocked(kCardTypes) && !PresentLocked(kTARN) && !PresentLocked(kSkarn)) {
            _capabilities[ToCapability(kCardTypes)] = CapabilityState::Present;
        }
        Kelto::Model::IntercomCapabilitiesModel::CapabilityMap map;
        for (const auto& entry : _capabilities) {
            // The payload has two states, so NotReported and Absent both become false.
            map[entry.first] = entry.second == CapabilityState::Present;
        }
        payload.SetCapabilities(map);
    }
    // Raised outside the lock so that a handler can query this object without deadlock. The
    // payload is a local and ends with this call.
    _capabilitiesReceived(&payload);
    return changed;
}

bool IntercomCapabilities::HasAnyCapabilityRequestCapabilities() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return HasAnyLocked();
}

Kelto::CapabilityCheckOutcome IntercomCapabilities::ExecuteChecks(bool collectAll) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return Kelto::CapabilityUtility::ExecuteChecks(_capabilities, collectAll);
}

std::map<Capability, CapabilityState> IntercomCapabilities::GetCapabilities() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Returns a copy, so the caller can walk it without the lock while later answers change the
    // map.
    return _capabilities;
}

// Evaluates the whole expression under one lock, so a query over several capabilities never mixes
// two reports. The expression must use the Locked helpers; calling another public query would lock
// the mutex twice.
#define ORVEL_CAPABILITY_QUERY(Name, expression)           \
    bool IntercomCapabilities::Name() const                \
    {                                                      \
        std::lock_guard<std::mutex> lock(_mutex);          \
        return expression;                                 \
    }

// A negated PresentLocked also holds for NotReported, so IsSpecialListGenericFunctionsSupported is
// true before any report. AbsentLocked is stricter: with 154 Present and 177 NotReported, IsHalvo
// is false, and IsVESK is true if the device code matches; once 177 is Absent, the two answers
// swap.
ORVEL_CAPABILITY_QUERY(IsTARN, PresentLocked(kTARN))
ORVEL_CAPABILITY_QUERY(IsHalvo, PresentLocked(kSkarn) && AbsentLocked(kTARN))
ORVEL_CAPABILITY_QUERY(IsVESK, !PresentLocked(kTARN) && _deviceCode == Kelto::KeltoProtocol::DEVICE_VESK &&
                                   !(PresentLocked(kSkarn) && AbsentLocked(kTARN)))
ORVEL_CAPABILITY_QUERY(SupportsTrunking, !PresentLocked(kTARN) && !PresentLocked(kVardo) &&
                                             !PresentLocked(kVardo3) && !PresentLocked(kVardo3Lite) &&
                                             PresentLocked(kTrunkInspect))
ORVEL_CAPABILITY_QUERY(IsPartyLineTallySupported, !PresentLocked(kTARN) && PresentLocked(kPartyLineTallies))
ORVEL_CAPABILITY_QUERY(IsIFBTrunkTallySupported, !PresentLocked(kTARN) && PresentLocked(kIFBTrunkTally))
ORVEL_CAPABILITY_QUERY(IsIFBListenSourceSupported, PresentLocked(kAutoTable))
ORVEL_CAPABILITY_QUERY(IsSpecialListGenericFunctionsSupported, !PresentLocked(kTARN))
ORVEL_CAPABILITY_QUERY(IsIFBSpecialListTrunkTallySupported, PresentLocked(kIFBSLTrunkTally))
ORVEL_CAPABILITY_QUERY(IsIFBSpecialListListenSourceSupported, PresentLocked(kIFBSLListenSource))
ORVEL_CAPABILITY_QUERY(SupportsRedundancy, PresentLocked(kRedundancy))
ORVEL_CAPABILITY_QUERY(SupportsHalvoFramesBehindNAT, PresentLocked(kBehindNAT))
ORVEL_CAPABILITY_QUERY(SupportsUnicodeAlphas, PresentLocked(kUnicodeAlphas))
ORVEL_CAPABILITY_QUERY(SupportsEnhancedDescriptions, PresentLocked(kEnhancedDescriptions))
ORVEL_CAPABILITY_QUERY(SupportsTAV4186s, PresentLocked(kTAV4186))

#undef ORVEL_CAPABILITY_QUERY

std::vector<ResourceSpecificationDefinitions::Type> IntercomCapabilities::GetSupportedDescriptionTypes() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<ResourceSpecificationDefinitions::Type> types{ResourceSpecificationDefinitions::Type::Description};
    // Description is always offered and comes first. With 165 and 177 both Present,
    // SupportsEnhancedDescriptions is true, yet Description2 is left out here.
    if (PresentLocked(kEnhancedDescriptions) && !PresentLocked(kTARN)) {
        types.push_back(ResourceSpecificationDefinitions::Type::Description2);
    }
    return types;
}

} // namespace OrvelComm
