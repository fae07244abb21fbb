#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickWindow>
#include <QUrl>

class QQmlEngine;

namespace zorvan_desktopclient {
namespace docking {

// The window of its own that a dialog (a Qt Quick popup) is drawn in, so
// that no window it came from clips it and it lies above that window: the
// popup is drawn in this window's overlay. While the popup shows, the window
// is transient for the window the popup was declared in (the window system
// stacks it above that one, and so above the floating docks of the main
// window), modal when the popup is, sized to the popup and centred over that
// window on its screen. It hides with the popup and gives the keyboard back
// to the window that had it. It has no frame of the window system's: the
// dialog draws its own title bar.
//
// A dialog window is never deleted while its engine lives: when its dialog
// goes, it is hidden, cleared and kept for the next dialog (take, giveBack);
// only its window system's window is let go, from the event loop, and made
// anew when it shows again. A window deleted as its dialog went could still
// be the aim of the window system's events and of its platform window's
// update timer, and a dialog goes in the middle of its own event handling
// (a click on its own button unloads it).
class DialogWindow : public QQuickWindow {
    Q_OBJECT

public:
    // A hidden window, free for a dialog of `engine`'s: one given back
    // before, else a new one. It is deleted with the engine.
    static DialogWindow* take(QQmlEngine* engine);
    // One free window for `engine`'s dialogs with its graphics made, once and
    // unless one is free already: made after `after`'s next frame, and drawn
    // once with the document `sample` where no screen shows it. A window's first frame makes its graphics
    // context and compiles its shaders while the GUI thread waits (tens of
    // milliseconds with a software renderer); a window that has drawn keeps
    // them when it is hidden, so the dialog that takes it next shows at once.
    static void prepare(QQmlEngine* engine, QQuickWindow* after, const QUrl& sample);
    // Hidden, cleared (no dialog, no transient parent, not modal) and free
    // for the next dialog; the keyboard goes back as when it hides.
    void giveBack();

    QObject* dialog() const { return dialog_; }
    void setDialog(QObject* dialog);

    // Shown over the window the dialog came from, at the dialog's size.
    void present();
    // Shown at `global` (kept on the origin's screen), transient for
    // `origin`, not modal; with the keyboard only when `takesKeyboard`, else
    // a window the window system neither manages nor gives the keyboard to.
    // Returns where it lies.
    QRect presentAt(const QRect& global, QWindow* origin, bool takesKeyboard);
    // Moved and sized to `global` while shown, kept on its screen.
    QRect placeAt(const QRect& global);
    // An item of the window's scene for a popup to be declared under.
    QQuickItem* anchorItem();
    bool takesKeyboard() const { return takesKeyboard_; }
    // Hidden once the dialog is; the keyboard goes back.
    void dismiss();
    void fit();

    // The window a dialog declared under `object` came from: that of the
    // nearest item or popup among its parents, else the window that has the
    // keyboard, else the main window.
    static QWindow* originOf(QObject* object, QWindow* besides = nullptr);

protected:
    bool event(QEvent* event) override;

private:
    explicit DialogWindow(QQmlEngine* engine);

    QSize wantedSize() const;
    bool inOtherPopup(const QQuickItem* item) const;
    void giveBackTheKeyboard();

    QPointer<QObject> dialog_;
    QPointer<QWindow> focusBefore_;
    QPointer<QQuickItem> anchor_;
    bool free_ = false;
    bool takesKeyboard_ = true;
};

// For QML: `DialogWindows.prepare(window, sample)` readies a dialog window
// after `window`'s next frame (DialogWindow::prepare), for the dialog that
// follows a window of its own that is not a dialog's (the file chooser's
// result).
class DialogWindows : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    Q_INVOKABLE void prepare(QQuickWindow* after, const QUrl& sample) const;
};

// What a dialog declares to be drawn in a window of its own:
// `DialogHost { id: host; dialog: root }`, and `host.window` is that window.
// The host takes a dialog window as its dialog is set and gives it back when
// the dialog (or the host) goes; while it holds it, the window shows and
// hides with the dialog.
class DialogHost : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* dialog READ dialog WRITE setDialog NOTIFY dialogChanged)
    Q_PROPERTY(QQuickWindow* window READ window NOTIFY windowChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)

public:
    explicit DialogHost(QObject* parent = nullptr);
    ~DialogHost() override;

    QObject* dialog() const { return dialog_; }
    void setDialog(QObject* dialog);
    QQuickWindow* window() const { return window_; }
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    QString title() const { return title_; }
    void setTitle(const QString& title);

signals:
    void dialogChanged();
    void windowChanged();
    void colorChanged();
    void titleChanged();

private slots:
    void present();
    void dismiss();
    void fit();

private:
    void release();

    QPointer<QObject> dialog_;
    QPointer<DialogWindow> window_;
    QColor color_ = Qt::white;
    QString title_;
};

} // namespace docking
} // namespace zorvan_desktopclient
