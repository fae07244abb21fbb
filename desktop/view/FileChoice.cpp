/*
 * Turns text typed for a file into a folder, a file or an error, and works out which folders to
 * show. The adapter converts folder URLs to paths and takes the suffix from the name filter, the
 * free functions decide by looking at the disk, and the adapter packs the answer for QML.
 * Separately, a short-lived helper object handles the redraw of an uncovered window.
 */
#include "view/FileChoice.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QWindow>

namespace zorvan_desktopclient {

namespace {

QString expandHome(const QString& typed, const QString& home)
{
    if (home.isEmpty())
        return typed;
    // Only a lone ~ or a leading ~/ is replaced: with home /home/u, ~/a becomes /home/u/a, while
    // ~x/a stays as typed.
    if (typed == QLatin1String("~"))
        return home;
    if (typed.startsWith(QLatin1String("~/")))
        return home + typed.mid(1);
    return typed;
}

FileChoice invalid(const QString& error)
{
    FileChoice choice;
    choice.error = error;
    return choice;
}

} // namespace

FileChoice resolveFileChoice(const QString& folder, const QString& typed, const QString& suffix, bool saving,
                             const QString& home)
{
    const QString text = expandHome(typed.trimmed(), home);
    if (text.isEmpty())
        return {};
    const QString base = folder.isEmpty() ? home : folder;
    const QString path = QDir::cleanPath(QDir::isAbsolutePath(text) ? text : QDir(base).absoluteFilePath(text));
    const QFileInfo typedInfo(path);
    if (typedInfo.isDir()) {
        FileChoice choice;
        choice.kind = FileChoice::Kind::Folder;
        choice.path = path;
        choice.exists = true;
        return choice;
    }
    // cleanPath has removed the trailing slash, so the typed text is tested. The slash asks for a
    // folder, which must not turn into a file such as new.json.
    if (text.endsWith(QLatin1Char('/')))
        return invalid(QObject::tr("The folder %1 does not exist.").arg(path));

    const QString dotted = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    const bool hasSuffix = dotted.isEmpty() || path.endsWith(dotted, Qt::CaseInsensitive);
    QFileInfo info(path);
    // Saving plan with suffix json gives plan.json, and plan.v2 gives plan.v2.json; PLAN.JSON
    // stays as it is.
    if (saving) {
        if (!hasSuffix)
            info = QFileInfo(path + dotted);
        const QFileInfo parent(info.absolutePath());
        if (!parent.isDir())
            return invalid(QObject::tr("The folder %1 does not exist.").arg(info.absolutePath()));
        // The earlier folder test saw the path without the added suffix.
        if (info.isDir())
            return invalid(QObject::tr("%1 is a folder.").arg(info.absoluteFilePath()));
        if (!parent.isWritable() || (info.exists() && !info.isWritable()))
            return invalid(QObject::tr("%1 cannot be written.").arg(info.absoluteFilePath()));
    } else if (!info.isFile() && !hasSuffix && QFileInfo(path + dotted).isFile()) {
        // When opening, a file with the exact typed name wins; plan falls back to plan.json only
        // if plan is not a file.
        info = QFileInfo(path + dotted);
    }
    if (!saving && !info.isFile())
        return invalid(QObject::tr("The file %1 does not exist.").arg(info.absoluteFilePath()));
    FileChoice choice;
    choice.kind = FileChoice::Kind::File;
    choice.path = info.absoluteFilePath();
    choice.exists = info.exists();
    return choice;
}

QString existingFolder(const QString& path, const QString& home)
{
    QString candidate = QDir::cleanPath(path);
    // Climbs one level at a time: if only /a exists, /a/b/c gives /a. Empty or relative paths go
    // straight to home, which is returned without a check.
    while (!candidate.isEmpty() && QDir::isAbsolutePath(candidate)) {
        if (QFileInfo(candidate).isDir())
            return candidate;
        const QString parent = QFileInfo(candidate).absolutePath();
        // The root is its own parent, so without this test the climb would not end there.
        if (parent == candidate)
            break;
        candidate = parent;
    }
    return home;
}

QString filterSuffix(const QString& nameFilter)
{
    // The first pattern of this form decides: Images (*.png *.jpg) gives png, while *.* gives an
    // empty suffix.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
    const QRegularExpressionMatch match = pattern.match(nameFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}

QmlFileChoiceAdapter::QmlFileChoiceAdapter(QObject* parent)
    : QObject(parent)
{
}

namespace {

// Takes the next exposure of a window that stays shown and asks for an
// ordinary frame instead; gone after that exposure or after a second.
class UncoveredRedraw : public QObject {
public:
    UncoveredRedraw(QWindow* window, QObject* owner) : QObject(owner), window_(window)
    {
        window->installEventFilter(this);
        // The QPointer is already null when destroyed is emitted, so end() then only schedules the
        // deletion.
        connect(window, &QObject::destroyed, this, [this] { end(); });
        QTimer::singleShot(1000, this, [this] { end(); });
    }
    ~UncoveredRedraw() override
    {
        if (window_ != nullptr)
            window_->removeEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (window_ == nullptr || watched != window_ || event->type() != QEvent::Expose)
            return false;
        // end() clears window_, so the pointer is copied before the call.
        QWindow* window = window_;
        end();
        // A window newly shown or hidden keeps its own handling.
        if (!window->isExposed())
            return false;
        window->requestUpdate();
        // Returning true keeps this expose event from the window; the frame comes from the
        // requested update instead.
        return true;
    }

private:
    // Can run twice, as when the timer fires before the deletion is carried out; the null test
    // allows that. Deletion is deferred because the call may come from this object's own event
    // filter.
    void end()
    {
        if (window_ != nullptr)
            window_->removeEventFilter(this);
        window_ = nullptr;
        deleteLater();
    }

    QPointer<QWindow> window_;
};

} // namespace

void QmlFileChoiceAdapter::redrawWhenUncovered(QWindow* window)
{
    if (window != nullptr && window->isExposed() && !QCoreApplication::closingDown())
        new UncoveredRedraw(window, this);
}

QString QmlFileChoiceAdapter::home()
{
    return qEnvironmentVariable("HOME", QDir::homePath());
}

QVariantMap QmlFileChoiceAdapter::resolve(const QUrl& folder, const QString& typed, const QString& nameFilter,
                                          bool saving) const
{
    const FileChoice choice = resolveFileChoice(localPath(folder), typed, filterSuffix(nameFilter), saving, home());
    // Indexed by the numeric value of Kind, so the order here has to match the enumerators.
    static const char* const kinds[] = {"file", "folder", "invalid"};
    return {
        {QStringLiteral("kind"), QString::fromLatin1(kinds[static_cast<int>(choice.kind)])},
        {QStringLiteral("path"), choice.path},
        {QStringLiteral("url"), choice.path.isEmpty() ? QUrl() : QUrl::fromLocalFile(choice.path)},
        {QStringLiteral("exists"), choice.exists},
        {QStringLiteral("error"), choice.error},
    };
}

QUrl QmlFileChoiceAdapter::startFolder(const QUrl& folder) const
{
    return QUrl::fromLocalFile(existingFolder(localPath(folder), home()));
}

QUrl QmlFileChoiceAdapter::documentsFolder() const
{
    const QString documents = home() + QStringLiteral("/Documents");
    return QUrl::fromLocalFile(QFileInfo(documents).isDir() ? documents : home());
}

QUrl QmlFileChoiceAdapter::parentFolder(const QUrl& folder) const
{
    // Cleaned first because absolutePath of /a/b/ is /a/b again, while /a/b gives /a.
    const QString path = QDir::cleanPath(localPath(folder));
    if (path.isEmpty())
        return folder;
    return QUrl::fromLocalFile(QFileInfo(path).absolutePath());
}

QString QmlFileChoiceAdapter::localPath(const QUrl& url) const
{
    if (url.isLocalFile())
        return url.toLocalFile();
    // A bare path given where a URL was expected.
    return url.scheme().isEmpty() ? url.path() : QString();
}

QStringList QmlFileChoiceAdapter::patterns(const QString& nameFilter) const
{
    const QString suffix = filterSuffix(nameFilter);
    return suffix.isEmpty() ? QStringList{QStringLiteral("*")} : QStringList{QStringLiteral("*.") + suffix};
}

} // namespace zorvan_desktopclient
