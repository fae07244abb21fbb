#pragma once

#include "comm/IntercomConfiguration.h"

#include <vector>

namespace CopyTest {

// Records of the configuration event, copied as subscribers must.
struct ConfigurationRecords {
    explicit ConfigurationRecords(OrvelComm::IntercomConfiguration& configuration)
        : handle(configuration.GetIntercomConfigurationReceived().Subscribe(
              [this](Kelto::Model::IntercomConfigurationModel* record) { records.push_back(*record); }))
    {
    }
    std::vector<Kelto::Model::IntercomConfigurationModel> records;
    OrvelComm::IntercomConfiguration::ConfigurationEvent::Handle handle;
};

} // namespace CopyTest
