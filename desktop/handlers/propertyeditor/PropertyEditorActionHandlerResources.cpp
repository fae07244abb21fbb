/*
 * Turns the panel's toggles, tallies and descriptions into change requests. Each action finds its
 * entity by id, checks that the kind or role fits, derives the new value and the address of the
 * resource, and passes both to the API client. An unknown id or an unsuitable role is logged and
 * ends the action, and a null client means that nothing is sent. No entity is written here, so a
 * toggle reads the current flag and requests its opposite.
 */
#include "handlers/propertyeditor/PropertyEditorActionHandler.h"

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "dispatch/AlphaRules.h"

#include <velmoclient/EntityContext.h>

#include <QDebug>

// The shown resource's flags, tallies and descriptions. Each sends one change
// request; the entity changes when the bridge's change response arrives.

namespace zorvan_desktopclient {

namespace {

// Returns null when the context has no entity of type T with this id, which lets callers try one
// type after another. The shared pointer is dropped on return, so the raw pointer does not keep
// the entity alive; use it within the current action and do not store it.
template <typename T>
T* entityWithId(velmoclient::EntityContext* context, const QUuid& id)
{
    return context->getSharedPointerById<T>(id).data();
}

// The address of a resource in a request. It is a plain copy, so code that handles both resource
// types can share one request call after the lookup.
struct Target {
    // Counted from 0, unlike keyAssignmentIndex().
    int index = 0;
    int role = 0;
    int matrix = 0;
};

// Works for key assignment resources and groups alike, as both offer the three getters. A resource
// numbered 5 gives index 4. The matrix resource is dereferenced unchecked, so it must be set.
template <typename T>
Target targetOf(const T& resource)
{
    return {resource.keyAssignmentIndex() - 1, resource.role(), resource.matrixResource()->matrixIndex()};
}

} // namespace

void PropertyEditorActionHandler::process(const ToggleLocalKeypanelsAction& action) const
{
    Target target;
    bool value = false;
    // Both kinds have this flag, so the id is tried as a key assignment resource and then as a
    // group. The new value is worked out in the branch because the two types are unrelated here.
    if (auto* resource = entityWithId<KeyAssignmentResource>(entityContext_, action.keyUuid)) {
        target = targetOf(*resource);
        value = !resource->isScrollLocalSet();
    } else if (auto* group = entityWithId<AssignmentGroupResource>(entityContext_, action.keyUuid)) {
        target = targetOf(*group);
        value = !group->isScrollLocalSet();
    } else {
        qWarning() << "Toggle Local Keypanels Scroll Enable: Unable to find action.keyUuid" << action.keyUuid;
        return;
    }
    if (apiClient_)
        apiClient_->RequestLocalKeypanelsChange(value, target.index, target.role, target.matrix);
}

// The toggles that only a key assignment resource offers.
#define ORVEL_RESOURCE_TOGGLE(Action, flag, Request, message)                                   \
    void PropertyEditorActionHandler::process(const Action& action) const                       \
    {                                                                                            \
        auto* resource = entityWithId<KeyAssignmentResource>(entityContext_, action.keyUuid);   \
        if (resource == nullptr) {                                                               \
            qWarning() << message << action.keyUuid;                                             \
            return;                                                                              \
        }                                                                                        \
        const Target target = targetOf(*resource);                                               \
        if (apiClient_)                                                                          \
            apiClient_->Request(!resource->flag(), target.index, target.role, target.matrix);    \
    }

// Each use expands to a complete process overload, so it takes no semicolon. The second argument
// is the getter whose negation is sent, the third the client method that receives it. A new toggle
// also needs its action among the base classes and its overload declared in the class.
ORVEL_RESOURCE_TOGGLE(ToggleDefaultLatchStateAction, isLatchSet, RequestDefaultLatchChange,
                      "Toggle Default Latch State: Unable to find action.keyUuid")
ORVEL_RESOURCE_TOGGLE(ToggleRemoteClientsAction, isScrollKeltoEditSet, RequestRemoteClientsChange,
                      "Toggle Remote Clients Scroll Enable: Unable to find action.keyUuid")
ORVEL_RESOURCE_TOGGLE(ToggleRemoteKeyPanelsAction, isScrollTrunkSet, RequestRemoteKeyPanelsChange,
                      "Toggle Remote Keypanels Scroll Enable: Unable to find action.keyUuid")
ORVEL_RESOURCE_TOGGLE(ToggleTAVAction, isScrollTavMirelSet, RequestTAVChange,
                      "Toggle TAV/MIREL Scroll Enable: Unable to find action.keyUuid")

#undef ORVEL_RESOURCE_TOGGLE

void PropertyEditorActionHandler::process(const ToggleMembersOnlyAction& action) const
{
    // Only groups have this flag, so the id of a key assignment resource is reported as not found.
    // The request needs just the index from 0, without role or matrix.
    auto* group = entityWithId<AssignmentGroupResource>(entityContext_, action.keyUuid);
    if (group == nullptr) {
        qWarning() << "Toggle Members Only: Unable to find action.keyUuid" << action.keyUuid;
        return;
    }
    if (apiClient_)
        apiClient_->RequestMembersOnlyChange(!group->isScrollMembersOnlySet(), group->keyAssignmentIndex() - 1);
}

void PropertyEditorActionHandler::process(const SetLocalTallyAction& action) const
{
    auto* resource = entityWithId<KeyAssignmentResource>(entityContext_, action.resourceId);
    if (resource == nullptr) {
        qInfo() << "Unable to find resource to set local tally!";
        return;
    }
    // A local tally is accepted for party lines only. The action carries the value to set, so
    // unlike the toggles nothing is read from the current state.
    if (resource->role() != static_cast<int>(BrimbleAPI::ResourceType::PartyLine)) {
        qDebug() << "Cannot set Local Tally on a Resource Type of " << resource->role();
        return;
    }
    if (apiClient_)
        apiClient_->RequestLocalTallyChange(action.value, resource->keyAssignmentIndex() - 1, resource->role());
}

void PropertyEditorActionHandler::process(const SetRemoteTallyAction& action) const
{
    auto* resource = entityWithId<KeyAssignmentResource>(entityContext_, action.resourceId);
    if (resource == nullptr) {
        qInfo() << "Unable to find resource to set remote tally!";
        return;
    }
    const auto role = static_cast<BrimbleAPI::ResourceType>(resource->role());
    // A remote tally is accepted for IFB and IFBSL as well as party lines. Other roles are logged
    // and dropped before a request is made.
    if (role != BrimbleAPI::ResourceType::PartyLine && role != BrimbleAPI::ResourceType::IFB
        && role != BrimbleAPI::ResourceType::IFBSL) {
        qDebug() << "Cannot set Remote Tally on a Resource Type of " << resource->role();
        return;
    }
    if (apiClient_)
        apiClient_->RequestRemoteTallyChange(action.value, resource->keyAssignmentIndex() - 1, resource->role());
}

void PropertyEditorActionHandler::process(const ChangeDescriptionAction& action) const
{
    Target target;
    if (auto* resource = entityWithId<KeyAssignmentResource>(entityContext_, action.keyUuid)) {
        target = targetOf(*resource);
    } else if (auto* group = entityWithId<AssignmentGroupResource>(entityContext_, action.keyUuid)) {
        target = targetOf(*group);
    } else {
        qWarning() << "Change Description: Unable to find action.keyUuid" << action.keyUuid;
        return;
    }
    const auto* intercom = entityContext_->getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"));
    // The flag passed to the rule is true when no intercom is active, just as for an intercom that
    // uses 32-character Unicode descriptions. The text goes through this rule before it is sent,
    // so the request carries the adjusted description and not the raw input.
    const QString description =
        alpharules::enteredDescription(action.description, intercom == nullptr || intercom->uses32CharacterUnicodeDescriptions());
    // isExtended is passed through unchanged; it affects neither the lookup nor the text rule
    // above.
    if (apiClient_)
        apiClient_->RequestDescriptionChange(description, target.index, target.role, target.matrix, action.isExtended);
}

} // namespace zorvan_desktopclient
