#include "handlers/api/ApiActionHandler.h"

#include "AllEntities.h"
#include "handlers/configuration/FileRefusal.h"

#include "messages/ResourceMessages.h"
#include "messages/data/Resource.h"
#include "messages/data/ResourceChange.h"

#include <velmoclient/EntityContext.h>

#include <QDebug>

#include <sstream>

// Resource change responses: the changed fields as pending marks, the
// counters, and the per-parameter results the names editor shows.

namespace zorvan_desktopclient {

int ApiActionHandler::countOf(int resourceType) const
{
    const auto* active = entityContext_->getByAlias<IntercomDevice>("activeIntercom");
    switch (resourceType) {
    case 0:
    case 10:
        return active->portCount();
    case 1:
        return active->partyLineCount();
    case 2:
        return active->ifbCount();
    case 3:
        return active->specialListCount();
    case 4:
        return active->gpiOutputCount();
    case 5:
        return active->isoCount();
    case 9:
        return active->uplResourceCount();
    case 12:
        return active->autoDialCount();
    case 13:
        return active->assignmentGroupCount();
    case 14:
        return active->ifbSpecialListCount();
    default:
        return 0;
    }
}

int ApiActionHandler::boundOf(int resourceType) const
{
    const int count = countOf(resourceType);
    return count > 0 ? count : MaxApiIndex + 1;
}

bool ApiActionHandler::isValidResourceIndex(const BrimbleMessages::Data::Resource& resource) const
{
    const int count = countOf(static_cast<int>(resource.GetResourceType()));
    return resource.GetResourceIndex() >= 0 && resource.GetResourceIndex() < count;
}

void ApiActionHandler::process(const BrimbleApiClient::ResourceChangeResponseAction& action) const
{
    if (!action.message)
        return;
    const auto& response = *action.message;
    auto* app = entityContext_->getByAlias<ApplicationModel>("appModel");
    auto* appState = entityContext_->getByAlias<ApplicationState>("appState");
    auto* nameEditor = entityContext_->find<NameEditorViewModel>([](NameEditorViewModel*) { return true; });
    // The first answer after a workbook went out is the import's.
    const QString workbook = nameEditor != nullptr ? nameEditor->importedWorkbookName() : QString();
    if (!workbook.isEmpty())
        nameEditor->setImportedWorkbookName(QString());
    if (response.GetResourceChanges().empty()) {
        std::ostringstream result;
        result << response.GetResult();
        qInfo() << "Resource Change Failed! BrimbleAPI::ResourceChangeResponseSummary: " << result.str().c_str();
        // A refused workbook is told, with the bridge's reason.
        if (!workbook.isEmpty()) {
            if (response.GetResult() == BrimbleAPI::ResourceChangeResponseSummary::Error)
                showFileRefusal(entityContext_, workbook,
                                QStringLiteral("The bridge could not read any names from the workbook."));
            else if (response.GetResult() == BrimbleAPI::ResourceChangeResponseSummary::CriticalError)
                showFileRefusal(entityContext_, workbook,
                                QStringLiteral("The bridge refused the workbook: it is empty or larger than the bridge "
                                               "accepts, or no intercom or file is open."));
        }
        return;
    }
    auto* vs = entityContext_->getByAlias<VisualStateModel>("vsModel");
    // One edit of several names is answered name by name: while the results
    // dialog shows what the first answers reported, the later ones add to it
    // instead of emptying it. A new batch starts once it is closed.
    if (nameEditor != nullptr && !vs->isResourceChangeResultDialogVisible())
        nameEditor->changeResultLists()->clear();
    const auto& statistics = response.GetChangeStatistics();
    app->setResourcePendingChangesCount(statistics.GetPendingNamesEditorChangeCount());

    for (const auto& change : response.GetResourceChanges()) {
        const auto& r = change.GetResource();
        const int type = static_cast<int>(r.GetResourceType());
        const int number = apiNumber(r.GetResourceIndex());
        const int matrixIndex = r.GetMatrixIndex();
        auto matches = [&](const auto& detail) {
            return detail->keyAssignmentIndex() == number && detail->matrixResource()->matrixIndex() == matrixIndex;
        };
        if (!isValidResourceIndex(r)) {
            qWarning() << "ResourceChangeResponse failed: Invalid index = " << r.GetResourceIndex();
        } else {
            HandleResourceChange(r, true);
            const int count = change.GetPendingChangeCount().GetValue();
            if (type == 13) {
                if (auto* list = entityContext_->find<AssignmentGroupModel>(
                        [&](AssignmentGroupModel* l) { return matches(l->resourceDetail()); }))
                    list->setPendingChangesCount(count);
                if (auto* group = entityContext_->find<AssignmentGroupResource>([&](AssignmentGroupResource* g) {
                        return matches(g) && g->role() == type;
                    }))
                    group->setChangeCount(count);
                if (auto* row = entityContext_->find<NameModel>([&](NameModel* n) {
                        const auto resource = n->intercomManagerItemViewModel()->keyAssignmentResource();
                        return matches(resource) && resource->role() == type;
                    }))
                    row->intercomManagerItemViewModel()->setChangeCount(count);
            } else {
                const int itemRole = type == 10 ? 0 : type;
                auto* item = entityContext_->find<IntercomManagerItemViewModel>([&](IntercomManagerItemViewModel* i) {
                    const auto resource = i->keyAssignmentResource();
                    return matches(resource) && resource->role() == itemRole;
                });
                if (change.GetPendingChangeCount().IsSet()) {
                    switch (type) {
                    case 0:
                    case 10:
                        if (auto* port = entityContext_->find<Port>([&](Port* p) { return matches(p->portDetail()); }))
                            port->setPendingChangesCount(count);
                        break;
                    case 1:
                        if (auto* list = entityContext_->find<PartyLineModel>(
                                [&](PartyLineModel* l) { return matches(l->resourceDetail()); }))
                            list->setPendingChangesCount(count);
                        break;
                    case 2:
                        if (auto* list = entityContext_->find<IfbModel>([&](IfbModel* l) { return matches(l->resourceDetail()); }))
                            list->setPendingChangesCount(count);
                        break;
                    case 3:
                        if (auto* list = entityContext_->find<SpecialListModel>(
                                [&](SpecialListModel* l) { return matches(l->resourceDetail()); }))
                            list->setPendingChangesCount(count);
                        break;
                    case 14:
                        if (auto* list = entityContext_->find<IFBSpecialListModel>(
                                [&](IFBSpecialListModel* l) { return matches(l->resourceDetail()); }))
                            list->setPendingChangesCount(count);
                        break;
                    default:
                        break;
                    }
                    const bool counted = type == 0 || type == 1 || type == 2 || type == 3 || type == 4 || type == 5
                        || type == 9 || type == 10 || type == 14;
                    if (counted && item != nullptr)
                        item->setChangeCount(count);
                } else if (item != nullptr) {
                    item->setChangeCount(1);
                }
            }
        }
        if (nameEditor == nullptr)
            continue;
        for (const auto& [param, warning] : change.GetResults()) {
            auto entry = ResourceChangeResultEntry::build();
            entry->setResourceIndex(number);
            entry->setRole(type == 10 ? 0 : type);
            entry->setField(static_cast<int>(param) + (type == 10 ? 17 : 0));
            // A code this client does not know is shown as an unspecified failure.
            if (!entry->setErrorCode(static_cast<int>(warning)))
                entry->setErrorCode(ResourceChangeResultWarningCode::Failure_Unspecified);
            nameEditor->changeResultLists()->append(entry);
        }
    }
    if (nameEditor != nullptr) {
        nameEditor->changeResultLists()->updateSync();
        if (nameEditor->changeResultLists()->count() > 0)
            vs->setIsResourceChangeResultDialogVisible(true);
    }
    for (const auto& counter : statistics.GetResourceTypeChangeCounts()) {
        const int count = counter.GetPendingChangeCount();
        switch (static_cast<int>(counter.GetResourceType())) {
        case 0:
            app->setPpNamePendingChangeCount(count);
            break;
        case 1:
            app->setPlNamePendingChangeCount(count);
            break;
        case 2:
            app->setIfbNamePendingChangeCount(count);
            break;
        case 3:
            app->setSlNamePendingChangeCount(count);
            break;
        case 4:
            app->setRyNamePendingChangeCount(count);
            break;
        case 5:
            app->setIsoNamePendingChangeCount(count);
            break;
        case 9:
            app->setUrNamePendingChangeCount(count);
            break;
        case 13:
            app->setAgrpNamePendingChangeCount(count);
            break;
        case 14:
            app->setIfbslNamePendingChangeCount(count);
            break;
        default:
            break;
        }
    }
    emit appState->intercomManagerItemViewModels()->resort();
    app->setPendingChangesCount(response.GetPendingChangeCount());
}

} // namespace zorvan_desktopclient
