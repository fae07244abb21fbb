#pragma once

// The shape that party lines, special lists and assignment groups share when
// an update, a change response or a merged file changes their members: find or
// build the list by its 1-based number, walk the API members against the
// entity members, and after a change response select the changed member.
// Internal to the response handler's sources.

#include "AllEntities.h"

#include <velmoclient/EntityContext.h>

#include <QDebug>
#include <QSharedPointer>
#include <QUuid>

#include <type_traits>
#include <vector>

namespace zorvan_desktopclient::listpattern {

// The first resource at (matrix, type, 1-based number), or null.
inline QSharedPointer<KeyAssignmentResource> resourceAt(velmoclient::EntityContext* context, int matrixIndex, int role,
                                                       int number)
{
    auto* found = context->find<KeyAssignmentResource>([=](KeyAssignmentResource* r) {
        return r->keyAssignmentIndex() == number && r->role() == role && r->matrixResource()->matrixIndex() == matrixIndex;
    });
    return found ? context->getSharedPointerById<KeyAssignmentResource>(found->id()) : nullptr;
}

// The list model whose `resourceIndex` is apiIndex + 1; built and attached
// when there is none (`built` tells which).
template <typename Model>
QSharedPointer<Model> findOrBuildList(velmoclient::EntityContext* context, int apiIndex, bool* built = nullptr)
{
    const int number = apiIndex + 1;
    if (auto* found = context->find<Model>([number](Model* m) { return m->resourceIndex() == number; })) {
        if (built)
            *built = false;
        return context->getSharedPointerById<Model>(found->id());
    }
    auto model = context->build<Model>();
    model->setResourceIndex(number);
    if (built)
        *built = true;
    return model;
}

// The first member of a list's source list (every member, not only the rows
// shown) that `match` accepts, or null.
template <typename List, typename Match>
auto findMember(const List* list, Match match) -> std::decay_t<decltype(list->list().first())>
{
    for (const auto& member : list->list()) {
        if (member && match(*member))
            return member;
    }
    return {};
}

// Takes a member out of its list and out of the registry.
template <typename List, typename Member>
void dropMember(velmoclient::EntityContext* context, List* list, const QSharedPointer<Member>& member)
{
    const QUuid id = member->id();
    list->remove(id);
    context->detach(id);
}

enum class Found { Keep, Remove };

// One walk of the API members of a list against its entity members:
// `matches(entity, api)` pairs them; a paired member goes to `onFound`, which
// says whether it leaves the list; an unpaired one is built by `build` when
// `addable(api)` says so (a null result is not added). Used for party line,
// special list and assignment group members alike.
template <typename Member, typename List, typename ApiMember, typename Matches, typename OnFound, typename Addable,
          typename Build>
void mergeMembers(velmoclient::EntityContext* context, List* list, const std::vector<ApiMember>& apiMembers,
                  Matches matches, OnFound onFound, Addable addable, Build build)
{
    for (const auto& api : apiMembers) {
        auto member = findMember(list, [&](const Member& m) { return matches(m, api); });
        if (member) {
            if (onFound(*member, api) == Found::Remove)
                dropMember(context, list, member);
        } else if (addable(api)) {
            if (QSharedPointer<Member> added = build(api))
                list->append(added);
        }
    }
}

// After a change response: brings the list's rows up to date and moves the
// editor's selection to the member that `isChanged` picks (the first API
// member), deselecting the old one; the new member's own `isSelected` is left
// to the editor.
template <typename Member, typename List, typename Editor, typename IsChanged>
void selectChangedMember(List* list, Editor* editor, IsChanged isChanged)
{
    list->updateSync();
    auto changed = findMember(list, isChanged);
    if (!changed)
        return;
    const QUuid selectedId = editor->selectedResource();
    auto selected = findMember(list, [&](const Member& m) { return m.memberDetailId() == selectedId; });
    if (changed == selected)
        return;
    if (selected)
        selected->setIsSelected(false);
    editor->setSelectedResource(changed->memberDetailId());
}

// Raises a list's member mark and `hasChanged` on each member that an API
// member names (`matches(member, api)`); nothing for an empty member array.
template <typename Model, typename ApiMember, typename Matches>
void markChangedMembers(Model& model, const std::vector<ApiMember>& apiMembers, Matches matches)
{
    if (apiMembers.empty())
        return;
    model.setIsMemberList_changed(true);
    for (const auto& api : apiMembers) {
        if (auto member = findMember(model.memberLists(), [&](const ResourceListMember& m) { return matches(m, api); }))
            member->setHasChanged(true);
    }
}

// A member whose resource is the port, IFB or other local resource of an API
// index (counted from 0).
inline bool showsNumber(const ResourceListMember& member, int apiIndex)
{
    return member.memberDetail()->keyAssignmentIndex() == apiIndex + 1;
}

// A member whose resource is at (matrix, type, API index).
inline bool showsAddress(const ResourceListMember& member, int matrixIndex, int type, int apiIndex)
{
    const auto detail = member.memberDetail();
    return detail->keyAssignmentIndex() == apiIndex + 1 && detail->role() == type
        && detail->matrixResource()->matrixIndex() == matrixIndex;
}

// Raises the changed mark of each relay slot (0 to 3) that `relays` name;
// other slot numbers are logged with `source`.
template <typename Relay>
void markChangedRelays(SpecialListModel& model, const std::vector<Relay>& relays, const char* source)
{
    using Changed = void (SpecialListModel::*)(bool);
    static const Changed changed[4] = {&SpecialListModel::setIsRelayIndex1_changed, &SpecialListModel::setIsRelayIndex2_changed,
                                       &SpecialListModel::setIsRelayIndex3_changed, &SpecialListModel::setIsRelayIndex4_changed};
    for (const auto& relay : relays) {
        if (relay.GetIndex() >= 0 && relay.GetIndex() < 4)
            (model.*changed[relay.GetIndex()])(true);
        else
            qWarning() << "Invalid relay index of" << relay.GetIndex() << "received in" << source;
    }
}

// Makes `model` the list an editor shows after a full response: no member
// selected, and the editor's empty-assignment placeholder in place.
template <typename Editor, typename Model, typename Placeholder, typename SetActive>
void showInEditor(Editor* editor, const QSharedPointer<Model>& model, Placeholder placeholder, SetActive setActive)
{
    if (editor == nullptr)
        return;
    if (editor->nullAssignmentResource()->role() != 6) {
        if (auto resource = placeholder())
            editor->setNullAssignmentResource(resource);
    }
    editor->setSelectedResource(QUuid());
    (editor->*setActive)(model);
}

} // namespace zorvan_desktopclient::listpattern
