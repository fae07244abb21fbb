/*
 * Keeps one colour record on the live side and hands out copies of it. Receive merges arriving
 * colours under the model lock and then marks the data ready, which releases GenerateModel calls
 * waiting on the live or a derived entity.
 */
#include "Model/ColorConfiguration.h"

#include "Model/IntercomCapabilities.h"

namespace OrvelBridge {
namespace Model {

ColorConfiguration::ColorConfiguration(const ModelContext& context, const ColorConfiguration* source,
                                       const IntercomCapabilities* capabilities)
    : IDerivedConfiguration(source), IWaitableConfigurationEntity(context, source), _capabilities(capabilities)
{
}

std::unique_ptr<IntercomColorModel> ColorConfiguration::GenerateModel() const
{
    if (!WaitForDataReady(DATA_WAIT_SECONDS))
        return nullptr;
    ModelLockGuard hold(GetLock());
    auto model = std::make_unique<IntercomColorModel>();
    // Missing capabilities count as no support, giving an empty record, not null.
    if (_capabilities != nullptr && _capabilities->IsSystemColorsSupported())
        *model = IsDerived() ? GetSource()->_colors : _colors;
    return model;
}

bool ColorConfiguration::Receive(const IntercomColorModel& received)
{
    if (IsDerived())
        return false;
    bool changed = false;
    {
        ModelLockGuard hold(GetLock());
        changed = RecordFields::Count(RecordFields::Receive(_colors, received)) > 0;
    }
    // Set even when no colour changed: waiters need the arrival.
    SetDataReady();
    return changed;
}

} // namespace Model
} // namespace OrvelBridge
