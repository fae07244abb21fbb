#include "Client.h"

#include <stdexcept>

namespace OrvelBridge {

Client::Client() : Client(0u) {}

Client::Client(unsigned id) : PocoLogger("Orvel.Bridge"), _liveConfig(ModelLink::CreateLiveRoot()), _clientId(id) {}

Client::~Client() = default;

Model::IntercomConfiguration& Client::GetLiveConfig()
{
    if (!_liveConfig)
        throw std::logic_error("the bridge model is not part of this build");
    return *_liveConfig;
}

const Model::IntercomConfiguration& Client::GetLiveConfig() const
{
    if (!_liveConfig)
        throw std::logic_error("the bridge model is not part of this build");
    return *_liveConfig;
}

} // namespace OrvelBridge
