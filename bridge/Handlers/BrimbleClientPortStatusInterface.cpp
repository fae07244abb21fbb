#include "Handlers/BrimbleClientPortStatusInterface.h"

#include "BrimbleClient.h"
#include "Model/IntercomConfiguration.h"
#include "Model/PortConfiguration.h"

#include "messages/PortMessages.h"

#include <Poco/LogStream.h>

namespace OrvelBridge {

using namespace BrimbleMessages;

BrimbleClientPortStatusInterface::BrimbleClientPortStatusInterface(BrimbleClient* client)
    : IBrimbleClientInterface(client), PocoLogger("Orvel.Bridge")
{
}

std::unique_ptr<KeyPanelFirmwareResponse> BrimbleClientPortStatusInterface::ProcessRequest()
{
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr) {
        GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        return nullptr;
    }
    GetBrimbleClient()->AddSubscription(BrimbleClient::View::KeypanelVersions, 0);
    const auto records = config->GetPortConfiguration().GeneratePortStatusModels();
    if (!records) {
        if (!config->AreOperationsCancelled()) {
            GetLogStream().warning() << "  Error: Port Status Models not yet populated..." << std::endl;
            SendTimeoutError();
        }
        return nullptr;
    }
    return GenerateBrimbleFirmwareResponse(*records);
}

std::unique_ptr<KeyPanelFirmwareResponse>
BrimbleClientPortStatusInterface::GenerateBrimbleFirmwareResponse(const std::vector<Model::PortStatusModel>& records) const
{
    auto response = std::make_unique<KeyPanelFirmwareResponse>();
    std::vector<Data::Port> ports;
    ports.reserve(records.size());
    for (const Model::PortStatusModel& record : records) {
        Data::Port port(record.portIndex);
        if (record.online.IsSet())
            port.SetOnlineStatus(record.online.GetValue());
        if (record.detectedKeypanelType.IsSet()) {
            const auto type = record.detectedKeypanelType.GetValue();
            Data::KeyPanelInfo info(0);
            info.SetDetectedKeypanelType(static_cast<BrimbleAPI::KeyPanelType>(type));
            info.SetDetectedKeypanelTypeText(Kelto::KeypanelDefinitions::GetKeypanelInfo(type).GetDescription());
            port.SetKeyPanelInfo({info});
        }
        if (record.firmwareVersion.IsSet())
            port.SetFirmwareVersion(record.firmwareVersion.GetValue());
        ports.push_back(std::move(port));
    }
    response->SetPorts(ports);
    return response;
}

} // namespace OrvelBridge
