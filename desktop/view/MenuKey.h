#pragma once

// The key that opens a window's main menu, as desktops have it: Alt pressed
// and released with nothing in between, or the Menu key. It watches one
// window's events and takes none of them but the Menu key's, so the items
// still get Alt+<key> and the rest.

#include <QObject>
#include <QPointer>
#include <QWindow>

namespace zorvan_desktopclient {

class QmlMenuKey : public QObject {
    Q_OBJECT
    Q_PROPERTY(QWindow* window READ window WRITE setWindow NOTIFY windowChanged)

public:
    explicit QmlMenuKey(QObject* parent = nullptr);
    ~QmlMenuKey() override;

    QWindow* window() const { return window_; }
    void setWindow(QWindow* window);

signals:
    void windowChanged();
    void triggered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWindow> window_;
    // Alt is down and nothing else happened since it went down.
    bool altAlone_ = false;
};

} // namespace zorvan_desktopclient
