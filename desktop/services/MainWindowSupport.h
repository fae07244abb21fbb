#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QQuickWindow;

namespace zorvan_desktopclient {

// What the main window's documents ask of C++: whether a document is part of
// the program (so that a panel whose document is missing stays empty instead
// of failing to load), and whether a workspace name is usable as a file name.
class MainWindowSupport : public QObject {
    Q_OBJECT

public:
    explicit MainWindowSupport(QObject* parent = nullptr);

    // "qrc:/qml/a/B.qml", ":/qml/a/B.qml" or a local file URL.
    Q_INVOKABLE bool documentExists(const QString& url) const;
    // "" when the name is usable, else why it is not.
    Q_INVOKABLE QString workspaceNameProblem(const QString& name) const;

    // Writes a picture of the window to path once it has rendered a frame
    // (frames settle first); false when the picture cannot be written.
    static bool grabToFile(QQuickWindow* window, const QString& path);
};

} // namespace zorvan_desktopclient
