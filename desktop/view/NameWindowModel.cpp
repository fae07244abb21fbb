/*
 * Shows a long table through a small, fixed set of rows: window row 0 stands for source row
 * offset_, and scrolling changes the contents of the rows instead of the rows themselves. Contents
 * are cached in cells_, and data answers from that cache alone. Everything that can alter them
 * leads to refresh, which reads the rows in view again, compares them with the cache and signals
 * the differences. Scrolling and setters call it directly, while signals from the source, the
 * selection and the watched entities go through scheduleRefresh, which folds many of them into one
 * pass. At its end refresh hands the entities it met to watch, so that just those in view are
 * listened to.
 */
#include "view/NameWindowModel.h"

#include "view/ProxySupport.h"

#include <QMetaProperty>

#include <algorithm>

namespace zorvan_desktopclient {

namespace {

using view::flag;
using view::number;
using view::ref;
using view::text;

// The value and changed-flag properties of the name columns (3 to 20), null
// where the column shows none; the input columns (7 to 10) read the input
// resource.
struct ColumnProperties {
    const char* value;
    const char* changed;
    // Read from the row entity, unlike the other two, which come from the resource. That is why an
    // input column shares its value name with a name column but has a duplicate name of its own.
    const char* duplicate;
};

// Indexed by column number, so the order must follow the table's columns. Columns 0 to 2 are
// filled by cellFor before it gets to this table and hold nulls to keep the positions right.
const ColumnProperties columnProperties[NameWindowModel::Columns] = {
    {nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr},
    {"alpha_4", "alpha_4_changed", "alpha4_isDuplicate"},
    {"alpha_6", "alpha_6_changed", "alpha6_isDuplicate"},
    {"alpha_8", "alpha_8_changed", "alpha8_isDuplicate"},
    {"alpha_8U", "alpha_8U_changed", "alpha8U_isDuplicate"},
    {"alpha_4", "alpha_4_changed", "inputAlpha4_isDuplicate"},
    {"alpha_6", "alpha_6_changed", "inputAlpha6_isDuplicate"},
    {"alpha_8", "alpha_8_changed", "inputAlpha8_isDuplicate"},
    {"alpha_8U", "alpha_8U_changed", "inputAlpha8U_isDuplicate"},
    {"description", "description_changed", nullptr},
    {"descriptionEx", "descriptionEx_changed", nullptr},
    {"isScrollLocalSet", "isScrollLocalSet_changed", nullptr},
    {"isScrollKeltoEditSet", "isScrollKeltoEditSet_changed", nullptr},
    {"isScrollTrunkSet", "isScrollTrunkSet_changed", nullptr},
    {"isScrollTavMirelSet", "isScrollTavMirelSet_changed", nullptr},
    {"trunkedAlpha_4", "trunkedAlpha_4_changed", "trunkAlpha4_isDuplicate"},
    {"trunkedAlpha_6", "trunkedAlpha_6_changed", "trunkAlpha6_isDuplicate"},
    {"trunkedAlpha_8", "trunkedAlpha_8_changed", "trunkAlpha8_isDuplicate"},
    {"trunkedAlpha_8U", "trunkedAlpha_8U_changed", "trunkAlpha8U_isDuplicate"},
};

bool isInputColumn(int column) { return column >= 7 && column <= 10; }
// These columns show a ticked or empty box in place of a text.
bool isCheckBoxColumn(int column) { return column >= 13 && column <= 16; }

// Short text for the number in the role property. Numbers without a case, 6 among them, give an
// empty string and so a blank cell.
QString roleCode(int role)
{
    switch (role) {
    case 0: return QStringLiteral("PP");
    case 1: return QStringLiteral("PL");
    case 2: return QStringLiteral("IFB");
    case 3: return QStringLiteral("SL");
    case 4: return QStringLiteral("RY");
    case 5: return QStringLiteral("IS");
    case 7: return QStringLiteral("MTX");
    case 8: return QStringLiteral("G");
    case 9: return QStringLiteral("UR");
    case 10: return QStringLiteral("IA");
    case 11: return QStringLiteral("LA");
    case 12: return QStringLiteral("AD");
    case 13: return QStringLiteral("AGRP");
    case 14: return QStringLiteral("IL");
    default: return QString();
    }
}

// The notify signals of every property a cell reads, by class: the shown
// rows' entities are watched through them.
const std::vector<int>& watchedSignals(const QMetaObject* type)
{
    // Properties are looked up once per class and kept for the life of the program. The returned
    // reference points into this hash, and a later call for a new class may move the entries, so
    // use it before calling again. There is no lock, so calls must come from one thread.
    static QHash<const QMetaObject*, std::vector<int>> byType;
    auto found = byType.constFind(type);
    if (found != byType.constEnd())
        return *found;
    static const QSet<QByteArray> names = [] {
        // These names are read directly by refresh and cellFor and have to be kept in step with
        // them by hand. The names in columnProperties are added by the loop below, so a new column
        // there is watched without further work.
        QSet<QByteArray> all{"intercomManagerItemViewModel", "keyAssignmentResource", "inputAlphaResource",
                             "changeCount", "role", "keyAssignmentIndex"};
        for (const ColumnProperties& column : columnProperties) {
            for (const char* name : {column.value, column.changed, column.duplicate}) {
                if (name)
                    all.insert(name);
            }
        }
        return all;
    }();
    std::vector<int> signalIndexes;
    for (int i = 0; i < type->propertyCount(); ++i) {
        const QMetaProperty property = type->property(i);
        const int notify = property.notifySignalIndex();
        // Properties without a notify signal give -1 and are left out, so their changes show up
        // only when something else causes a refresh. Several properties may share one signal,
        // which is taken just once.
        if (notify >= 0 && names.contains(property.name())
            && std::find(signalIndexes.begin(), signalIndexes.end(), notify) == signalIndexes.end())
            signalIndexes.push_back(notify);
    }
    return *byType.insert(type, std::move(signalIndexes));
}

} // namespace

NameWindowModel::NameWindowModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// Gives the number of window rows, not of source rows, so the view's row count stays the same
// while scrolling or filtering. A table has no child rows, hence 0 for a valid parent.
int NameWindowModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : capacity_;
}

int NameWindowModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QVariant NameWindowModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= capacity_ || index.column() >= Columns)
        return {};
    // Cells are stored row by row: row 2, column 5 is at 2 * Columns + 5.
    const Cell& cell = cells_[static_cast<size_t>(index.row() * Columns + index.column())];
    switch (role) {
    case Qt::DisplayRole:
    case CellTextRole: return cell.text;
    case CellToneRole: return cell.tone;
    case SourceRowRole: return cell.sourceRow;
    case IsSelectedRole: return cell.selected;
    case IsCurrentRole: return cell.current;
    case IsDuplicateRole: return cell.duplicate;
    case CellShadeRole: return cell.shade;
    case BoxNameRole: return cell.boxName;
    default: return {};
    }
}

// Replaces Qt's default names, so QML reaches the text as cellText and not as display.
QHash<int, QByteArray> NameWindowModel::roleNames() const
{
    return {{CellTextRole, "cellText"},     {CellToneRole, "cellTone"},   {SourceRowRole, "sourceRow"},
            {IsSelectedRole, "isSelected"}, {IsCurrentRole, "isCurrent"}, {IsDuplicateRole, "isDuplicate"},
            {CellShadeRole, "cellShade"},   {BoxNameRole, "boxName"}};
}

// Null is allowed and leaves every window row blank.
void NameWindowModel::setSourceModel(QAbstractItemModel* model)
{
    if (source_ == model)
        return;
    // The connections are kept and cut one by one, which doesn't need the old model to be still
    // alive.
    for (const auto& connection : sourceConnections_)
        disconnect(connection);
    sourceConnections_.clear();
    source_ = model;
    if (model) {
        // A direct refresh here would read the rows again for each signal in a burst, and possibly
        // while the source is still in the middle of its change.
        const auto changed = [this] { scheduleRefresh(); };
        sourceConnections_ = {
            connect(model, &QAbstractItemModel::rowsInserted, this, changed),
            connect(model, &QAbstractItemModel::rowsRemoved, this, changed),
            connect(model, &QAbstractItemModel::rowsMoved, this, changed),
            connect(model, &QAbstractItemModel::modelReset, this, changed),
            connect(model, &QAbstractItemModel::layoutChanged, this, changed),
            connect(model, &QAbstractItemModel::dataChanged, this, changed),
            connect(model, &QObject::destroyed, this, changed),
        };
    }
    refresh();
    emit sourceModelChanged();
}

// The selection model must work on the source model, since cellFor asks it about source indexes.
// Selected and current marks are cached with the cells, so a change of either has to go through a
// refresh.
void NameWindowModel::setSelectionModel(QItemSelectionModel* model)
{
    if (selection_ == model)
        return;
    for (const auto& connection : selectionConnections_)
        disconnect(connection);
    selectionConnections_.clear();
    selection_ = model;
    if (model) {
        const auto changed = [this] { scheduleRefresh(); };
        selectionConnections_ = {
            connect(model, &QItemSelectionModel::selectionChanged, this, changed),
            connect(model, &QItemSelectionModel::currentChanged, this, changed),
            connect(model, &QItemSelectionModel::modelChanged, this, changed),
        };
    }
    refresh();
    emit selectionModelChanged();
}

// Out-of-range offsets are pulled back, so scrolling further at either end changes nothing and
// emits nothing.
void NameWindowModel::setOffset(int offset)
{
    const int clamped = clampedOffset(offset);
    if (clamped == offset_)
        return;
    offset_ = clamped;
    // A scroll shows at once.
    refresh();
    emit offsetChanged();
}

// Sets how many rows the view gets to see. Rows are added or removed at the end, and because cells
// are stored row by row, the resize leaves the cells of the remaining rows in place.
void NameWindowModel::setCapacity(int capacity)
{
    capacity = std::max(0, capacity);
    if (capacity == capacity_)
        return;
    if (capacity > capacity_) {
        // Qt requires the row count to change between the begin and end calls; the cells are
        // resized there too, so a view that reads the new rows at once finds entries for them.
        beginInsertRows(QModelIndex(), capacity_, capacity - 1);
        capacity_ = capacity;
        cells_.resize(static_cast<size_t>(capacity_ * Columns));
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), capacity, capacity_ - 1);
        capacity_ = capacity;
        cells_.resize(static_cast<size_t>(capacity_ * Columns));
        endRemoveRows();
    }
    // New rows hold empty cells until this fills them.
    refresh();
    emit capacityChanged();
}

// Sets how many rows fit on the page. This bounds the offset and the number of rows that are
// filled, but not the row count.
void NameWindowModel::setPageRows(int rows)
{
    rows = std::max(0, rows);
    if (rows == pageRows_)
        return;
    pageRows_ = rows;
    refresh();
    emit pageRowsChanged();
}

// Switches the duplicate marks in text, tone and flag on or off.
void NameWindowModel::setDuplicateMarks(bool value)
{
    if (value == duplicateMarks_)
        return;
    duplicateMarks_ = value;
    refresh();
    emit duplicateMarksChanged();
}

// Must use the same rule as refresh, so that -1 is returned exactly for rows left blank. With
// offset 30, a page of 20, capacity 40 and 100 source rows, window row 5 gives 35 and window row
// 22 gives -1.
int NameWindowModel::sourceRowAt(int windowRow) const
{
    if (windowRow < 0 || windowRow >= capacity_)
        return -1;
    const int row = offset_ + windowRow;
    return windowRow < std::min(capacity_, pageRows_ + 2) && row < sourceRows_ ? row : -1;
}

void NameWindowModel::scrollBy(int rows)
{
    setOffset(offset_ + rows);
}

// Scrolls by the smallest amount that brings the row onto the page. With offset 30 and a page of
// 20, rows 30 to 49 are in view: row 55 moves the offset to 36, row 12 moves it to 12, row 40
// moves nothing.
void NameWindowModel::ensureVisible(int sourceRow)
{
    // Counts at least one row, so the sums still work before a page size is set.
    const int shown = std::max(1, pageRows_);
    if (sourceRow < offset_)
        setOffset(sourceRow);
    else if (sourceRow >= offset_ + shown)
        setOffset(sourceRow - shown + 1);
}

// Takes a source row, not a window row, and checks it against the present row count of the source
// instead of the one stored at the last refresh. Returns 0 for a row that doesn't exist.
int NameWindowModel::resourceNumber(int sourceRow) const
{
    if (!source_ || sourceRow < 0 || sourceRow >= source_->rowCount())
        return 0;
    QObject* item = ref(view::rowEntity(source_, sourceRow, QModelIndex()), "intercomManagerItemViewModel");
    return number(ref(item, "keyAssignmentResource"), "keyAssignmentIndex");
}

int NameWindowModel::clampedOffset(int offset) const
{
    // The last page stays full: 100 rows with a page of 20 allow offsets up to 80. When there are
    // fewer rows than fit on the page, the upper limit turns negative and the outer max gives 0.
    // The row count is that of the last refresh.
    return std::max(0, std::min(offset, sourceRows_ - std::max(1, pageRows_)));
}

// Also reached by name from watch, so it must remain a slot without arguments.
void NameWindowModel::scheduleRefresh()
{
    if (refreshPending_)
        return;
    // A filter pass signals once per range of rows: read the rows once after it.
    refreshPending_ = true;
    // Queued, so it runs once control is back in the event loop and the code that raised the
    // signals has finished.
    QMetaObject::invokeMethod(this, &NameWindowModel::refresh, Qt::QueuedConnection);
}

// Builds one cell from scratch without touching the cache; refresh does the comparing. Returns
// early once a column has what it needs, so the later steps see just columns from 3 on with a
// resource present.
NameWindowModel::Cell NameWindowModel::cellFor(int sourceRow, int column, QObject* row, QObject* item,
                                               QObject* resource, QObject* input) const
{
    Cell cell;
    cell.sourceRow = sourceRow;
    if (selection_ && source_) {
        const QModelIndex index = source_->index(sourceRow, column);
        cell.selected = selection_->isSelected(index);
        const QModelIndex current = selection_->currentIndex();
        cell.current = current.isValid() && current.row() == sourceRow && current.column() == column;
    }
    // Stripes follow the source row and not the window row, so a row keeps its shade while it
    // scrolls. A selected cell gets 2 in place of 0 or 1.
    cell.shade = cell.selected ? 2 : sourceRow % 2;
    // Column 0 shows a dot when the item has changes. It comes before the resource check because
    // it needs the item alone.
    if (column == 0) {
        cell.text = item && number(item, "changeCount") > 0 ? QStringLiteral("\u25cf") : QString();
        cell.tone = 1;
        return cell;
    }
    // Without a resource the remaining columns have no text, but selection, current mark and shade
    // are already set.
    if (!resource)
        return cell;
    if (column == 1) {
        cell.text = roleCode(number(resource, "role"));
        return cell;
    }
    if (column == 2) {
        cell.text = QString::number(number(resource, "keyAssignmentIndex"));
        return cell;
    }
    const ColumnProperties& properties = columnProperties[column];
    // An item may have no input resource. The input columns then show an empty text and no change,
    // while a duplicate mark can still appear because it is read from the row.
    QObject* holder = isInputColumn(column) ? input : resource;
    const bool changed = holder && flag(holder, properties.changed);
    cell.duplicate = duplicateMarks_ && properties.duplicate && flag(row, properties.duplicate);
    if (isCheckBoxColumn(column)) {
        cell.text = flag(resource, properties.value) ? QStringLiteral("\u2611") : QStringLiteral("\u2610");
        // Unique per box, made from the column and source row: column 13 in source row 42 gives
        // scrollEnable_13_42. The name moves with the source row when the table scrolls.
        cell.boxName = QStringLiteral("scrollEnable_%1_%2").arg(column).arg(sourceRow);
    } else {
        const QString value = holder ? text(holder, properties.value) : QString();
        // The warning sign becomes part of the text, so with marks on the cell text may differ
        // from the stored name.
        cell.text = cell.duplicate ? QStringLiteral("\u26a0 ") + value : value;
    }
    // A duplicate outranks a change: a cell that is both gets 2, one that is just changed gets 1,
    // and others get 0.
    cell.tone = cell.duplicate ? 2 : (changed ? 1 : 0);
    return cell;
}

// Runs in three stages: settle row count and offset, fill the whole cache while noting the
// differences, then send the signals. A view that answers a signal by reading other cells
// therefore finds them up to date already.
void NameWindowModel::refresh()
{
    // Cleared first, so a signal that arrives while the rows are being read queues another pass
    // instead of being lost.
    refreshPending_ = false;
    const int rows = source_ ? source_->rowCount() : 0;
    const bool rowsChanged = rows != sourceRows_;
    // Stored before the offset is clamped, because clampedOffset uses it. If a filter cuts 100
    // rows to 50 with a page of 20, an offset of 80 becomes 30.
    sourceRows_ = rows;
    const int offset = clampedOffset(offset_);
    const bool offsetMoved = offset != offset_;
    offset_ = offset;

    // A set, since several rows may lead to the same entity and it must be connected once.
    QSet<QObject*> shown;
    // What changed in each cell, one bit per role in the order of `changeRoles`.
    static const int changeRoles[] = {CellTextRole,  CellToneRole,    SourceRowRole, IsSelectedRole,
                                      IsCurrentRole, IsDuplicateRole, CellShadeRole, BoxNameRole};
    // One byte per cell holds eight roles and no more; a ninth needs a wider type here and in the
    // mask below.
    std::vector<quint8> changed(cells_.size(), 0);
    // Rows below the view stay blank until the view grows over them.
    const int live = std::min(capacity_, pageRows_ + 2);
    for (int windowRow = 0; windowRow < capacity_; ++windowRow) {
        // Source row for this window row, or -1 for a blank one. Two rows past the page are filled
        // as well: a page of 20 in a capacity of 40 fills window rows 0 to 21, source rows
        // permitting.
        const int sourceRow = windowRow < live && offset_ + windowRow < sourceRows_ ? offset_ + windowRow : -1;
        QObject* row = sourceRow >= 0 ? view::rowEntity(source_, sourceRow, QModelIndex()) : nullptr;
        QObject* item = ref(row, "intercomManagerItemViewModel");
        QObject* resource = ref(item, "keyAssignmentResource");
        QObject* input = ref(item, "inputAlphaResource");
        for (QObject* object : {row, item, resource, input}) {
            if (object)
                shown.insert(object);
        }
        for (int column = 0; column < Columns; ++column) {
            Cell next = sourceRow >= 0 ? cellFor(sourceRow, column, row, item, resource, input) : Cell{};
            const size_t at = static_cast<size_t>(windowRow * Columns + column);
            Cell& cell = cells_[at];
            // The order has to match changeRoles, as the position in this array decides which role
            // is signalled.
            const bool differs[] = {next.text != cell.text,         next.tone != cell.tone,
                                    next.sourceRow != cell.sourceRow, next.selected != cell.selected,
                                    next.current != cell.current,   next.duplicate != cell.duplicate,
                                    next.shade != cell.shade,       next.boxName != cell.boxName};
            for (int bit = 0; bit < 8; ++bit)
                changed[at] |= differs[bit] ? quint8(1u << bit) : quint8(0);
            cell = std::move(next);
        }
    }
    // A column's neighbouring cells that changed go out as one signal of
    // every role that changed in any of them: the view answers each signal
    // column by column over all its cells, so a signal per cell (rows turning
    // blank change other roles on odd and even rows) costs more than the
    // unchanged roles read again.
    const auto changedAt = [&](int row, int column) { return changed[static_cast<size_t>(row * Columns + column)]; };
    for (int column = 0; column < Columns; ++column) {
        for (int first = 0; first < capacity_;) {
            // A run goes on for as long as the neighbours agree on being changed or unchanged. If
            // rows 3 to 5 changed, row 3 in text and rows 4 and 5 in shade, one signal covers the
            // three with both roles; a run with an empty mask is passed over.
            quint8 mask = changedAt(first, column);
            int last = first;
            while (last + 1 < capacity_ && (changedAt(last + 1, column) != 0) == (mask != 0))
                mask |= changedAt(++last, column);
            if (mask != 0) {
                QList<int> roles;
                for (int bit = 0; bit < 8; ++bit) {
                    if (mask & (1u << bit))
                        roles << changeRoles[bit];
                }
                emit dataChanged(index(first, column), index(last, column), roles);
            }
            first = last + 1;
        }
    }
    // Called once the new set is complete, so entities that stay in view keep their connections
    // and those that scrolled away are let go.
    watch(shown);
    if (rowsChanged)
        emit sourceRowCountChanged();
    // Reports a move caused by the clamping above. When setOffset changes the offset, it stores
    // the value beforehand and emits the signal itself.
    if (offsetMoved)
        emit offsetChanged();
}

// Brings the connections in line with the given set by handling just the differences. Connecting
// an entity again on each refresh would pile up duplicate connections.
void NameWindowModel::watch(const QSet<QObject*>& objects)
{
    for (auto it = watched_.begin(); it != watched_.end();) {
        if (objects.contains(*it)) {
            ++it;
            continue;
        }
        // Cuts every connection from this entity to the model, including the one to destroyed made
        // below.
        disconnect(*it, nullptr, this, nullptr);
        it = watched_.erase(it);
    }
    // Found by its text signature because the signals are known only by index. Renaming the slot
    // without changing this string would not fail to compile, but the connections would no longer
    // be made.
    static const int slot = staticMetaObject.indexOfSlot("scheduleRefresh()");
    for (QObject* object : objects) {
        if (watched_.contains(object))
            continue;
        watched_.insert(object);
        for (int signal : watchedSignals(object->metaObject()))
            QMetaObject::connect(object, signal, this, slot);
        // Takes a dying entity out of the set, so that the loop above doesn't later disconnect a
        // dangling pointer. The pointer serves only as a key here, as the object is already being
        // destroyed.
        connect(object, &QObject::destroyed, this, [this](QObject* gone) {
            watched_.remove(gone);
            scheduleRefresh();
        });
    }
}

} // namespace zorvan_desktopclient
