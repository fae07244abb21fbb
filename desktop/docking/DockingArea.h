#pragma once

#include "docking/DockWidget.h"

#include <QJsonObject>
#include <QQuickItem>
#include <QStringList>

#include <memory>
#include <vector>

namespace zorvan_desktopclient {
namespace docking {

class DockGroup;
struct LayoutNode;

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
    // Beside the neighbour's group (or at the area's edge): `extent` pixels
    // wide (or high), else `share` of the neighbour, else half of it; never
    // less than the dock's minimum, and taken from the others only down to
    // theirs. Where there is no such room the dock becomes a tab.
    void insertBeside(DockWidget* dock, int location, const QString& neighbour, double share, double extent = 0);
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
    QSizeF minimumOf(const LayoutNode* node) const;
    // Its size as laid out, or as it will be when nothing was laid out yet.
    QSizeF sizeOf(const LayoutNode* node) const;
    // The children's extents along the split for `available` pixels: their
    // weights, none below its minimum while the minimums fit.
    std::vector<qreal> extentsOf(const LayoutNode* split, qreal available) const;
    bool insertIntoSplit(LayoutNode* split, int at, DockWidget* dock, qreal wanted, qreal minimum, int donor);
    void addAsTab(DockWidget* dock, LayoutNode* near);
    void structureChanged();
    void stackInLayoutOrder();
    void layoutNode(LayoutNode* node, const QRectF& rect);

    QString uniqueName_;
    std::unique_ptr<LayoutNode> root_;
    bool registered_ = false;
    bool structureDirty_ = true;
    std::vector<QQuickItem*> separators_;
};

} // namespace docking
} // namespace zorvan_desktopclient
