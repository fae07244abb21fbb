#pragma once

// The rows of the names table that fit in its view, as a table of fixed size.
//
// The table has `capacity` rows (as many as the screen's height holds, so
// that a resize of the view adds none); the first pageRows + 2 of them show
// rows [offset, offset + pageRows + 2) of the source (the names search), the
// others and the rows past the source's end are blank. A search that filters
// the source inserts and removes no rows here: each run of a column's
// neighbouring cells whose shown text, tone or mark changed gets one
// dataChanged of the roles that changed in it, and a cell where nothing
// changed is not touched, so the view lays out only what changed. Scrolling moves the
// offset. Texts, tones and marks are read from the rows' entities in C++, and
// the entities of the shown rows are watched, so an answer of the bridge
// that renames a shown port shows at once. Selection and current cell stay on
// the source's indexes; the cells' isSelected and isCurrent follow them.

#include <QAbstractTableModel>
#include <QHash>
#include <QItemSelectionModel>
#include <QPointer>
#include <QSet>
#include <QString>

#include <vector>

namespace zorvan_desktopclient {

class NameWindowModel : public QAbstractTableModel {
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* sourceModel READ sourceModel WRITE setSourceModel NOTIFY sourceModelChanged)
    Q_PROPERTY(QItemSelectionModel* selectionModel READ selectionModel WRITE setSelectionModel NOTIFY selectionModelChanged)
    Q_PROPERTY(int offset READ offset WRITE setOffset NOTIFY offsetChanged)
    Q_PROPERTY(int capacity READ capacity WRITE setCapacity NOTIFY capacityChanged)
    // Rows wholly in view: the offset stops where the last source row is one of them.
    Q_PROPERTY(int pageRows READ pageRows WRITE setPageRows NOTIFY pageRowsChanged)
    Q_PROPERTY(int sourceRowCount READ sourceRowCount NOTIFY sourceRowCountChanged)
    Q_PROPERTY(bool duplicateMarks READ duplicateMarks WRITE setDuplicateMarks NOTIFY duplicateMarksChanged)

public:
    static constexpr int Columns = 21;

    enum Roles {
        CellTextRole = Qt::UserRole + 100,
        // 0 normal, 1 a pending change (and the change column), 2 a duplicate name.
        CellToneRole,
        SourceRowRole,
        IsSelectedRole,
        IsCurrentRole,
        IsDuplicateRole,
        // 0 an even or blank row, 1 an odd row, 2 selected: the cell's background.
        CellShadeRole,
        // "scrollEnable_<column>_<source row>" for a shown check box, else empty.
        BoxNameRole,
    };

    explicit NameWindowModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QAbstractItemModel* sourceModel() const { return source_; }
    void setSourceModel(QAbstractItemModel* model);
    QItemSelectionModel* selectionModel() const { return selection_; }
    void setSelectionModel(QItemSelectionModel* model);
    int offset() const { return offset_; }
    void setOffset(int offset);
    int capacity() const { return capacity_; }
    void setCapacity(int capacity);
    int pageRows() const { return pageRows_; }
    void setPageRows(int rows);
    int sourceRowCount() const { return sourceRows_; }
    bool duplicateMarks() const { return duplicateMarks_; }
    void setDuplicateMarks(bool value);

    // The source row a window row shows, -1 for a blank row.
    Q_INVOKABLE int sourceRowAt(int windowRow) const;
    Q_INVOKABLE void scrollBy(int rows);
    // Moves the offset the least so that the source row is wholly in view.
    Q_INVOKABLE void ensureVisible(int sourceRow);
    // The resource number of a source row, 0 when there is none.
    Q_INVOKABLE int resourceNumber(int sourceRow) const;
    // Reads the shown rows again now and signals what changed.
    Q_INVOKABLE void refresh();

signals:
    void sourceModelChanged();
    void selectionModelChanged();
    void offsetChanged();
    void capacityChanged();
    void pageRowsChanged();
    void sourceRowCountChanged();
    void duplicateMarksChanged();

private slots:
    void scheduleRefresh();

private:
    struct Cell {
        QString text;
        int tone = 0;
        int sourceRow = -1;
        bool selected = false;
        bool current = false;
        bool duplicate = false;
        int shade = 0;
        QString boxName;
    };

    Cell cellFor(int sourceRow, int column, QObject* row, QObject* item, QObject* resource, QObject* input) const;
    int clampedOffset(int offset) const;
    void watch(const QSet<QObject*>& objects);

    QPointer<QAbstractItemModel> source_;
    QPointer<QItemSelectionModel> selection_;
    std::vector<QMetaObject::Connection> sourceConnections_;
    std::vector<QMetaObject::Connection> selectionConnections_;
    std::vector<Cell> cells_;
    QSet<QObject*> watched_;
    int offset_ = 0;
    int capacity_ = 0;
    int pageRows_ = 0;
    int sourceRows_ = 0;
    bool duplicateMarks_ = false;
    bool refreshPending_ = false;
};

} // namespace zorvan_desktopclient
