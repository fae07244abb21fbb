#pragma once

#include "core/Capability.h"

#include <map>

namespace Kelto {
namespace Model {

// Which capabilities the intercom has (true = present). A new model holds an
// entry for every capability 0 to 198.
class IntercomCapabilitiesModel {
public:
    using CapabilityMap = std::map<Capability, bool>;

    IntercomCapabilitiesModel();

    const CapabilityMap& GetCapabilities() const { return capabilities; }
    void SetCapabilities(const CapabilityMap& map);
    // Takes every entry of map, adding those not held yet; others stay.
    void Merge(const CapabilityMap& map);
    // Empties the map (not 199 false entries).
    void Clear() { capabilities.clear(); }

    friend bool operator==(const IntercomCapabilitiesModel& a, const IntercomCapabilitiesModel& b)
    {
        return a.capabilities == b.capabilities;
    }
    friend bool operator!=(const IntercomCapabilitiesModel& a, const IntercomCapabilitiesModel& b) { return !(a == b); }

    CapabilityMap capabilities;
};

} // namespace Model
} // namespace Kelto
