#include "view/NameWindowModel.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QSortFilterProxyModel>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

using namespace zorvan_desktopclient;

namespace windowtest {

// Entities with change signals, as the names table's rows have them.
class Resource : public QObject {
    Q_OBJECT
    Q_PROPERTY(int keyAssignmentIndex MEMBER keyAssignmentIndex CONSTANT)
    Q_PROPERTY(int role MEMBER role CONSTANT)
    Q_PROPERTY(QString alpha_4 MEMBER alpha_4 NOTIFY alpha_4Changed)
    Q_PROPERTY(bool alpha_4_changed MEMBER alpha_4_changed NOTIFY alpha_4_changedChanged)
    Q_PROPERTY(bool isScrollLocalSet MEMBER isScrollLocalSet CONSTANT)

public:
    int keyAssignmentIndex = 0;
    int role = 0;
    QString alpha_4;
    bool alpha_4_changed = false;
    bool isScrollLocalSet = false;

    void rename(const QString& name)
    {
        alpha_4 = name;
        alpha_4_changed = true;
        emit alpha_4Changed();
        emit alpha_4_changedChanged();
    }

signals:
    void alpha_4Changed();
    void alpha_4_changedChanged();
};

class Item : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* keyAssignmentResource MEMBER keyAssignmentResource CONSTANT)
    Q_PROPERTY(QObject* inputAlphaResource MEMBER inputAlphaResource CONSTANT)
    Q_PROPERTY(int changeCount MEMBER changeCount CONSTANT)

public:
    QObject* keyAssignmentResource = nullptr;
    QObject* inputAlphaResource = nullptr;
    int changeCount = 0;
};

class Row : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* intercomManagerItemViewModel MEMBER item CONSTANT)
    Q_PROPERTY(bool alpha4_isDuplicate MEMBER duplicate CONSTANT)

public:
    QObject* item = nullptr;
    bool duplicate = false;
};

// 21 columns of rows that each give their row object through role 257.
class Rows : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 21; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || role != Qt::UserRole + 1)
            return {};
        return QVariant::fromValue<QObject*>(rows[static_cast<size_t>(index.row())]);
    }

    std::vector<QObject*> rows;
};

// A search over the 4-character names.
class Search : public QSortFilterProxyModel {
public:
    void find(const QString& text)
    {
        needle = text;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex&) const override
    {
        auto* entity = sourceModel()->index(row, 0).data(Qt::UserRole + 1).value<QObject*>();
        auto* resource = entity->property("intercomManagerItemViewModel").value<QObject*>()->property("keyAssignmentResource").value<QObject*>();
        return resource->property("alpha_4").toString().contains(needle);
    }

private:
    QString needle;
};

} // namespace windowtest

namespace {

using WindowResource = windowtest::Resource;

class NameWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        int number = 1;
        for (const char* name : {"CAM1", "CAM2", "MIC1", "MIC2", "CAM3"}) {
            auto* resource = new WindowResource;
            resource->setParent(&owner);
            resource->keyAssignmentIndex = number++;
            resource->alpha_4 = QString::fromLatin1(name);
            auto* item = new windowtest::Item;
            item->setParent(&owner);
            item->keyAssignmentResource = resource;
            auto* row = new windowtest::Row;
            row->setParent(&owner);
            row->item = item;
            resources.push_back(resource);
            rows.rows.push_back(row);
        }
        search.setSourceModel(&rows);
        window.setCapacity(4);
        window.setPageRows(3);
        window.setSourceModel(&search);
        tester = std::make_unique<QAbstractItemModelTester>(&window, QAbstractItemModelTester::FailureReportingMode::Warning);
    }

    QString cell(int row, int column, int role = NameWindowModel::CellTextRole) const
    {
        return window.data(window.index(row, column), role).toString();
    }
    QStringList names() const
    {
        QStringList shown;
        for (int row = 0; row < window.rowCount(); ++row)
            shown << cell(row, 3);
        return shown;
    }
    // The cells a change signal named, as (row, column).
    static std::set<std::pair<int, int>> cells(const QSignalSpy& spy)
    {
        std::set<std::pair<int, int>> named;
        for (const QList<QVariant>& signal : spy) {
            const auto from = signal[0].value<QModelIndex>();
            const auto to = signal[1].value<QModelIndex>();
            for (int row = from.row(); row <= to.row(); ++row)
                for (int column = from.column(); column <= to.column(); ++column)
                    named.insert({row, column});
        }
        return named;
    }

    QObject owner;
    std::vector<WindowResource*> resources;
    windowtest::Rows rows;
    windowtest::Search search;
    NameWindowModel window;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(NameWindow, ShowsTheRowsFromItsOffsetAndBlanksPastTheEnd)
{
    EXPECT_EQ(window.rowCount(), 4);
    EXPECT_EQ(window.sourceRowCount(), 5);
    EXPECT_EQ(names(), (QStringList{"CAM1", "CAM2", "MIC1", "MIC2"}));
    EXPECT_EQ(cell(0, 2), QStringLiteral("1"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("PP"));
    EXPECT_EQ(cell(0, 13), QStringLiteral("\u2610"));
    // Check boxes are named by the search's row; rows alternate their shade.
    EXPECT_EQ(cell(1, 13, NameWindowModel::BoxNameRole), QStringLiteral("scrollEnable_13_1"));
    EXPECT_EQ(cell(1, 3, NameWindowModel::BoxNameRole), QString());
    EXPECT_EQ(cell(1, 3, NameWindowModel::CellShadeRole), QStringLiteral("1"));

    // The offset stops where the last row is wholly in view (3 rows of 4).
    window.setOffset(10);
    EXPECT_EQ(window.offset(), 2);
    EXPECT_EQ(names(), (QStringList{"MIC1", "MIC2", "CAM3", ""}));
    EXPECT_EQ(window.sourceRowAt(0), 2);
    EXPECT_EQ(window.sourceRowAt(3), -1);
    EXPECT_EQ(window.data(window.index(3, 3), NameWindowModel::SourceRowRole).toInt(), -1);
    EXPECT_EQ(cell(0, 13, NameWindowModel::BoxNameRole), QStringLiteral("scrollEnable_13_2"));
    EXPECT_EQ(cell(3, 13, NameWindowModel::BoxNameRole), QString());
    EXPECT_EQ(cell(3, 3, NameWindowModel::CellShadeRole), QStringLiteral("0"));
    EXPECT_EQ(window.resourceNumber(4), 5);

    window.ensureVisible(0);
    EXPECT_EQ(window.offset(), 0);
    window.ensureVisible(4);
    EXPECT_EQ(window.offset(), 2);
    window.scrollBy(-1);
    EXPECT_EQ(window.offset(), 1);

    // A taller view: rows added at the end, filled at once.
    QSignalSpy inserted(&window, &QAbstractItemModel::rowsInserted);
    window.setCapacity(5);
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 4);
    EXPECT_EQ(names(), (QStringList{"CAM2", "MIC1", "MIC2", "CAM3", ""}));

    // A shorter view: the rows below it go blank, the row count stays.
    QSignalSpy removed(&window, &QAbstractItemModel::rowsRemoved);
    window.setPageRows(1);
    EXPECT_EQ(names(), (QStringList{"CAM2", "MIC1", "MIC2", "", ""}));
    EXPECT_EQ(window.sourceRowAt(3), -1);
    EXPECT_EQ(removed.size(), 0);
}

// A search changes the cells' texts only where they changed, and never the rows.
TEST_F(NameWindow, AFilterChangeSignalsOnlyTheCellsThatChanged)
{
    QSignalSpy inserted(&window, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&window, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&window, &QAbstractItemModel::modelReset);
    QSignalSpy layout(&window, &QAbstractItemModel::layoutChanged);
    QSignalSpy changed(&window, &QAbstractItemModel::dataChanged);
    QSignalSpy count(&window, &NameWindowModel::sourceRowCountChanged);

    search.find(QStringLiteral("CAM"));
    QCoreApplication::processEvents();
    EXPECT_EQ(names(), (QStringList{"CAM1", "CAM2", "CAM3", ""}));
    EXPECT_EQ(window.sourceRowCount(), 3);
    EXPECT_EQ(count.size(), 1);
    EXPECT_EQ(inserted.size() + removed.size() + reset.size() + layout.size(), 0);
    // Rows 0 and 1 show the same ports; row 2 shows another port, row 3 none.
    const auto named = cells(changed);
    for (const auto& [row, column] : named)
        EXPECT_GE(row, 2) << row << "," << column;
    EXPECT_TRUE(named.count({2, 3}) && named.count({2, 2}) && named.count({3, 3}));
    // Row 2's check box reads the same for both ports: not signalled.
    EXPECT_FALSE(named.count({2, 13}));
    // One pass after the filter's many range signals; rows 2 and 3 changed
    // other roles (row 3 turned blank), and go out as one signal per column.
    std::map<int, int> signalsOfColumn;
    for (const QList<QVariant>& signal : changed) {
        const QList<int> roles = signal[2].value<QList<int>>();
        EXPECT_FALSE(roles.isEmpty());
        ++signalsOfColumn[signal[0].value<QModelIndex>().column()];
    }
    EXPECT_EQ(signalsOfColumn[3], 1);

    changed.clear();
    search.find(QStringLiteral("CAM"));
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.size(), 0);
}

// An answer that renames a shown port shows at once; a port out of view is no
// longer followed.
TEST_F(NameWindow, FollowsTheEntitiesOfTheShownRows)
{
    QSignalSpy changed(&window, &QAbstractItemModel::dataChanged);
    resources[1]->rename(QStringLiteral("DIR2"));
    QCoreApplication::processEvents();
    EXPECT_EQ(cell(1, 3), QStringLiteral("DIR2"));
    EXPECT_EQ(window.data(window.index(1, 3), NameWindowModel::CellToneRole).toInt(), 1);
    EXPECT_EQ(cells(changed), (std::set<std::pair<int, int>>{{1, 3}}));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][2].value<QList<int>>(), (QList<int>{NameWindowModel::CellTextRole, NameWindowModel::CellToneRole}));

    window.setOffset(2);
    changed.clear();
    resources[0]->rename(QStringLiteral("OUT1"));
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.size(), 0);
    window.setOffset(0);
    EXPECT_EQ(cell(0, 3), QStringLiteral("OUT1"));
}

TEST_F(NameWindow, SelectionCurrentCellAndDuplicateMarksFollowTheSourceRows)
{
    QItemSelectionModel selection(&search);
    window.setSelectionModel(&selection);
    selection.setCurrentIndex(search.index(4, 3), QItemSelectionModel::ClearAndSelect);
    QCoreApplication::processEvents();
    window.setOffset(2);
    EXPECT_TRUE(window.data(window.index(2, 3), NameWindowModel::IsSelectedRole).toBool());
    EXPECT_TRUE(window.data(window.index(2, 3), NameWindowModel::IsCurrentRole).toBool());
    EXPECT_EQ(cell(2, 3, NameWindowModel::CellShadeRole), QStringLiteral("2"));
    EXPECT_FALSE(window.data(window.index(2, 4), NameWindowModel::IsSelectedRole).toBool());
    EXPECT_FALSE(window.data(window.index(0, 3), NameWindowModel::IsSelectedRole).toBool());

    // The filter moves the selected port to row 2 of the search: the mark goes with it.
    search.find(QStringLiteral("CAM"));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.offset(), 0);
    EXPECT_TRUE(window.data(window.index(2, 3), NameWindowModel::IsSelectedRole).toBool());
    EXPECT_EQ(cell(2, 3), QStringLiteral("CAM3"));

    static_cast<windowtest::Row*>(rows.rows[0])->duplicate = true;
    window.setDuplicateMarks(true);
    EXPECT_EQ(cell(0, 3), QStringLiteral("\u26a0 CAM1"));
    EXPECT_EQ(window.data(window.index(0, 3), NameWindowModel::CellToneRole).toInt(), 2);
    EXPECT_TRUE(window.data(window.index(0, 3), NameWindowModel::IsDuplicateRole).toBool());
    EXPECT_FALSE(window.data(window.index(1, 3), NameWindowModel::IsDuplicateRole).toBool());
}

} // namespace

#include "NameWindowModelTest.moc"
