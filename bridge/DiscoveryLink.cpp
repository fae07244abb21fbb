#include "DiscoveryLink.h"

#include "comm/FrameDiscoveryData.h"
#include "comm/KeltoCommunication.h"
#include "messages/data/DetectedDevice.h"

#include <arpa/inet.h>

namespace OrvelBridge {

namespace {

std::string DottedText(std::uint32_t hostOrder)
{
    in_addr address{};
    address.s_addr = htonl(hostOrder);
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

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

BrimbleMessages::Data::DetectedDevice DetectedDeviceOf(const OrvelComm::FrameDiscoveryData& data)
{
    BrimbleMessages::Data::DetectedDevice device;
    if (data.IP.IsSet())
        device.SetIpAddress(DottedText(data.IP.GetValue()));
    if (data.DeviceType.IsSet())
        device.SetDeviceType(static_cast<BrimbleAPI::IntercomDeviceType>(static_cast<std::uint8_t>(data.DeviceType.GetValue())));
    if (data.IsActive.IsSet())
        device.SetActive(data.IsActive.GetValue());
    if (data.MaxSessions.IsSet())
        device.SetMaxSessions(data.MaxSessions.GetValue());
    if (data.AvailableSessions.IsSet())
        device.SetAvailableSessions(data.AvailableSessions.GetValue());
    if (data.PartnerIP.IsSet())
        device.SetPartnerIpAddress(DottedText(data.PartnerIP.GetValue()));
    if (data.Name.IsSet())
        device.SetName(data.Name.GetValue());
    if (data.Description.IsSet())
        device.SetDescription(data.Description.GetValue());
    if (data.FrameID.IsSet())
        device.SetFrameId(data.FrameID.GetValue());
    if (data.FrameCount.IsSet())
        device.SetFrameCount(data.FrameCount.GetValue());
    return device;
}

} // namespace OrvelBridge
