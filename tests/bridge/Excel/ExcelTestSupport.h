/*
 * Turns a plain set of switches into a live configuration for tests, and builds API resources. The
 * switches become capabilities and options, which a new configuration receives in two steps: the
 * capabilities first, then the configuration record.
 */
#pragma once

#include "Model/IntercomConfiguration.h"
#include "messages/data/Resource.h"
#include "model/records/IntercomCapabilitiesModel.h"

#include <memory>
#include <string>

namespace OrvelTest {

struct ConfigFlags {
    bool unicode = false;
    bool secondaryDescriptions = false;
    bool trunking = false; // also function-level remote scroll
    bool tav = false;
    bool tarn = false;
    bool inputAlphas = false;
};

// A live configuration with the capabilities and options of the flags.
inline std::unique_ptr<OrvelBridge::Model::IntercomConfiguration> MakeConfiguration(const ConfigFlags& flags)
{
    using Kelto::Capability;
    auto configuration = std::make_unique<OrvelBridge::Model::IntercomConfiguration>();
    Kelto::Model::IntercomCapabilitiesModel capabilities;
    // Each of these flags is passed with its value, so a false flag states the capability as
    // absent instead of leaving it out.
    capabilities.SetCapabilities({{Capability::UNICODE_ALPHAS, flags.unicode},
        {Capability::ENHANCED_DESCS, flags.secondaryDescriptions}, {Capability::TRUNK_ENHANCEMENTS, flags.trunking},
        {Capability::MIREL_6, flags.tav}, {Capability::TARN_INTERCOM, flags.tarn}});
    configuration->OnCapabilitiesReceived(&capabilities);
    Kelto::Model::IntercomConfigurationModel record;
    record.useInputAlphas = flags.inputAlphas;
    configuration->OnConfigurationReceived(&record);
    return configuration;
}

inline ConfigFlags Everything()
{
    ConfigFlags flags;
    // tarn is not in this chain and stays false; a test that needs it sets it on the returned
    // copy.
    flags.unicode = flags.secondaryDescriptions = flags.trunking = flags.tav = flags.inputAlphas = true;
    return flags;
}

inline BrimbleMessages::Data::Resource MakeResource(int index, BrimbleAPI::ResourceType type, int matrix = 0)
{
    // The constructor takes the matrix between index and type, unlike the order of this helper's
    // parameters.
    return BrimbleMessages::Data::Resource(index, matrix, type);
}

} // namespace OrvelTest
