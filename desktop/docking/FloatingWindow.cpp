#include "docking/Docking.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>

namespace zorvan_desktopclient {
namespace docking {

namespace {

// The geometry moved (and if need be shrunk) into the available part of the
// screen the main window is on, or of the screen under its middle.
QRect onScreen(QRect geometry, QWindow* mainWindow)
{
    QScreen* screen = QGuiApplication::screenAt(geometry.center());
    if (screen == nullptr && mainWindow != nullptr)
        screen = mainWindow->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return geometry;
    const QRect available = screen->availableGeometry();
    geometry.setSize(geometry.size().boundedTo(available.size()));
    geometry.moveLeft(std::clamp(geometry.left(), available.left(), available.right() - geometry.width() + 1));
    geometry.moveTop(std::clamp(geometry.top(), available.top(), available.bottom() - geometry.height() + 1));
    return geometry;
}

} // namespace

FloatingWindow::FloatingWindow(QQmlEngine* engine, QQmlContext*, QWindow* transientParent, const QRect& geometry)
{
    QObject* object =
        createChrome(engine, DockRegistry::instance()->viewFactory().floatingWindowDocument(), "floatingWindow", this);
    window_ = qobject_cast<QQuickWindow*>(object);
    if (window_ == nullptr) {
        if (object != nullptr)
            qWarning() << "Floating window document is not a window";
        delete object;
        return;
    }
    QQuickItem* content = window_->property("contentArea").value<QQuickItem*>();
    if (content == nullptr)
        content = window_->contentItem();
    // Transient for the main window, so that the window system keeps it
    // above that window: on X11 Qt marks only dialog and tool windows so. A
    // plain floating window is a dialog-type window, not a tool window,
    // which the window system hides and shows with the main window. Either
    // has no frame of the window system's: the group's title bar is its one
    // title bar (move, dock back, maximise, close) and its border resizes it.
    const Qt::WindowFlags plain = Qt::Dialog | Qt::FramelessWindowHint;
    window_->setFlags(DockRegistry::instance()->floatingWindowsArePlain() ? plain
                                                                         : (Qt::Tool | Qt::FramelessWindowHint));
    if (transientParent != nullptr)
        window_->setTransientParent(transientParent);
    const QRect placed = onScreen(geometry, transientParent);
    window_->setGeometry(placed);
    // Sized now, not at the first resize event, so the group lays out at once.
    window_->contentItem()->setSize(placed.size());
    normalGeometry_ = placed;
    group_ = new DockGroup(nullptr, this, content);
    group_->setParent(this);
    auto fill = [this, content] { group_->setSize(content->size()); };
    connect(content, &QQuickItem::widthChanged, this, fill);
    connect(content, &QQuickItem::heightChanged, this, fill);
    fill();
    connect(group_, &DockGroup::currentChanged, this, &FloatingWindow::titleChanged);
    // The window system's close button closes the docks; they re-open floating.
    window_->installEventFilter(this);
    connect(window_, &QWindow::visibilityChanged, this, [this] {
        emit maximizedChanged();
        group_->emitMaximizedChanged();
    });
}

bool FloatingWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The window system shows the window maximised: a maximise asked for is
    // carried out.
    if (watched == window_ && event->type() == QEvent::WindowStateChange && event->spontaneous()
        && window_->windowStates().testFlag(Qt::WindowMaximized))
        maximizing_ = false;
    if (watched == window_ && event->type() == QEvent::Close && group_ != nullptr) {
        for (DockWidget* dock : group_->docks())
            dock->close();
    }
    return QObject::eventFilter(watched, event);
}

FloatingWindow::~FloatingWindow()
{
    delete group_;
    delete window_;
}

QString FloatingWindow::title() const
{
    return group_ ? group_->title() : QString();
}

bool FloatingWindow::isMaximized() const
{
    return window_ != nullptr && (maximizing_ || window_->windowStates().testFlag(Qt::WindowMaximized));
}

QRect FloatingWindow::geometry() const
{
    if (window_ == nullptr)
        return {};
    return isMaximized() ? normalGeometry_ : window_->geometry();
}

void FloatingWindow::setMaximized(bool maximized)
{
    if (window_ == nullptr || maximized == isMaximized())
        return;
    if (maximized) {
        normalGeometry_ = window_->geometry();
        window_->showMaximized();
        maximizing_ = true;
    } else {
        maximizing_ = false;
        window_->showNormal();
        window_->setGeometry(normalGeometry_);
    }
    emit maximizedChanged();
    group_->emitMaximizedChanged();
}

void FloatingWindow::startMove()
{
    if (window_ != nullptr)
        window_->startSystemMove();
}

void FloatingWindow::startResize(int edges)
{
    if (window_ != nullptr && !isMaximized() && edges != 0)
        window_->startSystemResize(Qt::Edges(edges));
}

} // namespace docking
} // namespace zorvan_desktopclient
