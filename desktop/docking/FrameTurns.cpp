#include "docking/FrameTurns.h"

#include <QEvent>
#include <QPlatformSurfaceEvent>
#include <QQuickWindow>

#include <mutex>

namespace zorvan_desktopclient {
namespace docking {

namespace {

constexpr char TakenProperty[] = "_orvelFrameTurns";

// Never destroyed: a render thread may still end a frame while the program
// exits.
std::mutex& turn()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}

// Whether this render thread holds the turn: a frame's end with no start
// seen (a window taken while drawing) releases nothing.
thread_local bool holding = false;

void begin()
{
    if (holding)
        return;
    turn().lock();
    holding = true;
}

void end()
{
    if (!holding)
        return;
    holding = false;
    turn().unlock();
}

} // namespace

void FrameTurns::take(QQuickWindow* window)
{
    if (window == nullptr || window->property(TakenProperty).toBool())
        return;
    window->setProperty(TakenProperty, true);
    // On the render thread; the window is the context, so the connections
    // end with it. Each frame's end is signalled, a failed start included.
    connect(window, &QQuickWindow::beforeFrameBegin, window, &begin, Qt::DirectConnection);
    connect(window, &QQuickWindow::afterFrameEnd, window, &end, Qt::DirectConnection);
}

bool FrameTurns::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::PlatformSurface
        && static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated)
        take(qobject_cast<QQuickWindow*>(watched));
    return QObject::eventFilter(watched, event);
}

} // namespace docking
} // namespace zorvan_desktopclient
