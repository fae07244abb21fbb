#pragma once

#include <QObject>

class QQuickWindow;

namespace zorvan_desktopclient {
namespace docking {

// One rendering at a time across the program's windows. Each window draws on a
// render thread and a graphics context of its own. The software driver of
// Debian 12 (Mesa 22.3's llvmpipe), asked during one context's frame
// whether a texture is in use, reads every other context's draw lists
// without their locks, and crashes when another window is drawing at that
// moment. Installed on the application before its first window is made, it
// makes each window's rendering, from the end of its scene's sync to its
// swap, wait for the one another window is drawing.
class FrameTurns : public QObject {
public:
    using QObject::QObject;

protected:
    // Takes each window whose native surface is made.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the window take turns; a window takes part once, whatever its
    // native surface's changes.
    static void take(QQuickWindow* window);
};

} // namespace docking
} // namespace zorvan_desktopclient
