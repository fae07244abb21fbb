/*
 * Tells the window's documents whether a document exists and what is wrong with a workspace name,
 * and saves a window picture; nothing is kept between calls.
 */
#include "services/MainWindowSupport.h"

#include "services/KDDockWidgetService.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QQuickWindow>

namespace zorvan_desktopclient {

MainWindowSupport::MainWindowSupport(QObject* parent) : QObject(parent) {}

bool MainWindowSupport::documentExists(const QString& url) const
{
    const QUrl parsed(url);
    // Qt's file classes name a resource with a leading colon, so qrc:/qml/A.qml is looked up as
    // :/qml/A.qml.
    if (parsed.scheme() == QLatin1String("qrc"))
        return QFileInfo::exists(QLatin1Char(':') + parsed.path());
    if (parsed.isLocalFile())
        return QFileInfo::exists(parsed.toLocalFile());
    return url.startsWith(QLatin1Char(':')) && QFileInfo::exists(url);
}

QString MainWindowSupport::workspaceNameProblem(const QString& name) const
{
    QString reason;
    if (KDDockWidgetService::IsValidWorkspaceName(name, &reason))
        return {};
    return reason;
}

bool MainWindowSupport::grabToFile(QQuickWindow* window, const QString& path)
{
    if (window == nullptr || path.isEmpty())
        return false;
    const QImage image = window->grabWindow();
    if (image.isNull()) {
        qWarning() << "Window picture not available for" << path;
        return false;
    }
    // The result is not tested here: if the folder cannot be made, the save below fails and
    // reports it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path)) {
        qWarning() << "Unable to write the window picture" << path;
        return false;
    }
    return true;
}

} // namespace zorvan_desktopclient
