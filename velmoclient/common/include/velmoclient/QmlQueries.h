#pragma once

#include <QLatin1String>
#include <QList>
#include <QString>
#include <QVariant>

#include <chrono>
#include <functional>

class QObject;
class QQuickWindow;
class QUuid;
class QWindow;

// Finding and waiting for objects of a running Qt Quick user interface, for
// user-interface automation. A query is a '/'-separated path of
// name=value elements; "\/" escapes a slash inside an element.

namespace velmoclient {

bool hasProperty(QObject* object, const QLatin1String& name);
bool hasProperty(QObject* object, const QString& name);
bool hasProperty(QObject* object, const QString& name, const QVariant& value);
bool hasProperty(QObject* object, const QString& name, const QString& value);
bool hasProperty(QObject* object, const QString& name, const QUuid& value);
bool hasProperty(QObject* object, const QString& name, const char* value);
bool hasProperty(QObject* object, const QString& name, int value);
bool hasProperty(QObject* object, const QString& name, double value);
bool hasProperty(QObject* object, const QString& name, bool value);
// Invalid when there is no such property; false for a null object.
QVariant getProperty(QObject* object, const QString& name);

QObject* qmlFind(QObject* root, const std::function<bool(QObject*)>& predicate);
QObject* qmlFind(const QList<QWindow*>& windows, const std::function<bool(QObject*)>& predicate);
QObject* qmlFind(const std::function<bool(QObject*)>& predicate);

QObject* qmlQuery(QObject* root, const QString& query);
QObject* qmlQuery(QObject* root, const char* query);
QObject* qmlQuery(const QList<QWindow*>& windows, const QString& query);
QObject* qmlQuery(const QString& query);
QList<QObject*> qmlQueryAll(QObject* root, const QString& query);
QList<QObject*> qmlQueryAll(const QList<QWindow*>& windows, const QString& query);
QList<QObject*> qmlQueryAll(const QString& query);
// Walks on an element list that is already split; the list is shortened as
// elements match.
QObject* qmlQuery(QObject* root, QList<QString>& elements);
QList<QObject*> qmlQueryAll(QObject* root, QList<QString>& elements, bool testOnly);

QString createQueryForTestKeys(const QString& keys);
QObject* qmlQueryByTestKey(QObject* root, const QString& keys);
QObject* qmlQueryByTestKey(QObject* root, const char* keys);
QObject* qmlQueryByTestKey(const QString& keys);
QObject* qmlQueryByTestKey(const char* keys);
QList<QObject*> qmlQueryAllByTestKey(QObject* root, const QString& keys);
QList<QObject*> qmlQueryAllByTestKey(const QString& keys);

QQuickWindow* qmlQueryWindow(const QString& query);
QQuickWindow* qmlQueryWindowByTestKey(const QString& keys);

void wait(std::chrono::milliseconds duration);
// Polls the condition every interval until it holds or the time-out is used up.
void waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval);
// 0: nothing to wait for, 1: every visible Quick window rendered, 2: time-out or failure.
int waitForFrameSwap(std::chrono::seconds timeout);

} // namespace velmoclient

QQuickWindow* getQQuickWindow(int index);
QQuickWindow* castToQuickWindowSafe(QWindow* window);
