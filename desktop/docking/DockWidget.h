#pragma once

#include "docking/DockLocation.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>

Q_MOC_INCLUDE("docking/DockGroup.h")

namespace zorvan_desktopclient {
namespace docking {

class DockGroup;
class DockingArea;

// A dockable panel. Its QML children are its content and should fill it
// (anchors.fill: parent): the dock is sized to its group's content area and
// clips what it holds. It never gets smaller than its minimum: minimumSize,
// widened by its guest's (contentItem, else the child item that declares it,
// else its first child item) "kddockwidgets_min_size", or else by the
// guest's implicit width.
class DockWidget : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QString uniqueName READ uniqueName WRITE setUniqueName NOTIFY uniqueNameChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(bool closable READ closable WRITE setClosable NOTIFY closableChanged)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)
    Q_PROPERTY(bool isFloating READ isFloating WRITE setFloating NOTIFY placementChanged)
    Q_PROPERTY(bool isTabbed READ isTabbed NOTIFY placementChanged)
    Q_PROPERTY(bool isCurrentTab READ isCurrentTab NOTIFY placementChanged)
    Q_PROPERTY(bool isMaximized READ isMaximized NOTIFY placementChanged)
    Q_PROPERTY(bool isFocused READ isFocused NOTIFY isFocusedChanged)
    Q_PROPERTY(zorvan_desktopclient::docking::DockGroup* group READ group NOTIFY placementChanged)
    Q_PROPERTY(QSizeF minimumSize READ minimumSize WRITE setMinimumSize NOTIFY minimumSizeChanged)
    Q_PROPERTY(QQuickItem* contentItem READ contentItem WRITE setContentItem NOTIFY contentItemChanged)
    Q_PROPERTY(QSizeF floatingSize READ floatingSize WRITE setFloatingSize NOTIFY floatingSizeChanged)
    // Open and drawn where a user can see it: docked, or in a floating
    // window that is shown and not minimised.
    Q_PROPERTY(bool isShown READ isShown NOTIFY isShownChanged)

public:
    explicit DockWidget(QQuickItem* parent = nullptr);
    ~DockWidget() override;

    QString uniqueName() const { return uniqueName_; }
    void setUniqueName(const QString& name);
    QString title() const { return title_.isEmpty() ? uniqueName_ : title_; }
    void setTitle(const QString& title);
    bool closable() const { return closable_; }
    void setClosable(bool closable);
    bool isOpen() const;
    bool isFloating() const;
    void setFloating(bool floating);
    bool isTabbed() const;
    bool isCurrentTab() const;
    bool isMaximized() const;
    bool isFocused() const { return focused_; }
    DockGroup* group() const;
    // The docking area it lies in, null when floating or closed.
    DockingArea* area() const;
    QSizeF minimumSize() const { return minimumSize_; }
    void setMinimumSize(const QSizeF& size);
    QQuickItem* contentItem() const { return contentItem_; }
    void setContentItem(QQuickItem* item);
    // What it needs at least, with its guest's wishes.
    QSizeF effectiveMinimumSize() const;
    // The size it floats at the first time (else its minimum, at least 400x300).
    QSizeF floatingSize() const { return floatingSize_; }
    void setFloatingSize(const QSizeF& size);
    bool isShown() const;

    // Shows it at its last place (floating when it never had one).
    Q_INVOKABLE void open();
    Q_INVOKABLE void show() { open(); }
    Q_INVOKABLE void close();
    Q_INVOKABLE void addDockWidgetAsTab(zorvan_desktopclient::docking::DockWidget* other);
    Q_INVOKABLE void setAsCurrentTab();
    Q_INVOKABLE void raise();
    Q_INVOKABLE void toggleMaximized();

    DockPlace lastPlace() const { return place_; }
    void setLastPlace(const DockPlace& place) { place_ = place; }
    // Its last place as a plain object, for a dock that is to open where a
    // deleted one was; the data is checked as a layout file's is.
    Q_INVOKABLE QVariantMap placeData() const;
    Q_INVOKABLE void setPlaceData(const QVariantMap& data);

    // A move from one place to another (tab, float, dock back) is no close
    // and open: isOpen and isShown report only where it ends up.
    class Move {
    public:
        explicit Move(DockWidget* dock);
        ~Move();
        Move(const Move&) = delete;
        Move& operator=(const Move&) = delete;

    private:
        QPointer<DockWidget> dock_;
    };

    // Used by the layer only.
    void setGroup(DockGroup* group);

signals:
    void uniqueNameChanged();
    void titleChanged();
    void closableChanged();
    void isOpenChanged();
    void placementChanged();
    void isFocusedChanged();
    void minimumSizeChanged();
    void contentItemChanged();
    void floatingSizeChanged();
    void isShownChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void watchFocus(QQuickWindow* window);
    void updateFocused();
    void watchGuest();
    void updateShown();
    void reportOpen();
    QRect firstFloatingGeometry() const;

    QString uniqueName_;
    QString title_;
    bool closable_ = true;
    bool registered_ = false;
    bool focused_ = false;
    QPointer<DockGroup> group_;
    DockPlace place_;
    QMetaObject::Connection focusConnection_;
    QSizeF minimumSize_;
    QSizeF floatingSize_;
    QPointer<QQuickItem> contentItem_;
    QPointer<QQuickItem> guest_;
    QList<QMetaObject::Connection> guestConnections_;
    bool shown_ = false;
    bool reportedOpen_ = false;
    int moving_ = 0;
    // Maximised from its place in an area: restoring docks it back there.
    bool maximizedFromDock_ = false;
};

} // namespace docking
} // namespace zorvan_desktopclient
