// Configuration copy: system-wide settings, frames and versions.

#include "DeferredEvents.h"
#include "IntercomConfiguration.h"
#include "core/Logger.h"
#include "messages/Messages.h"
#include "messages/Messages2.h"

#include <memory>

namespace OrvelComm {

using Guard = std::lock_guard<std::recursive_mutex>;
using Kelto::Model::FrameModel;
using Kelto::Model::FrameTableModel;
using Kelto::Model::IntercomConfigurationModel;
using Kelto::Model::RedundantFrameModel;
using MachineType = Kelto::MachineDefinitions::MachineType;

namespace {

// Frame numbers are 8-bit: a larger one would name another frame.
void RefuseFrameNumber(const char* answer, uint32_t number)
{
    Logger::Log(Logger::Warning, std::string(answer) + ": frame " + std::to_string(number) +
                                     " is past the frame table; skipped");
}

} // namespace

void IntercomConfiguration::Update(const Kelto::Message::SystemColorRequest& answer)
{
    IntercomConfigurationModel record;
    const auto& colors = answer.GetColors();
    if (const auto talk = colors.find(0); talk != colors.end()) {
        record.activeTalkColor = talk->second;
    }
    if (const auto listen = colors.find(1); listen != colors.end()) {
        record.activeListenColor = listen->second;
    }
    _intercomConfigurationReceived(&record);
}

void IntercomConfiguration::Update(const Kelto::Message::VolumeTableRequest& answer)
{
    IntercomConfigurationModel record;
    for (const auto& entry : answer.GetTable()) {
        record.volumeLabels[entry.GetIndex()] = entry.GetGainAlpha();
    }
    _intercomConfigurationReceived(&record);
}

void IntercomConfiguration::Update(const Kelto::Message::IPParametersRequest& answer, unsigned int address)
{
    IntercomConfigurationModel record;
    {
        Guard lock(_mutex);
        _ownIP = address;
        const auto& left = answer.GetLeftOrOnlyAdapter();
        const auto& right = answer.GetRightAdapter();
        const uint32_t l = left.GetIP();
        const uint32_t r = right.GetIP();
        const Kelto::Message::IPParametersRequestAdapter* frameAdapter = nullptr;
        Property<unsigned int> partner{0};
        if (address == l && address == r) {
            if (l != 0) {
                partner = l;
                frameAdapter = &left;
            }
        } else if (address == l) {
            partner = r;
            if (answer.IsLeftAdapterValid()) {
                frameAdapter = &left;
            }
        } else {
            partner = answer.IsLeftAdapterValid() ? l : 0u;
            if (answer.IsRightAdapterValid()) {
                frameAdapter = &right;
            }
        }
        if (partner.IsSet()) {
            record.partnerIP = *partner;
            _partnerIP = *partner;
        }
        if (frameAdapter != nullptr) {
            FrameModel frame(0);
            frame.mac = frameAdapter->GetMAC();
            frame.ipAddress = address;
            record.frameTable.frames.push_back(frame);
        }
    }
    if (record.partnerIP.IsSet() || !record.frameTable.frames.empty()) {
        _intercomConfigurationReceived(&record);
    }
}

void IntercomConfiguration::Update(const Kelto::Message::PriorityRangeRequest& answer)
{
    IntercomConfigurationModel record;
    {
        Guard lock(_mutex);
        _trunkPriorityRange = answer.GetTrunkPriority();
        _ifbPriorityRange = answer.GetIFBPriority();
        _trunkIFBPriorityRange = answer.GetTrunkIFBPriority();
    }
    record.trunkPriorityMaximum = answer.GetTrunkPriority().GetMaximum();
    record.trunkPriorityMinimum = answer.GetTrunkPriority().GetMinimum();
    record.ifbPriorityMaximum = answer.GetIFBPriority().GetMaximum();
    record.ifbPriorityMinimum = answer.GetIFBPriority().GetMinimum();
    record.trunkIFBPriorityMaximum = answer.GetTrunkIFBPriority().GetMaximum();
    record.trunkIFBPriorityMinimum = answer.GetTrunkIFBPriority().GetMinimum();
    _intercomConfigurationReceived(&record);
}

void IntercomConfiguration::Update(const Kelto::Message::AlphaRequest& answer)
{
    DeferredEvents events;
    {
        Guard lock(_mutex);
        if (answer.GetFunctionType() == FunctionType::MatrixName && answer.GetMatrixIndex() == 0 &&
            answer.GetRangeStart() == 0) {
            auto record = std::make_shared<IntercomConfigurationModel>();
            const uint16_t previousCount = _matrixCount;
            _matrixCount = answer.GetAvailableCount();
            // An answer without alphas names nothing: the name stays empty.
            if (_name.empty() && answer.GetAlphaSize() == _defaultAlphaSize && !answer.GetAlphas().empty()) {
                _name = answer.GetAlphas().front().GetValue();
                record->intercomNames[answer.GetAlphaSize()] = _name;
                events.Add([this, record] { _intercomConfigurationReceived(record.get()); });
            } else if (_matrixCount != previousCount) {
                events.Add([this, record] { _intercomConfigurationReceived(record.get()); });
            }
        }
        GetMatrix(answer.GetMatrixIndex())->UpdateLocked(answer, events);
    }
    events.Raise();
}

void IntercomConfiguration::Update(const Kelto::Message::FrameMappingRequest& answer)
{
    _frames.Update(&answer);
    FrameTableModel table;
    if (_capabilities.SupportsRedundancy()) {
        const uint16_t flags = answer.GetFlags();
        switch (flags & 3U) {
        case 0:
            table.redundancy = FrameTableModel::RedundancyMode::None;
            break;
        case 1:
            table.redundancy = FrameTableModel::RedundancyMode::Intelligent;
            break;
        case 3:
            table.redundancy = FrameTableModel::RedundancyMode::OneToOne;
            break;
        default:
            break;
        }
        table.redundancyFailover = (flags & 4U) != 0 ? FrameTableModel::RedundancyFailoverMode::Auto
                                                     : FrameTableModel::RedundancyFailoverMode::Manual;
    }
    if (_capabilities.SupportsHalvoFramesBehindNAT()) {
        table.isBehindNat = (answer.GetFlags() & 8U) != 0;
    }
    const bool redundant = answer.GetSupportsRedundancy().value_or(false);
    const std::size_t count = std::min<std::size_t>(answer.GetFrameCount(), FrameAndPortMapper::kMaxFrames);
    for (std::size_t index = 0; index < count; ++index) {
        const auto* info = answer.GetFrame(index);
        if (info == nullptr) {
            break;
        }
        FrameModel frame(static_cast<uint8_t>(index));
        frame.mac = info->GetController(0).GetMAC();
        frame.ipAddress = info->GetController(0).GetIP();
        frame.base16 = info->GetBase16();
        table.frames.push_back(frame);
        if (redundant) {
            RedundantFrameModel standby(static_cast<uint8_t>(index));
            standby.mac = info->GetController(1).GetMAC();
            standby.ipAddress = info->GetController(1).GetIP();
            standby.guardBitmap = info->GetGuardBitmap();
            table.redundantFrames.push_back(standby);
        }
    }
    _frameDataReceived(&table);
}

void IntercomConfiguration::Update(const Kelto::Message::FrameMappingSet& answer)
{
    FrameTableModel table;
    table.setResult = static_cast<IntercomDefinitions::FrameTableSetResultCode>(answer.GetResult());
    _frameDataReceived(&table);
}

void IntercomConfiguration::Update(const Kelto::Message::LicensedPortRequest& answer)
{
    FrameTableModel table;
    const bool pelk = answer.IncludePELKPortCounts().value_or(false);
    if (answer.GetFrameCount() > FrameAndPortMapper::kMaxFrames) {
        Logger::Log(Logger::Warning, "LicensedPortRequest: " + std::to_string(answer.GetFrameCount()) +
                                         " frames; only the first 256 are kept");
    }
    const std::size_t count = std::min<std::size_t>(answer.GetFrameCount(), FrameAndPortMapper::kMaxFrames);
    for (std::size_t index = 0; index < count; ++index) {
        FrameModel frame(static_cast<uint8_t>(index));
        frame.license.presumedPortCount = answer.GetPortsByFrame(index);
        if (pelk) {
            frame.license.presumedPelkPortCount = answer.GetPELKPortsByFrame(index);
        }
        table.frames.push_back(frame);
    }
    _frameDataReceived(&table);
}

void IntercomConfiguration::Update(const Kelto::Message::LicenseInfoRequest& answer)
{
    Kelto::Model::FrameLicenseModel license;
    license.portCount = answer.GetLicensedPorts().value_or(0);
    if (answer.GetLicensedPELK64Ports()) {
        license.pelk64PortCount = *answer.GetLicensedPELK64Ports();
    }
    if (const auto swap = answer.SupportsFrameSwap()) {
        license.frameSwap = *swap;
    }
    if (const auto intelligent = answer.SupportsIntelligentRedundancy()) {
        license.intelligentRedundancy = *intelligent;
    }
    FrameTableModel table;
    if (answer.IsStandby().value_or(false)) {
        RedundantFrameModel frame(answer.GetFrameIndex());
        frame.license = license;
        table.redundantFrames.push_back(frame);
    } else {
        FrameModel frame(answer.GetFrameIndex());
        frame.license = license;
        table.frames.push_back(frame);
    }
    _frameDataReceived(&table);
}

void IntercomConfiguration::Update(const Kelto::Message::MachineStatusRequest& answer)
{
    const uint16_t start = answer.GetRangeStart();
    const uint16_t end = static_cast<uint16_t>(start + answer.GetRangeCount());
    const auto& statuses = answer.GetStatuses();
    switch (answer.GetMachineType()) {
    case MachineType::RedundantFrame: {
        FrameTableModel table;
        for (uint32_t index = start; index < end; ++index) {
            const auto status = statuses.find(static_cast<uint16_t>(index));
            if (status == statuses.end()) {
                continue;
            }
            if (index >= FrameAndPortMapper::kMaxFrames) {
                RefuseFrameNumber("MachineStatusRequest", index);
                continue;
            }
            RedundantFrameModel frame(static_cast<uint8_t>(index));
            frame.connected = status->second.IsConnected();
            table.redundantFrames.push_back(frame);
        }
        _frameDataReceived(&table);
        break;
    }
    case MachineType::PortDevice:
        for (uint32_t index = start; index < end; ++index) {
            const auto port = static_cast<uint16_t>(index);
            const auto status = statuses.find(port);
            if (status == statuses.end()) {
                continue;
            }
            Kelto::Model::PortModel record;
            record.SetFunctionIndex(port);
            record.isConnected = status->second.IsConnected();
            _eventGetPortModelReceived(port, &record);
        }
        break;
    default:
        break;
    }
}

void IntercomConfiguration::Update(const Kelto::Message::MachineVersionRequest& answer)
{
    switch (answer.GetMachineType()) {
    case MachineType::PortDevice: {
        const uint16_t port = answer.GetFunctionIndex();
        Kelto::Model::PortModel record;
        record.SetFunctionIndex(port);
        record.version = answer.GetVersion();
        _eventGetPortModelReceived(port, &record);
        break;
    }
    case MachineType::Frame: {
        if (answer.GetFunctionIndex() >= FrameAndPortMapper::kMaxFrames) {
            RefuseFrameNumber("MachineVersionRequest", answer.GetFunctionIndex());
            break;
        }
        FrameModel frame(static_cast<uint8_t>(answer.GetFunctionIndex()));
        frame.versions.version = answer.GetVersion();
        FrameTableModel table;
        table.frames.push_back(frame);
        _frameDataReceived(&table);
        break;
    }
    default:
        break;
    }
}

} // namespace OrvelComm
