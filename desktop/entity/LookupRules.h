#pragma once

// How action handlers find the entity that a received record or an action is
// about: small matching rules handed to EntityContext::find<T> or to a list
// model search. Every rule is a generic callable that takes a candidate as a
// plain pointer (registry searches) or as a QSharedPointer (list models) and
// reads only the candidate's property getters, so it serves every entity
// class that has them.
//
// Index spaces: the bridge counts resources, ports and list entries from 0;
// the client's entities count resources and ports from 1. A rule that
// compares such an entity property with a received index adds 1 to the
// received index and never shifts the entity's value. Matrix, frame, setup
// page, keypanel and key indexes and party line member indexes are compared
// unshifted. Texts are compared exactly.

#include <QString>
#include <QUuid>

#include <utility>

namespace zorvan_desktopclient {
namespace LookupRules {

// A received index as a client entity counts it, and back.
constexpr int toClientIndex(int apiIndex) { return apiIndex + 1; }
constexpr int toApiIndex(int clientIndex) { return clientIndex - 1; }

namespace detail {

template <typename Pointer>
const auto& entity(const Pointer& candidate)
{
    return *candidate;
}

// The matrix index of a resource's matrix; a resource whose matrix was never
// set counts as the local matrix (0).
template <typename Resource>
int matrixIndexOf(const Resource& resource)
{
    const auto matrix = resource.matrixResource();
    return matrix ? matrix->matrixIndex() : 0;
}

} // namespace detail

// First element of a list model's source list (constBegin..constEnd, not the
// visible rows) the rule accepts; the end position when none does.
template <typename Model, typename Rule>
auto findInList(const Model& model, Rule rule)
{
    auto it = model.constBegin();
    const auto end = model.constEnd();
    for (; it != end; ++it)
        if (rule(*it))
            break;
    return it;
}

// Rule 1: the history entry of the intercom being connected; strings first,
// the type only when they are equal.
template <typename Device>
auto historyEntryOf(const Device& device)
{
    return [connectionString = device.connectionString(), type = device.intercomType()](const auto& candidate) {
        const auto& entry = detail::entity(candidate);
        return entry.connectionString() == connectionString && entry.intercomType() == type;
    };
}

// Rule 2: a redundant frame by its received frame index (unshifted).
inline auto byFrameIndex(int frameIndex)
{
    return [frameIndex](const auto& candidate) { return detail::entity(candidate).frameIndex() == frameIndex; };
}

// Rules 3 and 19: a resource by a client-side index (already counted from 1);
// role and matrix are not compared.
inline auto byKeyAssignmentIndex(int clientIndex)
{
    return [clientIndex](const auto& candidate) {
        return detail::entity(candidate).keyAssignmentIndex() == clientIndex;
    };
}

// Rule 4: a matrix by its received matrix index (unshifted).
inline auto byMatrixIndex(int matrixIndex)
{
    return [matrixIndex](const auto& candidate) { return detail::entity(candidate).matrixIndex() == matrixIndex; };
}

// Rules 5 and 26: a setup page by its position in its port (unshifted; a
// keypanel sent without a page reads -1 and matches no real page).
inline auto bySetupPageIndex(int setupPageIndex)
{
    return [setupPageIndex](const auto& candidate) {
        return detail::entity(candidate).setupPageIndex() == setupPageIndex;
    };
}

// Rules 6, 24 and 25: an editor's view model by its widget id.
inline auto byWidgetId(int widgetId)
{
    return [widgetId](const auto& candidate) { return detail::entity(candidate).widgetId() == widgetId; };
}

// Rule 7: the keypanel that shows the page with that position.
inline auto keyPanelShowingPageIndex(int setupPageIndex)
{
    return [setupPageIndex](const auto& candidate) {
        const auto page = detail::entity(candidate).setupPage();
        return page && page->setupPageIndex() == setupPageIndex;
    };
}

// Rule 8: the resource a received key assignment refers to: index (+1), then
// role, then matrix.
inline auto byAssignment(int apiResourceIndex, int resourceType, int matrixIndex)
{
    return [clientIndex = toClientIndex(apiResourceIndex), resourceType, matrixIndex](const auto& candidate) {
        const auto& resource = detail::entity(candidate);
        return resource.keyAssignmentIndex() == clientIndex && resource.role() == resourceType
               && detail::matrixIndexOf(resource) == matrixIndex;
    };
}

// Rules 13 and 15: the local matrix's resource of a received list index and
// role (1 party line, 2 IFB).
inline auto localResource(int apiIndex, int role)
{
    return byAssignment(apiIndex, role, 0);
}

// Rule 9: a page search entry by the id of its key assignment.
inline auto byKeyAssignmentId(const QUuid& id)
{
    return [id](const auto& candidate) {
        const auto assignment = detail::entity(candidate).keyAssignment();
        return assignment && assignment->id() == id;
    };
}

// Rule 10: the keypanel whose setup page is that page (by id).
inline auto keyPanelShowingPage(const QUuid& pageId)
{
    return [pageId](const auto& candidate) {
        const auto page = detail::entity(candidate).setupPage();
        return page && page->id() == pageId;
    };
}

// Rules 11, 12, 14, 17 and 18: a list model by the received list index (+1).
inline auto byReceivedResourceIndex(int apiIndex)
{
    return [clientIndex = toClientIndex(apiIndex)](const auto& candidate) {
        return detail::entity(candidate).resourceIndex() == clientIndex;
    };
}

// Rule 16: a party line member by its received index (unshifted).
inline auto byMemberIndex(int apiMemberIndex)
{
    return [apiMemberIndex](const auto& candidate) {
        return detail::entity(candidate).resourceIndex() == apiMemberIndex;
    };
}

// Rule 20: by a client-side port index (both counted from 1).
inline auto byPortIndex(int clientPortIndex)
{
    return [clientPortIndex](const auto& candidate) {
        return detail::entity(candidate).portIndex() == clientPortIndex;
    };
}

// Rules 22 and 23: by a received port index (+1).
inline auto byReceivedPortIndex(int apiPortIndex)
{
    return byPortIndex(toClientIndex(apiPortIndex));
}

// Rule 21: a keypanel by its received keypanel index (unshifted).
inline auto byKeyPanelIndex(int keyPanelIndex)
{
    return [keyPanelIndex](const auto& candidate) {
        return detail::entity(candidate).keyPanelIndex() == keyPanelIndex;
    };
}

// Rule 27: a key by its index on its page.
inline auto byKeyIndex(int keyIndex)
{
    return [keyIndex](const auto& candidate) { return detail::entity(candidate).keyIndex() == keyIndex; };
}

// Rules 28 and 29: a workspace file by its exact name.
inline auto byFileName(const QString& fileName)
{
    return [fileName](const auto& candidate) { return detail::entity(candidate).fileName() == fileName; };
}

// Rule 30: intercom manager items ordered by the role of their resource.
inline auto byResourceRole()
{
    return [](const auto* a, const auto* b) {
        return a->keyAssignmentResource()->role() < b->keyAssignmentResource()->role();
    };
}

} // namespace LookupRules
} // namespace zorvan_desktopclient
