#include "FrameMappingChange.h"

#include "IntercomCapabilities.h"
#include "messages/FrameMessages.h"

namespace OrvelComm {

using Kelto::Model::FrameTableModel;

FrameMappingChange::FrameMappingChange(Operation operation, const FrameTableModel& model)
    : _operation(operation), _model(model)
{
}

void FrameMappingChange::BuildMessages() { BuildFrameMappingSet(); }

void FrameMappingChange::BuildFrameMappingSet()
{
    const bool redundancy = _capabilities != nullptr && _capabilities->SupportsRedundancy();
    const bool behindNAT = _capabilities != nullptr && _capabilities->SupportsHalvoFramesBehindNAT();
    if (_model.frames.empty()) {
        return;
    }
    if (redundancy && (_model.redundantFrames.size() != _model.frames.size() || !_model.redundancy.IsSet() ||
                       !_model.redundancyFailover.IsSet())) {
        return;
    }
    auto set = std::make_unique<Kelto::Message::FrameMappingSet>();
    auto& infos = set->GetFrames();
    for (const auto& frame : _model.frames) {
        Kelto::Message::FrameInfo info;
        info.GetControllers()[0].SetIP(frame.ipAddress.GetValue());
        info.GetControllers()[0].SetMAC(frame.mac.GetValue());
        info.SetBase16(frame.base16.GetValue());
        infos.push_back(info);
    }
    Kelto::Message::FrameMappingDefinitions::FrameMappingFlags flags = 0;
    if (redundancy) {
        for (size_t i = 0; i < _model.redundantFrames.size(); ++i) {
            const auto& redundant = _model.redundantFrames[i];
            infos[i].GetControllers()[1].SetIP(redundant.ipAddress.GetValue());
            infos[i].GetControllers()[1].SetMAC(redundant.mac.GetValue());
            infos[i].SetGuardBitmap(redundant.guardBitmap.GetValue());
        }
        switch (_model.redundancy.GetValue()) {
        case FrameTableModel::RedundancyMode::OneToOne:
            flags = 3;
            break;
        case FrameTableModel::RedundancyMode::Intelligent:
            flags = 1;
            break;
        default:
            break;
        }
        if (_model.redundancyFailover.GetValue() == FrameTableModel::RedundancyFailoverMode::Auto) {
            flags += 4;
        }
    }
    if (behindNAT && _model.isBehindNat.GetValue()) {
        flags += 8;
    }
    set->SetFlags(flags);
    set->SetDefinitive(!(_capabilities != nullptr && _capabilities->IsHalvo()));
    set->SetApplyChanges(_operation == Operation::Apply);
    set->SetSupportRedundancy(redundancy);
    set->SetSupportHalvoFrameIsBehindNAT(behindNAT);
    _messages.push_back(std::move(set));
    if (_operation == Operation::Apply) {
        auto read = std::make_unique<Kelto::Message::FrameMappingRequest>();
        read->SetSupportRedundancy(redundancy);
        read->SetSupportHalvoFrameIsBehindNAT(behindNAT);
        _postApplyUpdateMessages.push_back(std::move(read));
    }
}

} // namespace OrvelComm
