/*
 * Turns mouse and key events into calls on a Qt selection model that knows which columns are
 * shown. A handler finds the target cell, asks for a selection through the virtual select, and
 * there the cells of hidden columns drop out, so handlers may pass whole rectangles. Two
 * persistent indexes carry state from one event to the next: the anchor where a selection starts
 * and the end that Shift last moved it to. A plain click or a Tab sets the anchor and clears the
 * end, while Shift events keep the anchor and move the end.
 */
#include "view/NameTableSelection.h"

#include <QDebug>

#include <algorithm>

namespace zorvan_desktopclient {

// The model starts out null and has to be set later; until then the adapter's handlers return
// without doing anything and the range overload of select keeps no cells.
QmlNameTableViewItemSelectionModel::QmlNameTableViewItemSelectionModel(QObject* parent)
    : QItemSelectionModel(nullptr, parent)
{
}

// The visibility setters all follow this pattern. They change the flag and signal it but leave the
// present selection alone, so cells selected before their column was hidden stay selected until a
// later call replaces or clears them.
void QmlNameTableViewItemSelectionModel::setIsResourceTypeVisible(bool value)
{
    // Signalling just real changes keeps bindings that write the value back from triggering each
    // other again.
    if (isResourceTypeVisible_ == value)
        return;
    // The flag is stored before the signal, so a handler that reads the property already sees the
    // new value.
    isResourceTypeVisible_ = value;
    emit isResourceTypeVisibleChanged();
}

void QmlNameTableViewItemSelectionModel::setIsName4Visible(bool value)
{
    if (isName4Visible_ == value)
        return;
    isName4Visible_ = value;
    emit isName4VisibleChanged();
}

void QmlNameTableViewItemSelectionModel::setIsName6Visible(bool value)
{
    if (isName6Visible_ == value)
        return;
    isName6Visible_ = value;
    emit isName6VisibleChanged();
}

void QmlNameTableViewItemSelectionModel::setIsName8Visible(bool value)
{
    if (isName8Visible_ == value)
        return;
    isName8Visible_ = value;
    emit isName8VisibleChanged();
}

void QmlNameTableViewItemSelectionModel::setIsName8UVisible(bool value)
{
    if (isName8UVisible_ == value)
        return;
    isName8UVisible_ = value;
    emit isName8UVisibleChanged();
}

void QmlNameTableViewItemSelectionModel::setIsInput4Visible(bool value)
{
    if (isInput4Visible_ == value)
        return;
    isInput4Visible_ = value;
    emit isInput4VisibleChanged();
}

void QmlNameTableViewItemSelectionModel::setIsInput6Visible(bool value)
{
    if (isInput6Visible_ == value)
        return;
    isInput6Visible_ = value;
    emit isInput6VisibleChanged();
}

void QmlNameTableViewItemSelectionModel::setIsInput8Visible(bool value)
{
    if (isInput8Visible_ == value)
        return;
    isInput8Visible_ = value;
    emit isInput8VisibleChanged();
}

void QmlNameTableViewItemSelectionModel::setIsInput8UVisible(bool value)
{
    if (isInput8UVisible_ == value)
        return;
    isInput8UVisible_ = value;
    emit isInput8UVisibleChanged();
}

void QmlNameTableViewItemSelectionModel::setIsDescription1Visible(bool value)
{
    if (isDescription1Visible_ == value)
        return;
    isDescription1Visible_ = value;
    emit isDescription1VisibleChanged();
}

void QmlNameTableViewItemSelectionModel::setIsDescription2Visible(bool value)
{
    if (isDescription2Visible_ == value)
        return;
    isDescription2Visible_ = value;
    emit isDescription2VisibleChanged();
}

void QmlNameTableViewItemSelectionModel::setIsLocalScrollEnableVisible(bool value)
{
    if (isLocalScrollEnableVisible_ == value)
        return;
    isLocalScrollEnableVisible_ = value;
    emit isLocalScrollEnableVisibleChanged();
}

void QmlNameTableViewItemSelectionModel::setIsRemoteClientScrollEnableVisible(bool value)
{
    if (isRemoteClientScrollEnableVisible_ == value)
        return;
    isRemoteClientScrollEnableVisible_ = value;
    emit isRemoteClientScrollEnableVisibleChanged();
}

void QmlNameTableViewItemSelectionModel::setIsRemoteKeypanelScrollEnableVisible(bool value)
{
    if (isRemoteKeypanelScrollEnableVisible_ == value)
        return;
    isRemoteKeypanelScrollEnableVisible_ = value;
    emit isRemoteKeypanelScrollEnableVisibleChanged();
}

void QmlNameTableViewItemSelectionModel::setIsTavScrollEnableVisible(bool value)
{
    if (isTavScrollEnableVisible_ == value)
        return;
    isTavScrollEnableVisible_ = value;
    emit isTavScrollEnableVisibleChanged();
}

void QmlNameTableViewItemSelectionModel::setIsTrunked4Visible(bool value)
{
    if (isTrunked4Visible_ == value)
        return;
    isTrunked4Visible_ = value;
    emit isTrunked4VisibleChanged();
}

void QmlNameTableViewItemSelectionModel::setIsTrunked6Visible(bool value)
{
    if (isTrunked6Visible_ == value)
        return;
    isTrunked6Visible_ = value;
    emit isTrunked6VisibleChanged();
}

void QmlNameTableViewItemSelectionModel::setIsTrunked8Visible(bool value)
{
    if (isTrunked8Visible_ == value)
        return;
    isTrunked8Visible_ = value;
    emit isTrunked8VisibleChanged();
}

void QmlNameTableViewItemSelectionModel::setIsTrunked8UVisible(bool value)
{
    if (isTrunked8UVisible_ == value)
        return;
    isTrunked8UVisible_ = value;
    emit isTrunked8UVisibleChanged();
}

// Maps a column number to its flag. The numbers are the column positions in the source model, so a
// column added or moved there needs its case changed here, and LastColumn with it.
bool QmlNameTableViewItemSelectionModel::isValidForSelection(int column) const
{
    switch (column) {
    // Columns 0 and 2 have no flag and can always be selected. The walks in getNextVisibleColumn
    // and tabNavigate rely on that to find a cell even when every optional column is hidden.
    case 0:
    case 2:
        return true;
    case 1:
        return isResourceTypeVisible_;
    case 3:
        return isName4Visible_;
    case 4:
        return isName6Visible_;
    case 5:
        return isName8Visible_;
    case 6:
        return isName8UVisible_;
    case 7:
        return isInput4Visible_;
    case 8:
        return isInput6Visible_;
    case 9:
        return isInput8Visible_;
    case 10:
        return isInput8UVisible_;
    case 11:
        return isDescription1Visible_;
    case 12:
        return isDescription2Visible_;
    case 13:
        return isLocalScrollEnableVisible_;
    case 14:
        return isRemoteClientScrollEnableVisible_;
    case 15:
        return isRemoteKeypanelScrollEnableVisible_;
    case 16:
        return isTavScrollEnableVisible_;
    case 17:
        return isTrunked4Visible_;
    case 18:
        return isTrunked6Visible_;
    case 19:
        return isTrunked8Visible_;
    case 20:
        return isTrunked8UVisible_;
    // Catches column -1 of an invalid index as well as numbers past the last column, which lets
    // callers step over an edge first and test afterwards.
    default:
        return false;
    }
}

bool QmlNameTableViewItemSelectionModel::isValidForSelection(const QModelIndex& index) const
{
    return isValidForSelection(index.column());
}

// Looks to the right of the given column, which is itself not tested. With just columns 3 and 17
// shown among the optional ones, 3 gives 17, and 17 gives 17 again.
int QmlNameTableViewItemSelectionModel::getNextVisibleColumn(int column) const
{
    for (int c = column + 1; c <= LastColumn; ++c) {
        if (isValidForSelection(c))
            return c;
    }
    // Nothing is shown further right, so the column comes back unchanged and the caller stays
    // where it is instead of wrapping round.
    return column;
}

// Mirror of getNextVisibleColumn. Column 0 is always valid, so any column from 1 to 20 finds a
// result; only column 0 returns itself for want of a neighbour.
int QmlNameTableViewItemSelectionModel::getPreviousVisibleColumn(int column) const
{
    for (int c = column - 1; c >= 0; --c) {
        if (isValidForSelection(c))
            return c;
    }
    return column;
}

// A refused cell ends the call before the command is looked at, so ClearAndSelect on a hidden
// column keeps the old selection. The range overload differs: it passes the command on even when
// no cell is left.
void QmlNameTableViewItemSelectionModel::select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    if (!isValidForSelection(index)) {
        qDebug() << "Selection not allowed for index:" << index;
        return;
    }
    QItemSelectionModel::select(index, command);
}

// Rebuilds the selection cell by cell, since a hidden column in the middle splits a range. With
// columns 3 and 5 shown and 4 hidden, a range over rows 0 to 1 and columns 3 to 5 keeps four
// cells, two in each shown column. The cost grows with the number of cells in the ranges.
void QmlNameTableViewItemSelectionModel::select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command)
{
    QItemSelection filtered;
    const QAbstractItemModel* m = model();
    for (const QItemSelectionRange& range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            for (int column = range.left(); column <= range.right(); ++column) {
                if (!isValidForSelection(column) || !m)
                    continue;
                // The parent of the range is passed along so that the cell is looked up at the
                // same level as the range it came from.
                const QModelIndex cell = m->index(row, column, range.parent());
                filtered.merge(QItemSelection(cell, cell), QItemSelectionModel::Select);
            }
        }
    }
    // May be empty when each cell was filtered out; a command with Clear then still empties the
    // selection.
    QItemSelectionModel::select(filtered, command);
}

// ---- QmlTableViewSelectionAdapter

namespace {

// A selection model can exist before it has been given a table model, so both are checked. The
// handlers that call cell or nextCell test this first, because those two use the model without a
// check.
bool usable(const QItemSelectionModel* selectionModel)
{
    return selectionModel && selectionModel->model();
}

// Looks the cell up at the top level. A row or column outside the model gives an invalid index
// with the usual Qt models.
QModelIndex cell(const QItemSelectionModel* selectionModel, int row, int column)
{
    return selectionModel->model()->index(row, column);
}

} // namespace

QmlTableViewSelectionAdapter::QmlTableViewSelectionAdapter(QObject* parent)
    : QObject(parent)
{
}

// Orders the corners, because a Qt selection range needs its first corner above and left of the
// second. An anchor at row 5, column 4 and an end at row 2, column 7 give rows 2 to 5 and columns
// 4 to 7. Hidden columns in between are still included here and are dropped by select.
QItemSelection QmlTableViewSelectionAdapter::rectangle(const QModelIndex& a, const QModelIndex& b)
{
    const QAbstractItemModel* m = a.model() ? a.model() : b.model();
    // An invalid corner gives an empty selection, not a single cell.
    if (!m || !a.isValid() || !b.isValid())
        return {};
    const QModelIndex topLeft = m->index(std::min(a.row(), b.row()), std::min(a.column(), b.column()));
    const QModelIndex bottomRight = m->index(std::max(a.row(), b.row()), std::max(a.column(), b.column()));
    return QItemSelection(topLeft, bottomRight);
}

// Finds the neighbour of a cell for an arrow key. Left and Right skip hidden columns, Up and Down
// stop at the first and last row. At an edge the same cell comes back, whereas an unknown key
// gives an invalid index, which callers take as nothing to do.
QModelIndex QmlTableViewSelectionAdapter::nextCell(int key, const QModelIndex& from,
                                                   const QmlNameTableViewItemSelectionModel* selectionModel)
{
    const QAbstractItemModel* m = selectionModel->model();
    switch (key) {
    case Qt::Key_Left:
        return m->index(from.row(), selectionModel->getPreviousVisibleColumn(from.column()));
    case Qt::Key_Right:
        return m->index(from.row(), selectionModel->getNextVisibleColumn(from.column()));
    case Qt::Key_Up:
        return m->index(std::max(0, from.row() - 1), from.column());
    case Qt::Key_Down:
        return m->index(std::min(m->rowCount() - 1, from.row() + 1), from.column());
    default:
        return {};
    }
}

// Starts a new selection of one cell and makes that cell the anchor for later Shift events.
void QmlTableViewSelectionAdapter::normalClick(int row, int column, QItemSelectionModel* selectionModel)
{
    if (!usable(selectionModel))
        return;
    const QModelIndex clicked = cell(selectionModel, row, column);
    anchor_ = clicked;
    // A leftover end from an earlier Shift selection would make the next Shift+arrow continue from
    // there instead of from the clicked cell.
    extentEnd_ = QPersistentModelIndex();
    selectionModel->select(clicked, QItemSelectionModel::ClearAndSelect);
    // The Current flag without Select moves the current index and leaves the selection just made
    // as it is.
    selectionModel->setCurrentIndex(clicked, QItemSelectionModel::Current);
}

// Selects the rectangle from the anchor to the clicked cell and replaces the former selection, so
// a second Shift+click nearer the anchor shrinks it. The current index is not moved, so a plain
// arrow key afterwards starts from the earlier current cell.
void QmlTableViewSelectionAdapter::shiftClick(int row, int column, QmlNameTableViewItemSelectionModel* selectionModel)
{
    if (!usable(selectionModel))
        return;
    // Without an anchor, or after its row was removed, there is nothing to extend from, so the
    // click counts as a plain one.
    if (!anchor_.isValid()) {
        normalClick(row, column, selectionModel);
        return;
    }
    const QModelIndex clicked = cell(selectionModel, row, column);
    selectionModel->select(rectangle(anchor_, clicked), QItemSelectionModel::ClearAndSelect);
    extentEnd_ = clicked;
}

// Moves the far end of the rectangle by one step while the anchor stays. From an anchor at row 2,
// two Shift+Down give rows 2 to 3, then 2 to 4; a Shift+Up after that goes back to 2 to 3.
void QmlTableViewSelectionAdapter::shiftArrow(int key, QmlNameTableViewItemSelectionModel* selectionModel)
{
    if (!usable(selectionModel) || !anchor_.isValid())
        return;
    // The first step after a plain click has no end yet and so starts at the anchor itself.
    const QModelIndex from = extentEnd_.isValid() ? QModelIndex(extentEnd_) : QModelIndex(anchor_);
    const QModelIndex next = nextCell(key, from, selectionModel);
    if (!next.isValid())
        return;
    selectionModel->select(rectangle(anchor_, next), QItemSelectionModel::ClearAndSelect);
    extentEnd_ = next;
}

void QmlTableViewSelectionAdapter::arrowKey(int key, QmlNameTableViewItemSelectionModel* selectionModel)
{
    if (!usable(selectionModel))
        return;
    const QModelIndex current = selectionModel->currentIndex();
    // With no current cell, whatever the key, the first press goes to row 0 and the first shown
    // column after 0: column 1 if it is shown, otherwise column 2.
    if (!current.isValid()) {
        const QModelIndex first = cell(selectionModel, 0, selectionModel->getNextVisibleColumn(0));
        selectionModel->select(first, QItemSelectionModel::ClearAndSelect);
        selectionModel->setCurrentIndex(first, QItemSelectionModel::Current);
        return;
    }
    const QModelIndex next = nextCell(key, current, selectionModel);
    if (!next.isValid())
        return;
    // Up and Down stay in the current column even if it has since been hidden. The select below is
    // refused then, and this call is what drops the old selection.
    selectionModel->clearSelection();
    selectionModel->select(next, QItemSelectionModel::ClearAndSelect);
    selectionModel->setCurrentIndex(next, QItemSelectionModel::Current);
    anchor_ = next;
    extentEnd_ = QPersistentModelIndex();
}

// Steps through the selectable cells in reading order, forwards for 1 and backwards for -1, going
// on to the next or previous row at the end of a row. Other directions are ignored.
void QmlTableViewSelectionAdapter::tabNavigate(int direction, QmlNameTableViewItemSelectionModel* selectionModel)
{
    if (!usable(selectionModel) || (direction != 1 && direction != -1))
        return;
    const QAbstractItemModel* m = selectionModel->model();
    const QModelIndex current = selectionModel->currentIndex();
    const int rows = m->rowCount();
    const int columns = m->columnCount();
    if (rows <= 0 || columns <= 0)
        return;
    int row = current.isValid() ? current.row() : 0;
    // This may give -1 or a number past the last column. The loop treats both as not selectable
    // and wraps them: with 21 columns, Tab from column 20 tries 21 and then lands on column 0 one
    // row down.
    int column = (current.isValid() ? current.column() : 0) + direction;
    // Column 0 is always selectable, so the walk ends within one row.
    for (int guard = 0; !selectionModel->isValidForSelection(column) && guard <= 2 * columns + 2; ++guard) {
        column += direction;
        if (column >= columns) {
            column = 0;
            ++row;
        } else if (column < 0) {
            column = columns - 1;
            --row;
        }
    }
    // The walk can leave the table by a row at either end. Tab from the last shown cell of the
    // last row therefore lands on column 0 of that same row.
    row = std::clamp(row, 0, rows - 1);
    const QModelIndex target = m->index(row, column);
    anchor_ = target;
    extentEnd_ = QPersistentModelIndex();
    selectionModel->setCurrentIndex(target, QItemSelectionModel::Current);
    selectionModel->select(target, QItemSelectionModel::ClearAndSelect);
}

// A right click inside the selection leaves the selection, anchor and current cell untouched, so a
// selection of several cells survives it. Outside the selection it acts like a plain click.
void QmlTableViewSelectionAdapter::rightClick(int row, int col, QItemSelectionModel* selectionModel)
{
    if (!usable(selectionModel))
        return;
    const QModelIndex clicked = cell(selectionModel, row, col);
    if (selectionModel->isSelected(clicked))
        return;
    selectionModel->clearSelection();
    selectionModel->select(clicked, QItemSelectionModel::Select | QItemSelectionModel::Current);
    anchor_ = clicked;
    extentEnd_ = QPersistentModelIndex();
    selectionModel->setCurrentIndex(clicked, QItemSelectionModel::Current);
}

// Passes the full table as one range and leaves it to the select override to drop hidden columns.
// Anchor and end are kept, so a later Shift event still extends from the old anchor.
void QmlTableViewSelectionAdapter::selectAll(QItemSelectionModel* selectionModel) const
{
    if (!usable(selectionModel))
        return;
    const QAbstractItemModel* m = selectionModel->model();
    if (m->rowCount() == 0 || m->columnCount() == 0)
        return;
    selectionModel->select(QItemSelection(m->index(0, 0), m->index(m->rowCount() - 1, m->columnCount() - 1)),
                           QItemSelectionModel::ClearAndSelect);
}

// Writes one id=column entry per selected cell, joined by commas, in the order the selection model
// lists them. Cells with ids 12 and 15 in columns 3 and 5 give 12=3,15=5.
QString QmlTableViewSelectionAdapter::convertItemSelectionModelToString(QItemSelectionModel* selectionModel) const
{
    if (!selectionModel)
        return {};
    QModelIndexList cells = selectionModel->selectedIndexes();
    // With nothing selected, the current cell stands in. If that is invalid too, the list still
    // holds one entry, with an empty id and column -1, so the result is =-1 and not an empty
    // string.
    if (cells.isEmpty())
        cells << selectionModel->currentIndex();
    QStringList entries;
    for (const QModelIndex& c : cells)
        entries << c.data(IdRole).toString() + QLatin1Char('=') + QString::number(c.isValid() ? c.column() : -1);
    return entries.join(QLatin1Char(','));
}

} // namespace zorvan_desktopclient
