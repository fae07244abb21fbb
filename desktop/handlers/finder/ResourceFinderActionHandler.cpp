#include "handlers/finder/ResourceFinderActionHandler.h"

#include "AllEntities.h"
#include "messages/IntercomMessages.h"

#include <velmoclient/EntityContext.h>

#include <QDebug>

namespace zorvan_desktopclient {

namespace {

enum ResourceSearchTarget { INTERCOM_MANAGER = 0, ADVANCED_SEARCH = 1 };

bool knownTarget(int target)
{
    return target == INTERCOM_MANAGER || target == ADVANCED_SEARCH;
}

ApplicationState* applicationState(velmoclient::EntityContext* entities)
{
    return entities ? entities->getByAlias<ApplicationState>(QStringLiteral("appState")) : nullptr;
}

QString matrixAlpha(const MatrixResource& matrix, int alphaLength)
{
    switch (alphaLength) {
    case AlphaFormat::ALPHA_6:
        return matrix.alpha_6();
    case AlphaFormat::ALPHA_8:
        return matrix.alpha_8();
    case AlphaFormat::ALPHA_8U:
        return matrix.alpha_8U();
    default:
        return matrix.alpha_4();
    }
}

} // namespace

ResourceFinderActionHandler::ResourceFinderActionHandler(ActionHandlerContext context) : context_(context) {}

SearchOptionModel* ResourceFinderActionHandler::searchOptions(int target) const
{
    if (!context_.entityContext || !knownTarget(target))
        return nullptr;
    return context_.entityContext->getByAlias<SearchOptionModel>(
        target == INTERCOM_MANAGER ? QStringLiteral("imSearchOptionModel") : QStringLiteral("advSearchOptionModel"));
}

ResourceFilterModel* ResourceFinderActionHandler::resourceFilter(int target) const
{
    if (!context_.entityContext || !knownTarget(target))
        return nullptr;
    return context_.entityContext->getByAlias<ResourceFilterModel>(
        target == INTERCOM_MANAGER ? QStringLiteral("imResourceFilterModel") : QStringLiteral("advResourceFilterModel"));
}

MatrixFilterModel* ResourceFinderActionHandler::matrixFilter(int target) const
{
    if (!context_.entityContext || !knownTarget(target))
        return nullptr;
    // The finder panel's alias differs in form from the advanced search's; QML binds the same strings.
    return context_.entityContext->getByAlias<MatrixFilterModel>(
        target == INTERCOM_MANAGER ? QStringLiteral("imResourceMatrixModel") : QStringLiteral("advMatrixFilterModel"));
}

MatrixFilterModel* ResourceFinderActionHandler::stateMatrixFilter(int target) const
{
    ApplicationState* state = applicationState(context_.entityContext);
    if (!state || !knownTarget(target))
        return nullptr;
    return (target == INTERCOM_MANAGER ? state->imMatrixFilterModel() : state->advMatrixFilterModel()).data();
}

// ---- Match options and search history ---------------------------------------------------------

void ResourceFinderActionHandler::process(const ApplicationSettingsService::ApplicationSettingsChangedAction& action) const
{
    // The file's order is oldest first; empty texts are kept as the file has them.
    for (const QString& text : action.resourceSearchTerms)
        appendSearchTerm(text);
}

void ResourceFinderActionHandler::process(const ActivateMatchCaseAction& action) const
{
    SearchOptionModel* options = searchOptions(action.resourceSearchTarget);
    if (!options) {
        qDebug() << "ActivateMatchCaseAction failed";
        return;
    }
    options->setIsMatchCaseActive(action.active);
}

void ResourceFinderActionHandler::process(const ActivateWholeWordAction& action) const
{
    SearchOptionModel* options = searchOptions(action.resourceSearchTarget);
    if (!options) {
        qDebug() << "ActivateWholeWordAction failed";
        return;
    }
    options->setIsWholeWordActive(action.active);
}

void ResourceFinderActionHandler::process(const ActivateExcludeMatchesAction& action) const
{
    SearchOptionModel* options = searchOptions(action.resourceSearchTarget);
    if (!options) {
        qDebug() << "ActivateExcludeMatchesAction failed";
        return;
    }
    options->setIsExcludeMatchesActive(action.active);
}

void ResourceFinderActionHandler::process(const AddSearchTermAction& action) const
{
    if (action.resourceSearchTarget == ADVANCED_SEARCH) {
        // Texts searched for a key's assignment never enter the history.
        qDebug() << "AdvancedSearch AddSearchTerm";
        return;
    }
    if (action.resourceSearchTarget != INTERCOM_MANAGER) {
        qDebug() << "AddSearchTermAction failed";
        return;
    }
    if (action.searchTerm.isEmpty())
        return;
    appendSearchTerm(action.searchTerm);
}

void ResourceFinderActionHandler::appendSearchTerm(const QString& text) const
{
    ApplicationState* state = applicationState(context_.entityContext);
    if (!state || !context_.userDataService)
        return;
    auto term = context_.entityContext->build<ResourceSearchTerm>();
    term->setSearchTerm(text);
    // The service announces the terms it drops (an older equal text, or the
    // oldest past ten); they leave the list before the new one is appended.
    context_.userDataService->AddResourceSearchTerm(term);
    state->resourceSearchTerms()->append(term);
}

void ResourceFinderActionHandler::process(const UserDataService::ResourceSearchTermRemovedAction& action) const
{
    if (!action.term)
        return;
    const QUuid id = action.term->id();
    if (ApplicationState* state = applicationState(context_.entityContext))
        state->resourceSearchTerms()->remove(id);
    if (context_.entityContext)
        context_.entityContext->detach(id);
}

void ResourceFinderActionHandler::process(const ClearSearchHistoryAction& /*action*/) const
{
    // The history is shared by both targets.
    velmoclient::EntityContext* entities = context_.entityContext;
    if (!entities)
        return;
    ApplicationState* state = applicationState(entities);
    const auto terms = entities->findAll<ResourceSearchTerm>([](ResourceSearchTerm*) { return true; });
    QList<QUuid> ids;
    for (ResourceSearchTerm* term : terms)
        ids.append(term->id());
    for (const QUuid& id : ids) {
        if (state)
            state->resourceSearchTerms()->remove(id);
        entities->detach(id);
    }
    if (context_.userDataService)
        context_.userDataService->ClearResourceSearchTerms();
}

// ---- Type filters ---------------------------------------------------------------------------------

void ResourceFinderActionHandler::process(const ActivateFiltersAction& action) const
{
    ResourceFilterModel* filter = resourceFilter(action.resourceSearchTarget);
    if (!filter) {
        qDebug() << "ActivateFiltersAction failed";
        return;
    }
    // The type flags stay, so switching the master off and on restores the choice.
    filter->setAreFiltersActive(action.isActive);
}

void ResourceFinderActionHandler::process(const ClearFiltersAction& action) const
{
    ResourceFilterModel* filter = resourceFilter(action.resourceSearchTarget);
    if (!filter) {
        qDebug() << "ClearFiltersAction failed";
        return;
    }
    filter->setAreFiltersActive(false);
    ClearResourceFilters(action.resourceSearchTarget);
}

void ResourceFinderActionHandler::ClearResourceFilters(int target) const
{
    ResourceFilterModel* filter = resourceFilter(target);
    if (!filter)
        return;
    filter->setAreFiltersActive(false);
    filter->setIsPointToPointFilterActive(false);
    filter->setIsPartyLineFilterActive(false);
    filter->setIsIFBFilterActive(false);
    filter->setIsSpecialListFilterActive(false);
    filter->setIsIFBSpecialListFilterActive(false);
    filter->setIsRelayFilterActive(false);
    filter->setIsISOFilterActive(false);
    filter->setIsUserResourceFilterActive(false);
}

void ResourceFinderActionHandler::OnResourceFilterChangedPre(bool isActive, int target) const
{
    ResourceFilterModel* filter = resourceFilter(target);
    if (!filter || filter->areFiltersActive() || !isActive)
        return;
    // The finder panel brings back the types left on before; the advanced
    // search starts again from the one type chosen.
    if (target == ADVANCED_SEARCH)
        ClearResourceFilters(target);
    filter->setAreFiltersActive(true);
}

void ResourceFinderActionHandler::OnResourceFilterChangedPost(int target) const
{
    ResourceFilterModel* filter = resourceFilter(target);
    if (filter && !IsResourceFilterActive(target) && filter->areFiltersActive())
        filter->setAreFiltersActive(false);
}

bool ResourceFinderActionHandler::IsResourceFilterActive(int target) const
{
    const ResourceFilterModel* filter = resourceFilter(target);
    return filter
        && (filter->isPointToPointFilterActive() || filter->isPartyLineFilterActive() || filter->isIFBFilterActive()
            || filter->isSpecialListFilterActive() || filter->isIFBSpecialListFilterActive() || filter->isRelayFilterActive()
            || filter->isISOFilterActive() || filter->isUserResourceFilterActive());
}

void ResourceFinderActionHandler::setTypeFilter(int target, bool isActive, FlagSetter setter, const char* failure) const
{
    ResourceFilterModel* filter = resourceFilter(target);
    if (!filter) {
        qDebug() << failure;
        return;
    }
    OnResourceFilterChangedPre(isActive, target);
    (filter->*setter)(isActive);
    OnResourceFilterChangedPost(target);
}

void ResourceFinderActionHandler::process(const ActivatePointToPointFilterAction& action) const
{
    setTypeFilter(action.resourceSearchTarget, action.isActive, &ResourceFilterModel::setIsPointToPointFilterActive,
                  "ActivatePointToPointFilterAction failed");
}

void ResourceFinderActionHandler::process(const ActivatePartyLineFilterAction& action) const
{
    setTypeFilter(action.resourceSearchTarget, action.isActive, &ResourceFilterModel::setIsPartyLineFilterActive,
                  "ActivatePartyLineFilterAction failed");
}

void ResourceFinderActionHandler::process(const ActivateIFBFilterAction& action) const
{
    setTypeFilter(action.resourceSearchTarget, action.isActive, &ResourceFilterModel::setIsIFBFilterActive,
                  "ActivateIFBFilterAction failed");
}

void ResourceFinderActionHandler::process(const ActivateSpecialListFilterAction& action) const
{
    setTypeFilter(action.resourceSearchTarget, action.isActive, &ResourceFilterModel::setIsSpecialListFilterActive,
                  "ActivateSpecialListFilterAction failed");
}

void ResourceFinderActionHandler::process(const ActivateIFBSpecialListFilterAction& action) const
{
    setTypeFilter(action.resourceSearchTarget, action.isActive, &ResourceFilterModel::setIsIFBSpecialListFilterActive,
                  "ActivateIFBSpecialListFilterAction failed");
}

void ResourceFinderActionHandler::process(const ActivateRelayFilterAction& action) const
{
    setTypeFilter(action.resourceSearchTarget, action.isActive, &ResourceFilterModel::setIsRelayFilterActive,
                  "ActivateRelayFilterAction failed");
}

void ResourceFinderActionHandler::process(const ActivateISOFilterAction& action) const
{
    setTypeFilter(action.resourceSearchTarget, action.isActive, &ResourceFilterModel::setIsISOFilterActive,
                  "ActivateISOFilterAction failed");
}

void ResourceFinderActionHandler::process(const ActivateUserResourceFilterAction& action) const
{
    setTypeFilter(action.resourceSearchTarget, action.isActive, &ResourceFilterModel::setIsUserResourceFilterActive,
                  "ActivateUserResourceFilterAction failed");
}

// ---- Matrix filter --------------------------------------------------------------------------------

void ResourceFinderActionHandler::process(const EnableMatrixFilteringAction& action) const
{
    MatrixFilterModel* filter = matrixFilter(action.resourceSearchTarget);
    if (!filter) {
        qDebug() << "EnableMatrixFilteringAction failed";
        return;
    }
    filter->setIsFilterActive(action.isEnabled);
}

void ResourceFinderActionHandler::storeMatrixIndexList(int target, const QList<int>& list) const
{
    if (MatrixFilterModel* filter = matrixFilter(target))
        filter->setMatrixIndexList(list);
    if (MatrixFilterModel* mirror = stateMatrixFilter(target))
        mirror->setMatrixIndexList(list);
}

void ResourceFinderActionHandler::process(const ActivateMatrixFilterByIndexAction& action) const
{
    velmoclient::EntityContext* entities = context_.entityContext;
    if (!entities)
        return;
    const int index = action.matrixIndex;
    // A matrix the intercom does not have is ignored without a word.
    if (!entities->find<MatrixResource>([index](MatrixResource* matrix) { return matrix->matrixIndex() == index; }))
        return;
    MatrixFilterModel* filter = matrixFilter(action.resourceSearchTarget);
    MatrixFilterModel* mirror = stateMatrixFilter(action.resourceSearchTarget);
    if (!filter || !mirror) {
        qDebug() << "ActivateMatrixFilterByIndexAction failed";
        return;
    }
    // Membership is read from the state's copy, which always equals the aliased one.
    QList<int> list = mirror->matrixIndexListRaw();
    if (action.isActive) {
        if (!filter->isFilterActive())
            filter->setIsFilterActive(true);
        if (!list.contains(index)) {
            list.append(index);
            storeMatrixIndexList(action.resourceSearchTarget, list);
        }
    } else if (list.contains(index)) {
        list.removeAll(index);
        storeMatrixIndexList(action.resourceSearchTarget, list);
        if (list.isEmpty())
            filter->setIsFilterActive(false);
    }
    OnMatrixFilterChanged(action.resourceSearchTarget);
}

void ResourceFinderActionHandler::process(const ClearMatrixFiltersAction& action) const
{
    MatrixFilterModel* filter = matrixFilter(action.resourceSearchTarget);
    if (!filter) {
        qDebug() << "ClearMatrixFiltersAction failed";
        return;
    }
    if (!context_.entityContext->find<MatrixResource>([](MatrixResource*) { return true; }))
        return;
    storeMatrixIndexList(action.resourceSearchTarget, {});
    OnMatrixFilterChanged(action.resourceSearchTarget);
}

void ResourceFinderActionHandler::OnMatrixFilterChanged(int target) const
{
    MatrixFilterModel* filter = matrixFilter(target);
    if (!filter)
        return;
    const QList<int> list = filter->matrixIndexListRaw();
    if (list.isEmpty()) {
        filter->setButtonDisplayText(QStringLiteral("All ICs"));
        return;
    }
    if (list.size() > 1) {
        filter->setButtonDisplayText(QStringLiteral("Multi ..."));
        return;
    }
    const int index = list.first();
    const MatrixResource* matrix =
        context_.entityContext->find<MatrixResource>([index](MatrixResource* m) { return m->matrixIndex() == index; });
    if (!matrix) {
        // Left from an earlier intercom: name the matrix by its number.
        filter->setButtonDisplayText(QStringLiteral("IC %1").arg(index));
        return;
    }
    const auto* app = context_.entityContext->getByAlias<ApplicationModel>(QStringLiteral("appModel"));
    filter->setButtonDisplayText(matrixAlpha(*matrix, app ? static_cast<int>(app->applicationAlphaLength()) : 0));
}

// ---- A new intercom ------------------------------------------------------------------------------

void ResourceFinderActionHandler::process(const BrimbleApiClient::IntercomConnectResponseAction& action) const
{
    if (!action.message || action.message->GetStatus() != BrimbleAPI::IntercomStatus::Connected || !context_.entityContext)
        return;
    const auto* active = context_.entityContext->getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"));
    const QString intercom = active ? active->connectionString() : QString();
    if (intercom == lastIntercom_)
        return;
    lastIntercom_ = intercom;
    // Types and matrices chosen for another intercom would hide this one's
    // resources from a key's search without a word; the finder panel keeps
    // its own, which it shows in its bar.
    ClearResourceFilters(ADVANCED_SEARCH);
    if (MatrixFilterModel* filter = matrixFilter(ADVANCED_SEARCH))
        filter->setIsFilterActive(false);
    storeMatrixIndexList(ADVANCED_SEARCH, {});
    OnMatrixFilterChanged(ADVANCED_SEARCH);
}

// ---- Copy selection -------------------------------------------------------------------------------

void ResourceFinderActionHandler::process(const AddSelectedResourceAction& action) const
{
    velmoclient::EntityContext* entities = context_.entityContext;
    ApplicationState* state = applicationState(entities);
    auto resource = entities ? entities->getSharedPointerById<KeyAssignmentResource>(action.resourceId) : nullptr;
    if (!state || !resource) {
        qDebug() << "AddSelectedResourceAction: no resource" << action.resourceId;
        return;
    }
    auto selection = entities->build<KeyAssignmentResourceCopySelection>();
    selection->setCopiedKeyAssignmentResourceId(resource->id().toString(QUuid::WithBraces));
    selection->setRole(resource->role());
    selection->setMatrixIndex(resource->matrixResource() ? resource->matrixResource()->matrixIndex() : 0);
    // -1: selected in the finder, not in a port editor.
    selection->setPortViewModel(-1);
    state->imKeyAssignmentSelectionModels()->append(selection);
    resource->setIsSelected(true);
}

void ResourceFinderActionHandler::process(const RemoveSelectedResourceAction& action) const
{
    velmoclient::EntityContext* entities = context_.entityContext;
    if (!entities)
        return;
    const QString idText = action.resourceId.toString(QUuid::WithBraces);
    // The first entry in selection order, so that a resource selected twice keeps its later entry.
    QUuid selectionId;
    if (ApplicationState* state = applicationState(entities)) {
        for (const auto& entry : state->imKeyAssignmentSelectionModels()->list()) {
            if (entry && entry->copiedKeyAssignmentResourceId() == idText) {
                selectionId = entry->id();
                break;
            }
        }
    }
    if (selectionId.isNull()) {
        if (auto* entry = entities->find<KeyAssignmentResourceCopySelection>(
                [&idText](KeyAssignmentResourceCopySelection* s) { return s->copiedKeyAssignmentResourceId() == idText; }))
            selectionId = entry->id();
    }
    if (auto resource = entities->getSharedPointerById<KeyAssignmentResource>(action.resourceId))
        resource->setIsSelected(false);
    if (!selectionId.isNull())
        DetachKeyAssignmentResourceCopySelection(selectionId);
}

void ResourceFinderActionHandler::process(const ClearSelectedResourcesAction& /*action*/) const
{
    velmoclient::EntityContext* entities = context_.entityContext;
    ApplicationState* state = applicationState(entities);
    if (!state)
        return;
    QList<QUuid> ids;
    for (const auto& entry : state->imKeyAssignmentSelectionModels()->list())
        if (entry)
            ids.append(entry->id());
    const auto resources = entities->findAll<KeyAssignmentResource>([](KeyAssignmentResource*) { return true; });
    for (KeyAssignmentResource* resource : resources)
        resource->setIsSelected(false);
    for (const QUuid& id : ids)
        DetachKeyAssignmentResourceCopySelection(id);
}

void ResourceFinderActionHandler::DetachKeyAssignmentResourceCopySelection(const QUuid& selectionId) const
{
    if (ApplicationState* state = applicationState(context_.entityContext))
        state->imKeyAssignmentSelectionModels()->remove(selectionId);
    context_.entityContext->detach(selectionId);
}

} // namespace zorvan_desktopclient
