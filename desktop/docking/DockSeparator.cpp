#include "docking/DockSeparator.h"

#include "docking/DockingArea.h"
#include "docking/LayoutNode.h"

namespace zorvan_desktopclient {
namespace docking {

DockSeparator::DockSeparator(DockingArea* area, LayoutNode* split, int index) : area_(area), split_(split), index_(index) {}

Qt::Orientation DockSeparator::orientation() const
{
    // A separator between side-by-side groups is a vertical line.
    return split_->orientation == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal;
}

void DockSeparator::moveBy(qreal delta)
{
    area_->moveSeparator(split_, index_, delta);
}

void DockSeparator::equalize()
{
    area_->equalizeSeparator(split_, index_);
}

} // namespace docking
} // namespace zorvan_desktopclient
