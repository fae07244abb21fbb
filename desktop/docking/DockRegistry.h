#pragma once

#include "docking/ViewFactory.h"

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

class QQuickItem;

#include <functional>
#include <memory>

Q_MOC_INCLUDE("docking/DockWidget.h")

namespace zorvan_desktopclient {
namespace docking {

class DockWidget;
class DockingArea;
class FloatingWindow;

// The set of dock widgets and areas, the chrome factory and the options.
class DockRegistry : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isRestoring READ isRestoring NOTIFY isRestoringChanged)
    Q_PROPERTY(bool titleBarFocusable READ titleBarFocusable CONSTANT)
    Q_PROPERTY(QJSValue dockWidgetFactory READ dockWidgetFactory WRITE setDockWidgetFactory NOTIFY
                   dockWidgetFactoryChanged)

public:
    static DockRegistry* instance();

    QList<DockWidget*> dockWidgets() const;
    Q_INVOKABLE zorvan_desktopclient::docking::DockWidget* dockByName(const QString& name) const;
    Q_INVOKABLE QStringList dockNames() const;
    // Closes the dock, forgets its name at once and deletes it later.
    Q_INVOKABLE void deleteDockWidget(zorvan_desktopclient::docking::DockWidget* dock);
    DockingArea* areaByName(const QString& name) const;
    QList<DockingArea*> areas() const;
    QList<FloatingWindow*> floatingWindows() const;

    bool isRestoring() const { return restoring_ > 0; }
    // A new floating window's geometry moved off the spot of a shown one
    // (same corner or same middle), so that one opened after another does
    // not hide it; kept on the screen.
    QRect apartFromFloatingWindows(QRect geometry) const;
    QJSValue dockWidgetFactory() const { return jsFactory_; }
    void setDockWidgetFactory(const QJSValue& factory);
    // A C++ factory, asked before the QML one.
    void setDockWidgetFactory(std::function<DockWidget*(const QString&)> factory) { cppFactory_ = std::move(factory); }
    DockWidget* createByFactory(const QString& name);

    const ViewFactory& viewFactory() const { return *viewFactory_; }
    void setViewFactory(std::unique_ptr<ViewFactory> factory);
    bool titleBarFocusable() const { return titleBarFocusable_; }
    void setTitleBarFocusable(bool focusable) { titleBarFocusable_ = focusable; }
    // Plain windows (true: framed like any window) or tool windows; both are
    // transient for the main window and stay above it.
    bool floatingWindowsArePlain() const { return plainWindows_; }
    void setFloatingWindowsArePlain(bool plain) { plainWindows_ = plain; }

    // Used by the layer only.
    bool registerDock(DockWidget* dock);
    void unregisterDock(DockWidget* dock);
    bool registerArea(DockingArea* area);
    void unregisterArea(DockingArea* area);
    FloatingWindow* createFloatingWindow(QQuickItem* from, const QRect& geometry);
    void beginRestore();
    void endRestore();

signals:
    void isRestoringChanged();
    void dockWidgetFactoryChanged();

private:
    DockRegistry();
    void dropFloatingWindow(FloatingWindow* window);

    QList<DockWidget*> docks_;
    QList<DockingArea*> areas_;
    QList<QPointer<FloatingWindow>> floating_;
    std::unique_ptr<ViewFactory> viewFactory_;
    QJSValue jsFactory_;
    std::function<DockWidget*(const QString&)> cppFactory_;
    int restoring_ = 0;
    bool titleBarFocusable_ = false;
    bool plainWindows_ = false;
};

} // namespace docking
} // namespace zorvan_desktopclient
