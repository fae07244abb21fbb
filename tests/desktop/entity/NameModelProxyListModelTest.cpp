// The names table: a list of name rows that is also a 21-column table model.
#include "InputAlphaResource.h"
#include "IntercomManagerItemViewModel.h"
#include "KeyAssignmentResource.h"
#include "NameModel.h"
#include "entity/NameModelProxyListModel.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace zorvan_desktopclient {
namespace {

using Model = NameModelProxyListModel;

// Each test gets a fresh model with Qt's model tester attached, which rechecks the structure
// whenever the model signals a change. A test body therefore need not check index and parent
// consistency itself.
class NameModelProxyListModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before the model and the tester are built, so that warnings raised while they
        // are constructed also fail the test.
        previousHandler = qInstallMessageHandler(&NameModelProxyListModelTest::countWarnings);
        model = std::make_unique<Model>();
        // Every structural fault the tester finds is a warning, and every
        // warning fails the test that caused it.
        tester = std::make_unique<QAbstractItemModelTester>(
            model.get(), QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    void TearDown() override
    {
        // The tester goes first, while the counting handler is still in place and the model it
        // observes still exists. Only then does the previous handler return, so it also serves
        // whatever runs between two tests.
        tester.reset();
        qInstallMessageHandler(previousHandler);
    }

    // Static because qInstallMessageHandler takes a plain function pointer; ADD_FAILURE reports to
    // the running test without needing the fixture. Messages of other types are dropped here and
    // not passed on to the previous handler.
    static void countWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtWarningMsg || type == QtCriticalMsg)
            ADD_FAILURE() << message.toStdString();
    }

    // A row whose every cell holds a value distinct from the defaults.
    static QSharedPointer<NameModel> filledRow()
    {
        auto row = NameModel::build();
        // The values are set on objects reached through the row, not on the row itself: the item,
        // its key assignment resource and its input alpha resource. The table's cells read along
        // the same paths.
        auto item = row->intercomManagerItemViewModel();
        item->setChangeCount(3);
        auto resource = item->keyAssignmentResource();
        resource->setRole(2);
        resource->setKeyAssignmentIndex(17);
        resource->setAlpha_4("N4");
        resource->setAlpha_6("N6");
        resource->setAlpha_8("N8");
        resource->setAlpha_8U("N8U");
        resource->setDescription("first");
        resource->setDescriptionEx("second");
        // The four flags alternate between true and false, so two neighbouring columns that were
        // swapped would show up in the column test.
        resource->setIsScrollLocalSet(true);
        resource->setIsScrollKeltoEditSet(false);
        resource->setIsScrollTrunkSet(true);
        resource->setIsScrollTavMirelSet(false);
        resource->setTrunkedAlpha_4("T4");
        resource->setTrunkedAlpha_6("T6");
        resource->setTrunkedAlpha_8("T8");
        resource->setTrunkedAlpha_8U("T8U");
        auto input = item->inputAlphaResource();
        input->setAlpha_4("I4");
        input->setAlpha_6("I6");
        input->setAlpha_8("I8");
        input->setAlpha_8U("I8U");
        return row;
    }

    // Appending alone leaves the visible rows as they were until a queued rebuild runs.
    // updateSync() does that rebuild at once, so tests using this helper need no event loop. The
    // row is handed back so that the caller can compare it by pointer or id.
    QSharedPointer<NameModel> appendShown(QSharedPointer<NameModel> row)
    {
        model->append(row);
        model->updateSync();
        return row;
    }

    // The tester is declared after the model it watches, so it is also destroyed first if
    // TearDown() has not already released it.
    std::unique_ptr<Model> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    QtMessageHandler previousHandler = nullptr;
};

TEST_F(NameModelProxyListModelTest, HasTwentyOneColumnsAndFiveRoles)
{
    EXPECT_EQ(model->columnCount(), 21);
    appendShown(NameModel::build());
    // A cell as parent still reports 21 columns but no rows. The zero row count is what keeps the
    // table flat.
    EXPECT_EQ(model->columnCount(model->index(0, 0)), 21);
    EXPECT_EQ(model->rowCount(model->index(0, 0)), 0);

    // Qt::UserRole is 256, so the four own roles are UserRole + 1 to UserRole + 4, and 0 is
    // Qt::DisplayRole. The numbers are written out because the other tests use them directly; the
    // enumerators are then pinned to the same numbers.
    const QHash<int, QByteArray> expected{
        {0, "display"}, {257, "modelData"}, {258, "tabledata"}, {259, "roleType"}, {260, "idRole"}};
    EXPECT_EQ(model->roleNames(), expected);
    EXPECT_EQ(int(Model::ModelDataRole), 257);
    EXPECT_EQ(int(Model::TableDataRole), 258);
    EXPECT_EQ(int(Model::RoleType), 259);
    EXPECT_EQ(int(Model::IdRole), 260);
}

// One expected column: its header text, the kind given under role 259 and the value given under
// role 258.
struct ColumnCase {
    int column;
    const char* header;
    const char* kind;
    QVariant value; // of the filled row
};

// The header "4" stands over columns 3, 7 and 17, so only the kind tells them apart. Columns 3 to
// 6 and 17 to 20 come from the key assignment resource, columns 7 to 10 from the input alpha
// resource. A new or moved column needs its entry here, and filledRow() must give it a value.
const ColumnCase kColumnCases[] = {
    {0, "", "changeIndicator", 3},
    {1, "Type", "resourceType", 2},
    {2, "#", "resourceIndex", 17},
    {3, "4", "name_4", QString("N4")},
    {4, "6", "name_6", QString("N6")},
    {5, "8", "name_8", QString("N8")},
    {6, "8U", "name_8U", QString("N8U")},
    {7, "4", "inputName_4", QString("I4")},
    {8, "6", "inputName_6", QString("I6")},
    {9, "8", "inputName_8", QString("I8")},
    {10, "8U", "inputName_8U", QString("I8U")},
    {11, "Description 1", "description", QString("first")},
    {12, "Description 2", "descriptionEx", QString("second")},
    {13, "LOCAL", "boolValue", true},
    {14, "RC", "boolValue", false},
    {15, "R KP", "boolValue", true},
    {16, "TAV", "boolValue", false},
    {17, "4", "trunkedName_4", QString("T4")},
    {18, "6", "trunkedName_6", QString("T6")},
    {19, "8", "trunkedName_8", QString("T8")},
    {20, "8U", "trunkedName_8U", QString("T8U")},
};

TEST_F(NameModelProxyListModelTest, EachColumnGivesItsHeaderKindAndTypedValue)
{
    appendShown(filledRow());
    for (const ColumnCase& c : kColumnCases) {
        SCOPED_TRACE(c.column);
        const QModelIndex cell = model->index(0, c.column);
        ASSERT_TRUE(cell.isValid());
        EXPECT_EQ(model->headerData(c.column, Qt::Horizontal, Qt::DisplayRole), QVariant(QString(c.header)));
        EXPECT_EQ(model->data(cell, 259), QVariant(QString(c.kind)));
        const QVariant value = model->data(cell, 258);
        // The type matters: the delegates take ints, texts and bools as such.
        EXPECT_EQ(value.metaType(), c.value.metaType());
        // Equality alone would not settle the type, since QVariant can compare different numeric
        // types by value.
        EXPECT_EQ(value, c.value);
        // The display role has a name in roleNames() but carries no cell data: the value comes
        // only under role 258.
        EXPECT_FALSE(model->data(cell, Qt::DisplayRole).isValid());
    }
}

TEST_F(NameModelProxyListModelTest, HeaderDataOutsideTheTableIsInvalid)
{
    EXPECT_EQ(model->headerData(11, Qt::Horizontal, Qt::DisplayRole).toString(), "Description 1");
    // Column 0 has a header that is a valid but empty string, whereas sections -1 and 21 lie
    // outside the table and give an invalid variant.
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole), QVariant(QString()));
    EXPECT_FALSE(model->headerData(21, Qt::Horizontal, Qt::DisplayRole).isValid());
    EXPECT_FALSE(model->headerData(-1, Qt::Horizontal, Qt::DisplayRole).isValid());
    // Vertical headers are the section number plus one and are not checked against the rows: the
    // model is empty here, yet section 41 gives 42.
    EXPECT_EQ(model->headerData(0, Qt::Vertical, Qt::DisplayRole), QVariant(1));
    EXPECT_EQ(model->headerData(41, Qt::Vertical, Qt::DisplayRole), QVariant(42));
    for (int role : {258, 259, 257, int(Qt::EditRole)}) {
        EXPECT_FALSE(model->headerData(3, Qt::Horizontal, role).isValid()) << role;
        EXPECT_FALSE(model->headerData(3, Qt::Vertical, role).isValid()) << role;
    }
}

TEST_F(NameModelProxyListModelTest, RowRolesGiveTheEntityAndItsId)
{
    auto first = appendShown(NameModel::build());
    auto second = appendShown(filledRow());
    // Samples from the first column, the flag columns and the last column: the entity and id roles
    // must answer the same in each of them.
    for (int column : {0, 13, 20}) {
        const QModelIndex cell = model->index(1, column);
        EXPECT_EQ(model->data(cell, 257).value<QObject*>(), second.data());
        EXPECT_EQ(model->data(cell, 260), QVariant::fromValue(second->getId()));
    }
    EXPECT_EQ(model->getVisible(0), first.data());
    EXPECT_EQ(model->getVisible(1), second.data());
    // Two rows are shown, so index 2 is one past the end and gives null.
    EXPECT_EQ(model->getVisible(2), nullptr);
    EXPECT_FALSE(model->data(QModelIndex(), 257).isValid());
    // UserRole + 9 is 265, beyond the last own role 260, and must give no data even on a valid
    // cell.
    EXPECT_FALSE(model->data(model->index(0, 0), Qt::UserRole + 9).isValid());
}

TEST_F(NameModelProxyListModelTest, EveryValidCellIsSelectableEnabledAndEditable)
{
    appendShown(NameModel::build());
    const Qt::ItemFlags expected = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
    for (int column = 0; column < 21; ++column)
        EXPECT_EQ(model->flags(model->index(0, column)), expected) << column;
    EXPECT_EQ(model->flags(QModelIndex()), Qt::NoItemFlags);
}

TEST_F(NameModelProxyListModelTest, SetDataAsksForARefreshOfOneCellAndStoresNothing)
{
    appendShown(filledRow());
    const QModelIndex cell = model->index(0, 3);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);

    // The call succeeds and emits dataChanged with the cell as both corners and only the given
    // role, but the passed value is ignored: the cell still reads "N4". An edit has to reach the
    // resource another way; this only makes views read the cell again.
    EXPECT_TRUE(model->setData(cell, QString("other"), 258));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>(), cell);
    EXPECT_EQ(changed[0][1].value<QModelIndex>(), cell);
    EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{258});
    EXPECT_EQ(model->data(cell, 258), QVariant(QString("N4")));

    EXPECT_FALSE(model->setData(QModelIndex(), QString("other"), 258));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(NameModelProxyListModelTest, RowsFollowTheSourceListOnlyAtTheRebuild)
{
    auto row = filledRow();
    model->append(row);
    EXPECT_EQ(model->rowCount(), 0);
    // Runs the queued rebuild through the event loop, the path that appendShown() bypasses.
    QCoreApplication::processEvents();
    ASSERT_EQ(model->rowCount(), 1);

    // Removed from the source but not rebuilt yet: the row still describes it.
    model->remove(row->getId());
    // The source list has already lost the row, but the visible rows change only at the next
    // rebuild. Until then each role must still answer for the removed entity, or a view painting
    // in between would get wrong data.
    ASSERT_EQ(model->rowCount(), 1);
    const QModelIndex cell = model->index(0, 2);
    EXPECT_EQ(model->data(cell, 257).value<QObject*>(), row.data());
    EXPECT_EQ(model->data(cell, 260), QVariant::fromValue(row->getId()));
    EXPECT_EQ(model->data(cell, 258), QVariant(17));
    QCoreApplication::processEvents();
    EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(NameModelProxyListModelTest, ManyRowsPassTheModelTesterThroughEdits)
{
    QList<QSharedPointer<NameModel>> rows;
    for (int i = 0; i < 5; ++i)
        rows.append(appendShown(NameModel::build()));
    // Both removals are settled by one rebuild. Of rows 0 to 4, rows 1, 3 and 4 remain, so rows[1]
    // moves up to visible index 0.
    model->remove(rows[2]->getId());
    model->remove(rows[0]->getId());
    model->updateSync();
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->getVisible(0), rows[1].data());
    model->clear();
    model->updateSync();
    EXPECT_EQ(model->rowCount(), 0);
}

TEST(NameModelTest, ResetKeepsTheDuplicateMarksAndResetsTheItem)
{
    auto row = NameModel::build();
    auto item = row->intercomManagerItemViewModel();
    row->setAlpha4_isDuplicate(true);
    row->setTrunkAlpha8U_isDuplicate(true);
    item->setChangeCount(4);
    // Created after the mark is set, so a count of zero shows that reset() did not touch it.
    QSignalSpy flagSpy(row.data(), &NameModel::alpha4_isDuplicateChanged);

    row->reset();

    EXPECT_TRUE(row->alpha4_isDuplicate());
    EXPECT_TRUE(row->trunkAlpha8U_isDuplicate());
    EXPECT_EQ(flagSpy.count(), 0);
    // The item is reset in place: QML bindings and handlers holding it keep the same object, and
    // only its change count returns to 0.
    EXPECT_EQ(row->intercomManagerItemViewModel(), item);
    EXPECT_EQ(item->changeCount(), 0);
}

TEST(NameModelTest, DuplicateMarksAreWritableFromQml)
{
    const QMetaObject& meta = NameModel::staticMetaObject;
    // A misspelt or removed property gives index -1 and hence an invalid QMetaProperty, which the
    // assertion catches before isWritable() is asked.
    for (const char* name : {"alpha4_isDuplicate", "inputAlpha8U_isDuplicate", "trunkAlpha6_isDuplicate"}) {
        const QMetaProperty property = meta.property(meta.indexOfProperty(name));
        ASSERT_TRUE(property.isValid()) << name;
        EXPECT_TRUE(property.isWritable()) << name;
    }
    auto row = NameModel::build();
    QSignalSpy spy(row.data(), &NameModel::inputAlpha6_isDuplicateChanged);
    EXPECT_TRUE(row->setProperty("inputAlpha6_isDuplicate", true));
    // Writing the same value again still succeeds but emits nothing, so the spy below stays at 1.
    EXPECT_TRUE(row->setProperty("inputAlpha6_isDuplicate", true));
    EXPECT_TRUE(row->inputAlpha6_isDuplicate());
    EXPECT_EQ(spy.count(), 1);
}

} // namespace
} // namespace zorvan_desktopclient
