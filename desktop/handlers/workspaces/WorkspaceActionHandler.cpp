/*
 * Carries out the workspace actions in two steps: the dock layout service does the file work, and
 * once that succeeds the entities are brought in line. The handlers share the WorkspaceSettings
 * entity, looked up by alias in each call that needs it; its file list and its loaded layout name
 * are tied together by file name alone. A missing service counts as a failed save, load or delete,
 * and a missing entity context skips the entity updates.
 */
#include "handlers/workspaces/WorkspaceActionHandler.h"

#include "AllEntities.h"

#include <velmoclient/EntityContext.h>

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>

namespace zorvan_desktopclient {

namespace {

// Used both as the layout name given to SaveLayout and as the base of the file name looked for on
// disk.
const QString AutoSavedLayout = QStringLiteral("autoSavedLayout");

quint64 nowMs()
{
    return static_cast<quint64>(QDateTime::currentMSecsSinceEpoch());
}

// First entry with exactly this name, case included; a null pointer when none matches, so callers
// test the result before use.
QSharedPointer<WorkspaceFile> fileNamed(WorkspaceSettings* settings, const QString& name)
{
    for (const auto& file : settings->workspaceFiles()->list()) {
        if (file && file->fileName() == name)
            return file;
    }
    return {};
}

} // namespace

WorkspaceActionHandler::WorkspaceActionHandler(ActionHandlerContext context) : context_(context) {}

void WorkspaceActionHandler::process(const SaveLayoutAction& action) const
{
    const QString& name = action.fileString;
    // The null test comes first, so a missing service ends here like a failed save, before an
    // entry is made for a layout that is not on disk.
    if (!context_.dockWidgetService || !context_.dockWidgetService->SaveLayout(name)) {
        qDebug() << "ERROR: Failed to save " << name << " to directory.";
        return;
    }
    // A name saved for the first time gets its entry, the auto-saved layout's
    // too (the folder listing of the next start leaves that one out).
    auto* settings = context_.entityContext
        ? context_.entityContext->getByAlias<WorkspaceSettings>(QStringLiteral("workspaceSettings"))
        : nullptr;
    // The check keeps a name from being listed twice: saving "A" again leaves its entry, time
    // stamp and the loaded layout name as they are.
    if (settings && !fileNamed(settings, name)) {
        auto file = context_.entityContext->build<WorkspaceFile>();
        file->setFileName(name);
        file->setTimeSinceLastOpened(nowMs());
        settings->workspaceFiles()->append(file);
        settings->setLoadedLayout(name);
    }
    qDebug() << "Saved " << name << "  to directory.";
}

void WorkspaceActionHandler::process(const LoadLayoutAction& action) const
{
    const QString& name = action.fileString;
    velmoclient::EntityContext* entities = context_.entityContext;
    // A failed load is reported through the visual state model, which gets the name before the
    // dialog is made visible; the loaded layout name stays as it was.
    if (!context_.dockWidgetService || !context_.dockWidgetService->LoadLayout(name)) {
        if (auto* vs = entities ? entities->getByAlias<VisualStateModel>(QStringLiteral("vsModel")) : nullptr) {
            vs->setWorkspaceNameError(name);
            vs->setIsWorkspacesErrorDialogVisible(true);
        }
        return;
    }
    if (auto* settings = entities ? entities->getByAlias<WorkspaceSettings>(QStringLiteral("workspaceSettings")) : nullptr) {
        settings->setLoadedLayout(name);
        if (auto file = fileNamed(settings, name))
            file->setTimeSinceLastOpened(nowMs());
    }
    qDebug() << "Loaded " << name << " from directory.";
}

void WorkspaceActionHandler::process(const DeleteLayoutAction& action) const
{
    const QString& name = action.fileString;
    if (!context_.dockWidgetService || !context_.dockWidgetService->DeleteLayout(name)) {
        qDebug() << "ERROR: Failed to delete " << name << " from directory.";
        return;
    }
    velmoclient::EntityContext* entities = context_.entityContext;
    // The entities follow only after the file is gone, so a failed delete leaves the menu entry in
    // place.
    if (auto* settings = entities ? entities->getByAlias<WorkspaceSettings>(QStringLiteral("workspaceSettings")) : nullptr) {
        if (auto file = fileNamed(settings, name)) {
            // Cleared first, so the settings do not go on naming a layout whose entry is about to
            // disappear.
            if (settings->loadedLayout() == file->fileName())
                settings->setLoadedLayout(QString());
            // The id is taken before the removal because two calls need it: one drops the entry
            // from the list, the other detaches the entity from the context.
            const QUuid id = file->getId();
            settings->workspaceFiles()->remove(id);
            entities->detach(id);
        }
    }
    // Checked apart from the entry above, so a start-up choice is reset even if the deleted name
    // had no entry.
    if (auto* app = entities ? entities->getByAlias<ApplicationSettings>(QStringLiteral("applicationSettings")) : nullptr) {
        if (app->startupLayout() == name)
            app->setStartupLayout(QString());
    }
    qDebug() << "Deleted " << name << " from directory.";
}

void WorkspaceActionHandler::process(const KDDockWidgetService::WorkspaceSettingsChangedAction& action) const
{
    velmoclient::EntityContext* entities = context_.entityContext;
    auto* settings = entities ? entities->getByAlias<WorkspaceSettings>(QStringLiteral("workspaceSettings")) : nullptr;
    if (!settings)
        return;
    // Turns the folder listing into entities, one per file, with the file's time standing in for
    // the last opening.
    for (const auto& entry : action.workspaceDirectoryFileList) {
        auto file = entities->build<WorkspaceFile>();
        file->setFileName(entry.name);
        file->setTimeSinceLastOpened(entry.fileTime);
        settings->workspaceFiles()->append(file);
    }
}

void WorkspaceActionHandler::process(const VerifyAutoSavedLayoutExistsAction&) const
{
    KDDockWidgetService* service = context_.dockWidgetService;
    if (!service)
        return;
    const QString folder = service->GetLayoutFilePath();
    // The parts are joined without a separator, so the folder path has to end with one. An empty
    // path ends the check without saving.
    if (folder.isEmpty() || QFileInfo::exists(folder + AutoSavedLayout + QStringLiteral(".json")))
        return;
    // Goes straight to the service, not through SaveLayoutAction, so no entry is made and the
    // loaded layout name does not change.
    if (!service->SaveLayout(AutoSavedLayout))
        qDebug() << "ERROR: Failed to save " << AutoSavedLayout << " to directory.";
}

void WorkspaceActionHandler::process(const SetWorkspaceChangedAction& action) const
{
    // Rearrangements made by a restore are not the user's.
    if (KDDockWidgetService::IsRestoringLayout())
        return;
    auto* settings = context_.entityContext
        ? context_.entityContext->getByAlias<WorkspaceSettings>(QStringLiteral("workspaceSettings"))
        : nullptr;
    // Without a loaded layout there is no entry that the change could belong to.
    if (!settings || settings->loadedLayout().isEmpty())
        return;
    for (const auto& file : settings->workspaceFiles()->list()) {
        if (file && file->fileName() == settings->loadedLayout())
            file->setWorkspace_changed(action.changed);
    }
}

} // namespace zorvan_desktopclient
