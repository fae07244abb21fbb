#pragma once

// A small docking layer for Qt Quick: named dock widgets placed side by side
// or tabbed in a docking area, floating windows, close and re-open at the
// last place, and layouts saved to and restored from JSON.
// QML module "App.Docking" 1.0 (registerQmlTypes).

#include <QJSValue>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QRect>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class QQuickWindow;

namespace zorvan_desktopclient {
namespace docking {

class DockGroup;
class DockingArea;
class FloatingWindow;
struct LayoutNode;

// Enumerations for QML ("DockLocation.Left", "DockLocation.StartHidden").
class DockLocation {
    Q_GADGET
public:
    enum Location { Left = 1, Top = 2, Right = 3, Bottom = 4 };
    Q_ENUM(Location)
    enum Option { None = 0, StartHidden = 1 };
    Q_ENUM(Option)
};

// The documents that draw the chrome. Each is created with one property set
// before completion: "group" (title bar, tab bar, group), "floatingWindow"
// or "separator". The group and floating window documents declare an Item
// property "contentArea" into which the docks or the group are placed.
class ViewFactory {
public:
    virtual ~ViewFactory() = default;
    virtual QUrl titleBarDocument() const;
    virtual QUrl tabBarDocument() const;
    virtual QUrl groupDocument() const;
    virtual QUrl floatingWindowDocument() const;
    virtual QUrl separatorDocument() const;
};

// Where a closed or floated dock goes back to.
struct DockPlace {
    bool floating = false;
    QRect floatingGeometry;
    QString area;       // docking area name, empty: none known
    QString tabMate;    // a dock it shared a group with
    QString neighbour;  // a dock of the group it lay beside
    int side = DockLocation::Right;  // its side of the neighbour (or of the area)
    double share = 0.0;              // its part of that split, 0 for half
};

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
    bool isOpen() const { return group_ != nullptr; }
    bool isFloating() const;
    void setFloating(bool floating);
    bool isTabbed() const;
    bool isCurrentTab() const;
    bool isMaximized() const;
    bool isFocused() const { return focused_; }
    DockGroup* group() const { return group_; }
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
    QUrl titleBarDocument() const;
    QUrl tabBarDocument() const;
    DockingArea* area() const { return area_; }
    FloatingWindow* floatingWindow() const { return floating_; }

    Q_INVOKABLE void floatCurrent();
    Q_INVOKABLE void dockCurrent();
    Q_INVOKABLE void toggleMaximized();
    Q_INVOKABLE void closeCurrent();
    Q_INVOKABLE void closeAt(int index);
    Q_INVOKABLE void moveWindowBy(qreal dx, qreal dy);
    // A press on the title bar: focuses the current dock when title bars
    // take focus.
    Q_INVOKABLE void activate();
    Q_INVOKABLE void beginDrag() { emit dragStarted(); }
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
};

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

signals:
    void titleChanged();
    void maximizedChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QQuickWindow* window_ = nullptr;
    DockGroup* group_ = nullptr;
    QRect normalGeometry_;
};

// Handed to the separator document as "separator".
class DockSeparator : public QObject {
    Q_OBJECT
    Q_PROPERTY(Qt::Orientation orientation READ orientation CONSTANT)
    Q_PROPERTY(bool isVertical READ isVertical CONSTANT)

public:
    DockSeparator(DockingArea* area, LayoutNode* split, int index);
    Qt::Orientation orientation() const;
    bool isVertical() const { return orientation() == Qt::Vertical; }
    // Moves the separator by that many pixels along the split.
    Q_INVOKABLE void moveBy(qreal delta);
    // Gives the groups on both sides the same size.
    Q_INVOKABLE void equalize();
    Q_INVOKABLE void pressed() { emit dragStarted(); }
    Q_INVOKABLE void released() { emit dragEnded(); }

signals:
    void dragStarted();
    void dragEnded();

private:
    DockingArea* area_;
    LayoutNode* split_;
    int index_;
};

// The main window's docking area: a tree of splits with groups as leaves.
class DockingArea : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QString uniqueName READ uniqueName WRITE setUniqueName NOTIFY uniqueNameChanged)
    Q_PROPERTY(int separatorThickness READ separatorThickness CONSTANT)

public:
    explicit DockingArea(QQuickItem* parent = nullptr);
    ~DockingArea() override;

    QString uniqueName() const { return uniqueName_; }
    void setUniqueName(const QString& name);
    int separatorThickness() const { return 4; }

    // Places the dock beside the area's edge, or beside relativeTo's group
    // when that lies in this area. preferredSize: its width (left, right)
    // or height (top, bottom) in pixels; empty for half.
    Q_INVOKABLE void addDockWidget(zorvan_desktopclient::docking::DockWidget* dock, int location,
                                   zorvan_desktopclient::docking::DockWidget* relativeTo = nullptr,
                                   QSize preferredSize = QSize(), int options = 0);
    // Docks a dock at a point of the area: onto a group's title or middle as
    // a tab, near one of its edges beside it on that side. False when the
    // point lies outside the area.
    Q_INVOKABLE bool dropAt(zorvan_desktopclient::docking::DockWidget* dock, QPointF position);
    // Names of the docks in layout order (for tests and diagnostics).
    Q_INVOKABLE QStringList dockNames() const;
    Q_INVOKABLE QList<QObject*> groups() const;
    // Lays the groups out now instead of before the next frame.
    Q_INVOKABLE void forceLayout() { updatePolish(); }

    QJsonObject saveLayout() const;
    // Rebuilds the tree from a checked layout object; docks are looked up by name.
    void restoreLayout(const QJsonObject& layout);
    void clear();

    // Used by the layer only.
    void insertBeside(DockWidget* dock, int location, const QString& neighbour, double share);
    bool addAsTabOf(DockWidget* dock, const QString& mate);
    void moveSeparator(LayoutNode* split, int index, qreal delta);
    void equalizeSeparator(LayoutNode* split, int index);
    DockPlace placeOf(DockWidget* dock) const;

signals:
    void uniqueNameChanged();
    void layoutChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    DockGroup* newGroup();
    void clearTree();
    void removeGroup(DockGroup* group);
    LayoutNode* nodeOf(const DockGroup* group) const;
    LayoutNode* leafAt(LayoutNode* node, const QPointF& position) const;
    void structureChanged();
    void layoutNode(LayoutNode* node, const QRectF& rect);

    QString uniqueName_;
    std::unique_ptr<LayoutNode> root_;
    bool registered_ = false;
    bool structureDirty_ = true;
    std::vector<QQuickItem*> separators_;
};

// The set of dock widgets and areas, the chrome factory and the options.
class DockRegistry : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isRestoring READ isRestoring NOTIFY isRestoringChanged)
    Q_PROPERTY(bool titleBarFocusable READ titleBarFocusable CONSTANT)
    Q_PROPERTY(QJSValue dockWidgetFactory READ dockWidgetFactory WRITE setDockWidgetFactory NOTIFY
                   dockWidgetFactoryChanged)

public:
    static DockRegistry* instance();

    QList<DockWidget*> dockWidgets() const;
    Q_INVOKABLE zorvan_desktopclient::docking::DockWidget* dockByName(const QString& name) const;
    Q_INVOKABLE QStringList dockNames() const;
    // Closes the dock, forgets its name at once and deletes it later.
    Q_INVOKABLE void deleteDockWidget(zorvan_desktopclient::docking::DockWidget* dock);
    DockingArea* areaByName(const QString& name) const;
    QList<DockingArea*> areas() const;
    QList<FloatingWindow*> floatingWindows() const;

    bool isRestoring() const { return restoring_ > 0; }
    QJSValue dockWidgetFactory() const { return jsFactory_; }
    void setDockWidgetFactory(const QJSValue& factory);
    // A C++ factory, asked before the QML one.
    void setDockWidgetFactory(std::function<DockWidget*(const QString&)> factory) { cppFactory_ = std::move(factory); }
    DockWidget* createByFactory(const QString& name);

    const ViewFactory& viewFactory() const { return *viewFactory_; }
    void setViewFactory(std::unique_ptr<ViewFactory> factory);
    bool titleBarFocusable() const { return titleBarFocusable_; }
    void setTitleBarFocusable(bool focusable) { titleBarFocusable_ = focusable; }
    // Plain windows (true) or tool windows that stay above the main window.
    bool floatingWindowsArePlain() const { return plainWindows_; }
    void setFloatingWindowsArePlain(bool plain) { plainWindows_ = plain; }

    // Used by the layer only.
    bool registerDock(DockWidget* dock);
    void unregisterDock(DockWidget* dock);
    bool registerArea(DockingArea* area);
    void unregisterArea(DockingArea* area);
    FloatingWindow* createFloatingWindow(QQuickItem* from, const QRect& geometry);
    void beginRestore();
    void endRestore();

signals:
    void isRestoringChanged();
    void dockWidgetFactoryChanged();

private:
    DockRegistry();
    void dropFloatingWindow(FloatingWindow* window);

    QList<DockWidget*> docks_;
    QList<DockingArea*> areas_;
    QList<QPointer<FloatingWindow>> floating_;
    std::unique_ptr<ViewFactory> viewFactory_;
    QJSValue jsFactory_;
    std::function<DockWidget*(const QString&)> cppFactory_;
    int restoring_ = 0;
    bool titleBarFocusable_ = false;
    bool plainWindows_ = false;
};

// Saves and restores the arrangement of every area and floating window.
class LayoutSaver : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool restoreInProgress READ isRestoring NOTIFY restoreInProgressChanged)

public:
    static constexpr int FormatVersion = 1;

    explicit LayoutSaver(QObject* parent = nullptr);

    Q_INVOKABLE QByteArray serialize() const;
    // Refuses (false, with a log line, nothing changed) a document that is
    // not a layout of this version.
    Q_INVOKABLE bool restore(const QByteArray& data);
    // The same check alone: whether restore would take the document.
    bool isRestorable(const QByteArray& data) const;
    Q_INVOKABLE bool saveToFile(const QString& path) const;
    Q_INVOKABLE bool restoreFromFile(const QString& path);
    static bool restoreInProgress() { return DockRegistry::instance()->isRestoring(); }
    bool isRestoring() const { return restoreInProgress(); }

signals:
    void restoreInProgressChanged();
};

// Registers the module "App.Docking" 1.0 (once per process).
void registerQmlTypes();

} // namespace docking
} // namespace zorvan_desktopclient
