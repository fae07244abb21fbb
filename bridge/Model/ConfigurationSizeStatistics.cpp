/*
 * Stores the latest sizing record on the live side and returns copies, with Receive releasing the
 * reads that wait for it.
 */
#include "Model/ConfigurationSizeStatistics.h"

namespace OrvelBridge {
namespace Model {

std::unique_ptr<OrvelComm::IntercomSizeModel> ConfigurationSizeStatistics::GenerateModel() const
{
    if (!WaitForDataReady(DATA_WAIT_SECONDS))
        return nullptr;
    return std::make_unique<OrvelComm::IntercomSizeModel>(GetStored());
}

OrvelComm::IntercomSizeModel ConfigurationSizeStatistics::GetStored() const
{
    ModelLockGuard hold(GetLock());
    // A derived read takes the shared lock again inside the source's GetStored, so that lock must
    // allow re-entry.
    return IsDerived() ? GetSource()->GetStored() : _record;
}

void ConfigurationSizeStatistics::Receive(const OrvelComm::IntercomSizeModel& record)
{
    if (IsDerived())
        return; // data arrives on the live side only
    {
        ModelLockGuard hold(GetLock());
        _record = record;
    }
    SetDataReady();
}

} // namespace Model
} // namespace OrvelBridge
