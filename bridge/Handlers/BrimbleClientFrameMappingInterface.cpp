#include "Handlers/BrimbleClientFrameMappingInterface.h"

#include "ActionTracker.h"
#include "BrimbleClient.h"
#include "ChangeActions.h"
#include "Client.h"
#include "Handlers/BrimbleUtility.h"
#include "Model/IntercomConfiguration.h"
#include "Utility/NetworkUtilities.h"
#include "comm/FrameMappingChange.h"

#include "messages/ChangeMessages.h"
#include "messages/FrameMappingMessages.h"

#include <Poco/LogStream.h>

#include <limits>
#include <vector>

namespace OrvelBridge {

using namespace BrimbleMessages;
using Kelto::Model::FrameLicenseModel;
using Kelto::Model::FrameModel;
using Kelto::Model::FrameTableModel;
using Kelto::Model::RedundantFrameModel;

namespace {

// A set API integer that the model's width of T cannot hold.
template <typename T>
bool OutOfRange(const BrimbleProperty<int>& value)
{
    return value.IsSet() &&
           (value.GetValue() < 0 || value.GetValue() > static_cast<int>(std::numeric_limits<T>::max()));
}

template <typename Enum>
bool OutOfRange(const BrimbleProperty<Enum>& value, int last)
{
    const int number = static_cast<int>(value.GetValue());
    return value.IsSet() && (number < 0 || number > last);
}

bool FrameIndexOutOfRange(int index) { return index < 0 || index > std::numeric_limits<uint8_t>::max(); }

// A text that is no dotted IPv4 address becomes address 0, as the client
// asked for the address to change.
uint32_t ParseAddress(const std::string& text)
{
    const auto [valid, address] = NetworkUtilities::ValidateIPv4Address(text);
    return valid ? address.to_uint() : 0;
}

std::string DottedAddress(uint32_t address) { return boost::asio::ip::address_v4(address).to_string(); }

// Address and MAC of one frame of the request into its record.
template <typename Record>
void PopulateBaseFrame(Record& record, const Data::BaseFrame& frame, Poco::LogStream& log)
{
    if (frame.GetFrameIP().IsSet())
        record.ipAddress = ParseAddress(frame.GetFrameIP().GetValue());
    if (frame.GetFrameMAC().IsSet()) {
        Kelto::MACAddress mac;
        // A half-read MAC would be sent to the matrix as it stands: leave it out.
        if (mac.FromString(frame.GetFrameMAC().GetValue()))
            record.mac = mac;
        else
            log.warning() << "  Error: Frame[" << frame.GetFrameIndex() << "] MAC \"" << frame.GetFrameMAC().GetValue()
                          << "\" is not a MAC address; left unchanged." << std::endl;
    }
}

template <typename Record>
void PutBaseFrame(Data::BaseFrame& frame, const Record& record)
{
    if (record.ipAddress.IsSet())
        frame.SetFrameIP(DottedAddress(record.ipAddress.GetValue()));
    if (record.mac.IsSet())
        frame.SetFrameMAC(record.mac.GetValue().ToString());
}

} // namespace

BrimbleClientFrameMappingInterface::BrimbleClientFrameMappingInterface(BrimbleClient* client)
    : IBrimbleClientInterface(client), PocoLogger("Orvel.Bridge")
{
}

bool BrimbleClientFrameMappingInterface::IsLiveIntercom() const
{
    const std::shared_ptr<Client> source = GetBrimbleClient()->GetDataSource();
    return dynamic_cast<IntercomSessionSource*>(source.get()) != nullptr;
}

std::unique_ptr<FrameMappingResponse> BrimbleClientFrameMappingInterface::ProcessRequest()
{
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr) {
        GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        SendTimeoutError();
        return nullptr;
    }
    // Only a polled intercom answers the query with fresh frame data; a file's
    // table would never become ready again.
    if (IsLiveIntercom())
        config->ResetFrameTableDataReady();
    GetBrimbleClient()->ExecuteQuery(BrimbleClient::View::FrameMapping);

    const std::unique_ptr<FrameTableModel> record = config->GetFrameTable().GenerateFrameMappingModel(true);
    if (!record) {
        if (!config->AreOperationsCancelled()) {
            GetLogStream().warning() << "  Error: IntercomConfig not yet populated..." << std::endl;
            SendTimeoutError();
        }
        return nullptr;
    }
    std::unique_ptr<Data::FrameMapping> mapping = GenerateBrimbleFrameMapping(record.get());
    auto response = std::make_unique<FrameMappingResponse>(mapping ? *mapping : Data::FrameMapping());
    response->SetFrameMappingChangeResult(static_cast<BrimbleAPI::FrameMappingChangeResult>(RequestFrameMappingTest()));
    return response;
}

std::unique_ptr<FrameMappingChangeResponse>
BrimbleClientFrameMappingInterface::ProcessRequest(const FrameMappingChangeRequest& request)
{
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr) {
        GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        SendTimeoutError();
        return nullptr;
    }
    GetBrimbleClient()->ExecuteQuery(BrimbleClient::View::FrameMapping);

    FrameTableModel record;
    if (!PopulateFrameModel(record, request.GetFrameMapping())) {
        GetLogStream().warning() << "  Error: Invalid frame mapping change request" << std::endl;
        auto refused = std::make_unique<FrameMappingChangeResponse>();
        refused->SetFrameMappingChangeResult(BrimbleAPI::FrameMappingChangeResult::Unknown);
        return refused;
    }
    auto action = std::make_shared<FrameMappingChangeAction>(config->GetFrameTable(), record);
    GetActionTracker().Execute(action);

    auto response = std::make_unique<FrameMappingChangeResponse>();
    if (std::unique_ptr<Data::FrameMapping> changed = GenerateBrimbleFrameMapping(action->GetChangedParameters()))
        response->SetFrameMapping(*changed);
    response->SetFrameMappingChangeResult(static_cast<BrimbleAPI::FrameMappingChangeResult>(RequestFrameMappingTest()));
    RequestFrameDiscoveryForChangedFrameIPs(action->GetChangedParameters());
    return response;
}

bool BrimbleClientFrameMappingInterface::ProcessApplyChangesRequest(const ChangeRequest& request)
{
    if (request.GetType() != BrimbleAPI::ChangeType::FrameMapping)
        return true;
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr)
        return true;
    std::unique_ptr<FrameTableModel> record = config->GetFrameTable().GenerateFrameMappingModel(false);
    if (!record) {
        // Without the table nothing can be sent: the edits stay pending.
        if (config->GetFrameTable().HasChanges()) {
            GetLogStream().warning() << "  Error: Frame mapping not yet populated; pending frame mapping changes kept."
                                     << std::endl;
            return false;
        }
        return true;
    }
    if (std::shared_ptr<Client> source = GetBrimbleClient()->GetDataSource()) {
        source->AddChange(std::make_unique<OrvelComm::FrameMappingChange>(OrvelComm::FrameMappingChange::Operation::Apply,
                                                                          *record));
    }
    // Only the frame table's edits were sent; sizes and options stay pending.
    config->GetFrameTable().ClearChangeFlags(false);
    return true;
}

void BrimbleClientFrameMappingInterface::ProcessClearChangesRequest(const ChangeRequest& request)
{
    if (request.GetType() != BrimbleAPI::ChangeType::FrameMappingClear)
        return;
    if (Model::IntercomConfiguration* config = GetConfig())
        config->GetFrameTable().ClearChangeFlags(false);
}

uint8_t BrimbleClientFrameMappingInterface::RequestFrameMappingTest()
{
    constexpr uint8_t kNoTest = Model::FrameTable::NO_TEST_RESULT;
    if (!IsLiveIntercom())
        return kNoTest;
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr)
        return kNoTest;
    std::unique_ptr<FrameTableModel> record = config->GetFrameTable().GenerateFrameMappingModel(false);
    std::shared_ptr<Client> source = GetBrimbleClient()->GetDataSource();
    if (!record || !source)
        return kNoTest;
    config->GetFrameTable().ResetFrameTableTestResult();
    source->AddChange(
        std::make_unique<OrvelComm::FrameMappingChange>(OrvelComm::FrameMappingChange::Operation::Test, *record));
    const uint8_t result = config->GetFrameTable().GetFrameTableTestResult();
    if (result != 0)
        GetLogStream().warning() << "  Error: Frame table test returned failure (ErrorCode=" << static_cast<int>(result)
                                 << ")" << std::endl;
    return result;
}

void BrimbleClientFrameMappingInterface::RequestFrameDiscoveryForChangedFrameIPs(const FrameTableModel* changed)
{
    if (changed == nullptr)
        return;
    std::vector<uint32_t> addresses;
    const auto collect = [&addresses](const auto& frames) {
        for (const auto& frame : frames)
            if (frame.ipAddress.IsSet() && frame.ipAddress.GetValue() != 0)
                addresses.push_back(frame.ipAddress.GetValue());
    };
    collect(changed->frames);
    collect(changed->redundantFrames);
    if (!addresses.empty())
        GetBrimbleClient()->GetDiscoveryRequested()(addresses);
}

bool BrimbleClientFrameMappingInterface::PopulateFrameModel(FrameTableModel& record, const Data::FrameMapping& mapping)
{
    // Check everything first, so that a refused mapping leaves the record as it was.
    bool valid = !OutOfRange(mapping.GetRedundancy(), 2) && !OutOfRange(mapping.GetRedundancyFailover(), 1);
    for (const auto& frame : mapping.GetFrames())
        valid = valid && !FrameIndexOutOfRange(frame.GetFrameIndex()) && !OutOfRange<uint16_t>(frame.GetPortCount());
    for (const auto& frame : mapping.GetRedundancyFrames())
        valid = valid && !FrameIndexOutOfRange(frame.GetFrameIndex()) && !OutOfRange<uint8_t>(frame.GetGuardBitmap());
    if (!valid)
        return false;
    PopulateFrameModelFrames(record, mapping);
    PopulateFrameModelRedundantFrames(record, mapping);
    BrimbleUtility::Set(record.redundancy, mapping.GetRedundancy());
    BrimbleUtility::Set(record.redundancyFailover, mapping.GetRedundancyFailover());
    BrimbleUtility::Set(record.isBehindNat, mapping.GetIsBehindNat());
    return true;
}

bool BrimbleClientFrameMappingInterface::PopulateFrameModelFrames(FrameTableModel& record,
                                                                  const Data::FrameMapping& mapping)
{
    const auto& frames = mapping.GetFrames();
    if (frames.empty())
        return false;
    PocoLogger log;
    record.frameCount = static_cast<uint16_t>(frames.size());
    record.frames.clear();
    for (const auto& frame : frames) {
        FrameModel model(static_cast<uint8_t>(frame.GetFrameIndex()));
        PopulateBaseFrame(model, frame, log.GetLogStream());
        BrimbleUtility::Set(model.portCount, frame.GetPortCount());
        record.frames.push_back(model);
    }
    return true;
}

bool BrimbleClientFrameMappingInterface::PopulateFrameModelRedundantFrames(FrameTableModel& record,
                                                                           const Data::FrameMapping& mapping)
{
    PocoLogger log;
    record.redundantFrames.clear();
    for (const auto& frame : mapping.GetRedundancyFrames()) {
        RedundantFrameModel model(static_cast<uint8_t>(frame.GetFrameIndex()));
        PopulateBaseFrame(model, frame, log.GetLogStream());
        BrimbleUtility::Set(model.guardBitmap, frame.GetGuardBitmap());
        record.redundantFrames.push_back(model);
    }
    return !record.redundantFrames.empty();
}

std::unique_ptr<Data::FrameMapping> BrimbleClientFrameMappingInterface::GenerateBrimbleFrameMapping(
    const FrameTableModel* record)
{
    if (record == nullptr)
        return nullptr;
    auto mapping = std::make_unique<Data::FrameMapping>();
    bool any = false;
    for (const auto& frame : record->frames) {
        if (std::unique_ptr<Data::Frame> shown = GenerateBrimbleFrame(frame)) {
            mapping->GetFrames().push_back(*shown);
            any = true;
        }
    }
    for (const auto& frame : record->redundantFrames) {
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
    any = BrimbleUtility::Set(*mapping, &Data::FrameMapping::SetIsBehindNat, record->isBehindNat) || any;
    any = BrimbleUtility::Set(*mapping, &Data::FrameMapping::SetFrameIndex, record->frameID) || any;
    return any ? std::move(mapping) : nullptr;
}

std::unique_ptr<Data::Frame> BrimbleClientFrameMappingInterface::GenerateBrimbleFrame(const FrameModel& record)
{
    if (!record.IsAnyParameterSet())
        return nullptr;
    auto frame = std::make_unique<Data::Frame>(record.GetIndex());
    PutBaseFrame(*frame, record);
    BrimbleUtility::Set(*frame, &Data::Frame::SetPortCount, record.portCount);
    if (record.frameType.IsSet())
        frame->SetType(static_cast<BrimbleAPI::FrameType>(record.frameType.GetValue()));
    BrimbleUtility::Set(*frame, &Data::Frame::SetIsCloud, record.isCloud);
    frame->SetFrameLicensing(GenerateFrameLicensing(record.license));
    return frame;
}

Data::RedundancyFrame BrimbleClientFrameMappingInterface::GenerateBrimbleRedundancyFrame(
    const RedundantFrameModel& record)
{
    Data::RedundancyFrame frame(record.GetIndex());
    PutBaseFrame(frame, record);
    BrimbleUtility::Set(frame, &Data::RedundancyFrame::SetGuardBitmap, record.guardBitmap);
    frame.SetFrameLicensing(GenerateFrameLicensing(record.license));
    std::vector<Data::RedundantFrameMappingTableWarning> warnings;
    for (const auto& detail : record.warnings) {
        Data::RedundantFrameMappingTableWarning warning;
        warning.SetWarningCode(static_cast<BrimbleAPI::RedundantFrameMappingTableWarningCode>(detail.code));
        BrimbleUtility::Set(warning, &Data::RedundantFrameMappingTableWarning::SetFrameIndex, detail.frameIndex);
        warnings.push_back(warning);
    }
    frame.SetFrameMappingWarnings(warnings);
    return frame;
}

Data::FrameLicensing BrimbleClientFrameMappingInterface::GenerateFrameLicensing(const FrameLicenseModel& record)
{
    Data::FrameLicensing licensing;
    BrimbleUtility::Set(licensing, &Data::FrameLicensing::SetPortCount, record.portCount);
    BrimbleUtility::Set(licensing, &Data::FrameLicensing::SetPelk64PortCount, record.pelk64PortCount);
    BrimbleUtility::Set(licensing, &Data::FrameLicensing::SetFrameSwap, record.frameSwap);
    BrimbleUtility::Set(licensing, &Data::FrameLicensing::SetIntelligentRedundancy, record.intelligentRedundancy);
    return licensing;
}

} // namespace OrvelBridge
