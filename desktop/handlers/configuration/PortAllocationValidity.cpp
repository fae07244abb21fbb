#include "handlers/configuration/PortAllocationValidity.h"

#include "AllEntities.h"

#include <velmoclient/EntityContext.h>

#include <QStringList>

#include <set>

namespace zorvan_desktopclient {

namespace {

IntercomFrameSetupViewModel* setupOf(velmoclient::EntityContext& context)
{
    return context.find<IntercomFrameSetupViewModel>([](IntercomFrameSetupViewModel*) { return true; });
}

} // namespace

bool IsBlockingAllocationWarning(int warning)
{
    return warning != -1 && warning != 0 && warning != 2;
}

void UpdatePortAllocationValidity(velmoclient::EntityContext& context)
{
    std::set<int> frames;
    std::set<int> unknownPorts;
    for (auto* port : context.findAll<PortAllocationTablePort>([](PortAllocationTablePort* p) { return p->hasBlockingWarning(); })) {
        frames.insert(port->frameIndex() + 1);
        if (port->connectionIndex() == ConnectionType::UNKNOWN)
            unknownPorts.insert(port->portIndex());
    }
    auto* setup = setupOf(context);
    if (setup == nullptr)
        return;
    setup->setIsValidPortAllocation(frames.empty());
    if (frames.empty()) {
        setup->setPortAllocationBlockedText(QString());
        return;
    }
    const auto listed = [](const std::set<int>& values) {
        QStringList numbers;
        for (int value : values)
            numbers << QString::number(value);
        return numbers.join(QStringLiteral(", "));
    };
    QString text = frames.size() == 1
                       ? QStringLiteral("Apply is disabled until the warnings on Frame %1 are resolved.").arg(listed(frames))
                       : QStringLiteral("Apply is disabled until the warnings on Frames %1 are resolved.").arg(listed(frames));
    // The one warning no channel or type shown on the row resolves: the
    // user is told where its remedy is.
    if (!unknownPorts.empty())
        text += unknownPorts.size() == 1
                    ? QStringLiteral(" Port %1 has an unknown type: choose one under TYPE.").arg(listed(unknownPorts))
                    : QStringLiteral(" Ports %1 have an unknown type: choose one under TYPE.").arg(listed(unknownPorts));
    setup->setPortAllocationBlockedText(text);
}

void WithdrawPortAllocationApply(velmoclient::EntityContext& context)
{
    if (auto* setup = setupOf(context)) {
        setup->setIsValidPortAllocation(false);
        setup->setPortAllocationBlockedText(QStringLiteral("Apply waits for the intercom's answer to the last change."));
    }
}

} // namespace zorvan_desktopclient
