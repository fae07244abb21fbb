#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>

class QQuickItem;
class QQuickWindow;
class QWindow;

namespace zorvan_desktopclient {
namespace docking {

class DialogWindow;

// Qt Quick draws a popup (a menu, a drop-down list, a tool tip, a selector
// window) in its window's overlay: under every other window that lies over
// that spot, such as a floating dock over the main window, and cut at its
// window's edges. A popup that opens where another window of the program
// would cover it, or that does not fit inside its window, is drawn in a
// window of its own instead (a dialog window, see DialogWindow), at the same
// place on the screen and stacked above the others; when it closes it goes
// back to where it was declared. Its bindings keep working: it is declared
// under a stand-in of its parent item, of the same size and at the same
// place on the screen.
//
// Every popup of every window is looked at as it opens: the watcher finds
// the windows' overlays as Qt makes them and each popup as it first enters
// one. A popup with the keyboard (a menu, a selector with its search field)
// takes it along; a tool tip or a drop-down list whose control keeps the
// keyboard does not. A press in another window closes the popup as a press
// outside it would.
class PopupWindows : public QObject {
    Q_OBJECT

public:
    // Watches every window of the application from now on; once.
    static void install();
    // Whether the popup is drawn in a window of its own now.
    static bool hosts(const QObject* popup);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void overlayChanged();
    void visibilityChanged();
    void closed();
    void refit();
    void parentGone();

private:
    PopupWindows();
    static PopupWindows*& self();

    struct Hosted {
        QPointer<QObject> popup;
        QPointer<QQuickItem> declaredParent;
        QPointer<QQuickItem> item;
        QPointer<DialogWindow> window;
        bool pressOutsideCloses = false;
        bool pressOutsideParentCloses = false;
    };

    void watchWindow(QQuickWindow* window);
    void watchOverlay(QQuickItem* overlay);
    void place(Hosted& hosted);
    void host(QObject* popup, QQuickItem* declared, QQuickItem* item, const QRect& drawn);
    void release(QObject* popup);
    void closeOnPressIn(QWindow* window, const QPoint& globalPos);
    QWindow* keyboardHostOver(const QWindow* window) const;
    bool liesOver(const QWindow* window, const QWindow* host) const;

    QHash<const QObject*, Hosted> hosted_;
    QHash<const QObject*, bool> watched_;
};

} // namespace docking
} // namespace zorvan_desktopclient
