#pragma once

#include <QObject>

namespace zorvan_desktopclient {
namespace docking {

class DockingArea;
struct LayoutNode;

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

} // namespace docking
} // namespace zorvan_desktopclient
