#pragma once

#include "Model/ConfigurationEntity.h"

#include <any>
#include <memory>

namespace OrvelComm {
class IntercomSizeModel;
}

namespace OrvelBridge {
namespace Model {

// The matrix's answer to a sizing query (RAM, flash, pools). The record type
// belongs to the configuration copy; it is kept here as it arrived.
class ConfigurationSizeStatistics : public IDerivedConfiguration<ConfigurationSizeStatistics>,
                                    public IWaitableConfigurationEntity {
public:
    static constexpr int DATA_WAIT_SECONDS = 3;

    ConfigurationSizeStatistics(const ModelContext& context, const ConfigurationSizeStatistics* source)
        : IDerivedConfiguration(source), IWaitableConfigurationEntity(context, source)
    {
    }

    // Waits up to 3 s for the statistics; none on time-out or cancellation.
    template <typename SizeRecord = OrvelComm::IntercomSizeModel>
    std::unique_ptr<SizeRecord> GenerateModel() const
    {
        if (!WaitForDataReady(DATA_WAIT_SECONDS))
            return nullptr;
        const std::any stored = GetStored();
        if (const auto* record = std::any_cast<SizeRecord>(&stored))
            return std::make_unique<SizeRecord>(*record);
        return nullptr;
    }

    // Live side: keeps the record and marks the data ready.
    template <typename SizeRecord>
    void Receive(const SizeRecord& record)
    {
        Store(std::any(record));
    }

private:
    std::any GetStored() const;
    void Store(std::any record);

    std::any _record;
};

} // namespace Model
} // namespace OrvelBridge
