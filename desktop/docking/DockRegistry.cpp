/*
 * Keeps the process-wide lists of dock widgets, docking areas and floating windows, and makes the
 * floating windows that docks open into. Docks and areas enter through registerDock and
 * registerArea, which refuse empty and taken names, so that a lookup by name has one answer at
 * most. Both are held as plain pointers and must be unregistered before they are destroyed.
 * Floating windows are created here, held as guarded pointers and dropped once their group reports
 * that it is empty. registerQmlTypes makes the layer's types and the registry itself known to QML.
 */
#include "docking/Docking.h"
#include "docking/DialogWindow.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QtQml>

#include <algorithm>

namespace zorvan_desktopclient {
namespace docking {

DockRegistry::DockRegistry() : viewFactory_(std::make_unique<ViewFactory>()) {}

QRect DockRegistry::apartFromFloatingWindows(QRect geometry) const
{
    // One step moves corner and middle by 64 in Manhattan length, so it clears a window that was
    // less than 24 away: beside a window at (100,100), a candidate at (100,100) goes to (132,132).
    constexpr int Step = 32;
    constexpr int Near = 24;
    auto taken = [this](const QRect& candidate) {
        for (const FloatingWindow* floating : floatingWindows()) {
            const QQuickWindow* window = floating->window();
            if (window == nullptr || !window->isVisible())
                continue;
            const QRect other = window->geometry();
            if ((other.topLeft() - candidate.topLeft()).manhattanLength() < Near
                || (other.center() - candidate.center()).manhattanLength() < Near)
                return true;
        }
        return false;
    };
    QScreen* screen = QGuiApplication::screenAt(geometry.center());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
    // Each step may land on another window, so the test runs again. After 12 moves the last spot
    // is taken even if it is occupied, which bounds the loop. Without a screen, available is
    // invalid and the edge is not checked.
    for (int i = 0; i < 12 && taken(geometry); ++i) {
        QRect next = geometry.translated(Step, Step);
        // Past the screen's edge the cascade goes on from its top left.
        if (available.isValid() && !available.contains(next))
            next.moveTopLeft(available.topLeft() + QPoint(Step, Step) * (i + 1));
        geometry = next;
    }
    return geometry;
}

DockRegistry* DockRegistry::instance()
{
    // Lives for the whole process: QML holds it as a singleton in every engine.
    static DockRegistry* registry = new DockRegistry();
    // It is not deleted at exit, so a dock destroyed late can still unregister itself here.
    return registry;
}

QList<DockWidget*> DockRegistry::dockWidgets() const
{
    return docks_;
}

DockWidget* DockRegistry::dockByName(const QString& name) const
{
    for (DockWidget* dock : docks_) {
        if (dock->uniqueName() == name)
            return dock;
    }
    return nullptr;
}

QStringList DockRegistry::dockNames() const
{
    QStringList names;
    for (const DockWidget* dock : docks_)
        names.append(dock->uniqueName());
    return names;
}

void DockRegistry::deleteDockWidget(DockWidget* dock)
{
    if (dock == nullptr)
        return;
    // Closing comes first, as it records the dock's last place and takes it out of its group.
    // Unregistering at once frees the name for a successor while the old object waits for the
    // event loop; its destructor unregisters by pointer again, which does not touch the successor.
    dock->close();
    unregisterDock(dock);
    dock->deleteLater();
}

DockingArea* DockRegistry::areaByName(const QString& name) const
{
    for (DockingArea* area : areas_) {
        if (area->uniqueName() == name)
            return area;
    }
    return nullptr;
}

QList<DockingArea*> DockRegistry::areas() const
{
    return areas_;
}

QList<FloatingWindow*> DockRegistry::floatingWindows() const
{
    QList<FloatingWindow*> windows;
    for (const QPointer<FloatingWindow>& window : floating_) {
        // A window destroyed elsewhere leaves a null entry, which is skipped here.
        if (window)
            windows.append(window);
    }
    return windows;
}

void DockRegistry::setDockWidgetFactory(const QJSValue& factory)
{
    jsFactory_ = factory;
    emit dockWidgetFactoryChanged();
}

DockWidget* DockRegistry::createByFactory(const QString& name)
{
    // A null from the C++ factory is no failure; the QML one is asked next.
    if (cppFactory_) {
        if (DockWidget* dock = cppFactory_(name))
            return dock;
    }
    if (jsFactory_.isCallable()) {
        const QJSValue result = jsFactory_.call({QJSValue(name)});
        if (result.isError())
            qWarning() << "Dock widget factory failed for" << name << ":" << result.toString();
    }
    // The script's return value is used only to detect an error. The dock it made must have
    // registered under this name by now, otherwise the result is null.
    return dockByName(name);
}

void DockRegistry::setViewFactory(std::unique_ptr<ViewFactory> factory)
{
    // A null factory is ignored, because viewFactory() dereferences the pointer without a check.
    if (factory)
        viewFactory_ = std::move(factory);
}

bool DockRegistry::registerDock(DockWidget* dock)
{
    if (dock->uniqueName().isEmpty()) {
        qWarning() << "A dock widget needs a unique name; this one is not registered";
        return false;
    }
    // On false the dock is not listed, and the caller must remember that it has nothing to
    // unregister.
    if (dockByName(dock->uniqueName()) != nullptr) {
        qWarning() << "Dock widget name already in use:" << dock->uniqueName();
        return false;
    }
    docks_.append(dock);
    return true;
}

void DockRegistry::unregisterDock(DockWidget* dock)
{
    docks_.removeAll(dock);
}

bool DockRegistry::registerArea(DockingArea* area)
{
    if (area->uniqueName().isEmpty() || areaByName(area->uniqueName()) != nullptr) {
        qWarning() << "A docking area needs a name of its own; not registered:" << area->uniqueName();
        return false;
    }
    areas_.append(area);
    return true;
}

void DockRegistry::unregisterArea(DockingArea* area)
{
    areas_.removeAll(area);
}

FloatingWindow* DockRegistry::createFloatingWindow(QQuickItem* from, const QRect& geometry)
{
    QQmlEngine* engine = from ? qmlEngine(from) : nullptr;
    QWindow* parentWindow = nullptr;
    // The item's own engine is preferred, else the first one found among the areas. The parent is
    // taken from an area of the same engine, so a window is not tied to another engine's main
    // window.
    for (DockingArea* area : areas_) {
        if (engine == nullptr)
            engine = qmlEngine(area);
        if (parentWindow == nullptr && area->window() != nullptr && qmlEngine(area) == engine)
            parentWindow = area->window();
    }
    if (engine == nullptr) {
        qWarning() << "No QML engine to make a floating window with";
        return nullptr;
    }
    auto* window = new FloatingWindow(engine, engine->rootContext(), parentWindow, geometry);
    if (!window->isValid()) {
        delete window;
        return nullptr;
    }
    floating_.append(window);
    // The new window is the connection's context, so the handler goes away with it.
    connect(window->group(), &DockGroup::becameEmpty, window, [this, window] { dropFloatingWindow(window); });
    return window;
}

void DockRegistry::dropFloatingWindow(FloatingWindow* window)
{
    // Unlisted and hidden right away, so that nobody finds or sees it before the deferred
    // deletion.
    floating_.removeAll(window);
    if (window->window() != nullptr)
        window->window()->hide();
    // The window's own chrome may be running the handler that emptied it.
    window->deleteLater();
}

void DockRegistry::beginRestore()
{
    // Restores may nest: begin, begin, end, end counts 1, 2, 1, 0 and signals only at the first
    // and the last. Each begin needs its end.
    if (restoring_++ == 0)
        emit isRestoringChanged();
}

void DockRegistry::endRestore()
{
    if (--restoring_ == 0)
        emit isRestoringChanged();
}

void registerQmlTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const char* uri = "App.Docking";
    qmlRegisterType<DockWidget>(uri, 1, 0, "DockWidget");
    qmlRegisterType<DockingArea>(uri, 1, 0, "DockingArea");
    qmlRegisterType<LayoutSaver>(uri, 1, 0, "LayoutSaver");
    qmlRegisterType<DialogHost>(uri, 1, 0, "DialogHost");
    // The callback runs for each engine that uses the singleton, and that engine owns the object
    // it returns.
    qmlRegisterSingletonType<DialogWindows>(uri, 1, 0, "DialogWindows",
                                            [](QQmlEngine*, QJSEngine*) -> QObject* { return new DialogWindows; });
    // QML can name these types and use their properties, but creating one fails with the given
    // text.
    qmlRegisterUncreatableType<DockGroup>(uri, 1, 0, "DockGroup", QStringLiteral("Made by the docking area"));
    qmlRegisterUncreatableType<FloatingWindow>(uri, 1, 0, "FloatingWindow", QStringLiteral("Made by the docking layer"));
    qmlRegisterUncreatableType<DockSeparator>(uri, 1, 0, "DockSeparatorHandle", QStringLiteral("Made by the docking area"));
    qmlRegisterUncreatableMetaObject(DockLocation::staticMetaObject, uri, 1, 0, "DockLocation",
                                     QStringLiteral("Enumerations only"));
    qmlRegisterSingletonInstance(uri, 1, 0, "DockRegistry", DockRegistry::instance());
}

} // namespace docking
} // namespace zorvan_desktopclient
