#pragma once

#include "docking/DockWidget.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>

namespace zorvan_desktopclient {
namespace docking {

class DockingArea;
class FloatingWindow;

// A frame holding one or more docks as tabs, in an area or a floating window.
class DockGroup : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QList<QObject*> docks READ dockObjects NOTIFY docksChanged)
    Q_PROPERTY(int count READ count NOTIFY docksChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentChanged)
    Q_PROPERTY(zorvan_desktopclient::docking::DockWidget* currentDock READ currentDock NOTIFY currentChanged)
    Q_PROPERTY(QString title READ title NOTIFY currentChanged)
    Q_PROPERTY(bool closable READ closable NOTIFY currentChanged)
    Q_PROPERTY(bool isFloating READ isFloating CONSTANT)
    Q_PROPERTY(bool isInMainWindow READ isInMainWindow CONSTANT)
    Q_PROPERTY(bool isMaximized READ isMaximized NOTIFY maximizedChanged)
    Q_PROPERTY(QUrl titleBarDocument READ titleBarDocument CONSTANT)
    Q_PROPERTY(QUrl tabBarDocument READ tabBarDocument CONSTANT)

public:
    DockGroup(DockingArea* area, FloatingWindow* floating, QQuickItem* parent);
    ~DockGroup() override;

    QList<DockWidget*> docks() const;
    QList<QObject*> dockObjects() const;
    int count() const { return static_cast<int>(docks_.size()); }
    int currentIndex() const { return current_; }
    void setCurrentIndex(int index);
    DockWidget* currentDock() const;
    QString title() const;
    bool closable() const;
    bool isFloating() const { return floating_ != nullptr; }
    bool isInMainWindow() const { return area_ != nullptr; }
    bool isMaximized() const;
    // The largest minimum of its docks, with room for its title or tab bar.
    QSizeF minimumSize() const;
    QUrl titleBarDocument() const;
    QUrl tabBarDocument() const;
    DockingArea* area() const { return area_; }
    FloatingWindow* floatingWindow() const { return floating_; }

    Q_INVOKABLE void floatCurrent();
    // Floats the current dock with its title bar under a global point, as
    // when its title bar is dragged out of the area, and lets the window
    // system move it on.
    Q_INVOKABLE void floatCurrentAt(qreal globalX, qreal globalY);
    Q_INVOKABLE void dockCurrent();
    Q_INVOKABLE void toggleMaximized();
    Q_INVOKABLE void closeCurrent();
    Q_INVOKABLE void closeAt(int index);
    Q_INVOKABLE void moveWindowBy(qreal dx, qreal dy);
    // A press on the title bar: focuses the current dock when title bars
    // take focus.
    Q_INVOKABLE void activate();
    Q_INVOKABLE void beginDrag()
    {
        dragMoved_ = false;
        emit dragStarted();
    }
    Q_INVOKABLE void endDrag() { emit dragEnded(); }
    // Ends a drag released at a global position: a floating group dropped
    // on a docking area docks there (see DockingArea::dropAt).
    Q_INVOKABLE void endDragAt(qreal globalX, qreal globalY);

    // Used by the layer only.
    void insertDock(DockWidget* dock, int index = -1);
    void removeDock(DockWidget* dock);
    void emitMaximizedChanged() { emit maximizedChanged(); }

signals:
    void docksChanged();
    void currentChanged();
    void maximizedChanged();
    void dragStarted();
    void dragEnded();
    // Emitted after a dock left, so its owner can drop the empty group.
    void becameEmpty();
    void minimumSizeChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void placeDocks();

    DockingArea* area_;
    FloatingWindow* floating_;
    QList<QPointer<DockWidget>> docks_;
    int current_ = -1;
    QQuickItem* chrome_ = nullptr;
    QPointer<QQuickItem> contentArea_;
    bool dragMoved_ = false;
};

} // namespace docking
} // namespace zorvan_desktopclient
