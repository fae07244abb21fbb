#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace zorvan_desktopclient {

// Saved dock layouts (workspaces): one JSON file per layout in the
// workspaces folder of the user's .orvel folder.
class KDDockWidgetService : public QObject {
    Q_OBJECT

public:
    struct WorkspaceSettingsChangedAction {
        QStringList workspaceFiles;  // layout names, without ".json"
    };

    // Creates the workspaces folder when it is missing.
    KDDockWidgetService();

    // HOME + "/.orvel/workspaces/"; empty when HOME is not set.
    QString GetLayoutFilePath() const;
    // Restores the layout file of that name; false when it is missing, not a
    // layout document, or no dock layer is there to apply it to.
    bool LoadLayout(QString name) const;
    // Lists the saved layouts and announces them.
    void ReadWorkspaceFileDirectory();

signals:
    void workspaceSettingsChanged(zorvan_desktopclient::KDDockWidgetService::WorkspaceSettingsChangedAction action);
};

} // namespace zorvan_desktopclient
