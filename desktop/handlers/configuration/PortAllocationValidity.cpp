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
    for (auto* port : context.findAll<PortAllocationTablePort>([](PortAllocationTablePort* p) { return p->hasBlockingWarning(); }))
        frames.insert(port->frameIndex() + 1);
    auto* setup = setupOf(context);
    if (setup == nullptr)
        return;
    setup->setIsValidPortAllocation(frames.empty());
    if (frames.empty()) {
        setup->setPortAllocationBlockedText(QString());
        return;
    }
    QStringList numbers;
    for (int number : frames)
        numbers << QString::number(number);
    setup->setPortAllocationBlockedText(
        frames.size() == 1
            ? QStringLiteral("Apply is disabled until the warnings on Frame %1 are resolved.").arg(numbers.first())
            : QStringLiteral("Apply is disabled until the warnings on Frames %1 are resolved.").arg(numbers.join(QStringLiteral(", "))));
}

void WithdrawPortAllocationApply(velmoclient::EntityContext& context)
{
    if (auto* setup = setupOf(context)) {
        setup->setIsValidPortAllocation(false);
        setup->setPortAllocationBlockedText(QStringLiteral("Apply waits for the intercom's answer to the last change."));
    }
}

} // namespace zorvan_desktopclient
