/*
 * Finds objects in the running Qt Quick object tree and waits for conditions or rendered frames. A
 * query such as "a=1/b=2" is split into elements, and each is compared with a text property while
 * the search walks from an object to its children. Windows are the roots when the caller names
 * none. The test key functions only rewrite their keys into such a query and use the same search.
 * Objects are returned as plain pointers that stay owned by the tree, so they are valid only as
 * long as it keeps them.
 */
#include "velmoclient/QmlQueries.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QThread>
#include <QUuid>
#include <QWindow>

#include <exception>

namespace velmoclient {
namespace {

const QRegularExpression& separator()
{
    // Matches a slash unless a backslash stands before it: the lookbehind runs after the slash and
    // checks the two characters ending there. Being static, the expression is built once.
    static const QRegularExpression expression(QStringLiteral("\\/(?<!\\\\\\/)"));
    return expression;
}

// First property of that name, searched by index from 0.
int propertyIndex(const QObject* object, const QString& name)
{
    const QMetaObject* meta = object->metaObject();
    const QByteArray key = name.toUtf8();
    // Inherited properties have the lower indexes, so a name declared again in a derived class
    // resolves to the base class's property. Dynamic properties are not in the meta-object and are
    // not found.
    for (int i = 0; i < meta->propertyCount(); ++i)
        if (key == meta->property(i).name())
            return i;
    return -1;
}

QList<QObject*> childrenOf(QObject* object)
{
    // For an item the visual tree comes first; its other QObject children are visited only when it
    // has no child items. Windows and plain objects use the QObject tree.
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        const QList<QQuickItem*> items = item->childItems();
        if (!items.isEmpty()) {
            QList<QObject*> result;
            result.reserve(items.size());
            for (QQuickItem* child : items)
                result.append(child);
            return result;
        }
    }
    return object->children();
}

QList<QString> parseQuery(const QString& query)
{
    // Empty parts are kept on purpose: they fail in splitElement later, so a query with a doubled
    // or trailing slash finds nothing instead of being silently shortened.
    QList<QString> elements = query.split(separator(), Qt::KeepEmptyParts);
    for (QString& element : elements)
        if (!element.isEmpty() && element.contains(QStringLiteral("\\/")))
            element.remove(u'\\');
    return elements;
}

// An element is well formed when "=" splits it in exactly two parts.
bool splitElement(const QString& element, QString& name, QString& value)
{
    // "name=" is accepted with an empty value, but a value can't contain "=" itself, since that
    // makes three parts.
    const QStringList parts = element.split(u'=', Qt::KeepEmptyParts);
    if (parts.size() != 2)
        return false;
    name = parts.at(0);
    value = parts.at(1);
    return true;
}

bool matches(QObject* object, const QString& name, const QString& value)
{
    // The value is passed as text, so a query can match only properties that hold a QString, not
    // numbers or booleans.
    return hasProperty(object, name, QVariant(value));
}

QList<QWindow*> topLevelWindows()
{
    // Without an application object the list is empty, and searches over all windows then return
    // nothing.
    return qGuiApp ? QGuiApplication::topLevelWindows() : QList<QWindow*>();
}

QQuickWindow* windowOf(QObject* object)
{
    if (auto* window = qobject_cast<QQuickWindow*>(object))
        return window;
    if (auto* item = qobject_cast<QQuickItem*>(object))
        return item->window();
    return nullptr;
}

} // namespace

bool hasProperty(QObject* object, const QLatin1String& name)
{
    return object && propertyIndex(object, QString(name)) >= 0;
}

bool hasProperty(QObject* object, const QString& name)
{
    return object && propertyIndex(object, name) >= 0;
}

bool hasProperty(QObject* object, const QString& name, const QVariant& value)
{
    if (!object)
        return false;
    const int index = propertyIndex(object, name);
    if (index < 0)
        return false;
    const QVariant current = object->metaObject()->property(index).read(object);
    // QVariant would compare a number with its digits as text; a query for
    // a text must not match a number.
    const bool oneIsText = current.metaType().id() == QMetaType::QString || value.metaType().id() == QMetaType::QString;
    if (oneIsText && current.metaType() != value.metaType())
        return false;
    // Other types may differ and still be equal: an int 5 matches a double 5.0, but neither
    // matches the text "5".
    return current == value;
}

bool hasProperty(QObject* object, const QString& name, const QString& value)
{
    return hasProperty(object, name, QVariant(value));
}

bool hasProperty(QObject* object, const QString& name, const QUuid& value)
{
    return hasProperty(object, name, QVariant::fromValue(value));
}

// Without this overload a string literal would choose the bool one, because a pointer converts to
// bool before any class conversion is considered.
bool hasProperty(QObject* object, const QString& name, const char* value)
{
    return hasProperty(object, name, QVariant(QString::fromUtf8(value)));
}

bool hasProperty(QObject* object, const QString& name, int value)
{
    return hasProperty(object, name, QVariant(value));
}

bool hasProperty(QObject* object, const QString& name, double value)
{
    return hasProperty(object, name, QVariant(value));
}

bool hasProperty(QObject* object, const QString& name, bool value)
{
    return hasProperty(object, name, QVariant(value));
}

QVariant getProperty(QObject* object, const QString& name)
{
    // A null object gives false, while a missing property gives an invalid QVariant, so isValid()
    // tells the two apart.
    if (!object)
        return QVariant(false);
    const int index = propertyIndex(object, name);
    if (index < 0)
        return QVariant();
    return object->metaObject()->property(index).read(object);
}

// Depth first, with an object tested before its children; the predicate isn't called again once it
// has returned true.
QObject* qmlFind(QObject* root, const std::function<bool(QObject*)>& predicate)
{
    if (!root)
        return nullptr;
    if (predicate(root))
        return root;
    for (QObject* child : childrenOf(root))
        if (QObject* found = qmlFind(child, predicate))
            return found;
    return nullptr;
}

QObject* qmlFind(const QList<QWindow*>& windows, const std::function<bool(QObject*)>& predicate)
{
    for (QWindow* window : windows)
        if (QObject* found = qmlFind(window, predicate))
            return found;
    return nullptr;
}

QObject* qmlFind(const std::function<bool(QObject*)>& predicate)
{
    return qmlFind(topLevelWindows(), predicate);
}

QObject* qmlQuery(QObject* root, QList<QString>& elements)
{
    if (!root || elements.isEmpty())
        return nullptr;
    QString name;
    QString value;
    if (!splitElement(elements.first(), name, value))
        return nullptr;
    // One object uses up at most one element. An object that doesn't match is still searched
    // below, so levels may be left out of a query: "a=1/b=2" also finds an object several levels
    // under the one with a=1.
    if (matches(root, name, value)) {
        elements.removeFirst();
        if (elements.isEmpty())
            return root;
    }
    for (QObject* child : childrenOf(root))
        if (QObject* found = qmlQuery(child, elements))
            return found;
    return nullptr;
}

// Collects matches in tree order. With testOnly the object is compared but its children are not
// visited.
QList<QObject*> qmlQueryAll(QObject* root, QList<QString>& elements, bool testOnly)
{
    QList<QObject*> result;
    if (!root || elements.isEmpty())
        return result;
    QString name;
    QString value;
    if (!splitElement(elements.first(), name, value))
        return result;
    bool childrenTestOnly = testOnly;
    if (matches(root, name, value)) {
        if (elements.size() == 1) {
            result.append(root);
        } else {
            elements.removeFirst();
            // Once only the last element is left, it is tested on direct children alone. For
            // "a=1/b=2/c=3", b may lie at any depth under a, but c must be a child of b. A query
            // of one element starts with testOnly false and so covers the whole tree, including
            // matches inside matches.
            childrenTestOnly = elements.size() == 1;
        }
    }
    if (testOnly)
        return result;
    for (QObject* child : childrenOf(root)) {
        // The call removes matched elements from the list it gets, so each child needs its own
        // copy to start from the same element as its siblings.
        QList<QString> childElements = elements;
        for (QObject* found : qmlQueryAll(child, childElements, childrenTestOnly))
            if (!result.contains(found))
                result.append(found);
    }
    return result;
}

QObject* qmlQuery(QObject* root, const QString& query)
{
    QList<QString> elements = parseQuery(query);
    return qmlQuery(root, elements);
}

QObject* qmlQuery(QObject* root, const char* query)
{
    return qmlQuery(root, QString::fromUtf8(query));
}

QObject* qmlQuery(const QList<QWindow*>& windows, const QString& query)
{
    // The query is parsed anew for each window, so a partial match in one window doesn't shorten
    // the search in the next.
    for (QWindow* window : windows)
        if (QObject* found = qmlQuery(static_cast<QObject*>(window), query))
            return found;
    return nullptr;
}

QObject* qmlQuery(const QString& query)
{
    return qmlQuery(topLevelWindows(), query);
}

QList<QObject*> qmlQueryAll(QObject* root, const QString& query)
{
    QList<QString> elements = parseQuery(query);
    return qmlQueryAll(root, elements, false);
}

QList<QObject*> qmlQueryAll(const QList<QWindow*>& windows, const QString& query)
{
    QList<QObject*> result;
    for (QWindow* window : windows)
        for (QObject* found : qmlQueryAll(static_cast<QObject*>(window), query))
            if (!result.contains(found))
                result.append(found);
    return result;
}

QList<QObject*> qmlQueryAll(const QString& query)
{
    return qmlQueryAll(topLevelWindows(), query);
}

QString createQueryForTestKeys(const QString& keys)
{
    // "a/b" becomes "test_key=a/test_key=b". Escaped slashes stay escaped here, because parseQuery
    // splits the result again and removes the backslashes then.
    QStringList parts = keys.split(separator(), Qt::KeepEmptyParts);
    for (QString& part : parts)
        if (!part.isEmpty())
            part.prepend(QStringLiteral("test_key="));
    return parts.join(u'/');
}

QObject* qmlQueryByTestKey(QObject* root, const QString& keys)
{
    return qmlQuery(root, createQueryForTestKeys(keys));
}

QObject* qmlQueryByTestKey(QObject* root, const char* keys)
{
    return qmlQueryByTestKey(root, QString::fromUtf8(keys));
}

QObject* qmlQueryByTestKey(const QString& keys)
{
    return qmlQuery(createQueryForTestKeys(keys));
}

QObject* qmlQueryByTestKey(const char* keys)
{
    return qmlQueryByTestKey(QString::fromUtf8(keys));
}

QList<QObject*> qmlQueryAllByTestKey(QObject* root, const QString& keys)
{
    return qmlQueryAll(root, createQueryForTestKeys(keys));
}

QList<QObject*> qmlQueryAllByTestKey(const QString& keys)
{
    return qmlQueryAll(createQueryForTestKeys(keys));
}

QQuickWindow* qmlQueryWindow(const QString& query)
{
    // Null when the query finds nothing, or finds an object that is neither a window nor an item.
    return windowOf(qmlQuery(query));
}

QQuickWindow* qmlQueryWindowByTestKey(const QString& keys)
{
    return windowOf(qmlQueryByTestKey(keys));
}

void wait(std::chrono::milliseconds duration)
{
    // Blocks the calling thread; its events are not processed meanwhile.
    QThread::msleep(static_cast<unsigned long>(duration.count()));
}

void waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval)
{
    // A non-positive interval would never use up the time-out.
    if (interval.count() <= 0)
        return;
    // Counts the sleeps, not the time spent in the condition. With 100 ms and an interval of 30
    // ms, the condition is checked three times, at about 0, 30 and 60 ms. With a time-out shorter
    // than the interval it isn't called. Nothing is returned, so the caller has to test the
    // outcome itself.
    auto remaining = timeout - interval;
    if (remaining.count() < 0)
        return;
    for (;;) {
        if (condition())
            return;
        QThread::msleep(static_cast<unsigned long>(interval.count()));
        remaining -= interval;
        if (remaining.count() < 0)
            return;
    }
}

// Returns 0 without an application or windows, 1 when the windows have been gone through, and 2 on
// a time-out or an exception.
int waitForFrameSwap(std::chrono::seconds timeout)
{
    if (!qGuiApp) {
        qWarning("[waitForFrameSwap] qGuiApp is null");
        return 0;
    }
    try {
        // Several passes, because handling one event can post others.
        for (int pass = 0; pass < 50; ++pass)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (QGuiApplication::allWindows().isEmpty()) {
            qWarning("[waitForFrameSwap] allWindows is empty");
            return 0;
        }
        // The list is fetched again in each round, since windows can come and go while this runs.
        for (int i = 0; qGuiApp && i < QGuiApplication::allWindows().size(); ++i) {
            QQuickWindow* window = getQQuickWindow(i);
            if (!window || !window->isVisible())
                continue;
            QElapsedTimer started;
            // The time-out starts anew for each window, so the whole call can last longer than the
            // given value.
            started.start();
            while (qGuiApp) {
                if (started.elapsed() > std::chrono::milliseconds(timeout).count()) {
                    qWarning("[waitForFrameSwap] End (Timeout)");
                    return 2;
                }
                // The window at this index has changed, so the old pointer is no longer used and
                // the loop moves on.
                if (getQQuickWindow(i) != window)
                    break;
                if (!window->isSceneGraphInitialized()) {
                    qWarning("[waitForFrameSwap] sceneGraphIsNotInitialized");
                    QCoreApplication::postEvent(window, new QEvent(QEvent::Type(1001)));
                    QThread::msleep(100);
                    continue;
                }
                try {
                    // Grabbing makes the window render; the image itself is dropped. An exception
                    // leads to another try until the time-out.
                    window->grabWindow();
                    break;
                } catch (...) {
                    qDebug("[waitForFrameSwap] grabWindow failed");
                    QGuiApplication::sync();
                }
            }
            if (!qGuiApp)
                qWarning("[waitForFrameSwap] qGuiApp is null now");
        }
        if (qGuiApp)
            QGuiApplication::sync();
        else
            qWarning("[waitForFrameSwap] qGuiApp is null now");
        return 1;
    } catch (...) {
        qWarning("[waitForFrameSwap] End (Timeout) something failed and got catched!");
        return 2;
    }
}

} // namespace velmoclient

QQuickWindow* getQQuickWindow(int index)
{
    if (!qGuiApp || index < 0)
        return nullptr;
    try {
        // The index refers to the current list of all windows, so the same number can mean another
        // window later. A window that isn't a QQuickWindow gives null.
        const QList<QWindow*> windows = QGuiApplication::allWindows();
        if (index >= windows.size())
            return nullptr;
        return qobject_cast<QQuickWindow*>(windows.at(index));
    } catch (...) {
        return nullptr;
    }
}

QQuickWindow* castToQuickWindowSafe(QWindow* window)
{
    // A pointer that isn't null must refer to a live window, because the cast reads its
    // meta-object.
    return window ? qobject_cast<QQuickWindow*>(window) : nullptr;
}
