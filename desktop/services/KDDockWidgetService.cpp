#include "services/KDDockWidgetService.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace zorvan_desktopclient {

KDDockWidgetService::KDDockWidgetService()
{
    const QString folder = GetLayoutFilePath();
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

bool KDDockWidgetService::LoadLayout(QString name) const
{
    const QString path = GetLayoutFilePath() + name + QStringLiteral(".json");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "Unable to open layout file" << path;
        return false;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qWarning() << "Layout file is not a layout document:" << path << error.errorString();
        return false;
    }
    // No dock widgets exist yet to place; the main window keeps its own layout.
    qDebug() << "Layout" << name << "read; no dock widgets to restore";
    return false;
}

void KDDockWidgetService::ReadWorkspaceFileDirectory()
{
    WorkspaceSettingsChangedAction action;
    const QString folder = GetLayoutFilePath();
    if (!folder.isEmpty()) {
        const QFileInfoList files =
            QDir(folder).entryInfoList({QStringLiteral("*.json")}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo& file : files)
            action.workspaceFiles.append(file.completeBaseName());
    }
    emit workspaceSettingsChanged(action);
}

} // namespace zorvan_desktopclient
