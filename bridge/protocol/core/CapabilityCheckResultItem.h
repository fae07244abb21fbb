#pragma once

#include "core/Capability.h"

#include <cstdint>
#include <iosfwd>
#include <string>

namespace Kelto::Model {

// One failed entry of a capability check: the capability and what the
// requirement table demands of it.
class CapabilityCheckResultItem {
public:
    enum CapabilityRequirement : int32_t {
        unspecified = 0,
        forbidden = 1,
        required = 2,
        optional = 3,
        dontcare = 4,
    };

    CapabilityCheckResultItem(Capability capability, CapabilityRequirement requirement)
        : capability_(capability), requirement_(requirement)
    {
    }

    Capability GetCapability() const { return capability_; }
    CapabilityRequirement GetRequirement() const { return requirement_; }

    // "Capability '<name>' is <requirement>".
    std::string ToString() const;

    friend bool operator==(const CapabilityCheckResultItem& a, const CapabilityCheckResultItem& b)
    {
        return a.capability_ == b.capability_ && a.requirement_ == b.requirement_;
    }
    friend bool operator!=(const CapabilityCheckResultItem& a, const CapabilityCheckResultItem& b) { return !(a == b); }

private:
    Capability capability_;
    CapabilityRequirement requirement_;
};

// Writes the requirement's name; a value outside 0..4 writes nothing.
std::ostream& operator<<(std::ostream& os, CapabilityCheckResultItem::CapabilityRequirement requirement);

} // namespace Kelto::Model
