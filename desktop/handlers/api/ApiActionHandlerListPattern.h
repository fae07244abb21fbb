#pragma once

// The shape that party lines, special lists and assignment groups share when
// an update, a change response or a merged file changes their members: find or
// build the list by its 1-based number, walk the API members against the
// entity members, and after a change response select the changed member.
// Internal to the response handler's sources.

#include "AllEntities.h"
#include "handlers/api/ApiActionHandler.h"
#include "dispatch/CallMember.h"
#include "handlers/api/ResourceLookup.h"

#include <velmoclient/EntityContext.h>

#include <QDebug>
#include <QHash>
#include <QSharedPointer>
#include <QUuid>

#include <type_traits>
#include <vector>

namespace zorvan_desktopclient::listpattern {

// The first resource at (matrix, type, 1-based number), or null.
inline QSharedPointer<KeyAssignmentResource> resourceAt(const ResourceLookup& resources, int matrixIndex, int role,
                                                       int number)
{
    return resources.at(matrixIndex, role, number);
}

// Each list kind's API resource type (what the intercom's count of it is read
// from) and how logs name it.
template <typename Model>
struct ListKind;
#define ORVEL_LIST_KIND(Model, resourceType, text)             \
    template <>                                                \
    struct ListKind<Model> {                                   \
        static constexpr int type = resourceType;              \
        static constexpr const char* name = text;              \
    };
ORVEL_LIST_KIND(PartyLineModel, 1, "Party line")
ORVEL_LIST_KIND(IfbModel, 2, "IFB")
ORVEL_LIST_KIND(SpecialListModel, 3, "Special list")
ORVEL_LIST_KIND(AssignmentGroupModel, 13, "Assignment group")
ORVEL_LIST_KIND(IFBSpecialListModel, 14, "IFB special list")
#undef ORVEL_LIST_KIND

// The list entities of one kind by their 1-based `resourceIndex`, first
// attached first as the registry's find gives them, made with one walk on
// first use: an answer naming many lists looks each up once instead of
// walking them all. An index at or past the bound (the intercom's count of
// that kind) names no list the intercom can hold; it is logged and gives null.
template <typename Model>
class ListTable {
public:
    ListTable(velmoclient::EntityContext* context, int bound) : context_(context), count_(bound) {}

    // Null for an index outside the count, or when no list has its number.
    QSharedPointer<Model> find(int apiIndex)
    {
        if (!within(apiIndex))
            return {};
        fill();
        Model* found = byNumber_.value(apiIndex + 1, nullptr);
        return found ? context_->getSharedPointerById<Model>(found->id()) : QSharedPointer<Model>();
    }
    // As find, building and attaching the list when there is none (`built`
    // tells which).
    QSharedPointer<Model> findOrBuild(int apiIndex, bool* built = nullptr)
    {
        if (built)
            *built = false;
        if (!within(apiIndex))
            return {};
        if (auto found = find(apiIndex))
            return found;
        auto model = context_->build<Model>();
        model->setResourceIndex(apiIndex + 1);
        byNumber_.insert(apiIndex + 1, model.data());
        if (built)
            *built = true;
        return model;
    }

private:
    bool within(int apiIndex) const
    {
        if (apiIndex >= 0 && apiIndex < count_)
            return true;
        qWarning() << ListKind<Model>::name << "index" << apiIndex << "is outside the intercom's" << count_ << "; dropped";
        return false;
    }
    void fill()
    {
        if (filled_)
            return;
        filled_ = true;
        byNumber_ = context_->indexBy<Model>([](Model* m) { return m->resourceIndex(); });
    }

    velmoclient::EntityContext* context_;
    int count_;
    bool filled_ = false;
    QHash<int, Model*> byNumber_;
};

// The table of one list kind, bounded by what the connected intercom holds.
template <typename Model>
ListTable<Model> listsOf(const ApiActionHandler& handler, velmoclient::EntityContext* context)
{
    return ListTable<Model>(context, handler.boundOf(ListKind<Model>::type));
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

// The members of a list by the key `keyOf(member)` gives, first in list
// order first: for answers that pair many API members with the list.
template <typename List, typename KeyOf>
auto membersByKey(const List* list, KeyOf keyOf)
{
    using Pointer = std::decay_t<decltype(list->list().first())>;
    using Key = std::decay_t<decltype(keyOf(*list->list().first()))>;
    QHash<Key, Pointer> members;
    members.reserve(list->list().size());
    for (const auto& member : list->list()) {
        if (member && !members.contains(keyOf(*member)))
            members.insert(keyOf(*member), member);
    }
    return members;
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

// One walk of the API members of a list against its entity members: a member
// and an API member pair when `memberKey(member)` equals `apiKey(api)`; a
// paired member goes to `onFound`, which says whether it leaves the list; an
// unpaired one is built by `build` when `addable(api)` says so (a null result
// is not added). Used for party line, special list and assignment group
// members alike; linear in the list and the answer.
template <typename Member, typename List, typename ApiMember, typename MemberKey, typename ApiKey, typename OnFound,
          typename Addable, typename Build>
void mergeMembers(velmoclient::EntityContext* context, List* list, const std::vector<ApiMember>& apiMembers,
                  MemberKey memberKey, ApiKey apiKey, OnFound onFound, Addable addable, Build build)
{
    auto members = membersByKey(list, memberKey);
    for (const auto& api : apiMembers) {
        const auto key = apiKey(api);
        auto found = members.find(key);
        if (found != members.end()) {
            const QSharedPointer<Member> member = found.value();
            if (onFound(*member, api) == Found::Remove) {
                members.erase(found);
                dropMember(context, list, member);
                // A later member of the same key takes its place, as a walk
                // of the list would find it.
                if (auto next = findMember(list, [&](const Member& m) { return memberKey(m) == key; }))
                    members.insert(key, next);
            }
        } else if (addable(api)) {
            if (QSharedPointer<Member> added = build(api)) {
                list->append(added);
                members.insert(memberKey(*added), added);
            }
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
// member names (`memberKey(member)` equal to `apiKey(api)`); nothing for an
// empty member array.
template <typename Model, typename ApiMember, typename MemberKey, typename ApiKey>
void markChangedMembers(Model& model, const std::vector<ApiMember>& apiMembers, MemberKey memberKey, ApiKey apiKey)
{
    if (apiMembers.empty())
        return;
    model.setIsMemberList_changed(true);
    const auto members = membersByKey(model.memberLists(), memberKey);
    for (const auto& api : apiMembers) {
        if (auto member = members.value(apiKey(api)))
            member->setHasChanged(true);
    }
}

// Member keys: the number of the member's resource (a port, IFB or other local
// resource), or its whole address.
inline int detailNumber(const ResourceListMember& member)
{
    return member.memberDetail()->keyAssignmentIndex();
}
inline ResourceAddress detailAddress(const ResourceListMember& member)
{
    const auto detail = member.memberDetail();
    return {detail->matrixResource()->matrixIndex(), detail->role(), detail->keyAssignmentIndex()};
}

// A member whose resource is the port, IFB or other local resource of an API
// index (counted from 0).
inline bool showsNumber(const ResourceListMember& member, int apiIndex)
{
    return detailNumber(member) == apiNumber(apiIndex);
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
            callMember(&model, changed[relay.GetIndex()], true);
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
