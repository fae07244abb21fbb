#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QQuickItem;
class QQuickWindow;
class QWindow;

namespace zorvan_desktopclient {
namespace docking {

class DockRegistry;
class FloatingWindow;

// Keeps a modal dialog of a docking area's window above the floating docks.
// Such a dialog is a popup drawn inside that window, and nothing drawn inside
// a window lies above another top-level window, which the floating windows
// are (kept above the main window by the window system). So while a modal
// popup is open in an area's window, every floating window that is shown
// steps aside (hidden, still counted as shown) and the area's window takes
// the keyboard; when the last one closes they come back where they were, and
// the keyboard goes back to the floating window that had it. One place for
// every dialog: it watches the windows' overlays, not the dialogs.
class ModalDialogGuard : public QObject {
    Q_OBJECT

public:
    explicit ModalDialogGuard(DockRegistry* registry);

    bool isActive() const { return active_; }
    // Looks again, soon, at the areas' windows and their popups.
    void schedule();

signals:
    void activeChanged();

private:
    void watch(QQuickWindow* window);
    void rescan();
    void update();
    void bringBack();
    QQuickWindow* windowWithModalPopup() const;

    DockRegistry* registry_;
    QList<QPointer<QQuickWindow>> windows_;
    QList<QPointer<QQuickItem>> overlays_;
    QList<QPointer<QQuickItem>> popupItems_;
    QList<QPointer<FloatingWindow>> setAside_;
    QPointer<QWindow> focusBefore_;
    // One dialog often follows another at once: the floating windows come
    // back only when none has followed for a moment.
    QTimer comeBack_;
    bool active_ = false;
    bool scheduled_ = false;
};

} // namespace docking
} // namespace zorvan_desktopclient
