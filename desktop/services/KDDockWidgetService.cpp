#include "services/KDDockWidgetService.h"

#include "docking/ActivationRequests.h"
#include "docking/PopupWindows.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace zorvan_desktopclient {

namespace {

const QString PresetFolder = QStringLiteral("factory presets");
const QString AutoSavedLayout = QStringLiteral("autoSavedLayout");
const QString KeypanelEditorPrefix = QStringLiteral("Keypanel Editor");
// The presets built into the program, for a folder that holds none.
const QString BuiltInPresets = QStringLiteral(":/workspaces/");

} // namespace

QUrl KDDockWidgetService::CustomViewFactory::titleBarDocument() const
{
    return QUrl(QStringLiteral("qrc:/qml/CustomTitleBar.qml"));
}

QUrl KDDockWidgetService::CustomViewFactory::tabBarDocument() const
{
    return QUrl(QStringLiteral("qrc:/qml/CustomTabBar.qml"));
}

QUrl KDDockWidgetService::CustomViewFactory::groupDocument() const
{
    return QUrl(QStringLiteral("qrc:/qml/CustomGroup.qml"));
}

QUrl KDDockWidgetService::CustomViewFactory::floatingWindowDocument() const
{
    return QUrl(QStringLiteral("qrc:/qml/CustomFloatingWindow.qml"));
}

QUrl KDDockWidgetService::CustomViewFactory::separatorDocument() const
{
    return QUrl(QStringLiteral("qrc:/qml/CustomSeparator.qml"));
}

KDDockWidgetService::KDDockWidgetService()
{
    docking::registerQmlTypes();
    docking::DockRegistry* registry = docking::DockRegistry::instance();
    registry->setTitleBarFocusable(true);
    registry->setFloatingWindowsArePlain(true);
    registry->setViewFactory(std::make_unique<CustomViewFactory>());
    // Menus, lists and tool tips that a floating dock would cover, or their
    // window would cut, open in windows of their own.
    docking::PopupWindows::install();
    // A window is active once the window manager has given it the keyboard,
    // not as soon as it is asked for.
    docking::ActivationRequests::install();
    VerifyWorkspacesFilePath();
}

void KDDockWidgetService::VerifyWorkspacesFilePath() const
{
    const QString folder = GetLayoutFilePath();
    // The parents too: on a first run the .orvel folder may not exist yet.
    if (!folder.isEmpty() && !QDir(folder).exists() && !QDir().mkpath(folder))
        qWarning() << "Unable to create the workspaces folder" << folder;
}

QString KDDockWidgetService::GetLayoutFilePath() const
{
    const QByteArray home = qgetenv("HOME");
    if (home.isEmpty())
        return {};
    return QString::fromUtf8(home) + QStringLiteral("/.orvel/workspaces/");
}

void KDDockWidgetService::ReadWorkspaceFileDirectory()
{
    const QString folder = GetLayoutFilePath();
    if (!folder.isEmpty()) {
        const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::NoSort);
        for (const QFileInfo& file : files) {
            const QString name = file.fileName().section(QLatin1Char('.'), 0, 0);
            if (name == AutoSavedLayout)
                continue;
            const QDateTime accessed = file.fileTime(QFileDevice::FileAccessTime);
            const qint64 time = accessed.isValid() ? accessed.toMSecsSinceEpoch() : 0;
            workspaceDirectoryFileList_.append({name, static_cast<quint64>(std::max<qint64>(time, 0))});
        }
    }
    WorkspaceSettingsChanged();
}

void KDDockWidgetService::WorkspaceSettingsChanged()
{
    emit workspaceSettingsChanged(WorkspaceSettingsChangedAction{workspaceDirectoryFileList_});
}

bool KDDockWidgetService::IsValidWorkspaceName(const QString& name, QString* reason)
{
    QString why;
    if (name.isEmpty())
        why = QStringLiteral("it is empty");
    else if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        why = QStringLiteral("it holds a folder separator");
    else if (name.contains(QLatin1String("..")))
        why = QStringLiteral("it holds \"..\"");
    else if (name.startsWith(QLatin1Char('.')))
        why = QStringLiteral("it starts with \".\"");
    if (reason != nullptr)
        *reason = why;
    return why.isEmpty();
}

bool KDDockWidgetService::IsRestoringLayout()
{
    return docking::LayoutSaver::restoreInProgress();
}

namespace {

// The file name of a factory preset, named with either separator; empty
// for any other name.
QString presetFileName(const QString& name)
{
    static const QRegularExpression preset(QStringLiteral("^factory presets[/\\\\](factoryPreset[1-4])$"));
    const QRegularExpressionMatch match = preset.match(name);
    return match.hasMatch() ? match.captured(1) + QStringLiteral(".json") : QString();
}

} // namespace

bool KDDockWidgetService::IsLoadableLayoutName(const QString& name, QString* reason)
{
    if (!presetFileName(name).isEmpty()) {
        if (reason != nullptr)
            reason->clear();
        return true;
    }
    return IsValidWorkspaceName(name, reason);
}

QString KDDockWidgetService::layoutFileOf(const QString& name, bool allowPresets) const
{
    const QString folder = GetLayoutFilePath();
    if (allowPresets) {
        // A file in the presets' sub-folder wins, else the program's own copy is read.
        const QString fileName = presetFileName(name);
        if (!fileName.isEmpty()) {
            const QString onDisk = folder + PresetFolder + QLatin1Char('/') + fileName;
            if (!folder.isEmpty() && QFileInfo(onDisk).isFile())
                return onDisk;
            return BuiltInPresets + fileName;
        }
    }
    if (folder.isEmpty()) {
        qWarning() << "No workspaces folder: HOME is not set";
        return {};
    }
    QString reason;
    if (!IsValidWorkspaceName(name, &reason)) {
        qWarning().noquote() << QStringLiteral("Workspace name \"%1\" refused: %2").arg(name, reason);
        return {};
    }
    return folder + name + QStringLiteral(".json");
}

bool KDDockWidgetService::SaveLayout(QString name) const
{
    const QString path = layoutFileOf(name, false);
    if (path.isEmpty())
        return false;
    docking::LayoutSaver saver;
    return saver.saveToFile(path);
}

bool KDDockWidgetService::LoadLayout(QString name) const
{
    const QString path = layoutFileOf(name, true);
    if (path.isEmpty())
        return false;
    // Never a FIFO or a device in the workspace's place: those would hold
    // the GUI thread for good.
    QByteArray data;
    if (!docking::LayoutSaver::readFile(path, data)) {
        qWarning() << "Unable to open layout file" << path;
        return false;
    }
    docking::LayoutSaver saver;
    // Checked before the keypanel editors go, so a refused file changes nothing.
    if (!saver.isRestorable(data)) {
        qWarning() << "Layout file refused; the current layout stays:" << path;
        return false;
    }
    docking::DockRegistry* registry = docking::DockRegistry::instance();
    for (docking::DockWidget* dock : registry->dockWidgets()) {
        if (dock->uniqueName().startsWith(KeypanelEditorPrefix))
            registry->deleteDockWidget(dock);
    }
    return saver.restore(data);
}

bool KDDockWidgetService::DeleteLayout(QString name) const
{
    const QString path = layoutFileOf(name, false);
    if (path.isEmpty())
        return false;
    return QFile::remove(path);
}

} // namespace zorvan_desktopclient
