// Reads arbitrary bytes as a configuration file, and writes back what a
// successful read produced.

#include "file/ConfigurationFileData.h"

#include "core/Logger.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every refused input is logged; keep the run quiet.
    Logger::SetLogLevel(Poco::Message::PRIO_FATAL);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    Kelto::File::ConfigurationFileData file;
    const auto result = file.Deserialize(reinterpret_cast<const char*>(data), size);
    if (result != Kelto::File::DeserializationResult::Success &&
        result != Kelto::File::DeserializationResult::CapabilityConflict) {
        return 0;
    }
    // Writing multiplies what a few bytes of counts can declare; write back
    // only models of a size that a short input stands for.
    const auto& model = file.GetConfiguration();
    const auto& c = model.configuration;
    const std::size_t keypanelBytes = std::size_t{c.setupPagesPerPort.GetValue()} * c.keysPerPort.GetValue() *
                                      (c.talkLevels.GetValue() + c.listenLevels.GetValue());
    if (model.ports.size() <= 64 && keypanelBytes <= 4096) {
        std::string bytes;
        file.Serialize(bytes);
    }
    return 0;
}
