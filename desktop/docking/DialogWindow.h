#pragma once

#include <QPointer>
#include <QQuickWindow>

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
class DialogWindow : public QQuickWindow {
    Q_OBJECT
    // The popup; declared as a property of it: `DialogWindow { dialog: root }`.
    Q_PROPERTY(QObject* dialog READ dialog WRITE setDialog NOTIFY dialogChanged)

public:
    explicit DialogWindow(QWindow* parent = nullptr);
    ~DialogWindow() override;

    QObject* dialog() const { return dialog_; }
    void setDialog(QObject* dialog);

    // The window a dialog declared under `object` came from: that of the
    // nearest item among its parents, else the window that has the keyboard,
    // else the main window.
    static QWindow* originOf(QObject* object, QWindow* besides = nullptr);

signals:
    void dialogChanged();

protected:
    bool event(QEvent* event) override;

private slots:
    void present();
    void dismiss();
    void fit();
    void giveBackTheKeyboard();

private:
    QSize wantedSize() const;
    bool inOtherPopup(const QQuickItem* item) const;

    QPointer<QObject> dialog_;
    QPointer<QWindow> focusBefore_;
};

} // namespace docking
} // namespace zorvan_desktopclient
