#pragma once

#include <QUrl>

class QObject;
class QQmlEngine;

namespace zorvan_desktopclient {
namespace docking {

// The documents that draw the chrome. Each is created with one property set
// before completion: "group" (title bar, tab bar, group), "floatingWindow"
// or "separator". The group and floating window documents declare an Item
// property "contentArea" into which the docks or the group are placed.
class ViewFactory {
public:
    virtual ~ViewFactory() = default;
    virtual QUrl titleBarDocument() const;
    virtual QUrl tabBarDocument() const;
    virtual QUrl groupDocument() const;
    virtual QUrl floatingWindowDocument() const;
    virtual QUrl separatorDocument() const;
};

// Creates a chrome document with its one handle property set before its
// bindings run; null (with the document's errors logged) when it fails.
QObject* createChrome(QQmlEngine* engine, const QUrl& url, const char* handleName, QObject* handle);

} // namespace docking
} // namespace zorvan_desktopclient
