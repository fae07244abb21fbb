#pragma once

#include "Model/ConfigurationEntity.h"
#include "comm/IntercomSizeModel.h"

#include <memory>

namespace OrvelBridge {
namespace Model {

// The matrix's answer to a sizing query (RAM, flash, pools), kept on the live
// side as it arrived; a derived root reads its source's.
class ConfigurationSizeStatistics : public IDerivedConfiguration<ConfigurationSizeStatistics>,
                                    public IWaitableConfigurationEntity {
public:
    static constexpr int DATA_WAIT_SECONDS = 3;

    ConfigurationSizeStatistics(const ModelContext& context, const ConfigurationSizeStatistics* source)
        : IDerivedConfiguration(source), IWaitableConfigurationEntity(context, source)
    {
    }

    // Waits up to 3 s for the statistics; none on time-out or cancellation.
    std::unique_ptr<OrvelComm::IntercomSizeModel> GenerateModel() const;

    // Live side: keeps the record and marks the data ready.
    void Receive(const OrvelComm::IntercomSizeModel& record);

private:
    OrvelComm::IntercomSizeModel GetStored() const;

    OrvelComm::IntercomSizeModel _record;
};

} // namespace Model
} // namespace OrvelBridge
