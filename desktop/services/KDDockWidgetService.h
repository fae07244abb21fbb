#pragma once

#include "docking/Docking.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

namespace zorvan_desktopclient {

// Configures the docking layer and keeps the saved dock layouts
// (workspaces): one JSON file per workspace in HOME/.orvel/workspaces/.
class KDDockWidgetService : public QObject {
    Q_OBJECT

public:
    struct WorkspaceDirectoryFileEntry {
        QString name;           // file name up to its first "."
        quint64 fileTime = 0;   // last access, milliseconds since the epoch
    };

    struct WorkspaceSettingsChangedAction {
        QList<WorkspaceDirectoryFileEntry> workspaceDirectoryFileList;
    };

    // The chrome documents of the program's resources.
    class CustomViewFactory : public docking::ViewFactory {
    public:
        QUrl titleBarDocument() const override;
        QUrl tabBarDocument() const override;
        QUrl groupDocument() const override;
        QUrl floatingWindowDocument() const override;
        QUrl separatorDocument() const override;
    };

    // Registers the docking layer's QML types, sets its options and chrome,
    // and creates the workspaces folder when it is missing.
    KDDockWidgetService();

    void VerifyWorkspacesFilePath() const;
    // HOME + "/.orvel/workspaces/"; empty when HOME is not set.
    QString GetLayoutFilePath() const;
    // Lists the folder's files (except the auto-saved layout) into the list
    // and announces it.
    void ReadWorkspaceFileDirectory();
    void WorkspaceSettingsChanged();

    // Each takes a workspace name and tells whether it succeeded. A name
    // that could leave the workspaces folder is refused with a log line.
    bool LoadLayout(QString name) const;
    bool SaveLayout(QString name) const;
    bool DeleteLayout(QString name) const;

    // Whether a layout restore is in progress.
    static bool IsRestoringLayout();
    // A name usable as a file name in the workspaces folder: not empty, no
    // "/", "\", "..", no leading ".". reason says why not.
    static bool IsValidWorkspaceName(const QString& name, QString* reason = nullptr);
    // A name LoadLayout takes: a workspace name or one of the four factory
    // presets ("factory presets/factoryPreset1" to 4, either separator).
    static bool IsLoadableLayoutName(const QString& name, QString* reason = nullptr);

    QList<WorkspaceDirectoryFileEntry> GetWorkspaceDirectoryFileList() const { return workspaceDirectoryFileList_; }
    void SetWorkspaceDirectoryFileList(const QList<WorkspaceDirectoryFileEntry>& list)
    {
        workspaceDirectoryFileList_ = list;
    }

signals:
    void workspaceSettingsChanged(zorvan_desktopclient::KDDockWidgetService::WorkspaceSettingsChangedAction action);

private:
    // The file of a workspace, or empty (with the reason logged) when the
    // name is refused. With allowPresets the four factory presets are read
    // from their sub-folder when a file is there, else from the program.
    QString layoutFileOf(const QString& name, bool allowPresets) const;

    QList<WorkspaceDirectoryFileEntry> workspaceDirectoryFileList_;
};

} // namespace zorvan_desktopclient
