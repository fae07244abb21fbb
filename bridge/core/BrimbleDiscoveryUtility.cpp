#include "BrimbleDiscoveryUtility.h"

#include <boost/asio/ip/address_v4.hpp>

namespace OrvelBridge {

namespace {

std::string Dotted(uint32_t hostOrder)
{
    return boost::asio::ip::address_v4(hostOrder).to_string();
}

} // namespace

BrimbleMessages::Data::DetectedDevice BrimbleDiscoveryUtility::Create(const OrvelComm::FrameDiscoveryData& data)
{
    BrimbleMessages::Data::DetectedDevice device;
    if (data.IP.IsSet())
        device.SetIpAddress(Dotted(data.IP.GetValue()));
    if (data.DeviceType.IsSet())
        device.SetDeviceType(
            static_cast<BrimbleAPI::IntercomDeviceType>(static_cast<uint8_t>(data.DeviceType.GetValue())));
    if (data.IsActive.IsSet())
        device.SetActive(data.IsActive.GetValue());
    if (data.MaxSessions.IsSet())
        device.SetMaxSessions(data.MaxSessions.GetValue());
    if (data.AvailableSessions.IsSet())
        device.SetAvailableSessions(data.AvailableSessions.GetValue());
    if (data.PartnerIP.IsSet())
        device.SetPartnerIpAddress(Dotted(data.PartnerIP.GetValue()));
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
