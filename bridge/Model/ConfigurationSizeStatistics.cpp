#include "Model/ConfigurationSizeStatistics.h"

namespace OrvelBridge {
namespace Model {

std::any ConfigurationSizeStatistics::GetStored() const
{
    ModelLockGuard hold(GetLock());
    return IsDerived() ? GetSource()->GetStored() : _record;
}

void ConfigurationSizeStatistics::Store(std::any record)
{
    if (IsDerived())
        return; // data arrives on the live side only
    {
        ModelLockGuard hold(GetLock());
        _record = std::move(record);
    }
    SetDataReady();
}

} // namespace Model
} // namespace OrvelBridge
