#include "handlers/configuration/IntercomFrameSetupActionHandler.h"

#include "AllEntities.h"
#include "messages/data/FrameMapping.h"

#include <velmoclient/EntityContext.h>

#include <QSet>

#include <algorithm>

namespace zorvan_desktopclient {

namespace Data = BrimbleMessages::Data;

namespace {

IntercomFrameSetupViewModel* setupOf(const ActionHandlerContext& context)
{
    auto* state = context.entityContext
        ? context.entityContext->getByAlias<ApplicationState>(QStringLiteral("appState"))
        : nullptr;
    if (state == nullptr || state->intercomFrameSetupVms()->list().isEmpty())
        return nullptr;
    return state->intercomFrameSetupVms()->list().first().data();
}

template <typename List>
auto rowAt(List* list, int position) -> decltype(list->list().first().data())
{
    const auto& rows = list->list();
    if (position < 0 || position >= rows.size())
        return nullptr;
    return rows[position].data();
}

template <typename Record, typename Keeps, typename From>
Record exchanged(const Keeps* keeps, const From* from)
{
    Record record(keeps->frameIndex());
    record.SetFrameIP(from->connectionString().toStdString());
    record.SetFrameMAC(from->macAddress().toStdString());
    return record;
}

template <typename Record>
std::vector<Record> ascending(Record p, Record q)
{
    if (q.GetFrameIndex() < p.GetFrameIndex())
        return {q, p};
    return {p, q};
}

bool inFileMode(const ActionHandlerContext& context)
{
    auto* files = context.entityContext
        ? context.entityContext->getByAlias<FileModeModel>(QStringLiteral("fileModeModel"))
        : nullptr;
    return files != nullptr && files->isInFileMode();
}

void markTestDue(IntercomFrameSetupViewModel* setup)
{
    if (setup)
        setup->setTestResult(FrameMappingChangeResult::UNKNOWN);
}

} // namespace

IntercomFrameSetupActionHandler::IntercomFrameSetupActionHandler(ActionHandlerContext context) : context_(context) {}

void IntercomFrameSetupActionHandler::process(const ChangeConnectionStringAction& action) const
{
    markTestDue(setupOf(context_));
    if (context_.apiClient)
        context_.apiClient->RequestChangeIpAddress(action.frameIndex, action.newConnectionString.toStdString(),
                                                   action.redundant);
}

void IntercomFrameSetupActionHandler::process(const ReorderFramesAction& action) const
{
    auto* setup = setupOf(context_);
    if (setup == nullptr)
        return;
    Data::FrameMapping mapping;
    if (action.redundant) {
        RedundantFrameModel* a = rowAt(setup->redundantFrameModels(), action.selectedIndex);
        RedundantFrameModel* b = rowAt(setup->redundantFrameModels(), action.newIndex);
        if (a && b) {
            auto p = exchanged<Data::RedundancyFrame>(a, b);
            auto q = exchanged<Data::RedundancyFrame>(b, a);
            // In intelligent mode the guard belongs to the physical frame.
            if (setup->redundancyMode() == IntercomRedundancy::INTELLIGENT) {
                p.SetGuardBitmap(b->guardInt());
                q.SetGuardBitmap(a->guardInt());
            }
            mapping.SetRedundancyFrames(ascending(p, q));
            a->setFrameIndex_changed(true);
            b->setFrameIndex_changed(true);
        }
    } else {
        IntercomFrameModel* a = rowAt(setup->intercomFrameModels(), action.selectedIndex);
        IntercomFrameModel* b = rowAt(setup->intercomFrameModels(), action.newIndex);
        if (a && b && !a->isCloud() && !b->isCloud()) {
            mapping.SetFrames(ascending(exchanged<Data::Frame>(a, b), exchanged<Data::Frame>(b, a)));
            a->setFrameIndex_changed(true);
            b->setFrameIndex_changed(true);
        }
    }
    if (context_.apiClient)
        context_.apiClient->RequestMoveFrame(mapping);
}

void IntercomFrameSetupActionHandler::process(const SwapFramesAction& action) const
{
    auto* setup = setupOf(context_);
    if (setup == nullptr)
        return;
    IntercomFrameModel* core = rowAt(setup->intercomFrameModels(), action.frameIndex);
    RedundantFrameModel* redundant = rowAt(setup->redundantFrameModels(), action.redundantFrameIndex);
    if (core == nullptr || redundant == nullptr) {
        qDebug() << "Swap frames: no frame at position" << action.frameIndex << "or redundant position"
                 << action.redundantFrameIndex;
        return;
    }
    auto frame = exchanged<Data::Frame>(core, redundant);
    auto redundancyFrame = exchanged<Data::RedundancyFrame>(redundant, core);
    core->setFrameIndex_changed(true);
    redundant->setFrameIndex_changed(true);
    if (context_.apiClient)
        context_.apiClient->RequestSwapFrames(frame, redundancyFrame);
}

void IntercomFrameSetupActionHandler::process(const ChangeRedundancyModeAction& action) const
{
    markTestDue(setupOf(context_));
    if (context_.apiClient)
        context_.apiClient->RequestChangeRedundancyMode(static_cast<BrimbleAPI::IntercomRedundancyMode>(action.redundancyType));
}

void IntercomFrameSetupActionHandler::process(const ChangeFailOverModeAction& action) const
{
    markTestDue(setupOf(context_));
    if (context_.apiClient)
        context_.apiClient->RequestChangeFailOverMode(
            static_cast<BrimbleAPI::IntercomRedundancyFailoverMode>(action.failOverType));
}

void IntercomFrameSetupActionHandler::process(const ChangeGuardAction& action) const
{
    auto* setup = setupOf(context_);
    RedundantFrameModel* frame = setup ? rowAt(setup->redundantFrameModels(), action.frameIndex) : nullptr;
    if (frame == nullptr) {
        qDebug() << "Change guard: no redundant frame at position" << action.frameIndex;
        return;
    }
    markTestDue(setup);
    const unsigned bit = static_cast<unsigned>(action.guardId - 1) % 32u;
    const int bitmap = static_cast<int>(static_cast<unsigned>(frame->guardInt()) ^ (1u << bit));
    if (context_.apiClient)
        context_.apiClient->RequestChangeGuardMap(action.frameIndex, bitmap);
}

void IntercomFrameSetupActionHandler::process(const ChangeIsBehindNatAction& action) const
{
    if (context_.apiClient)
        context_.apiClient->RequestChangeIsBehindNat(action.isBehindNat);
}

void IntercomFrameSetupActionHandler::process(const ClearFrameMappingChangesAction&) const
{
    if (context_.apiClient)
        context_.apiClient->ClearFrameMappingChanges();
}

void IntercomFrameSetupActionHandler::process(const ApplyFrameMappingChangesAction&) const
{
    auto* setup = setupOf(context_);
    if (setup && setup->isValidConfiguration() && context_.apiClient)
        context_.apiClient->ApplyFrameMappingChanges();
}

void IntercomFrameSetupActionHandler::process(const CheckTestResultAction&) const
{
    auto* setup = setupOf(context_);
    if (setup == nullptr)
        return;
    switch (setup->testResult()) {
    case FrameMappingChangeResult::SUCCESS:
    case FrameMappingChangeResult::APPLY_SUCCESS_INTERCOM_WILL_REBOOT:
    case FrameMappingChangeResult::PREVIEW_SUCCESS_INTERCOM_NEEDS_REBOOT:
        setup->setIsValidConfiguration(true);
        break;
    case FrameMappingChangeResult::UNKNOWN:
        if (context_.apiClient)
            context_.apiClient->RequestFrameMappingChange();
        break;
    default:
        // A file has no matrix to test a mapping against, so the bridge
        // always answers that it made no test; the mapping may still be
        // applied to the file. On a live intercom the same answer means the
        // test did not come back, and the mapping stays untested.
        if (setup->testResult() == FrameMappingChangeResult::NO_TEST_RUN && inFileMode(context_))
            setup->setIsValidConfiguration(true);
        break;
    }
}

void IntercomFrameSetupActionHandler::process(const IntercomDisconnectAction&) const
{
    clearWarningsOfLeftIntercom();
}

void IntercomFrameSetupActionHandler::process(const BrimbleApiClient::BridgeConnectionStatusChangedAction& action) const
{
    if (!action.connected)
        clearWarningsOfLeftIntercom();
}

void IntercomFrameSetupActionHandler::process(const BrimbleApiClient::ChangeResponseAction&) const
{
    clearWarningsOfLeftIntercom();
}

// Warnings belong to redundant frames: once the teardown has removed the
// frames, their warnings would otherwise show on the next intercom.
void IntercomFrameSetupActionHandler::clearWarningsOfLeftIntercom() const
{
    velmoclient::EntityContext* entities = context_.entityContext;
    auto* state = entities ? entities->getByAlias<ApplicationState>(QStringLiteral("appState")) : nullptr;
    auto* setup = setupOf(context_);
    if (state == nullptr || setup == nullptr)
        return;
    if (!state->redundantFrameModels()->list().isEmpty() || !setup->redundantFrameModels()->list().isEmpty())
        return;
    QSet<QUuid> ids;
    for (auto* list : {setup->redundantFrameWarnings(), state->redundantFrameWarnings()}) {
        for (const auto& warning : list->list()) {
            if (warning)
                ids.insert(warning->getId());
        }
        list->clear();
        list->updateSync();
    }
    for (const QUuid& id : ids)
        entities->detach(id);
}

} // namespace zorvan_desktopclient
