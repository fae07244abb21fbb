#include "Handlers/BrimbleClientLicenseInterface.h"

#include "BrimbleClient.h"
#include "Model/IntercomConfiguration.h"

#include "messages/FrameMappingMessages.h"

#include <Poco/LogStream.h>

#include <arpa/inet.h>

#include <optional>

namespace OrvelBridge {

using Kelto::Model::FrameLicenseModel;
using Kelto::Model::FrameModel;
using Kelto::Model::FrameTableModel;
using Kelto::Model::RedundantFrameModel;

namespace {

std::string DottedText(uint32_t hostOrder)
{
    in_addr address{};
    address.s_addr = htonl(hostOrder);
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

BrimbleMessages::Data::FrameLicensing GenerateFrameLicensing(const FrameLicenseModel& license)
{
    BrimbleMessages::Data::FrameLicensing licensing;
    if (license.portCount.IsSet())
        licensing.SetPortCount(license.portCount.GetValue());
    if (license.pelk64PortCount.IsSet())
        licensing.SetPelk64PortCount(license.pelk64PortCount.GetValue());
    if (license.frameSwap.IsSet())
        licensing.SetFrameSwap(license.frameSwap.GetValue());
    if (license.intelligentRedundancy.IsSet())
        licensing.SetIntelligentRedundancy(license.intelligentRedundancy.GetValue());
    return licensing;
}

template <typename Api, typename Record>
void SetAddress(Api& frame, const Record& record)
{
    if (record.ipAddress.IsSet())
        frame.SetFrameIP(DottedText(record.ipAddress.GetValue()));
    if (record.mac.IsSet())
        frame.SetFrameMAC(record.mac.GetValue().ToString());
}

std::optional<BrimbleMessages::Data::Frame> GenerateBrimbleFrame(const FrameModel& record)
{
    if (!record.IsAnyParameterSet())
        return std::nullopt;
    BrimbleMessages::Data::Frame frame(record.GetIndex());
    SetAddress(frame, record);
    if (record.portCount.IsSet())
        frame.SetPortCount(record.portCount.GetValue());
    if (record.frameType.IsSet())
        frame.SetType(static_cast<BrimbleAPI::FrameType>(record.frameType.GetValue()));
    if (record.isCloud.IsSet())
        frame.SetIsCloud(record.isCloud.GetValue());
    frame.SetFrameLicensing(GenerateFrameLicensing(record.license));
    return frame;
}

BrimbleMessages::Data::RedundancyFrame GenerateBrimbleRedundancyFrame(const RedundantFrameModel& record)
{
    BrimbleMessages::Data::RedundancyFrame frame(record.GetIndex());
    SetAddress(frame, record);
    if (record.guardBitmap.IsSet())
        frame.SetGuardBitmap(record.guardBitmap.GetValue());
    frame.SetFrameLicensing(GenerateFrameLicensing(record.license));
    std::vector<BrimbleMessages::Data::RedundantFrameMappingTableWarning> warnings;
    for (const auto& detail : record.warnings) {
        BrimbleMessages::Data::RedundantFrameMappingTableWarning warning;
        warning.SetWarningCode(static_cast<BrimbleAPI::RedundantFrameMappingTableWarningCode>(detail.code));
        if (detail.frameIndex.IsSet())
            warning.SetFrameIndex(detail.frameIndex.GetValue());
        warnings.push_back(warning);
    }
    frame.SetFrameMappingWarnings(warnings);
    return frame;
}

} // namespace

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
    GetBrimbleClient()->ExecuteQuery(BrimbleClient::View::FrameLicensing);
    const std::unique_ptr<FrameTableModel> record = config->GetFrameTable().GenerateLicenseModels();
    if (!record)
        return nullptr;
    std::unique_ptr<BrimbleMessages::Data::FrameMapping> mapping = GenerateBrimbleFrameMapping(record.get());
    return std::make_unique<BrimbleMessages::FrameLicensingResponse>(
        mapping ? *mapping : BrimbleMessages::Data::FrameMapping());
}

std::unique_ptr<BrimbleMessages::Data::FrameMapping> BrimbleClientLicenseInterface::GenerateBrimbleFrameMapping(
    const FrameTableModel* record)
{
    if (record == nullptr)
        return nullptr;
    auto mapping = std::make_unique<BrimbleMessages::Data::FrameMapping>();
    bool any = false;
    for (const FrameModel& frame : record->frames) {
        if (std::optional<BrimbleMessages::Data::Frame> converted = GenerateBrimbleFrame(frame)) {
            mapping->GetFrames().push_back(*converted);
            any = true;
        }
    }
    for (const RedundantFrameModel& frame : record->redundantFrames) {
        mapping->GetRedundancyFrames().push_back(GenerateBrimbleRedundancyFrame(frame));
        any = true;
    }
    if (record->redundancy.IsSet()) {
        mapping->SetRedundancy(static_cast<BrimbleAPI::IntercomRedundancyMode>(record->redundancy.GetValue()));
        any = true;
    }
    if (record->redundancyFailover.IsSet()) {
        mapping->SetRedundancyFailover(
            static_cast<BrimbleAPI::IntercomRedundancyFailoverMode>(record->redundancyFailover.GetValue()));
        any = true;
    }
    if (record->isBehindNat.IsSet()) {
        mapping->SetIsBehindNat(record->isBehindNat.GetValue());
        any = true;
    }
    if (record->frameID.IsSet()) {
        mapping->SetFrameIndex(record->frameID.GetValue());
        any = true;
    }
    return any ? std::move(mapping) : nullptr;
}

} // namespace OrvelBridge
