/*
 * Handles the answers to change requests. A preview answer is logged and followed by the apply-all
 * call; a change answer is sorted by its numeric type to a routine that resets the matching
 * changed flags and pending counts. The routines keep no state of their own and meet in the entity
 * context, where aliases such as appModel and appState give the application-wide objects and
 * searches give the rest. Even types are applies, whose marks go only on success; odd types are
 * clears, handled whatever the status. Marks are reset first and the answer's statistics written
 * afterwards, so the reported figures have the last word on the counts.
 */
#include "handlers/api/ApiActionHandler.h"

#include "AllEntities.h"
#include "handlers/application/StartupEntities.h"

#include "messages/ChangeMessages.h"

#include <velmoclient/EntityContext.h>

#include <QCoreApplication>
#include <QDebug>

#include <sstream>

// Previews, apply and clear results, and taking the pending-change marks off
// what was applied or cleared.

namespace zorvan_desktopclient {

namespace {

// The predicate accepts everything, so this lists each T the context holds. The result is a list
// of its own, returned by value, so a loop over it does not walk the context's storage while
// entities are being detached.
template <typename T>
QList<T*> all(velmoclient::EntityContext* context)
{
    return context->findAll<T>([](T*) { return true; });
}

// Resets flags only. The option values stay as they are, and so does the port's pending count,
// which both callers set to zero themselves just before.
void clearPortOptions(Port* port)
{
    port->setSetupPageRestrictEnabled_changed(false);
    port->setDoNotInterruptEnabled_changed(false);
    port->setKeyPanelPrivacyEnabled_changed(false);
    port->setKeyPanelMirroringEnabled_changed(false);
    port->setKeyLabelsEnabled_changed(false);
    port->setDefaultViewMode_changed(false);
    port->setRemoteAssignmentGainsEnabled_changed(false);
    port->setForceTonesEnabled_changed(false);
    port->setPriorityCallVolumeEnabled_changed(false);
    port->setPriorityCallVolumeLevel_changed(false);
    port->setPortIsBraskEnabled_changed(false);
    port->setBraskDialOutRestrictEnabled_changed(false);
}

// A template because key assignment resources, assignment group resources and a port's detail all
// go through it. The withMembersOnly test is an ordinary if, so a type passed with false must
// still declare setIsScrollMembersOnlySet_changed or the call will not compile.
template <typename R>
void clearResourceDetails(R* resource, bool withMembersOnly)
{
    resource->setIsLatchSet_changed(false);
    resource->setIsScrollLocalSet_changed(false);
    resource->setIsScrollTrunkSet_changed(false);
    resource->setIsScrollKeltoEditSet_changed(false);
    resource->setIsScrollTavMirelSet_changed(false);
    if (withMembersOnly)
        resource->setIsScrollMembersOnlySet_changed(false);
    resource->setAlpha_4_changed(false);
    resource->setAlpha_6_changed(false);
    resource->setAlpha_8_changed(false);
    resource->setAlpha_8U_changed(false);
    resource->setTrunkedAlpha_4_changed(false);
    resource->setTrunkedAlpha_6_changed(false);
    resource->setTrunkedAlpha_8_changed(false);
    resource->setTrunkedAlpha_8U_changed(false);
    resource->setDescription_changed(false);
    resource->setDescriptionEx_changed(false);
}

// Covers the four plain name marks of whatever carries them: input names, the matrix, list details
// and the popups. Trunked and input names have marks of their own, which callers reset separately.
template <typename E>
void clearNames(E* entity)
{
    entity->setAlpha_4_changed(false);
    entity->setAlpha_6_changed(false);
    entity->setAlpha_8_changed(false);
    entity->setAlpha_8U_changed(false);
}

// Compares a model's resource with an address from an answer. The index is put through apiNumber
// before the comparison while the matrix index is compared as it comes. Both must agree, so the
// same index on another matrix is no match. The detail and its matrix resource are dereferenced
// and must exist.
template <typename R>
bool matches(const R& detail, const BrimbleMessages::Data::ResourceAddress& address)
{
    return detail->keyAssignmentIndex() == apiNumber(address.GetResourceIndex())
        && detail->matrixResource()->matrixIndex() == address.GetMatrixIndex();
}

// The call is qualified so that it asks the statistics part of the response, by name, whether it
// arrived. A missing part means the counts already shown are kept, which is different from a
// received count of zero.
bool hasStatistics(const BrimbleMessages::ChangeResponse& response)
{
    return response.BrimbleMessages::Interface::IHasChangeStatistics::IsReceived();
}

// The connection's remaining count, unless the answer left its statistics out.
void setRemainingCount(ApplicationModel& app, const BrimbleMessages::ChangeResponse& response)
{
    if (hasStatistics(response))
        app.setPendingChangesCount(response.GetRemainingChangeCount());
}

// Any status other than Success counts as a failure: apply marks stay, nothing is saved and a
// closing application is not ended.
bool succeeded(const BrimbleMessages::ChangeResponse& response)
{
    return response.GetStatus() == BrimbleAPI::MessageStatus::Success;
}

} // namespace

// The preview is not held for confirmation: its lines go to the debug log and the apply is
// requested at once. No mark is touched here, because the changes stay pending until a change
// response reports the outcome.
void ApiActionHandler::process(const BrimbleApiClient::PreviewChangesResponseAction& action) const
{
    if (!action.message || !passes(Guard::Disconnecting))
        return;
    qDebug() << "PreviewChanges Response Action";
    for (const auto& line : action.message->GetChanges())
        qDebug() << line.c_str() << Qt::endl;
    if (apiClient_)
        apiClient_->ApplyAllChanges();
}

// Works in a fixed order: reset the marks for this type, update the remaining count, report a
// refused set-up apply, write the per-resource counts, then quit if the application is closing.
// The resets put counts to zero, so the statistics must be written after them or a resource with
// changes left over would show none.
void ApiActionHandler::process(const BrimbleApiClient::ChangeResponseAction& action) const
{
    if (!action.message)
        return;
    const auto* app = entityContext_->getByAlias<ApplicationModel>("appModel");
    const auto* fileMode = entityContext_->getByAlias<FileModeModel>("fileModeModel");
    // Failing the guard drops the whole answer: no marks are reset, no file is saved and a closing
    // application is not ended from here.
    if (!passes(Guard::FileClosing, "Received Change Response while not connected to an intercom"))
        return;
    const auto& response = *action.message;
    std::ostringstream typeName;
    typeName << response.GetType();
    qDebug() << "Change Response Action (Type=" << typeName.str().c_str() << ")";
    const bool success = succeeded(response);
    // A failed apply leaves every mark standing and saves nothing: the
    // changes are still pending on the bridge.
    auto saveRequest = [&]() {
        // Being in file mode or being in the middle of a save is enough on its own. The path comes
        // from the file mode model in both cases.
        if (success && (fileMode->isInFileMode() || fileMode->savingFile()) && apiClient_)
            apiClient_->SaveFileRequest(fileMode->fileModeFilePath());
    };
    // Picks a routine by the type of each address, but the routine then walks all addresses of
    // that type itself. With two ports in the answer the port routine runs twice and covers both
    // ports each time. A routine called from here must therefore bear repetition, which setting
    // flags to false and counts to zero does; one that counts down, like ClearPortOutputGain,
    // would subtract too much.
    auto perAddress = [&]() {
        for (const auto& address : response.GetResources()) {
            switch (static_cast<int>(address.GetResourceType())) {
            case 0:
                ClearPortPendingChangeUiIndicators(action);
                break;
            case 1:
                ClearPartyLinePendingChangeUiIndicators(action);
                break;
            case 2:
                ClearIfbPendingChangeUiIndicators(action);
                break;
            case 3:
                ClearSpecialListPendingChangeUiIndicators(action);
                break;
            case 13:
                ClearAssignmentGroupPendingChangeUiIndicators(action);
                break;
            case 14:
                ClearIFBSpecialListPendingChangeUiIndicators(action);
                break;
            default:
                break;
            }
        }
    };
    // Types come in pairs, the even one applying and the odd one after it clearing the same thing.
    // Applies test success before resetting marks, clears do not. Type 12 has no case here and so
    // resets nothing, but it still gets the count update and the failure text further down.
    switch (static_cast<int>(response.GetType())) {
    case 0:
        if (success)
            ClearAllPendingChangeUiIndicators();
        saveRequest();
        break;
    case 1:
        ClearAllPendingChangeUiIndicators();
        break;
    case 2:
        if (success)
            perAddress();
        saveRequest();
        break;
    // The remaining count is set here because the general update below takes even types only. With
    // an empty resource list the perAddress call has nothing to loop over and no mark changes.
    case 3:
        // Without resources nothing was cleared: the answer is a read-back
        // of the counts.
        if (response.GetResources().empty())
            setRemainingCount(*entityContext_->getByAlias<ApplicationModel>("appModel"), response);
        perAddress();
        break;
    case 4:
        if (success)
            ClearNamesEditorPendingChangeUiIndicators(action);
        break;
    case 5:
        qDebug() << "ChangeResponseAction BrimbleAPI::ChangeType::CLEAR_NAME_EDITOR_RESOURCE_SPECIFIC";
        ClearNamesEditorPendingChangeUiIndicators(action);
        break;
    case 6:
        qDebug() << "ChangeResponseAction BrimbleAPI::ChangeType::PORT_OUTPUT_GAIN";
        if (success)
            ClearPortOutputGain(action);
        break;
    case 7:
        qDebug() << "ChangeResponseAction BrimbleAPI::ChangeType::PORT_OUTPUT_GAIN_CLEAR";
        ClearPortOutputGain(action);
        break;
    case 8:
        if (success)
            ClearIntercomConfigurationPendingChangeUiIndicators(action);
        break;
    case 9:
        ClearIntercomConfigurationPendingChangeUiIndicators(action);
        break;
    case 10:
        qDebug() << "ChangeResponseAction BrimbleAPI::ChangeType::INTERCOM_NAME";
        if (success)
            ClearIntercomNameAlphaChangeIndicators(action);
        break;
    case 11:
        qDebug() << "ChangeResponseAction BrimbleAPI::ChangeType::INTERCOM_NAME_CLEAR";
        ClearIntercomNameAlphaChangeIndicators(action);
        break;
    case 14:
        qDebug() << "ChangeResponseAction BrimbleAPI::ChangeType::FRAME_MAPPING";
        if (success)
            ClearFrameMappingPendingChangeUiIndicators(action);
        break;
    case 15:
        qDebug() << "ChangeResponseAction BrimbleAPI::ChangeType::FRAME_MAPPING_CLEAR";
        ClearFrameMappingPendingChangeUiIndicators(action);
        break;
    default:
        break;
    }

    // What an apply left pending (All Changes leaves the set-up edits, which
    // have applies of their own) is the header's count, not none.
    if (success && static_cast<int>(response.GetType()) % 2 == 0)
        setRemainingCount(*entityContext_->getByAlias<ApplicationModel>("appModel"), response);

    // A set-up apply the bridge refused keeps its edits pending; the dialog
    // that sent it has closed, so the user is told here (unless the bridge's
    // own words are already shown).
    if (!success) {
        // Stays null for types without a text of their own, such as a failed type 0, and then
        // nothing is shown. The texts cover the set-up applies 8, 10, 12 and 14.
        const char* what = nullptr;
        switch (static_cast<int>(response.GetType())) {
        case 8: what = "The intercom configuration was not applied; its changes are still pending."; break;
        case 10: what = "The intercom name was not applied; its change is still pending."; break;
        case 12: what = "The port allocation was not applied; its changes are still pending."; break;
        case 14: what = "The frame mapping was not applied; its changes are still pending."; break;
        default: break;
        }
        auto* vs = entityContext_->getByAlias<VisualStateModel>("vsModel");
        if (what != nullptr && vs != nullptr && !vs->isBridgeMessageWindowVisible())
            vs->showBridgeMessage(QString::fromLatin1(what));
    }

    // A closing application ends once its changes are applied or cleared;
    // a failed apply keeps it open with the changes still pending.
    const auto endIfClosing = [&]() {
        // File mode is excluded, so closing while in file mode is not completed here.
        // QCoreApplication::quit only asks the event loop to end, so the code after the call still
        // runs.
        if (success && app->isClosing() && !fileMode->isInFileMode())
            QCoreApplication::quit();
    };
    // This early return is one of two ways out, and each has to call endIfClosing. Without the
    // call here, an answer lacking statistics would leave a closing application running.
    if (!hasStatistics(response)) {
        endIfClosing();
        return;  // an answer without statistics keeps the last figures
    }
    // Writes the reported count to each resource the statistics name. A port set to zero by the
    // routines above but listed with 2 ends up showing 2. Resources that are not named keep the
    // count they have.
    const auto counters = response.GetChangeStatistics().GetResourceChangeCounts();
    auto* model = entityContext_->getByAlias<ApplicationModel>("appModel");
    for (const auto& counter : counters) {
        const auto& address = counter.GetResourceAddress();
        const int count = counter.GetPendingChangeCount();
        switch (static_cast<int>(address.GetResourceType())) {
        // A port that is not loaded, or that was detached during the reset above, is not found and
        // its counter is skipped. The lookup has to come after the resets for that reason; a
        // pointer taken earlier could refer to a detached port.
        case 0:
            if (auto* port = entityContext_->find<Port>([&](Port* p) { return matches(p->portDetail(), address); }))
                port->setPendingChangesCount(count);
            break;
        case 1:
            if (auto* list = entityContext_->find<PartyLineModel>(
                    [&](PartyLineModel* l) { return matches(l->resourceDetail(), address); }))
                list->setPendingChangesCount(count);
            break;
        case 2:
            if (auto* list = entityContext_->find<IfbModel>([&](IfbModel* l) { return matches(l->resourceDetail(), address); }))
                list->setPendingChangesCount(count);
            break;
        case 3:
            if (auto* list = entityContext_->find<SpecialListModel>(
                    [&](SpecialListModel* l) { return matches(l->resourceDetail(), address); }))
                list->setPendingChangesCount(count);
            break;
        case 14:
            if (auto* list = entityContext_->find<IFBSpecialListModel>(
                    [&](IFBSpecialListModel* l) { return matches(l->resourceDetail(), address); }))
                list->setPendingChangesCount(count);
            break;
        // An assignment group's count is kept in two places, the group model and the row of a
        // NameModel, and both are written so that they agree. Either may be absent without
        // stopping the other.
        case 13: {
            if (auto* list = entityContext_->find<AssignmentGroupModel>(
                    [&](AssignmentGroupModel* l) { return matches(l->resourceDetail(), address); }))
                list->setPendingChangesCount(count);
            const int type = static_cast<int>(address.GetResourceType());
            // The role is compared as well because index and matrix alone do not tell resource
            // kinds apart: a row with the same index and matrix but role 1 must not take the
            // group's count.
            if (auto* row = entityContext_->find<NameModel>([&](NameModel* n) {
                    const auto resource = n->intercomManagerItemViewModel()->keyAssignmentResource();
                    return matches(resource, address) && resource->role() == type;
                }))
                row->intercomManagerItemViewModel()->setChangeCount(count);
            break;
        }
        // For this type and for 5 and 9 the count goes to a figure on the application model
        // instead of to a model of the single resource.
        case 4:
            model->setRyNamePendingChangeCount(count);
            break;
        case 5:
            model->setIsoNamePendingChangeCount(count);
            break;
        case 9:
            model->setUrNamePendingChangeCount(count);
            break;
        default:
            break;
        }
    }

    // Comes last so that the counts are up to date before the application is asked to end.
    endIfClosing();
}

// Used for types 0 and 1, the apply and clear of all changes. It takes no answer to tell it which
// resources were involved, so it goes through everything in the context. Marks of the intercom
// configuration, the intercom name and the frame mapping are not touched, as those have answers of
// their own.
void ApiActionHandler::ClearAllPendingChangeUiIndicators() const
{
    // Merge marks of ports no editor loaded end with the changes they mark.
    ClearMergeTempModels();
    auto* app = entityContext_->getByAlias<ApplicationModel>("appModel");
    auto* appState = entityContext_->getByAlias<ApplicationState>("appState");
    // The lists are gathered before the port loop, which detaches ports, pages and key panels.
    // Gathering first keeps that loop independent of what it removes.
    const auto ports = all<Port>(entityContext_);
    const auto items = all<IntercomManagerItemViewModel>(entityContext_);
    const auto resources = all<KeyAssignmentResource>(entityContext_);
    const auto inputs = all<InputAlphaResource>(entityContext_);
    const auto ifbs = all<IfbModel>(entityContext_);
    const auto partyLines = all<PartyLineModel>(entityContext_);
    const auto ifbSpecialLists = all<IFBSpecialListModel>(entityContext_);
    const auto specialLists = all<SpecialListModel>(entityContext_);
    const auto groups = all<AssignmentGroupModel>(entityContext_);
    const auto groupResources = all<AssignmentGroupResource>(entityContext_);
    const auto portEditors = all<PortEditorViewModel>(entityContext_);
    const auto propertyEditors = all<PropertyEditorViewModel>(entityContext_);

    // A port with pending changes is either reset in place, if an editor shows it, or dropped from
    // the context with its pages and key panels. Ports without pending changes are left alone,
    // loaded or not.
    for (auto* port : ports) {
        if (port->pendingChangesCount() <= 0)
            continue;
        const int portIndex = port->portIndex();
        bool shown = false;
        for (auto* editor : portEditors)
            shown = shown || editor->activePort()->portIndex() == portIndex;
        // Role 0 is required because a property editor can hold other kinds of resource. An editor
        // on index 5 with role 1 does not count as showing the port with index 5, while one with
        // role 0 does.
        for (auto* editor : propertyEditors)
            shown = shown || (editor->resource()->keyAssignmentIndex() == portIndex && editor->resource()->role() == 0);
        // An open editor keeps working with this very object, so it has to stay in the context and
        // be reset flag by flag.
        if (shown) {
            port->setPendingChangesCount(0);
            clearPortOptions(port);
            for (const auto& keyPanel : port->keyPanels()->list())
                if (keyPanel)
                    keyPanel->setChangedSetupPage(false);
            ClearSetupPagesPendingChangeUiIndicators(port->setupPages()->list());
        } else {
            // Pages and key panels are detached before the port, since they are reached through
            // its lists.
            for (const auto& page : port->setupPages()->list())
                if (page)
                    entityContext_->detach(page->id());
            for (const auto& keyPanel : port->keyPanels()->list())
                if (keyPanel)
                    entityContext_->detach(keyPanel->id());
            // Shown nowhere: whatever a window still holds of it is let go.
            if (apiClient_)
                apiClient_->UnsubscribeEveryWindow(portIndex - 1, BrimbleAPI::UnsubscribeType::Port);
            // Must stay the last step for this port: everything above still reads from it, and
            // nothing uses the pointer afterwards.
            entityContext_->detach(port->id());
        }
    }
    for (auto* item : items)
        if (item->changeCount() > 0)
            item->setChangeCount(0);
    // Every resource is reset without looking at a count, because marks on names, scroll or latch
    // settings sit on the resource while the count sits on its row.
    for (auto* resource : resources)
        clearResourceDetails(resource, true);
    ResetAlphaChangeViewModel();
    for (auto* input : inputs)
        clearNames(input);
    // Output gain changes have a count of their own, so the two groups are tested separately. An
    // IFB with 0 ordinary changes and 1 gain change loses just its gain mark and gain count.
    for (auto* ifb : ifbs) {
        if (ifb->pendingChangesCount() > 0) {
            ifb->setPendingChangesCount(0);
            ifb->setIsInputPort_changed(false);
            ifb->setIsOutputPort_changed(false);
            ifb->setIsListenPort_changed(false);
            ifb->setIsDimLevel_changed(false);
            ifb->remoteTally()->setIsRemoteTally_changed(false);
        }
        if (ifb->pendingOutputGainChangesCount() > 0) {
            ifb->setPendingOutputGainChangesCount(0);
            ifb->setIsOutputGain_changed(false);
        }
    }
    const auto partyLineEditors = all<PartyLineEditorViewModel>(entityContext_);
    for (auto* partyLine : partyLines) {
        if (partyLine->pendingChangesCount() <= 0)
            continue;
        // Member marks are reached through the editor that shows this party line, found by
        // comparing resource indexes. The first match is enough, hence the break. A line that no
        // editor shows still gets its own marks and count reset below.
        for (auto* editor : partyLineEditors) {
            if (editor->activePL()->resourceIndex() != partyLine->resourceIndex())
                continue;
            editor->setPermanentTalkersCount_changed(false);
            editor->setPermanentListenersCount_changed(false);
            // List entries can be null and are skipped, here and in the other member loops.
            for (const auto& member : editor->activePL()->permanentMemberLists()->list()) {
                if (!member)
                    continue;
                member->setHasChanged(false);
                member->setIsListener_changed(false);
                member->setIsTalker_changed(false);
            }
            break;
        }
        partyLine->setPendingChangesCount(0);
        partyLine->setIsPermanentMemberList_changed(false);
        partyLine->tallies()->setIsLocalTally_changed(false);
        partyLine->tallies()->setIsRemoteTally_changed(false);
    }
    for (auto* list : ifbSpecialLists) {
        if (list->pendingChangesCount() <= 0)
            continue;
        list->setPendingChangesCount(0);
        list->setIsListenSource_changed(false);
        list->setIsMemberList_changed(false);
        list->tallies()->setIsRemoteTally_changed(false);
        for (const auto& member : list->memberLists()->list())
            if (member)
                member->setHasChanged(false);
    }
    for (auto* list : specialLists) {
        if (list->pendingChangesCount() <= 0)
            continue;
        list->setPendingChangesCount(0);
        list->setIsMemberList_changed(false);
        list->setIsRelayIndex1_changed(false);
        list->setIsRelayIndex2_changed(false);
        list->setIsRelayIndex3_changed(false);
        list->setIsRelayIndex4_changed(false);
        for (const auto& member : list->memberLists()->list())
            if (member)
                member->setHasChanged(false);
    }
    // The count decides only about the group's own marks. Member marks are reset even at a count
    // of zero.
    for (auto* group : groups) {
        if (group->pendingChangesCount() > 0) {
            group->setPendingChangesCount(0);
            group->setIsMemberList_changed(false);
        }
        for (const auto& member : group->memberLists()->list())
            if (member)
                member->setHasChanged(false);
    }
    // These resources carry a change count themselves, next to the one on the group model, so it
    // is reset along with the flags.
    for (auto* group : groupResources) {
        clearResourceDetails(group, true);
        group->setChangeCount(0);
    }
    clearPendingChangeCounts(*app);
    // Rows whose counts changed may belong elsewhere in the order, so the list is told to sort
    // again, once, after all counts are final.
    emit appState->intercomManagerItemViewModels()->resort();
}

// Takes the list of pages and not a port, so it serves both the reset of everything and the reset
// of a single port. It descends from page to key to assignment and skips null entries at each
// level. The labels and assignments themselves are kept; only their marks go.
void ApiActionHandler::ClearSetupPagesPendingChangeUiIndicators(QList<QSharedPointer<SetupPage>> pages) const
{
    for (const auto& page : pages) {
        if (!page)
            continue;
        for (const auto& key : page->keyPanelKeys()->list()) {
            if (!key)
                continue;
            key->setLabel_changed(false);
            key->setIsListenLatchDisabled_changed(false);
            key->setIsListenKeyRestricted_changed(false);
            key->setIsTalkLatchDisabled_changed(false);
            key->setIsTalkKeyRestricted_changed(false);
            key->setTalkAssignments_changed(false);
            key->setListenAssignments_changed(false);
            // The assignment lists hold a mark per entry besides the mark on the key as a whole,
            // so both levels must be reset for the key to show as unchanged.
            for (const auto& assignment : key->listenAssignments()->list())
                if (assignment)
                    assignment->setAssignmentChanged(false);
            for (const auto& assignment : key->talkAssignments()->list())
                if (assignment)
                    assignment->setAssignmentChanged(false);
        }
        page->setPendingChangesCount(0);
    }
}

// Handles all port addresses of the answer and ignores the other types, since an answer can mix
// them. The outcome was decided by the caller, so this must not be called for a failed apply.
void ApiActionHandler::ClearPortPendingChangeUiIndicators(const BrimbleApiClient::ChangeResponseAction& action) const
{
    auto* app = entityContext_->getByAlias<ApplicationModel>("appModel");
    auto* appState = entityContext_->getByAlias<ApplicationState>("appState");
    ResetAlphaChangeViewModel();
    for (const auto& address : action.message->GetResources()) {
        if (static_cast<int>(address.GetResourceType()) != 0)
            continue;
        const int number = apiNumber(address.GetResourceIndex());
        // The merge marks kept for this port end with the changes they mark.
        ClearMergeTempModelsOfPort(number);
        // The search comes after the merge marks are dropped because those can exist for a port
        // that is not loaded. Searching first and moving on would leave them behind.
        auto* port = entityContext_->find<Port>([number](Port* p) { return p->portIndex() == number; });
        if (port == nullptr)
            continue;
        // The id is copied so the predicate compares values and does not depend on the port
        // pointer.
        const QUuid portId = port->id();
        const auto editors = entityContext_->findAll<PortEditorViewModel>(
            [portId](PortEditorViewModel* e) { return e->activePortId() == portId; });
        port->setPendingChangesCount(0);
        clearPortOptions(port);
        // Passes false, so the members-only scroll mark of a port's detail is left as it is.
        clearResourceDetails(port->portDetail().data(), false);
        const QUuid detailId = port->portDetailId();
        bool itemFound = false;
        // The manager row is tied to the port by the id of its detail resource, not by index. At
        // most one row is reset, and a missing row is logged without stopping the rest of the
        // reset.
        for (const auto& item : appState->intercomManagerItemViewModels()->list()) {
            if (item && item->keyAssignmentResourceId() == detailId) {
                item->setChangeCount(0);
                itemFound = true;
                break;
            }
        }
        if (!itemFound)
            qWarning() << "ClearPortPenndingChangeUiIndicators: Key Assignment Resource not found for port"
                       << port->portIndex() + 1;
        // Input names live in a separate resource that shares the port's index, so their marks
        // need a lookup of their own.
        if (auto* input = entityContext_->find<InputAlphaResource>(
                [number](InputAlphaResource* r) { return r->keyAssignmentIndex() == number; }))
            clearNames(input);
        for (const auto& keyPanel : port->keyPanels()->list())
            if (keyPanel)
                keyPanel->setChangedSetupPage(false);
        // Setup page marks are reset through the editors whose active port is this one. Without
        // such an editor the pages are not visited.
        for (auto* editor : editors)
            ClearSetupPagesPendingChangeUiIndicators(editor->activePort()->setupPages()->list());
        const int portIndex = port->portIndex();
        // An output gain mark is stored on the IFB although it concerns the port the IFB puts out
        // to. Once that port's changes have ended, IFBs pointing at it must lose the mark and the
        // gain count too. Their other pending changes stay.
        for (auto* ifb : all<IfbModel>(entityContext_)) {
            if (ifb->outputPort()->keyAssignmentIndex() == portIndex && ifb->isOutputGain_changed()) {
                ifb->setIsOutputGain_changed(false);
                ifb->setPendingOutputGainChangesCount(0);
            }
        }
    }
    // Done once after the loop, because the remaining count belongs to the whole answer and not to
    // a single port.
    setRemainingCount(*app, *action.message);
    emit appState->intercomManagerItemViewModels()->resort();
}

// Ends a single output gain change for each port named, so it subtracts one instead of resetting
// to zero, and the port's other changes stay counted. Running it twice for the same answer would
// subtract twice. If the answer carries statistics, the caller then overwrites the port's count
// with the reported one.
void ApiActionHandler::ClearPortOutputGain(const BrimbleApiClient::ChangeResponseAction& action) const
{
    auto* app = entityContext_->getByAlias<ApplicationModel>("appModel");
    auto* appState = entityContext_->getByAlias<ApplicationState>("appState");
    for (const auto& address : action.message->GetResources()) {
        if (static_cast<int>(address.GetResourceType()) != 0)
            continue;
        const int number = apiNumber(address.GetResourceIndex());
        // The floor of zero matters when the count is already empty: 3 becomes 2 and 1 becomes 0,
        // but 0 stays 0 instead of turning into -1.
        if (auto* port = entityContext_->find<Port>([number](Port* p) { return p->portIndex() == number; }))
            port->setPendingChangesCount(std::max(0, port->pendingChangesCount() - 1));
        auto* item = entityContext_->find<IntercomManagerItemViewModel>([number](IntercomManagerItemViewModel* i) {
            return i->keyAssignmentResource()->keyAssignmentIndex() == number;
        });
        // The row keeps its own count, which can differ from the port's, so it is checked
        // separately before going down by one.
        if (item != nullptr && item->changeCount() > 0)
            item->setChangeCount(item->changeCount() - 1);
    }
    setRemainingCount(*app, *action.message);
    emit appState->intercomManagerItemViewModels()->resort();
}

// The answer's content is not needed, as there is one configuration model. This overload fits the
// call from the response handler and passes on to the one without arguments.
void ApiActionHandler::ClearIntercomConfigurationPendingChangeUiIndicators(const BrimbleApiClient::ChangeResponseAction&) const
{
    ClearIntercomConfigurationPendingChangeUiIndicators();
}

// Returns the configuration model to an unedited state after its changes were applied or cleared.
// The model is used without a null test, so it must be registered under its alias before this
// runs.
void ApiActionHandler::ClearIntercomConfigurationPendingChangeUiIndicators() const
{
    auto* m = entityContext_->getByAlias<IntercomConfigurationModel>("intercomConfigurationModel");
    // The reset comes first so that any mark raised while values are put back is taken off by the
    // setters below. In the reverse order such a mark would survive.
    m->reset();
    m->setIsPartyLineCount_changed(false);
    m->setIsIfbCount_changed(false);
    m->setIsIfbSpecialListCount_changed(false);
    m->setIsSpecialListCount_changed(false);
    m->setIsGpiOutputCount_changed(false);
    m->setIsIsoCount_changed(false);
    m->setIsAssignmentGroupCount_changed(false);
    m->setIsUplResourceCount_changed(false);
    m->setIsUplStatementCount_changed(false);
    m->setIsAutoDialCount_changed(false);
    m->setIsGpiInputCount_changed(false);
    m->setIsInterpnaelDimCount_changed(false);
    m->setIsTav4186Count_changed(false);
    m->setIsKeysPerPort_changed(false);
    m->setIstalkLevelCount_changed(false);
    m->setIsSetupPagesPerPort_changed(false);
    m->setIsMaximumIfbPriority_changed(false);
    m->setIsPanelsWithKeyLabelsCount_changed(false);
    m->setIsKeyLabelsPerPanelCount_changed(false);
    m->setIspanelsWithGainsCount_changed(false);
    m->setIsRemoteVolumesPerPortCount_changed(false);
    m->setIsUseInputAlphas_changed(false);
    m->setIsEnableUnicodeAlphas_changed(false);
    m->setIsGenerateTalliesForInUseTrunkAssignments_changed(false);
    m->setIsGenerateTalliesForOffHookBRASKAssignments_changed(false);
    m->setIsGenerateSnoopTallies_changed(false);
    m->setIsGenerateIndefinitePartyLineTallies_changed(false);
    m->setIsAutoListenFunctionsPickUpAllTalkLevels_changed(false);
    m->setIsForceAutonomousModeWhenNoAudioLinksUp_changed(false);
    m->setIsAlwaysStackCallersInCallWaitingWindow_changed(false);
    // The two summary flags stand beside the single marks and are not derived from them here, so
    // they have to be lowered separately. A new mark added to this list needs no change to them.
    m->setHasConfigurationChanged(false);
    m->setHasOptionsChanged(false);
    m->setIsValidConfiguration(false);
}

void ApiActionHandler::ClearIntercomNameAlphaChangeIndicators(const BrimbleApiClient::ChangeResponseAction&) const
{
    // Only the matrix with index 0 has its names reset, whatever the answer lists. If it is not
    // loaded, nothing happens.
    if (auto* matrix = entityContext_->find<MatrixResource>([](MatrixResource* m) { return m->matrixIndex() == 0; }))
        clearNames(matrix);
}

// Frames are held twice, in the application state and in the set-up view model, and both copies
// carry changed marks. They are reset together so that the two do not disagree about what is
// pending.
void ApiActionHandler::ClearFrameMappingPendingChangeUiIndicators(const BrimbleApiClient::ChangeResponseAction&) const
{
    // Any set-up view model will do, so the first one found is used. Without one the function
    // returns before touching the frames in the application state.
    auto* setup = entityContext_->find<IntercomFrameSetupViewModel>([](IntercomFrameSetupViewModel*) { return true; });
    if (setup == nullptr)
        return;
    setup->setFailOverMode_changed(false);
    setup->setRedundancyMode_changed(false);
    setup->setIsBehindNat_changed(false);
    setup->setIsValidConfiguration(false);
    auto* appState = entityContext_->getByAlias<ApplicationState>("appState");
    auto* a = appState->intercomFrameModels();
    auto* b = setup->intercomFrameModels();
    // The index runs over the application state's list and is used for both. A position for which
    // get returns nothing is skipped, which covers a set-up list that is shorter.
    for (int i = 0; i < a->list().size(); ++i) {
        for (auto* frames : {a, b}) {
            if (auto* frame = frames->get(i)) {
                frame->setFrameIndex_changed(false);
                frame->setConnectionString_changed(false);
                frame->setMacAddress_changed(false);
            }
        }
    }
    auto* c = appState->redundantFrameModels();
    auto* d = setup->redundantFrameModels();
    // Same walk for the redundant frames, which have a guard mark in addition to the three marks
    // above.
    for (int i = 0; i < c->list().size(); ++i) {
        for (auto* frames : {c, d}) {
            if (auto* frame = frames->get(i)) {
                frame->setFrameIndex_changed(false);
                frame->setConnectionString_changed(false);
                frame->setMacAddress_changed(false);
                frame->setGuard_changed(false);
            }
        }
    }
}

} // namespace zorvan_desktopclient

// ---- lists and names: the marks of the list each editor shows ----

namespace zorvan_desktopclient {

namespace {

// The name, description and scroll marks of a list's detail resource; the
// trunked names only while trunking is active.
void clearListDetail(KeyAssignmentResource* detail, bool trunking)
{
    // Unlike clearResourceDetails, this leaves the members-only scroll mark alone and makes the
    // trunked names depend on the caller's flag.
    detail->setIsScrollLocalSet_changed(false);
    detail->setIsScrollKeltoEditSet_changed(false);
    detail->setIsScrollTavMirelSet_changed(false);
    detail->setIsScrollTrunkSet_changed(false);
    detail->setIsLatchSet_changed(false);
    detail->setDescription_changed(false);
    detail->setDescriptionEx_changed(false);
    clearNames(detail);
    if (trunking) {
        detail->setTrunkedAlpha_4_changed(false);
        detail->setTrunkedAlpha_6_changed(false);
        detail->setTrunkedAlpha_8_changed(false);
        detail->setTrunkedAlpha_8U_changed(false);
    }
}

// The popups hold three sets of names side by side, plain, input and trunked, each in four forms.
// All twelve marks are reset, whichever set was edited.
template <typename E>
void clearPopupNames(E* popup)
{
    clearNames(popup);
    popup->setInputAlpha_4_changed(false);
    popup->setInputAlpha_6_changed(false);
    popup->setInputAlpha_8_changed(false);
    popup->setInputAlpha_8U_changed(false);
    popup->setTrunkedAlpha_4_changed(false);
    popup->setTrunkedAlpha_6_changed(false);
    popup->setTrunkedAlpha_8_changed(false);
    popup->setTrunkedAlpha_8U_changed(false);
}

} // namespace

// Common part for party lines, IFBs, special lists and IFB special lists. The caller supplies the
// numeric resource type, a pointer to the editor's getter for the list it shows, and a function
// for the marks peculiar to that model. Callers name Editor and Model explicitly, because they
// pass a lambda and the types cannot be deduced from one for a std::function parameter.
template <typename Editor, typename Model>
void ApiActionHandler::clearNamedLists(const BrimbleApiClient::ChangeResponseAction& action, int resourceType,
                                       QSharedPointer<Model> (Editor::*active)() const,
                                       const std::function<void(Editor*, Model&)>& clearOwnMarks) const
{
    if (!action.message)
        return;
    auto* app = entityContext_->getByAlias<ApplicationModel>("appModel");
    auto* appState = entityContext_->getByAlias<ApplicationState>("appState");
    // Takes the first editor of this type. It may be null when no such editor exists, and the
    // lists are still reset in that case.
    auto* editor = entityContext_->find<Editor>([](Editor*) { return true; });
    const auto* activeIntercom = entityContext_->getByAlias<IntercomDevice>("activeIntercom");
    // No active intercom is treated as trunking being off, so the trunked name marks then stay
    // untouched.
    const bool trunking = activeIntercom != nullptr && activeIntercom->isTrunkingActive();
    // Every list of this type that the answer names, whichever list the
    // editor shows; the editor's own marks only when it shows that list.
    for (const auto& address : action.message->GetResources()) {
        // Addresses on a matrix other than 0 are passed over. The search below compares the index
        // alone, so without this test a list on matrix 0 could be reset for a namesake elsewhere.
        if (static_cast<int>(address.GetResourceType()) != resourceType || address.GetMatrixIndex() != 0)
            continue;
        const int number = apiNumber(address.GetResourceIndex());
        auto* list = entityContext_->find<Model>([number](Model* m) { return m->resourceIndex() == number; });
        if (list == nullptr)
            continue;
        // The row may be missing, and the list's own count and marks are reset all the same.
        if (auto* item = intercomManagerItemOf(list->resourceDetailId()))
            item->setChangeCount(0);
        list->setPendingChangesCount(0);
        // Lists are compared by entity id. The editor test must come first, as the getter is
        // called through the editor pointer. An editor that exists is expected to have an active
        // list, because the result is dereferenced.
        const bool shown = editor != nullptr && (editor->*active)()->id() == list->id();
        // A null editor tells the callback that the list is not the one on screen, so a callback
        // must test it before use. The list itself is passed by reference and is always present.
        clearOwnMarks(shown ? editor : nullptr, *list);
        clearListDetail(list->resourceDetail().data(), trunking);
    }
    // From here on the work does not depend on which lists were found: popup marks, remaining
    // count and row order are brought up to date even if no address matched.
    ClearInputAlphasPendingChanges();
    ResetAlphaChangeViewModel();
    if (app != nullptr)
        setRemainingCount(*app, *action.message);
    if (appState != nullptr)
        emit appState->intercomManagerItemViewModels()->resort();
}

// Resource type 1. The talker and listener count marks belong to the editor and not to the line,
// so they go only if the editor shows this line; otherwise an edit in progress on another line
// would lose its marks.
void ApiActionHandler::ClearPartyLinePendingChangeUiIndicators(const BrimbleApiClient::ChangeResponseAction& action) const
{
    clearNamedLists<PartyLineEditorViewModel, PartyLineModel>(
        action, 1, &PartyLineEditorViewModel::activePL, [](PartyLineEditorViewModel* editor, PartyLineModel& line) {
            if (editor != nullptr) {
                editor->setPermanentTalkersCount_changed(false);
                editor->setPermanentListenersCount_changed(false);
            }
            line.setIsPermanentMemberList_changed(false);
            line.tallies()->setIsLocalTally_changed(false);
            line.tallies()->setIsRemoteTally_changed(false);
            // Members are taken from the line itself, so their marks are reset even when no editor
            // shows it.
            for (const auto& member : line.permanentMemberLists()->list()) {
                if (!member)
                    continue;
                member->setHasChanged(false);
                member->setIsTalker_changed(false);
                member->setIsListener_changed(false);
            }
        });
}

// Resource type 2. The editor argument is left unnamed because all the marks here sit on the IFB.
void ApiActionHandler::ClearIfbPendingChangeUiIndicators(const BrimbleApiClient::ChangeResponseAction& action) const
{
    clearNamedLists<IFBEditorViewModel, IfbModel>(action, 2, &IFBEditorViewModel::activeIfb, [](IFBEditorViewModel*, IfbModel& ifb) {
        // The shared code sets the ordinary pending count to zero but knows nothing of the gain
        // count, which exists for IFBs alone among these lists, so it is reset here.
        ifb.setPendingOutputGainChangesCount(0);
        ifb.setIsInputPort_changed(false);
        ifb.setIsOutputPort_changed(false);
        ifb.setIsListenPort_changed(false);
        ifb.setIsOutputGain_changed(false);
        ifb.setIsDimLevel_changed(false);
        ifb.remoteTally()->setIsRemoteTally_changed(false);
    });
}

namespace {

// The const applies to the list and not to its members: entries are reached through pointers, so
// their marks can be changed while the list stays as it is.
void clearMembers(const ResourceListMemberProxyListModel* members)
{
    for (const auto& member : members->list()) {
        if (member)
            member->setHasChanged(false);
    }
}

} // namespace

// Resource type 3. Four relay marks are reset one by one, next to the member list mark and the
// marks on the single members.
void ApiActionHandler::ClearSpecialListPendingChangeUiIndicators(const BrimbleApiClient::ChangeResponseAction& action) const
{
    clearNamedLists<SpecialListEditorViewModel, SpecialListModel>(
        action, 3, &SpecialListEditorViewModel::activeSL, [](SpecialListEditorViewModel*, SpecialListModel& list) {
            list.setIsMemberList_changed(false);
            list.setIsRelayIndex1_changed(false);
            list.setIsRelayIndex2_changed(false);
            list.setIsRelayIndex3_changed(false);
            list.setIsRelayIndex4_changed(false);
            clearMembers(list.memberLists());
        });
}

// Resource type 14. Differs from the plain special list in having a listen source and a remote
// tally in place of relays.
void ApiActionHandler::ClearIFBSpecialListPendingChangeUiIndicators(const BrimbleApiClient::ChangeResponseAction& action) const
{
    clearNamedLists<IFBSpecialListEditorViewModel, IFBSpecialListModel>(
        action, 14, &IFBSpecialListEditorViewModel::activeIfbSl, [](IFBSpecialListEditorViewModel*, IFBSpecialListModel& list) {
            list.setIsMemberList_changed(false);
            list.setIsListenSource_changed(false);
            list.tallies()->setIsRemoteTally_changed(false);
            clearMembers(list.memberLists());
        });
}

void ApiActionHandler::ClearAssignmentGroupPendingChangeUiIndicators(const BrimbleApiClient::ChangeResponseAction& action) const
{
    // Assignment groups have no manager row, no input names and no trunked names.
    if (!action.message)
        return;
    for (const auto& address : action.message->GetResources()) {
        // The same two conditions as in clearNamedLists, since this loop does that work itself:
        // the right type, and matrix 0 only.
        if (static_cast<int>(address.GetResourceType()) != 13 || address.GetMatrixIndex() != 0)
            continue;
        const int number = apiNumber(address.GetResourceIndex());
        auto* group = entityContext_->find<AssignmentGroupModel>(
            [number](AssignmentGroupModel* m) { return m->resourceIndex() == number; });
        if (group == nullptr)
            continue;
        group->setPendingChangesCount(0);
        group->setIsMemberList_changed(false);
        // Held in a local because many marks follow. The trunked names and the extended
        // description are not among them.
        auto detail = group->resourceDetail();
        detail->setDescription_changed(false);
        clearNames(detail.data());
        detail->setIsScrollMembersOnlySet_changed(false);
        detail->setIsScrollLocalSet_changed(false);
        detail->setIsScrollKeltoEditSet_changed(false);
        detail->setIsScrollTavMirelSet_changed(false);
        detail->setIsScrollTrunkSet_changed(false);
        detail->setIsLatchSet_changed(false);
        // The group's resource has its own change count besides the one on the model, and both
        // must reach zero.
        detail->setChangeCount(0);
        clearMembers(group->memberLists());
    }
    ResetAlphaChangeViewModel();
    // No sorting is requested here, unlike in the other list routines, as no manager row was
    // changed.
    setRemainingCount(*entityContext_->getByAlias<ApplicationModel>("appModel"), *action.message);
}

// Serves types 4 and 5 and resets the names of all resources, not just those the answer lists.
// Marks are reset even without a message; the counts need one. The caller has already checked
// success for an apply.
void ApiActionHandler::ClearNamesEditorPendingChangeUiIndicators(const BrimbleApiClient::ChangeResponseAction& action) const
{
    const auto items = all<IntercomManagerItemViewModel>(entityContext_);
    const auto resources = all<KeyAssignmentResource>(entityContext_);
    const auto inputs = all<InputAlphaResource>(entityContext_);
    auto* app = entityContext_->getByAlias<ApplicationModel>("appModel");
    auto* appState = entityContext_->getByAlias<ApplicationState>("appState");
    for (auto* item : items) {
        if (item->changeCount() > 0)
            item->setChangeCount(0);
    }
    // Covers what the names editor edits: scroll settings, names, trunked names and descriptions.
    // Latch and members-only marks are not reset here, so this is deliberately not replaced by
    // clearResourceDetails, which would take them off as well.
    for (auto* resource : resources) {
        resource->setIsScrollLocalSet_changed(false);
        resource->setIsScrollTrunkSet_changed(false);
        resource->setIsScrollKeltoEditSet_changed(false);
        resource->setIsScrollTavMirelSet_changed(false);
        clearNames(resource);
        resource->setTrunkedAlpha_4_changed(false);
        resource->setTrunkedAlpha_6_changed(false);
        resource->setTrunkedAlpha_8_changed(false);
        resource->setTrunkedAlpha_8U_changed(false);
        resource->setDescription_changed(false);
        resource->setDescriptionEx_changed(false);
    }
    for (auto* input : inputs)
        clearNames(input);
    // Both kinds of popup keep copies of the name marks, so an open one would go on showing edits
    // that are no longer pending.
    ResetNameEditorPopupViewModel();
    ResetAlphaChangeViewModel();
    if (action.message && app != nullptr) {
        const auto& statistics = action.message->GetChangeStatistics();
        setRemainingCount(*app, *action.message);
        app->setResourcePendingChangesCount(statistics.GetPendingNamesEditorChangeCount());
        // These counters are totals per resource type, unlike the per-address ones read in the
        // response handler. A type that is not listed keeps its last figure.
        const auto counters = statistics.GetResourceTypeChangeCounts();
        for (const auto& counter : counters) {
            const int count = counter.GetPendingChangeCount();
            // Each known type has its own figure on the application model, and other types are
            // ignored. The response handler may write the figures for 4, 5 and 9 again afterwards,
            // from its per-address counters.
            switch (static_cast<int>(counter.GetResourceType())) {
            case 0: app->setPpNamePendingChangeCount(count); break;
            case 1: app->setPlNamePendingChangeCount(count); break;
            case 2: app->setIfbNamePendingChangeCount(count); break;
            case 3: app->setSlNamePendingChangeCount(count); break;
            case 4: app->setRyNamePendingChangeCount(count); break;
            case 5: app->setIsoNamePendingChangeCount(count); break;
            case 9: app->setUrNamePendingChangeCount(count); break;
            case 13: app->setAgrpNamePendingChangeCount(count); break;
            case 14: app->setIfbslNamePendingChangeCount(count); break;
            default: break;
            }
        }
    }
    if (appState != nullptr)
        emit appState->intercomManagerItemViewModels()->resort();
}

// Resets the marks of the one shared popup, found by alias, and does nothing if it is not
// registered. The names typed into it are not changed.
void ApiActionHandler::ResetAlphaChangeViewModel() const
{
    if (auto* popup = entityContext_->getByAlias<AlphaChangeViewModel>("alphaChangeVm"))
        clearPopupNames(popup);
}

// These popups are found by type and not by alias, so several can exist and each is reset.
void ApiActionHandler::ResetNameEditorPopupViewModel() const
{
    for (auto* popup : all<EditNameChangeViewModel>(entityContext_))
        clearPopupNames(popup);
}

// The narrow counterpart of ResetAlphaChangeViewModel: it takes off the four input name marks and
// leaves the plain and trunked ones standing.
void ApiActionHandler::ClearInputAlphasPendingChanges() const
{
    auto* popup = entityContext_->getByAlias<AlphaChangeViewModel>("alphaChangeVm");
    if (popup == nullptr)
        return;
    popup->setInputAlpha_4_changed(false);
    popup->setInputAlpha_6_changed(false);
    popup->setInputAlpha_8_changed(false);
    popup->setInputAlpha_8U_changed(false);
}

} // namespace zorvan_desktopclient
