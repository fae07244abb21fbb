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

// Whether this render thread is in a frame, and whether it holds the turn:
// a frame's end with no start seen (a window taken while drawing) releases
// nothing, and a grab, which renders outside a frame, takes no turn it
// would not give back.
thread_local bool framing = false;
thread_local bool holding = false;

void frameBegins()
{
    framing = true;
}

// Taken once the scene is synchronised: the GUI thread waits for the sync,
// and would otherwise wait for another window's whole frame. The driver's
// work (the draws, the uploads and the swap) comes after it.
void renderingBegins()
{
    if (!framing || holding)
        return;
    turn().lock();
    holding = true;
}

void frameEnds()
{
    framing = false;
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
    connect(window, &QQuickWindow::beforeFrameBegin, window, &frameBegins, Qt::DirectConnection);
    connect(window, &QQuickWindow::beforeRendering, window, &renderingBegins, Qt::DirectConnection);
    connect(window, &QQuickWindow::afterFrameEnd, window, &frameEnds, Qt::DirectConnection);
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
