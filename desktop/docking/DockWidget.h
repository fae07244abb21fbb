#pragma once

#include "docking/DockLocation.h"

#include <QPointer>
#include <QQuickItem>

Q_MOC_INCLUDE("docking/DockGroup.h")

namespace zorvan_desktopclient {
namespace docking {

class DockGroup;
class DockingArea;

// A dockable panel. Its QML children are its content and should fill it
// (anchors.fill: parent): the dock is sized to its group's content area.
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

    // Used by the layer only.
    void setGroup(DockGroup* group);

signals:
    void uniqueNameChanged();
    void titleChanged();
    void closableChanged();
    void isOpenChanged();
    void placementChanged();
    void isFocusedChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void watchFocus(QQuickWindow* window);
    void updateFocused();

    QString uniqueName_;
    QString title_;
    bool closable_ = true;
    bool registered_ = false;
    bool focused_ = false;
    QPointer<DockGroup> group_;
    DockPlace place_;
    QMetaObject::Connection focusConnection_;
};

} // namespace docking
} // namespace zorvan_desktopclient
