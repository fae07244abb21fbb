/*
 * Answers a licensing request by running the FrameLicensing query and then converting the frame
 * table's license records. The conversion is that of BrimbleClientFrameMappingInterface, so a
 * change there also changes the licensing answer.
 */
#include "Handlers/BrimbleClientLicenseInterface.h"

#include "BrimbleClient.h"
#include "Handlers/BrimbleClientFrameMappingInterface.h"
#include "Model/IntercomConfiguration.h"

#include "messages/FrameMappingMessages.h"

#include <Poco/LogStream.h>

namespace OrvelBridge {

using Kelto::Model::FrameTableModel;

BrimbleClientLicenseInterface::BrimbleClientLicenseInterface(BrimbleClient* client)
    : IBrimbleClientInterface(client), PocoLogger("Orvel.Bridge")
{
}

std::unique_ptr<BrimbleMessages::FrameLicensingResponse> BrimbleClientLicenseInterface::ProcessRequest()
{
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr) {
        GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        return nullptr;
    }
    // The query goes first, ahead of the read of the frame table that its view concerns.
    GetBrimbleClient()->ExecuteQuery(BrimbleClient::View::FrameLicensing);
    const std::unique_ptr<FrameTableModel> record = config->GetFrameTable().GenerateLicenseModels();
    if (!record)
        return nullptr;
    // Two empty cases differ: no record at all gives no response, while a record that converts to
    // nothing gives a response with an empty mapping.
    std::unique_ptr<BrimbleMessages::Data::FrameMapping> mapping = GenerateBrimbleFrameMapping(record.get());
    return std::make_unique<BrimbleMessages::FrameLicensingResponse>(
        mapping ? *mapping : BrimbleMessages::Data::FrameMapping());
}

std::unique_ptr<BrimbleMessages::Data::FrameMapping> BrimbleClientLicenseInterface::GenerateBrimbleFrameMapping(
    const FrameTableModel* record)
{
    return BrimbleClientFrameMappingInterface::GenerateBrimbleFrameMapping(record);
}

} // namespace OrvelBridge
