#pragma once

#include <QObject>
#include <QRect>
#include <QString>

class QQmlContext;
class QQmlEngine;
class QQuickWindow;
class QWindow;

Q_MOC_INCLUDE("docking/DockGroup.h")

namespace zorvan_desktopclient {
namespace docking {

class DockGroup;

// A top-level window holding one group.
class FloatingWindow : public QObject {
    Q_OBJECT
    Q_PROPERTY(zorvan_desktopclient::docking::DockGroup* group READ group CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(bool isMaximized READ isMaximized NOTIFY maximizedChanged)

public:
    FloatingWindow(QQmlEngine* engine, QQmlContext* context, QWindow* transientParent, const QRect& geometry);
    ~FloatingWindow() override;

    bool isValid() const { return window_ != nullptr && group_ != nullptr; }
    DockGroup* group() const { return group_; }
    QQuickWindow* window() const { return window_; }
    QString title() const;
    bool isMaximized() const;
    QRect geometry() const;
    void setMaximized(bool maximized);
    Q_INVOKABLE void toggleMaximized() { setMaximized(!isMaximized()); }
    Q_INVOKABLE void startMove();
    // Pressed on the frame's edges (Qt::Edges): the window system resizes it.
    Q_INVOKABLE void startResize(int edges);

signals:
    void titleChanged();
    void maximizedChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QQuickWindow* window_ = nullptr;
    DockGroup* group_ = nullptr;
    QRect normalGeometry_;
    // Asked to be maximised and not yet shown so by the window system. A
    // window manager carries the request out later and may first report the
    // state it mapped the window in: that is no restore, the window still
    // counts as maximised.
    bool maximizing_ = false;
};

} // namespace docking
} // namespace zorvan_desktopclient
