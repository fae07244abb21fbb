#include "DiscoveryLink.h"

#include "comm/KeltoCommunication.h"

namespace OrvelBridge {

namespace {

class MatrixDiscoveryLink : public DiscoveryLink {
public:
    void Start() override
    {
        Discovery().Start();
        SetRunning(true);
    }
    void Stop() override
    {
        Discovery().Stop();
        SetRunning(false);
    }
    void ExecuteNORKADiscovery(const std::vector<std::uint32_t>& addresses) override
    {
        Discovery().ExecuteNORKADiscovery(std::vector<unsigned int>(addresses.begin(), addresses.end()));
    }
    void SetBroadcastAddress(std::uint32_t address) override
    {
        DiscoveryLink::SetBroadcastAddress(address);
        Discovery().SetBroadcastAddress(address);
    }
    DeviceDataReceivedEvent& GetDeviceDataReceivedEvent() override { return Discovery().GetDeviceDataReceivedEvent(); }

private:
    OrvelComm::KeltoDeviceDiscovery& Discovery() { return _communication.GetKelto().GetDiscovery(); }

    OrvelComm::OrvelCommunication _communication;
};

} // namespace

std::unique_ptr<DiscoveryLink> CreateMatrixDiscoveryLink()
{
    return std::make_unique<MatrixDiscoveryLink>();
}

} // namespace OrvelBridge
