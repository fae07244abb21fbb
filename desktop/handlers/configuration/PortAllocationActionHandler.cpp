#include "handlers/configuration/PortAllocationActionHandler.h"

#include "AllEntities.h"
#include "handlers/configuration/IntercomDefinitions.h"
#include "handlers/configuration/PortAllocationValidity.h"
#include "messages/FrameMappingMessages.h"
#include "messages/data/FrameMapping.h"

#include <velmoclient/EntityContext.h>

#include <QDebug>

#include <array>

namespace zorvan_desktopclient {

namespace Data = BrimbleMessages::Data;

namespace {

constexpr int ChannelCount = 16;
constexpr int NoChannelByte = 255;

PortAllocationTablePort* portOf(const ActionHandlerContext& context, int portIndex)
{
    if (context.entityContext == nullptr)
        return nullptr;
    return context.entityContext->find<PortAllocationTablePort>(
        [portIndex](PortAllocationTablePort* p) { return p->portIndex() == portIndex; });
}

IntercomFrameModel* liveFrameOf(const ActionHandlerContext& context, int frameIndex)
{
    auto* state = context.entityContext
        ? context.entityContext->getByAlias<ApplicationState>(QStringLiteral("appState"))
        : nullptr;
    if (state == nullptr)
        return nullptr;
    for (const auto& frame : state->intercomFrameModels()->list()) {
        if (frame && frame->frameIndex() == frameIndex)
            return frame.data();
    }
    return nullptr;
}

Data::FrameMapping mappingWith(int frameIndex, const Data::PortAllocationTablePort& entry)
{
    Data::Frame frame(frameIndex);
    frame.SetPortAllocationTable({entry});
    Data::FrameMapping mapping;
    mapping.SetFrames({frame});
    return mapping;
}

std::vector<int> channelsInUse(const ActionHandlerContext& context, int frameIndex, int type)
{
    std::vector<int> used;
    for (auto* port : context.entityContext->findAll<PortAllocationTablePort>([](PortAllocationTablePort*) { return true; })) {
        if (port->frameIndex() == frameIndex && port->connectionIndex() == type)
            used.push_back(port->allocationIndex());
    }
    return used;
}

} // namespace

PortAllocationActionHandler::PortAllocationActionHandler(ActionHandlerContext context) : context_(context) {}

int PortAllocationActionHandler::findMinimumUnallocated(const std::vector<int>& used)
{
    std::array<bool, ChannelCount> taken{};
    for (int channel : used) {
        if (channel >= 0 && channel < ChannelCount)
            taken[static_cast<size_t>(channel)] = true;
    }
    for (int channel = 0; channel < ChannelCount; ++channel) {
        if (!taken[static_cast<size_t>(channel)])
            return channel;
    }
    return -1;
}

void PortAllocationActionHandler::process(const ChangeConnectionTypeAction& action) const
{
    IntercomFrameModel* frame = liveFrameOf(context_, action.frameIndex);
    if (frame == nullptr) {
        qDebug() << "Error: ChangeConnectionTypeAction failed! (Frame " << action.frameIndex << " is null";
        return;
    }
    PortAllocationTablePort* port = portOf(context_, action.portIndex);
    if (port == nullptr) {
        qDebug() << "Error: ChangeConnectionTypeAction failed! (Port " << action.portIndex << " is null";
        return;
    }
    const int type = action.connectionType;
    Data::PortAllocationTablePort entry(action.portIndex - 1);
    entry.SetConnection(static_cast<BrimbleAPI::ConnectionType>(type));
    port->setConnectionType(IntercomDefinitions::GetConnectionTypeString(type));
    port->setConnectionType_changed(true);

    bool channelled = true;
    int channel = -1;
    switch (type) {
    case ConnectionType::QUENZA:
        channel = action.portIndex - 1;
        break;
    case ConnectionType::VRX:
    case ConnectionType::PELK:
        channel = findMinimumUnallocated(channelsInUse(context_, frame->frameIndex(), type));
        break;
    case ConnectionType::_2W: {
        const std::vector<int> used = channelsInUse(context_, frame->frameIndex(), type);
        const bool aTaken = std::find(used.begin(), used.end(), 0) != used.end();
        const bool bTaken = std::find(used.begin(), used.end(), 1) != used.end();
        channel = !aTaken ? 0 : (!bTaken ? 1 : -1);
        break;
    }
    default:
        channelled = false;
        break;
    }
    if (channelled) {
        entry.SetAllocationIndex(channel);
        port->setChannel(IntercomDefinitions::GetPortChannel(type, channel));
        port->setConnectionIndex(type);
        port->setAllocationIndex(channel);
        port->setAllocationIndex_changed(true);
    }
    withdrawApply();
    if (context_.apiClient)
        context_.apiClient->RequestChannelChange(mappingWith(action.frameIndex, entry));
}

void PortAllocationActionHandler::process(const ChangeCloudConnectionTypeAction& action) const
{
    PortAllocationTablePort* port = portOf(context_, action.portIndex);
    if (port == nullptr) {
        qDebug() << "Error: ChangeCloudConnectionTypeAction failed! (Port " << action.portIndex << " is null";
        return;
    }
    const int value = IntercomDefinitions::CloudConnectionTypeToBridge(action.cloudConnectionType);
    port->setCloudConnectionIndex_changed(true);
    port->setConnectionType(IntercomDefinitions::GetCloudConnectionTypeString(value));
    Data::PortAllocationTablePort entry(action.portIndex - 1);
    entry.SetCloudConnection(static_cast<BrimbleAPI::CloudConnectionType>(value));
    withdrawApply();
    if (context_.apiClient)
        context_.apiClient->RequestCloudConnectionTypeChange(mappingWith(action.frameIndex, entry));
}

void PortAllocationActionHandler::process(const ChangeChannelAction& action) const
{
    PortAllocationTablePort* port = portOf(context_, action.portIndex);
    if (port == nullptr) {
        qDebug() << "Error: ChangeChannelAction failed! (Port " << action.portIndex << " is null";
        return;
    }
    port->setChannel(IntercomDefinitions::GetPortChannel(action.connectionType, action.channelIndex));
    port->setAllocationIndex(action.channelIndex);
    port->setAllocationIndex_changed(true);
    Data::PortAllocationTablePort entry(action.portIndex - 1);
    entry.SetAllocationIndex(action.channelIndex == -1 ? NoChannelByte : action.channelIndex);
    withdrawApply();
    if (context_.apiClient)
        context_.apiClient->RequestChannelChange(mappingWith(action.frameIndex, entry));
}

void PortAllocationActionHandler::process(const ChangeReserveAction& action) const
{
    PortAllocationTablePort* port = portOf(context_, action.portIndex);
    if (port == nullptr) {
        qDebug() << "Error: ChangeReserveAction failed! (Port " << action.portIndex << " is null";
        return;
    }
    port->setIsReserve_changed(true);
    Data::PortAllocationTablePort entry(action.portIndex - 1);
    entry.SetReserve(action.isReserved);
    withdrawApply();
    if (context_.apiClient)
        context_.apiClient->RequestReservedChange(mappingWith(action.frameIndex, entry));
}

void PortAllocationActionHandler::process(const ApplyPortAllocationChangesAction&) const
{
    if (context_.apiClient)
        context_.apiClient->ApplyPortAllocationChanges();
}

void PortAllocationActionHandler::process(const ClearPortAllocationChangesAction&) const
{
    if (context_.apiClient)
        context_.apiClient->ClearPortAllocationChanges();
}

void PortAllocationActionHandler::process(const BrimbleApiClient::PortAllocationTableResponseAction& action) const
{
    if (!action.message || context_.entityContext == nullptr)
        return;
    // The fresh table marks its warned ports; those that block an apply are
    // marked here, as an answer to a change marks them.
    for (const auto& frame : action.message->GetFrameMapping().GetFrames()) {
        for (const auto& entry : frame.GetPortAllocationTable()) {
            if (!entry.GetWarning().IsSet())
                continue;
            const int warning = static_cast<int>(entry.GetWarning().GetValue());
            if (PortAllocationTablePort* port = portOf(context_, entry.GetPortIndex() + 1))
                port->setHasBlockingWarning(IsBlockingAllocationWarning(warning));
        }
    }
    updateValidity();
}

void PortAllocationActionHandler::process(const BrimbleApiClient::PortAllocationChangeResponseAction& action) const
{
    if (action.message)
        updateValidity();
}

void PortAllocationActionHandler::withdrawApply() const
{
    if (context_.entityContext)
        WithdrawPortAllocationApply(*context_.entityContext);
}

void PortAllocationActionHandler::updateValidity() const
{
    if (context_.entityContext)
        UpdatePortAllocationValidity(*context_.entityContext);
}

} // namespace zorvan_desktopclient
