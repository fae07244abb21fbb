#pragma once

// The shape the IFB editor and the four member-list editors share: view a list
// by request, open and close the editor, apply, select. A Kind (see
// MemberListEditorActionHandlerKinds.h) names what differs: the entity types,
// the resource type that names a list, the widget id, the unsubscribe type, the
// list request and the log lines. A handler class derives from
// MemberListEditorActionHandler<Kind> and from one velmoclient::ActionHandler
// per action; its process() calls the operations here and adds only what its
// list kind does differently.

#include "MemberListEditorActionHandlerIndexes.h"

#include "api/BrimbleApiClient.h"
#include "dispatch/ActionHandlerContext.h"

#include "ApplicationModel.h"
#include "ApplicationSettings.h"
#include "EntityEnums.h"
#include "IntercomDevice.h"
#include "KeyAssignmentResource.h"
#include "MatrixResource.h"

#include <velmoclient/ActionDispatcher.h>
#include <velmoclient/EntityContext.h>

#include <QDebug>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QUuid>

#include <algorithm>

namespace zorvan_desktopclient {

template <typename Kind>
class MemberListEditorActionHandler {
public:
    using ViewModel = typename Kind::ViewModel;
    using List = typename Kind::List;
    using NameEntity = typename Kind::NameEntity;

    explicit MemberListEditorActionHandler(ActionHandlerContext context) : context_(context) {}

protected:
    // The editor's view model: the first of its type (there is one).
    ViewModel* viewModel() const
    {
        if (!context_.entityContext)
            return nullptr;
        return context_.entityContext->template find<ViewModel>([](ViewModel*) { return true; });
    }

    // The entity that names list `index` (one-based), on any intercom.
    NameEntity* listResource(int index) const
    {
        if (!context_.entityContext)
            return nullptr;
        return context_.entityContext->template find<NameEntity>(
            [index](NameEntity* r) { return Kind::namesList(*r) && r->keyAssignmentIndex() == index; });
    }

    KeyAssignmentResource* resource(const QUuid& id) const
    {
        if (!context_.entityContext || id.isNull())
            return nullptr;
        return context_.entityContext->template find<KeyAssignmentResource>(
            [&id](KeyAssignmentResource* r) { return r->getId() == id; });
    }

    // The special function resource number 1, "No Assignment", of any intercom.
    KeyAssignmentResource* noAssignmentResource() const
    {
        if (!context_.entityContext)
            return nullptr;
        return context_.entityContext->template find<KeyAssignmentResource>(
            [](KeyAssignmentResource* r) { return isNoAssignment(*r); });
    }

    static bool isNoAssignment(const KeyAssignmentResource& r)
    {
        return r.role() == int(BrimbleAPI::ResourceType::SPCL) && r.keyAssignmentIndex() == 1;
    }

    static int matrixIndexOf(const KeyAssignmentResource& r) { return r.matrixResource()->matrixIndex(); }

    BrimbleApiClient* api() const { return context_.apiClient; }

    // View: let go of the list on show and request list `index` with the
    // caller's widget id as request id. The response switches the editor.
    // Only this editor's own subscriptions are ended: with none shown, or the
    // shown one let go when the editor closed, nothing is unsubscribed, and
    // another window showing the list keeps its subscription.
    void view(int index, int widgetId) const
    {
        ViewModel* vm = viewModel();
        if (!vm) {
            Kind::logNoViewModel(widgetId);
            return;
        }
        NameEntity* named = listResource(index);
        if (!named) {
            Kind::logViewNotFound(index);
            return;
        }
        const QSharedPointer<List> active = Kind::activeList(*vm);
        if (active->resourceIndex() <= 0)
            active->setResourceIndex(index);
        if (api())
            api()->Unsubscribe(listindex::toBridge(active->resourceIndex()), Kind::unsubscribeType, Kind::widgetId);
        Kind::logViewRequest(index, named->keyAssignmentIndex());
        if (api())
            Kind::requestList(*api(), listindex::toBridge(named->keyAssignmentIndex()), widgetId);
    }

    // Open: mark the editor open and, when connected, request the list it
    // shows (its close let go of it, and a list shown is kept up to date) or,
    // with nothing shown yet, the first list (by name when sorted by alpha,
    // else number 1).
    void open() const
    {
        ViewModel* vm = viewModel();
        if (!vm)
            return;
        vm->setIsEditorOpen(true);
        if (!isConnected())
            return;
        if (const int shown = Kind::activeList(*vm)->resourceIndex(); shown > 0) {
            Kind::logOpenRequest(shown);
            if (api())
                Kind::requestList(*api(), listindex::toBridge(shown), Kind::widgetId);
            return;
        }
        NameEntity* first = firstList();
        if (!first) {
            Kind::logOpenNotFound();
            return;
        }
        Kind::logOpenRequest(first->keyAssignmentIndex());
        if (api())
            Kind::requestList(*api(), listindex::toBridge(first->keyAssignmentIndex()), Kind::widgetId);
    }

    // Close: end the subscription; the list stays for the next opening.
    void close() const
    {
        ViewModel* vm = viewModel();
        if (!vm)
            return;
        vm->setIsEditorOpen(false);
        const int index = Kind::activeList(*vm)->resourceIndex();
        if (index > 0 && api())
            api()->Unsubscribe(listindex::toBridge(index), Kind::unsubscribeType, Kind::widgetId);
    }

    // The shown list's one-based index, or 0 when none is shown (logged: an
    // edit of no list would reach the bridge as list -1).
    int editedListIndex(ViewModel& vm, const char* operation) const
    {
        const int index = Kind::activeList(vm)->resourceIndex();
        if (index > 0)
            return index;
        qWarning() << operation << "ignored: no list is shown in the" << Kind::editorName;
        return 0;
    }

    void apply() const
    {
        ViewModel* vm = viewModel();
        if (!vm)
            return;
        const int index = editedListIndex(*vm, "Apply");
        if (index > 0 && api())
            api()->ApplyChanges(Kind::applyType, {listindex::toBridge(index)});
    }

    // The member of the shown list whose resource has id `resourceId`.
    template <typename K = Kind>
    typename K::Member* memberOf(const List& list, const QUuid& resourceId) const
    {
        if (resourceId.isNull())
            return nullptr;
        const auto* members = K::members(list);
        for (auto it = members->constBegin(); it != members->constEnd(); ++it) {
            if ((*it)->memberDetail()->getId() == resourceId)
                return it->data();
        }
        return nullptr;
    }

    // Add and remove: the list kind builds the request from the resource
    // (Kind::sendMembership). Adding a member that is there, or a resource
    // the list does not take (Kind::takesMember), sends nothing.
    template <typename K = Kind>
    void changeMembership(const QUuid& resourceId, bool isMember) const
    {
        ViewModel* vm = viewModel();
        if (!vm)
            return;
        KeyAssignmentResource* r = resource(resourceId);
        if (!r) {
            K::logResourceNotFound(resourceId);
            return;
        }
        const QSharedPointer<List> list = K::activeList(*vm);
        if (isMember && memberOf<K>(*list, resourceId))
            return;
        // A pick, drop or paste of a resource the list cannot hold would
        // reach the bridge as a member of the wrong type.
        if (isMember && !K::takesMember(*r)) {
            qInfo() << "Not a member kind of the" << K::editorName << ": type" << r->role() << "number"
                    << r->keyAssignmentIndex() << "matrix" << matrixIndexOf(*r);
            return;
        }
        const int index = editedListIndex(*vm, isMember ? "Add member" : "Remove member");
        if (index > 0 && api())
            K::sendMembership(*api(), listindex::toBridge(index), *r, isMember);
    }

    // One selected member: clicking it again toggles it; a resource outside
    // the member list (relay, listen source) is selected by id where the kind
    // allows it.
    template <typename K = Kind>
    void select(const QUuid& resourceId) const
    {
        ViewModel* vm = viewModel();
        if (!vm)
            return;
        const QSharedPointer<List> list = K::activeList(*vm);
        auto* chosen = memberOf<K>(*list, resourceId);
        auto* previous = memberOf<K>(*list, vm->selectedResource());
        if (!chosen) {
            if (K::selectsOutsideMembers)
                vm->setSelectedResource(resourceId);
            return;
        }
        if (chosen == previous) {
            chosen->setIsSelected(!chosen->isSelected());
            if (!chosen->isSelected())
                vm->setSelectedResource(QUuid());
            return;
        }
        if (previous)
            previous->setIsSelected(false);
        chosen->setIsSelected(true);
        vm->setSelectedResource(chosen->memberDetail()->getId());
    }

    template <typename K = Kind>
    void clearSelection() const
    {
        ViewModel* vm = viewModel();
        if (!vm)
            return;
        auto* previous = memberOf<K>(*K::activeList(*vm), vm->selectedResource());
        vm->setSelectedResource(QUuid());
        if (previous)
            previous->setIsSelected(false);
    }

    ActionHandlerContext context_;

private:
    bool isConnected() const
    {
        auto* intercom = context_.entityContext
                             ? context_.entityContext->template getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"))
                             : nullptr;
        return intercom && intercom->intercomStatus() == IntercomStatusState::CONNECTED;
    }

    NameEntity* firstList() const
    {
        auto* settings = context_.entityContext->template getByAlias<ApplicationSettings>(
            QStringLiteral("applicationSettings"));
        if (!settings || !settings->isSortedByAlpha())
            return listResource(1);
        QList<NameEntity*> local = context_.entityContext->template findAll<NameEntity>(
            [](NameEntity* r) { return Kind::namesList(*r) && Kind::isListOfThisIntercom(*r); });
        if (local.isEmpty())
            return nullptr;
        auto* app = context_.entityContext->template getByAlias<ApplicationModel>(QStringLiteral("appModel"));
        const int length = app ? int(app->applicationAlphaLength()) : -1;
        auto alpha = [length](const NameEntity* r) -> QString {
            switch (length) {
            case AlphaFormat::ALPHA_4: return r->alpha_4();
            case AlphaFormat::ALPHA_6: return r->alpha_6();
            case AlphaFormat::ALPHA_8: return r->alpha_8();
            case AlphaFormat::ALPHA_8U: return r->alpha_8U();
            default: return QString();
            }
        };
        if (length >= AlphaFormat::ALPHA_4 && length <= AlphaFormat::ALPHA_8U) {
            // QString's < compares UTF-16 code units: upper case before lower.
            std::stable_sort(local.begin(), local.end(),
                             [&alpha](const NameEntity* a, const NameEntity* b) { return alpha(a) < alpha(b); });
        }
        return local.first();
    }
};

} // namespace zorvan_desktopclient
