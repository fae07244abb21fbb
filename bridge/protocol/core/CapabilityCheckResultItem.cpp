#include "core/CapabilityCheckResultItem.h"

#include <ostream>
#include <sstream>

namespace Kelto::Model {

std::string CapabilityCheckResultItem::ToString() const
{
    std::ostringstream text;
    text << "Capability '" << capability_ << "' is " << requirement_;
    return text.str();
}

std::ostream& operator<<(std::ostream& os, CapabilityCheckResultItem::CapabilityRequirement requirement)
{
    switch (requirement) {
    case CapabilityCheckResultItem::unspecified:
        return os << "unspecified";
    case CapabilityCheckResultItem::forbidden:
        return os << "forbidden";
    case CapabilityCheckResultItem::required:
        return os << "required";
    case CapabilityCheckResultItem::optional:
        return os << "optional";
    case CapabilityCheckResultItem::dontcare:
        return os << "dontcare";
    }
    return os;
}

} // namespace Kelto::Model
