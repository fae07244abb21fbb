// The model link while the bridge model's root is not part of the build: no
// configuration is ever made, so there is nothing to destroy, wait for or cancel.
#include "ClientModelLink.h"

namespace OrvelBridge {
namespace ModelLink {

void ConfigurationDeleter::operator()(Model::IntercomConfiguration*) const noexcept {}

bool IsAvailable()
{
    return false;
}

ConfigurationPointer CreateLiveRoot()
{
    return nullptr;
}

ConfigurationPointer CreateClientConfiguration(Model::IntercomConfiguration&, BrimbleClient&, EventSubscriptions&)
{
    return nullptr;
}

bool WaitForInitialConfigPopulated(Model::IntercomConfiguration&)
{
    return false;
}

void CancelAllOperations(Model::IntercomConfiguration&) {}

void ResetDataReady(Model::IntercomConfiguration&) {}

void UpdateFrameTable(Model::IntercomConfiguration&, const OrvelComm::FrameDiscoveryData&) {}

void FillPreview(Model::IntercomConfiguration&, BrimbleMessages::Data::IntercomConfigurationPreview&) {}

} // namespace ModelLink
} // namespace OrvelBridge
