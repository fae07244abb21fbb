#include "model/records/IntercomCapabilitiesModel.h"

namespace Kelto {
namespace Model {

IntercomCapabilitiesModel::IntercomCapabilitiesModel()
{
    for (int16_t number = kFirstCapability; number <= kLastCapability; ++number) {
        capabilities.emplace(static_cast<Capability>(number), false);
    }
}

void IntercomCapabilitiesModel::SetCapabilities(const CapabilityMap& map)
{
    if (&map != &capabilities) {
        capabilities = map;
    }
}

void IntercomCapabilitiesModel::Merge(const CapabilityMap& map)
{
    for (const auto& [capability, present] : map) {
        capabilities[capability] = present;
    }
}

} // namespace Model
} // namespace Kelto
