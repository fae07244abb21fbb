#pragma once

// What the program's file chooser makes of a name or path the user typed,
// and the folders it starts in. The chooser is a document of our own (a name
// field over a folder list), because Qt's own dialog on a desktop without a
// native one cannot take a typed file name.

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

class QWindow;

namespace zorvan_desktopclient {

struct FileChoice {
    enum class Kind { File, Folder, Invalid };
    Kind kind = Kind::Invalid;
    QString path;   // absolute, cleaned
    bool exists = false;
    QString error;  // for Invalid; empty when there is nothing to say (no name yet)
};

// Typed text relative to a folder: "~" is the home folder, an absolute path
// stands as it is, anything else lies in the folder. An existing folder is
// entered. Saving adds ".suffix" unless the name ends in it, and needs an
// existing, writable folder; opening takes the name as typed or with the
// suffix, whichever exists.
FileChoice resolveFileChoice(const QString& folder, const QString& typed, const QString& suffix, bool saving,
                             const QString& home);

// The first existing folder of `path` and its parents, else `home`.
QString existingFolder(const QString& path, const QString& home);

// The suffix a name filter such as "KORB files (*.korb)" asks for: "korb".
QString filterSuffix(const QString& nameFilter);

class QmlFileChoiceAdapter : public QObject {
    Q_OBJECT

public:
    explicit QmlFileChoiceAdapter(QObject* parent = nullptr);

    // {"kind": "file"|"folder"|"invalid", "path", "url", "exists", "error"}.
    Q_INVOKABLE QVariantMap resolve(const QUrl& folder, const QString& typed, const QString& nameFilter,
                                    bool saving) const;
    // The folder to show for a requested one that may be empty or gone.
    Q_INVOKABLE QUrl startFolder(const QUrl& folder) const;
    // The user's documents folder ("Documents" in the home folder, else home).
    Q_INVOKABLE QUrl documentsFolder() const;
    Q_INVOKABLE QUrl parentFolder(const QUrl& folder) const;
    Q_INVOKABLE QString localPath(const QUrl& url) const;
    // The patterns a folder model filters by: ["*.korb"].
    Q_INVOKABLE QStringList patterns(const QString& nameFilter) const;
    // The chooser closes over `window`: the part it uncovers is drawn with
    // the window's next frame, as any change is, instead of holding this
    // thread until a frame of its own has been drawn (Qt Quick's answer to an
    // exposure), while the file just chosen is read and sent.
    Q_INVOKABLE void redrawWhenUncovered(QWindow* window);

private:
    static QString home();
};

} // namespace zorvan_desktopclient
