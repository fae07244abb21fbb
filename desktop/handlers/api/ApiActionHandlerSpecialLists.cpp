/*
 * Brings the client's special list entities in line with what the bridge sends. A full response
 * walks its lists, merges their port members and sets their relay slots; an update and a change
 * response both go through HandleSpecialListMessage, which handles one list. A change response
 * then adds the change marks, the pending counts and the editor's selection, so it relies on the
 * merge having run first. Members and ports meet by number, while relays are placed through a
 * table of setters indexed by the message's relay index.
 */
#include "handlers/api/ApiActionHandler.h"
#include "dispatch/CallMember.h"
#include "handlers/api/ApiActionHandlerListPattern.h"

#include "messages/ListMessages.h"
#include "messages/data/KeyAssignment.h"
#include "messages/data/PortMember.h"
#include "messages/data/SpecialMember.h"
#include "messages/data/SpecialMemberRelay.h"

#include <QDebug>

// Special lists: full responses, updates and change responses, their port
// members and four relay slots.

namespace zorvan_desktopclient {

using namespace listpattern;

namespace {

constexpr int SpecialListEditorWidgetId = 5;

using ApiPort = BrimbleMessages::Data::PortMember;

// Indexed straight by the message's relay index, so index 0 calls setRelayIndex1 and index 3 calls
// setRelayIndex4. The table has no check of its own: callers must test for 0 to 3 before they use
// it.
void (SpecialListModel::*const relaySlot[4])(QSharedPointer<KeyAssignmentResource>) = {
    &SpecialListModel::setRelayIndex1, &SpecialListModel::setRelayIndex2, &SpecialListModel::setRelayIndex3,
    &SpecialListModel::setRelayIndex4};

// The relay carries a whole address (matrix, type, index), unlike the ports, which LocalResource
// finds by index alone. The result can be null, and callers test it before they set a slot.
QSharedPointer<KeyAssignmentResource> relayResource(const ResourceLookup& resources,
                                                    const BrimbleMessages::Data::SpecialMemberRelay& relay)
{
    const auto& assignment = relay.GetRelayAssignment();
    return resourceAt(resources, assignment.GetMatrixIndex(), static_cast<int>(assignment.GetResourceType()),
                      apiNumber(assignment.GetResourceIndex()));
}

// Members pair with API ports by port number.
int memberNumber(const ResourceListMember& member)
{
    return member.resourceIndex();
}
int portNumber(const ApiPort& api)
{
    return apiNumber(api.GetIndex());
}

// A new member for a port and its resource; null (logged) when the port has
// no resource.
QSharedPointer<ResourceListMember> buildPortMember(velmoclient::EntityContext* context, int listIndex, int apiPortIndex,
                                                   const QSharedPointer<KeyAssignmentResource>& detail)
{
    // Tested before anything is built, so a port without a resource leaves no half-filled member
    // behind.
    if (!detail) {
        qWarning() << "SL" << apiNumber(listIndex) << "member port" << apiNumber(apiPortIndex) << "has no resource; member skipped";
        return nullptr;
    }
    auto member = context->build<ResourceListMember>();
    // Has to be the number portNumber gives for the same port. With any other number the next
    // merge would not pair this member with its port.
    member->setResourceIndex(apiNumber(apiPortIndex));
    member->setMemberDetail(detail);
    return member;
}

} // namespace

void ApiActionHandler::process(const BrimbleApiClient::SpecialListResponseAction& action) const
{
    if (!action.message || !passes(Guard::SilentConnected))
        return;
    const auto& response = *action.message;
    auto lists = listsOf<SpecialListModel>(*this, entityContext_);
    for (const auto& list : response.GetSpecialListMembers()) {
        auto model = lists.findOrBuild(list.GetIndex());
        if (!model)
            continue;
        auto resource = LocalResource(3, list.GetIndex());
        // A list without a resource is given up here, with its members and relays left as they
        // were; the remaining lists of the response are still handled.
        if (!resource) {
            qWarning() << "Unable to find SL Resource at index " << apiNumber(list.GetIndex());
            continue;
        }
        model->setResourceDetail(resource);

        // The bridge names every port of the list with its "member" flag: a
        // port it names as no member (one removed and not yet sent, or never
        // a member) is not shown as one.
        mergeMembers<ResourceListMember>(
            entityContext_, model->memberLists(), list.GetPortMembers(), memberNumber, portNumber,
            [](ResourceListMember& m, const ApiPort& api) {
                // A full response clears the selection of the members it pairs, before the flag
                // decides whether they stay. HandleSpecialListMessage leaves the selection alone.
                m.setIsSelected(false);
                return api.GetIsMember() ? Found::Keep : Found::Remove;
            },
            [](const ApiPort& api) { return api.GetIsMember(); },
            [&](const ApiPort& api) {
                // May be null when the port has no resource, hence the test before the selection
                // is cleared; the null is handed on to the merge.
                auto member = buildPortMember(entityContext_, list.GetIndex(), api.GetIndex(), LocalResource(0, api.GetIndex()));
                if (member)
                    member->setIsSelected(false);
                return member;
            });

        // Relay support follows from the response alone: no relays means not supported. The slots
        // themselves are not emptied in that case.
        if (list.GetRelays().empty()) {
            model->setIsRelaySupported(false);
        } else {
            model->setIsRelaySupported(true);
            for (const auto& relay : list.GetRelays()) {
                // Inside this loop the name resource means the relay's resource and hides the
                // list's own from above.
                auto resource = relayResource(resources(), relay);
                // The missing resource is tested first, so a relay with both a bad index and no
                // resource is logged as the latter.
                if (!resource) {
                    qWarning() << "SL Relay Index" << apiNumber(relay.GetIndex()) << "Unable to find Relay resource"
                               << apiNumber(relay.GetRelayAssignment().GetResourceIndex());
                } else if (relay.GetIndex() >= 0 && relay.GetIndex() < 4) {
                    // Reached only with an index from 0 to 3; index 4 would read past the end of
                    // the table and goes to the warning instead.
                    callMember(model.data(), relaySlot[relay.GetIndex()], resource);
                } else {
                    qWarning() << "Invalid Relay index included in SpecialListResponseAction";
                }
            }
        }

        // Only a response with this id reaches the editor. When it holds several lists, each one
        // that got this far is handed over in turn.
        if (response.GetResponseId() == SpecialListEditorWidgetId)
            showInEditor(entityContext_->find<SpecialListEditorViewModel>(
                             [](SpecialListEditorViewModel* e) { return e->widgetId() == SpecialListEditorWidgetId; }),
                         model, [this] { return GetNullAssignmentResource(); }, &SpecialListEditorViewModel::setActiveSL);
    }
}

// The part that updates and change responses share. Unlike the full response it sets neither the
// list's resource nor its relay support, so those keep the values they had. A caller that has a
// table of lists can pass it; with null a table made for this call is used.
void ApiActionHandler::HandleSpecialListMessage(const BrimbleMessages::Data::SpecialMember& list,
                                                ListTable<SpecialListModel>* lists) const
{
    auto own = listsOf<SpecialListModel>(*this, entityContext_);
    auto model = (lists ? *lists : own).findOrBuild(list.GetIndex());
    if (!model)
        return;
    mergeMembers<ResourceListMember>(
        entityContext_, model->memberLists(), list.GetPortMembers(), memberNumber, portNumber,
        [](ResourceListMember&, const ApiPort& api) { return api.GetIsMember() ? Found::Keep : Found::Remove; },
        [](const ApiPort& api) { return api.GetIsMember(); },
        [&](const ApiPort& api) { return buildPortMember(entityContext_, list.GetIndex(), api.GetIndex(), LocalResource(0, api.GetIndex())); });
    for (const auto& relay : list.GetRelays()) {
        // Tested before the look-up, so an index such as -1 or 4 is passed over without a log line
        // and never reaches the slot table.
        if (relay.GetIndex() < 0 || relay.GetIndex() >= 4)
            continue;
        // A relay whose resource is not found keeps the slot's earlier value.
        if (auto resource = relayResource(resources(), relay))
            callMember(model.data(), relaySlot[relay.GetIndex()], resource);
        else
            qWarning() << "SL Relay Index" << apiNumber(relay.GetIndex()) << "Unable to find Relay resource"
                       << apiNumber(relay.GetRelayAssignment().GetResourceIndex());
    }
}

void ApiActionHandler::process(const BrimbleApiClient::SpecialListUpdateAction& action) const
{
    if (!action.message || !passes(Guard::SilentConnected))
        return;
    HandleSpecialListMessage(action.message->GetSpecialListMember());
}

// Works in a fixed order: first the list's content, then the marks, then the counts, and last the
// selection in the editor.
void ApiActionHandler::process(const BrimbleApiClient::SpecialListChangeResponseAction& action) const
{
    if (!action.message)
        return;
    const auto& response = *action.message;
    const auto& list = response.GetSpecialListMember();
    auto* app = entityContext_->getByAlias<ApplicationModel>("appModel");
    // Nothing below runs for such an answer: no member, mark or count is touched.
    if (answersNoChange(list.GetIndex(), response.GetPendingChangeCount()))
        return;
    // Must come before the marking, so that a member this change adds already exists when the
    // marks are set.
    HandleSpecialListMessage(list);

    // Marks and counts go to the special list the response names, whichever
    // list the editor shows.
    auto model = listsOf<SpecialListModel>(*this, entityContext_).findOrBuild(list.GetIndex());
    if (!model)
        return;
    // Pairs by detailNumber here, where the merge pairs by memberNumber.
    markChangedMembers(*model, list.GetPortMembers(), detailNumber, portNumber);
    markChangedRelays(*model, list.GetRelays(), "SpecialListChangeResponseAction");
    // Two counts travel in the response. With 2 for this list and 5 in all, the model and its
    // intercom manager row get 2 and the application gets 5.
    const int count = response.GetPendingSpecialListChangeCount();
    model->setPendingChangesCount(count);
    app->setPendingChangesCount(response.GetPendingChangeCount());
    // LocalResource takes the message's index, which is one below the number the model holds: list
    // number 1 is asked for as 0.
    auto resource = LocalResource(3, model->resourceIndex() - 1);
    // A missing resource and a missing row both end in the warning; the model and the application
    // have their counts by then.
    if (auto* row = resource ? intercomManagerItemOf(resource->id()) : nullptr)
        row->setChangeCount(count);
    else
        qWarning() << "SL" << model->resourceIndex() << "has no intercom manager row for its change count";

    auto* editor = entityContext_->find<SpecialListEditorViewModel>([](SpecialListEditorViewModel*) { return true; });
    // The empty test guards the front() call below, and the null test guards activeSL(). The
    // selection moves only when the editor shows the very list that changed.
    if (!list.GetPortMembers().empty() && editor != nullptr && editor->activeSL() == model) {
        // With several changed ports only the first one decides the selection.
        const int changedIndex = list.GetPortMembers().front().GetIndex();
        selectChangedMember<ResourceListMember>(model->memberLists(), editor,
                                                [&](const ResourceListMember& m) { return showsNumber(m, changedIndex); });
    }
}

} // namespace zorvan_desktopclient
