/*
 * Checks the QML-facing adapters for clipboard, drag, selection, setup pages, alphas, file paths
 * and the name table through their public calls. Lists are built from objects with dynamic
 * properties, handed to an adapter as item models, and the result is read back through its
 * getters. Adapters keep state between calls, so many steps depend on the ones before them: a
 * later expectation often holds only because of a format, anchor or resource set earlier in the
 * same test. Fixtures declare the models before whatever refers to them, so they are destroyed
 * afterwards.
 */
#include "ObjectListModel.h"

#include "view/EntityAdapters.h"
#include "view/NameTableSelection.h"
#include "view/PayloadAdapters.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

using namespace zorvan_desktopclient;
using viewtest::ObjectListModel;
using viewtest::refTo;

namespace {

const QString IdA = QStringLiteral("{00000000-0000-0000-0000-00000000000a}");
const QString IdB = QStringLiteral("{00000000-0000-0000-0000-00000000000b}");
const QString IdC = QStringLiteral("{00000000-0000-0000-0000-00000000000c}");
const QString IdD = QStringLiteral("{00000000-0000-0000-0000-00000000000d}");

// Source lists for the copy and drag tests: resource entries in ids, key panel keys in keys. Every
// resource entry carries resourceIndex 12, role 1 and matrixIndex 2, so a getter that returns one
// of these took it from the entry. The member objects is declared first and therefore destroyed
// last, after both lists.
struct CopyLists {
    void resource(const QString& id, int editor, int page, int key, int layer)
    {
        ids.append(objects.make({{"copiedKeyAssignmentResourceId", id}, {"portViewModel", editor}, {"pageIndex", page},
                                 {"keyIndex", key}, {"layerIndex", layer}, {"resourceIndex", 12}, {"role", 1},
                                 {"matrixIndex", 2}}));
    }
    void key(const QString& id, int editor, int keyIndex)
    {
        keys.append(objects.make({{"copiedKeyPanelKeyId", id}, {"portViewModel", editor}, {"keyIndex", keyIndex}}));
    }
    viewtest::Objects objects;
    ObjectListModel ids;
    ObjectListModel keys;
};

TEST(ClipboardAdapter, MultipleCopyKeepsTheEditorsEntriesInOrder)
{
    // The entries are appended out of order on purpose: D lies on page 1, while B and C lie on
    // page 0 with the same key 3 and differ only in layer. The entry with an empty id belongs to
    // editor 2 and still has to be left out.
    CopyLists lists;
    lists.resource(IdD, 2, 1, 0, 0);
    lists.resource(IdA, 1, 0, 0, 0);
    lists.resource(IdC, -1, 0, 3, 1);
    lists.resource(IdB, 2, 0, 3, 0);
    lists.resource("", 2, 0, 0, 0);
    lists.key(IdB, 2, 5);
    lists.key(IdA, -1, 1);
    lists.key(IdC, 1, 0);
    QmlClipboardAdapter clipboard;
    clipboard.setKeyAssignmentResources(&lists.ids, &lists.keys, 2);
    // Editor 2 takes its own entries plus those with editor -1, so A (editor 1) drops out. What is
    // left is ordered by position, not by list order: B (page 0, layer 0), C (page 0, layer 1), D
    // (page 1). The single getter returns the first id of that result.
    EXPECT_EQ(clipboard.getKeyAssignmentResources(), IdB + "," + IdC + "," + IdD);
    EXPECT_EQ(clipboard.getKeyAssignmentResource(), IdB);
    // Keys follow the same editor rule and are ordered by keyIndex: A (editor -1, key 1) comes
    // before B (editor 2, key 5), and C of editor 1 is left out.
    EXPECT_EQ(clipboard.getKeyPanelKeys(), IdA + "," + IdB);
    // A multiple copy has no single role, port or matrix, so these read -1 although the entries
    // carry 1, 12 and 2.
    EXPECT_EQ(clipboard.getRole(), -1);
    EXPECT_EQ(clipboard.getPortIndex(), -1);
    EXPECT_EQ(clipboard.getMatrixIndex(), -1);
    EXPECT_FALSE(clipboard.hasText());

    // Nothing qualifies: the resource format is still there, empty; no key format.
    clipboard.setKeyAssignmentResources(&lists.ids, nullptr, 7);
    EXPECT_TRUE(clipboard.hasKeyAssignmentResource());
    // C has editor -1 and so passes for editor 7 as it did for editor 2. The null key list in the
    // same call removes the key format that the previous copy had set.
    EXPECT_EQ(clipboard.getKeyAssignmentResources(), IdC);
    EXPECT_FALSE(clipboard.hasKeyPanelKeys());
    EXPECT_EQ(clipboard.getKeyPanelKeys(), "");
    clipboard.setKeyAssignmentResources(nullptr, nullptr, 7);
    // Null lists still write the resource format, with an empty value. Code that asks
    // hasKeyAssignmentResource must therefore be ready for an empty id string.
    EXPECT_TRUE(clipboard.hasKeyAssignmentResource());
    EXPECT_EQ(clipboard.getKeyAssignmentResources(), "");
}

TEST(ClipboardAdapter, SingleResourceFieldsAndText)
{
    QmlClipboardAdapter clipboard;
    // Counts the change signals over the whole test; the total is checked at the end.
    QSignalSpy changed(&clipboard, &QmlClipboardAdapter::clipboardChanged);
    clipboard.setKeyAssignmentResource(QUuid(IdA), 0, 0);
    EXPECT_EQ(clipboard.getKeyAssignmentResource(), IdA);
    // Role 0 and matrix 0 are real values and must not be mixed up with -1, which stands for an
    // absent field, as the port shows here.
    EXPECT_EQ(clipboard.getRole(), 0);
    EXPECT_EQ(clipboard.getMatrixIndex(), 0);
    EXPECT_EQ(clipboard.getPortIndex(), -1);
    clipboard.setKeyAssignmentResourceWithIndex(QUuid(IdA), 12, 3, 1);
    EXPECT_EQ(clipboard.getPortIndex(), 12);
    EXPECT_EQ(clipboard.getRole(), 3);

    CopyLists lists;
    lists.resource(IdB, 2, 0, 0, 0);
    // The cast picks the overload that takes a list model. Port and matrix then come from the list
    // entry: matrix 2 replaces the 1 set by the call before.
    clipboard.setKeyAssignmentResource(static_cast<QAbstractItemModel*>(&lists.ids));
    EXPECT_EQ(clipboard.getKeyAssignmentResources(), IdB);
    EXPECT_EQ(clipboard.getPortIndex(), 12);
    EXPECT_EQ(clipboard.getMatrixIndex(), 2);
    ObjectListModel empty;
    // An empty list is not the same as null lists in the multiple copy: here nothing is written
    // and the previous content, B, stays.
    clipboard.setKeyAssignmentResource(static_cast<QAbstractItemModel*>(&empty));
    EXPECT_EQ(clipboard.getKeyAssignmentResources(), IdB) << "an empty list leaves the clipboard alone";

    // Text replaces the whole clipboard content, so the resource formats go with it and the role
    // falls back to -1.
    clipboard.setText("plain");
    EXPECT_TRUE(clipboard.hasText());
    EXPECT_FALSE(clipboard.hasKeyAssignmentResource());
    EXPECT_EQ(clipboard.getText(), "plain");
    EXPECT_EQ(clipboard.getRole(), -1);
    // Four calls changed the content: two with an id, one with a list and one with text. The check
    // is a lower bound because the platform clipboard may signal more often.
    EXPECT_GE(changed.count(), 4);
}

TEST(DragAdapter, FreshMultipleAndSingle)
{
    // Before a payload is set, ids read as empty, numbers as -1 and the talk flag as false.
    // Calling clear() in this state must also work.
    QmlDragAdapter drag;
    EXPECT_EQ(drag.getKeyAssignmentResources(), "");
    EXPECT_EQ(drag.getKeyPanelIndex(), -1);
    EXPECT_FALSE(drag.getIsTalkKey());
    EXPECT_FALSE(drag.hasKeyAssignmentResource());
    drag.clear();

    // Among the trailing numbers, 14 comes back as the role and 33 as the port. The two -1 values
    // are stored as given, so key panel and widget index read the same as when they were never
    // set.
    drag.setKeyAssignmentResource(QUuid(IdA), -1, -1, false, 0, 14, 0, 33);
    EXPECT_EQ(drag.getKeyAssignmentResource(), IdA);
    EXPECT_EQ(drag.getKeyPanelIndex(), -1);
    EXPECT_EQ(drag.getWidgetIndex(), -1);
    EXPECT_FALSE(drag.getIsTalkKey());
    EXPECT_EQ(drag.getSourceTalkLevel(), 0);
    EXPECT_EQ(drag.getRole(), 14);
    EXPECT_EQ(drag.getPortIndex(), 33);

    CopyLists lists;
    lists.resource(IdA, 100, 0, 1, 0);
    lists.resource(IdB, 101, 0, 0, 0);
    lists.key(IdC, 100, 1);
    // Editor 100 selects A and key C; B belongs to editor 101 and stays out. The role of 14 from
    // the single drag must not survive: with several resources it reads -1.
    drag.setKeyAssignmentResources(&lists.ids, &lists.keys, 4, 100, true, 2);
    EXPECT_EQ(drag.getKeyAssignmentResources(), IdA);
    EXPECT_EQ(drag.getKeyPanelKeys(), IdC);
    EXPECT_TRUE(drag.getIsTalkKey());
    EXPECT_EQ(drag.getSourceTalkLevel(), 2);
    EXPECT_EQ(drag.getRole(), -1);
    drag.clear();
    EXPECT_FALSE(drag.hasKeyAssignmentResource());
}

TEST(PayloadFields, NumbersAndIds)
{
    QMimeData data;
    // Pairs of stored bytes and the number expected from them. A format that is present but does
    // not parse, such as an empty value or "x7", gives 0 and not -1.
    struct Case {
        QByteArray value;
        int number;
    } const cases[] = {{"2", 2}, {"-1", -1}, {"", 0}, {"x7", 0}, {"0", 0}};
    for (const Case& c : cases) {
        data.setData(payload::SourceTalkKey, c.value);
        EXPECT_EQ(payload::number(&data, payload::SourceTalkKey), c.number) << c.value.constData();
    }
    // The loop leaves "0" stored under the proper format name. A lookup that ignored case would
    // find it and return 0, so -1 shows that the format counts as absent.
    EXPECT_EQ(payload::number(&data, "application/X.source-talk-key"), -1) << "formats compare case-sensitively";
    // The first id is the text up to the first comma, or the whole string when there is no comma.
    EXPECT_EQ(payload::firstId("a,b"), "a");
    EXPECT_EQ(payload::firstId("a"), "a");
}

TEST(SelectionAdapter, EntriesOfOneEditor)
{
    CopyLists lists;
    lists.resource(IdA, 100, 0, 0, 0);
    lists.key(IdB, 101, 0);
    QmlSelectionAdapter selection;
    // One match in either list is enough: editor 100 has only a resource and editor 101 only a
    // key. Null lists count as empty.
    EXPECT_TRUE(selection.hasSelection(&lists.ids, &lists.keys, 100));
    EXPECT_TRUE(selection.hasSelection(&lists.ids, &lists.keys, 101));
    EXPECT_FALSE(selection.hasSelection(&lists.ids, &lists.keys, 102));
    EXPECT_FALSE(selection.hasSelection(nullptr, nullptr, 100));
}

TEST(SetupPageAdapter, CountsChangesAndDescriptions)
{
    viewtest::Objects objects;
    ObjectListModel pages;
    // Kept in a variable because the test changes this page later. Its setup page index 3 appears
    // in two rows, and only the second of them has pending changes.
    QObject* page3 = objects.make({{"setupPageIndex", 3}, {"assignedKeypanelIndex", 0}, {"pendingChangesCount", 0}});
    pages.append(page3);
    pages.append(objects.make({{"setupPageIndex", 3}, {"assignedKeypanelIndex", -1}, {"pendingChangesCount", 2}}));
    pages.append(objects.make({{"setupPageIndex", 4}, {"assignedKeypanelIndex", 1}, {"pendingChangesCount", 0}}));
    pages.append(objects.make({{"setupPageIndex", 5}, {"assignedKeypanelIndex", -1}, {"pendingChangesCount", 0}}));
    QmlSetupPageAdapter adapter;
    QSignalSpy assigned(&adapter, &QmlSetupPageAdapter::assignedSetupPagesChanged);
    adapter.setSetupPages(&pages);
    // Panel index 0 counts as assigned and -1 does not, so the rows with 0 and 1 make 2.
    EXPECT_EQ(adapter.assignedSetupPages(), 2);
    // Setting a property on the object does not pass through the model, so touch(0) follows to
    // report the row. The count drops to 1 and the signal has then come twice, once for the new
    // list and once for this change.
    page3->setProperty("assignedKeypanelIndex", -1);
    pages.touch(0);
    EXPECT_EQ(adapter.assignedSetupPages(), 1);
    EXPECT_EQ(assigned.count(), 2);
    // Index 3 first meets a row with 0 pending changes and then one with 2. The answer is true
    // only if the search goes on past the first matching row.
    EXPECT_TRUE(adapter.setupPageHasChanges(&pages, 3));
    EXPECT_FALSE(adapter.setupPageHasChanges(&pages, 4));
    EXPECT_FALSE(adapter.setupPageHasChanges(nullptr, 3));

    ObjectListModel panels;
    EXPECT_EQ(adapter.getMainKeypanelSetupPageIndex(&panels), -1);
    // Configured type 0 makes the description fall back to the detected panel. Once the configured
    // type is 193, its own text wins, even though that text still reads "none".
    QObject* configured = objects.make({{"panelType", 0}, {"typeAsString", "none"}});
    QObject* detected = objects.make({{"panelType", 201}, {"typeAsString", "32-key panel"}});
    panels.append(objects.make({{"setupPage", refTo(objects.make({{"setupPageIndex", 4}}))},
                                {"configuredKeyPanel", refTo(configured)}, {"detectedKeyPanel", refTo(detected)}}));
    EXPECT_EQ(adapter.getKeyPanelDescription(&panels, 4), "32-key panel");
    configured->setProperty("panelType", 193);
    EXPECT_EQ(adapter.getKeyPanelDescription(&panels, 4), "none");
    // A setup page without a panel row gives an empty description rather than a failure.
    EXPECT_EQ(adapter.getKeyPanelDescription(&panels, 9), "");
    EXPECT_EQ(adapter.getMainKeypanelSetupPageIndex(&panels), 4);
}

class AlphaFixture : public ::testing::Test {
protected:
    // A resource whose alphas differ by format, so the text returned by the adapter shows which
    // property it read. Matrix, role and index decide whether an input alpha may replace it.
    QObject* resource(int matrix, int role, int index)
    {
        return objects.make({{"matrixResource", refTo(objects.make({{"matrixIndex", matrix}}))}, {"role", role},
                             {"keyAssignmentIndex", index}, {"alpha_4", "PT4"}, {"alpha_8", "PORT8"},
                             {"alpha_8U", "PÖRT8"}});
    }
    viewtest::Objects objects;
};

TEST_F(AlphaFixture, InputAlphaFormatsAndUnicode)
{
    ObjectListModel inputs;
    inputs.append(objects.make({{"keyAssignmentIndex", 5}, {"alpha_4", "IN4"}, {"alpha_8", "INPUT8"}, {"alpha_8U", "ÏNPUT8"}}));
    QmlAlphaUtilityAdapter alpha;
    // Both signals write into one list, which records their order relative to each other; two
    // separate spies would give only counts.
    QStringList order;
    QObject::connect(&alpha, &QmlAlphaUtilityAdapter::alphaChanged, [&] { order << "alpha"; });
    QObject::connect(&alpha, &QmlAlphaUtilityAdapter::alphaFormatChanged, [&] { order << "format"; });
    alpha.setInputAlphas(&inputs);
    alpha.setKeyAssignmentResource(resource(0, 0, 5));
    EXPECT_EQ(alpha.alpha(), "PT4");
    alpha.setUseInputAlpha(true);
    // Resource and input entry are matched by keyAssignmentIndex 5. The default format reads
    // alpha_4 from whichever of the two is in use.
    EXPECT_EQ(alpha.alpha(), "IN4");
    order.clear();
    alpha.setAlphaFormat(3);
    EXPECT_EQ(alpha.alpha(), "INPUT8");
    // The text is announced before the format, so a handler of alphaFormatChanged already finds
    // the new alpha.
    EXPECT_EQ(order, (QStringList{"alpha", "format"}));
    // Unicode support moves the choice from alpha_8 to alpha_8U. It stays on for the rest of the
    // test, which is why the later expectations are the accented texts.
    alpha.setUnicodeSupported(true);
    EXPECT_EQ(alpha.alpha(), "ÏNPUT8");
    alpha.setKeyAssignmentResource(resource(1, 0, 5));
    EXPECT_EQ(alpha.alpha(), "PÖRT8") << "another matrix never uses the input alpha";
    alpha.setKeyAssignmentResource(resource(0, 1, 5));
    EXPECT_EQ(alpha.alpha(), "PÖRT8") << "a party line never uses the input alpha";
    // Port 5 is set again first so that the adapter holds an input alpha. The switch to port 6,
    // which has no entry, must then give an empty text.
    alpha.setKeyAssignmentResource(resource(0, 0, 5));
    alpha.setKeyAssignmentResource(resource(0, 0, 6));
    EXPECT_EQ(alpha.alpha(), "") << "no input alpha for the port: not the previous port's";
    inputs.append(objects.make({{"keyAssignmentIndex", 6}, {"alpha_8U", "ÏN6"}}));
    inputs.touch(1);
    EXPECT_EQ(alpha.alpha(), "ÏN6") << "its input alpha, once it arrives";
}

TEST_F(AlphaFixture, OnlyTheCurrentResourceClearsThePointer)
{
    QmlAlphaUtilityAdapter alpha;
    // Created with plain new so that the test can delete it while the adapter is alive. By then
    // another resource is current, and the end of the earlier one must leave that pointer alone.
    auto* earlier = new QObject;
    earlier->setProperty("matrixResource", refTo(objects.make({{"matrixIndex", 0}})));
    earlier->setProperty("alpha_4", "OLD");
    alpha.setKeyAssignmentResource(earlier);
    QObject* current = resource(0, 0, 5);
    alpha.setKeyAssignmentResource(current);
    delete earlier;
    EXPECT_EQ(alpha.keyAssignmentResource(), current);
    EXPECT_EQ(alpha.alpha(), "PT4");

    ObjectListModel oldInputs;
    ObjectListModel inputs;
    alpha.setInputAlphas(&oldInputs);
    alpha.setInputAlphas(&inputs);
    QSignalSpy changed(&alpha, &QmlAlphaUtilityAdapter::alphaChanged);
    // This entry matches the current port index 5, so its text would appear if the adapter still
    // listened to the replaced list. The list in use is empty, hence the empty alpha.
    oldInputs.append(objects.make({{"keyAssignmentIndex", 5}, {"alpha_4", "OLDIN"}}));
    alpha.setUseInputAlpha(true);
    oldInputs.touch(0);
    EXPECT_EQ(alpha.alpha(), "") << "an earlier list's input alpha is not taken";

    auto* gone = new QObject;
    gone->setProperty("matrixResource", refTo(objects.make({{"matrixIndex", 0}})));
    alpha.setKeyAssignmentResource(gone);
    // The same deletion, now of the current resource: the adapter must drop its pointer to null
    // and not keep a dangling one.
    delete gone;
    EXPECT_EQ(alpha.keyAssignmentResource(), nullptr);
}

TEST(FilePathAdapter, LocalFilesOnly)
{
    QmlFilePathAdapter adapter;
    // The blank in the path is kept as it is. An empty URL and one with a scheme other than file
    // both give an empty string.
    EXPECT_EQ(adapter.getLocalFilePath(QUrl("file:///tmp/a b.cfg")), "/tmp/a b.cfg");
    EXPECT_EQ(adapter.getLocalFilePath(QUrl()), "");
    EXPECT_EQ(adapter.getLocalFilePath(QUrl("https://host/x")), "");
}

// A 21-column table with braced ids in role 260.
class NameTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.setRowCount(10);
        model.setColumnCount(21);
        for (int r = 0; r < 10; ++r) {
            // One id is shared by all 21 cells of a row, so a selected cell in whichever column
            // leads to the same id.
            const QUuid id = QUuid::createUuid();
            ids << id;
            for (int c = 0; c < 21; ++c)
                model.setData(model.index(r, c), id, QmlTableViewSelectionAdapter::IdRole);
        }
        selection.setModel(&model);
        for (const char* p : {"isName4Visible", "isName6Visible", "isInput4Visible", "isTrunked8UVisible"})
            selection.setProperty(p, true);
    }
    QList<QPair<int, int>> cells() const
    {
        QList<QPair<int, int>> result;
        // QItemSelectionModel promises no order for its indexes. Sorting by row and then column
        // makes the comparisons stable.
        QModelIndexList selected = selection.selectedIndexes();
        std::sort(selected.begin(), selected.end());
        for (const QModelIndex& i : selected)
            result << qMakePair(i.row(), i.column());
        return result;
    }
    QPair<int, int> current() const { return {selection.currentIndex().row(), selection.currentIndex().column()}; }

    QStandardItemModel model;
    QList<QUuid> ids;
    // Declared after the model it points to, so it is destroyed first.
    QmlNameTableViewItemSelectionModel selection;
    QmlTableViewSelectionAdapter adapter;
};

TEST_F(NameTable, VisibleColumnSteps)
{
    // visible: 0, 2, 3, 4, 7, 20
    struct Case {
        int from;
        // At the edges a step returns the column it started from: 0 has no previous visible column
        // and 20 no next one.
        int next;
        int previous;
    } const cases[] = {{0, 2, 0}, {2, 3, 0}, {4, 7, 3}, {7, 20, 4}, {20, 20, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(selection.getNextVisibleColumn(c.from), c.next) << c.from;
        EXPECT_EQ(selection.getPreviousVisibleColumn(c.from), c.previous) << c.from;
    }
    QmlNameTableViewItemSelectionModel bare;
    // With no model and no visibility flag set, nothing is found to the right of column 2, so the
    // step stays there.
    EXPECT_EQ(bare.getNextVisibleColumn(2), 2);
}

TEST_F(NameTable, ClicksShiftAndArrows)
{
    adapter.shiftClick(2, 3, &selection); // no anchor: a plain click
    EXPECT_EQ(cells(), (QList<QPair<int, int>>{{2, 3}}));
    // The anchor is (2, 3), so the rectangle covers rows 2 to 5 and columns 1 to 3. Without hidden
    // column 1 that leaves eight cells. The current index stays on the anchor, which later range
    // steps start from.
    adapter.shiftClick(5, 1, &selection);
    QList<QPair<int, int>> expected;
    for (int r = 2; r <= 5; ++r)
        expected << qMakePair(r, 2) << qMakePair(r, 3);
    EXPECT_EQ(cells(), expected) << "column 1 is hidden";
    EXPECT_EQ(current(), qMakePair(2, 3));

    adapter.normalClick(4, 3, &selection);
    // From anchor row 4, two steps down reach row 6 and one step up shrinks the range to rows 4
    // and 5. The step up moves the far end, not the anchor.
    adapter.shiftArrow(Qt::Key_Down, &selection);
    adapter.shiftArrow(Qt::Key_Down, &selection);
    adapter.shiftArrow(Qt::Key_Up, &selection);
    EXPECT_EQ(cells(), (QList<QPair<int, int>>{{4, 3}, {5, 3}}));

    // A plain arrow replaces the range with one cell next to the current index (4, 3), not next to
    // the far end in row 5. The second step goes from column 4 to 7 because 5 and 6 are hidden.
    adapter.arrowKey(Qt::Key_Right, &selection);
    EXPECT_EQ(cells(), (QList<QPair<int, int>>{{4, 4}}));
    adapter.arrowKey(Qt::Key_Right, &selection);
    EXPECT_EQ(current(), qMakePair(4, 7));
    adapter.normalClick(0, 0, &selection);
    adapter.arrowKey(Qt::Key_Up, &selection);
    EXPECT_EQ(current(), qMakePair(0, 0));
    adapter.normalClick(9, 0, &selection);
    adapter.arrowKey(Qt::Key_Down, &selection);
    EXPECT_EQ(current(), qMakePair(9, 0));
    // The refusal covers the whole command: ClearAndSelect on a hidden cell does not clear the old
    // selection either.
    selection.select(model.index(1, 1), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(cells(), (QList<QPair<int, int>>{{9, 0}})) << "a hidden cell is refused";
}

TEST_F(NameTable, TabRightClickSelectAllAndText)
{
    // Row 7, column 20 is the last visible cell of its row, so Tab goes on to the first column of
    // row 8, and the step back returns to the end of row 7.
    adapter.normalClick(7, 20, &selection);
    adapter.tabNavigate(1, &selection);
    EXPECT_EQ(current(), qMakePair(8, 0));
    adapter.tabNavigate(-1, &selection);
    EXPECT_EQ(current(), qMakePair(7, 20));

    adapter.normalClick(2, 3, &selection);
    adapter.shiftClick(3, 4, &selection);
    // A right click inside the 2 by 2 selection keeps all four cells, so a menu can act on them.
    // One outside selects just the clicked cell.
    adapter.rightClick(3, 3, &selection);
    EXPECT_EQ(cells().size(), 4);
    adapter.rightClick(6, 2, &selection);
    EXPECT_EQ(cells(), (QList<QPair<int, int>>{{6, 2}}));

    adapter.selectAll(&selection);
    // Ten rows times the six visible columns; hidden cells are not part of select all.
    EXPECT_EQ(cells().size(), 10 * 6);

    selection.clear();
    adapter.normalClick(1, 3, &selection);
    selection.select(model.index(2, 5), QItemSelectionModel::Select); // hidden: refused
    // Column 5 becomes selectable once this flag is on, so the same call that was refused above
    // now adds the cell.
    selection.setProperty("isName8Visible", true);
    selection.select(model.index(2, 5), QItemSelectionModel::Select);
    EXPECT_EQ(adapter.convertItemSelectionModelToString(&selection),
              ids[1].toString() + "=3," + ids[2].toString() + "=5");
    selection.clearSelection();
    // clearSelection() keeps the current index, so the text falls back to the current cell (1, 3).
    EXPECT_EQ(adapter.convertItemSelectionModelToString(&selection), ids[1].toString() + "=3");
    selection.clear();
    // clear() drops the current index as well. An invalid index has column -1 and no id, which
    // gives "=-1"; a null selection gives an empty text.
    EXPECT_EQ(adapter.convertItemSelectionModelToString(&selection), "=-1");
    EXPECT_EQ(adapter.convertItemSelectionModelToString(nullptr), "");
}

} // namespace
