#include "Model/PortAllocation.h"

namespace OrvelBridge {
namespace Model {

using Kelto::Model::PortAllocationModel;
using ConnectionType = IntercomDefinitions::PortConnectionType;
using CloudConnectionType = IntercomDefinitions::CloudConnectionType;

namespace {

template <typename T>
T Pick(const Property<T>& own, const PortAllocation* source, T (PortAllocation::*get)() const, const T& fallback)
{
    if (own.IsSet()) {
        return own.GetValue();
    }
    return source != nullptr ? (source->*get)() : fallback;
}

// Types whose channel the user picks: without one the port carries no audio.
bool NeedsChannel(ConnectionType type)
{
    return type == ConnectionType::TwoWire || type == ConnectionType::WAN || type == ConnectionType::AnalogIO;
}

template <typename T>
bool TakeIfNew(Property<T>& own, const Property<T>& change, Property<T>& taken)
{
    if (!change.IsSet() || (own.IsSet() && own.GetValue() == change.GetValue())) {
        return false;
    }
    own = change.GetValue();
    taken = change.GetValue();
    return true;
}

} // namespace

ConnectionType PortAllocation::GetConnectionType() const
{
    return Pick(own_.connectionType, source_, &PortAllocation::GetConnectionType, ConnectionType::NotMapped);
}

uint8_t PortAllocation::GetChannel() const
{
    return Pick<uint8_t>(own_.channel, source_, &PortAllocation::GetChannel, 0);
}

bool PortAllocation::IsTrunk() const { return Pick(trunk_, source_, &PortAllocation::IsTrunk, false); }

CloudConnectionType PortAllocation::GetCloudConnectionType() const
{
    return Pick(own_.cloudConnectionType, source_, &PortAllocation::GetCloudConnectionType, CloudConnectionType::PELK);
}

bool PortAllocation::IsReserved() const { return Pick(own_.reserved, source_, &PortAllocation::IsReserved, false); }

PortAllocation::Warning PortAllocation::GetPortAllocationWarning() const
{
    if (warning_.IsSet()) {
        return warning_.GetValue();
    }
    return source_ != nullptr ? source_->GetPortAllocationWarning() : Warning::NotCalculated;
}

PortAllocationModel PortAllocation::ApplyChanges(const PortAllocationModel& change)
{
    PortAllocationModel taken;
    TakeIfNew(own_.connectionType, change.connectionType, taken.connectionType);
    TakeIfNew(own_.channel, change.channel, taken.channel);
    TakeIfNew(own_.cloudConnectionType, change.cloudConnectionType, taken.cloudConnectionType);
    TakeIfNew(own_.reserved, change.reserved, taken.reserved);
    return taken;
}

bool PortAllocation::Update(const PortAllocationModel& received, const Property<bool>& isTrunk)
{
    const PortAllocationModel before = own_;
    const Property<bool> trunkBefore = trunk_;
    own_.connectionType.Set(received.connectionType);
    own_.channel.Set(received.channel);
    own_.cloudConnectionType.Set(received.cloudConnectionType);
    own_.reserved.Set(received.reserved);
    trunk_.Set(isTrunk);
    return !(before == own_) || !(trunkBefore == trunk_);
}

PortAllocation::Warning PortAllocation::CalculateWarning(const PortAllocationFrame& frame,
                                                         Counter<ConnectionType>& counter, bool isTARN)
{
    const ConnectionType type = GetConnectionType();
    const uint8_t channel = GetChannel();
    const bool trunk = IsTrunk();
    const uint16_t count = counter.Increment(type);

    Warning warning = Warning::None;
    if (type == ConnectionType::Unknown) {
        warning = Warning::UnknownConnection;
    } else if (type == ConnectionType::NotMapped) {
        warning = trunk ? Warning::TrunkNotMapped : Warning::NotMapped;
    } else if (NeedsChannel(type) && channel == PortAllocationModel::NO_CHANNEL) {
        warning = Warning::NoChannel;
    } else if (frame.presumedPortCount.IsSet() && portIndex_ >= frame.startingPortIndex &&
               portIndex_ - frame.startingPortIndex >= frame.presumedPortCount.GetValue()) {
        warning = trunk ? Warning::TrunkBeyondFramePortCount : Warning::BeyondFramePortCount;
    } else {
        for (const auto& other : frame.ports) {
            if (other.portIndex != portIndex_ && other.connectionType == type && other.channel == channel &&
                channel != PortAllocationModel::NO_CHANNEL) {
                warning = Warning::DuplicateChannel;
                break;
            }
        }
        if (warning == Warning::None && count != 0 && count > IntercomDefinitions::GetMaxPortsPerType(isTARN, type)) {
            warning = Warning::TooManyOfConnectionType;
        }
    }
    warning_ = warning;
    return warning;
}

PortAllocationModel PortAllocation::GenerateModel(const PortAllocationModel& mask) const
{
    PortAllocationModel model;
    if (mask.connectionType.IsSet()) {
        model.connectionType = GetConnectionType();
    }
    if (mask.channel.IsSet()) {
        model.channel = GetChannel();
    }
    if (mask.warning.IsSet()) {
        model.warning = GetPortAllocationWarning();
    }
    if (mask.cloudConnectionType.IsSet()) {
        model.cloudConnectionType = GetCloudConnectionType();
    }
    if (mask.reserved.IsSet()) {
        model.reserved = IsReserved();
    }
    return model;
}

PortAllocationModel PortAllocation::GenerateModelChanges(const PortAllocationModel& mask, bool includeConnection) const
{
    PortAllocationModel changes;
    auto diff = [this](const auto& own, const auto& maskField, auto& out, auto live) {
        if (maskField.IsSet() && own.IsSet() && (source_ == nullptr || !(own.GetValue() == live))) {
            out = own.GetValue();
        }
    };
    if (source_ == nullptr) {
        return changes;
    }
    diff(own_.connectionType, mask.connectionType, changes.connectionType, source_->GetConnectionType());
    diff(own_.channel, mask.channel, changes.channel, source_->GetChannel());
    diff(own_.cloudConnectionType, mask.cloudConnectionType, changes.cloudConnectionType,
         source_->GetCloudConnectionType());
    diff(own_.reserved, mask.reserved, changes.reserved, source_->IsReserved());
    if (includeConnection) {
        changes.connectionType = GetConnectionType();
        changes.channel = GetChannel();
    }
    return changes;
}

bool PortAllocation::IsChangePresent(const PortAllocationModel& mask) const
{
    return GenerateModelChanges(mask, false).IsAnyParameterSet();
}

void PortAllocation::ClearChangeFlags(const PortAllocationModel& mask)
{
    if (source_ == nullptr) {
        return;
    }
    if (mask.connectionType.IsSet()) {
        own_.connectionType.ClearIsSet();
    }
    if (mask.channel.IsSet()) {
        own_.channel.ClearIsSet();
    }
    if (mask.cloudConnectionType.IsSet()) {
        own_.cloudConnectionType.ClearIsSet();
    }
    if (mask.reserved.IsSet()) {
        own_.reserved.ClearIsSet();
    }
    if (mask.warning.IsSet()) {
        warning_.ClearIsSet();
    }
}

bool PortAllocation::Update(const PortAllocation& copy)
{
    const bool changed = !(own_ == copy.own_) || !(trunk_ == copy.trunk_) || !(warning_ == copy.warning_);
    own_ = copy.own_;
    trunk_ = copy.trunk_;
    warning_ = copy.warning_;
    return changed;
}

} // namespace Model
} // namespace OrvelBridge
