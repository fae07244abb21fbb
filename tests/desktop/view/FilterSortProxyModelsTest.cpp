/*
 * Checks which rows the filter proxies let through and in what order the sort proxies put them.
 * Small builder classes fill an ObjectListModel with property objects, a proxy is set on top, and
 * helpers turn its visible rows into short names or indexes to compare. Most tests change a switch
 * after the source is set, so they also prove that the proxy updates itself without being asked.
 * The key assignment rules are shared state outside the proxies, and the tests that replace them
 * install others again at the end.
 */
#include "ObjectListModel.h"

#include "view/FilterProxyModels.h"
#include "view/KeyAssignmentRules.h"
#include "view/SortProxyModels.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

using namespace zorvan_desktopclient;
using viewtest::ObjectListModel;
using viewtest::refTo;

namespace {

// Manager items named "<role>/<index>" by their resource.
class Items {
public:
    // Builds the chain item, resource, matrix that the filters follow. The label holds only role
    // and index, so items that differ just in matrix or assignability need different indexes to be
    // told apart.
    QObject* add(int role, int index, bool assignable = true, int matrix = 0)
    {
        QObject* m = objects.make({{"matrixIndex", matrix}});
        QObject* resource = objects.make({{"role", role}, {"keyAssignmentIndex", index},
                                          {"isAssignable", assignable}, {"matrixResource", refTo(m)}});
        QObject* item = objects.make({{"keyAssignmentResource", refTo(resource)}});
        item->setObjectName(QStringLiteral("%1/%2").arg(role).arg(index));
        model.append(item);
        return item;
    }
    viewtest::Objects objects;
    ObjectListModel model;
};

// Lists the visible rows in proxy order, so a comparison covers both the filtering and the order.
QStringList names(const QAbstractItemModel& proxy)
{
    QStringList result;
    for (int row = 0; row < proxy.rowCount(); ++row)
        result << proxy.index(row, 0).data(Qt::UserRole + 1).value<QObject*>()->objectName();
    return result;
}

// Every resource type once (index 2), the null special function and DIM.
void addEveryType(Items& items)
{
    // Role 6 is missing here because it gets two entries of its own below. They come after role
    // 20, and since the filters keep source order, "6/1" stands last in the expected lists.
    for (int role : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 20})
        items.add(role, 2);
    items.add(6, 1); // null special function
    items.add(6, 7); // DIM
    // Not assignable, so "0/9" appears in none of the expected lists, whatever the switches say.
    items.add(0, 9, false);
}

TEST(AssignableResourceFilter, SwitchTable)
{
    Items items;
    addEveryType(items);
    // One row per setting of the proxy. Roles 7, 8, 10 to 13 and 20 have no switch of their own:
    // they show while the filter is inactive and vanish once it is active, even with every listed
    // switch on. The null function "6/1" depends on showNull, while "6/7" needs the special
    // function switch.
    struct Case {
        const char* name;
        bool active;
        QStringList on;
        bool spcl;
        bool showNull;
        QStringList expected;
    } const cases[] = {
        {"inactive: all assignable but special functions", false, {}, false, false,
         {"0/2", "1/2", "2/2", "3/2", "4/2", "5/2", "7/2", "8/2", "9/2", "10/2", "11/2", "12/2", "13/2", "14/2", "20/2"}},
        {"inactive with null", false, {}, false, true,
         {"0/2", "1/2", "2/2", "3/2", "4/2", "5/2", "7/2", "8/2", "9/2", "10/2", "11/2", "12/2", "13/2", "14/2", "20/2", "6/1"}},
        {"active, all off", true, {}, false, false, {}},
        {"active, all off, special functions", true, {}, true, false, {"6/7"}},
        {"active, all off, special functions and null", true, {}, true, true, {"6/1", "6/7"}},
        {"active, ports and IFB special lists", true, {"isP2P", "isIFB_SL"}, false, false, {"0/2", "14/2"}},
        {"active, every switch", true, {"isP2P", "isPL", "isIFB", "isSL", "isIFB_SL", "isISO", "isRY", "isUR"}, false, false,
         {"0/2", "1/2", "2/2", "3/2", "4/2", "5/2", "9/2", "14/2"}},
    };
    for (const Case& c : cases) {
        // A new proxy per case, so no switch carries over. The source is set first, which means
        // each setter has to filter rows that are already there.
        AssignableResourceFilterProxyModel proxy;
        proxy.setSourceModel(&items.model);
        for (const QString& sw : c.on)
            proxy.setProperty(sw.toUtf8().constData(), true);
        proxy.setAreFiltersActive(c.active);
        proxy.setIsSPCL(c.spcl);
        proxy.setShowNull(c.showNull);
        EXPECT_EQ(names(proxy), c.expected) << c.name;
    }
}

TEST(ListenKeyAssignmentFilter, AutoListenShortlist)
{
    Items items;
    items.add(0, 1);
    items.add(1, 1);
    for (int index : {1, 3, 4, 5, 6, 7, 8, 9})
        items.add(6, index);
    ListenKeyAssignmentFilterProxyModel proxy;
    proxy.setSourceModel(&items.model);
    // Inactive, the proxy passes all ten rows: two of other roles and eight special functions.
    EXPECT_EQ(proxy.rowCount(), 10);
    proxy.setActive(true);
    // Of the special functions only 3, 4, 5, 6 and 8 remain; 1, 7 and 9 go, and so do the rows of
    // roles 0 and 1.
    EXPECT_EQ(names(proxy), (QStringList{"6/3", "6/4", "6/5", "6/6", "6/8"}));
}

TEST(KeyAssignmentFilter, DimByParent)
{
    // Only the parent rule here: every key may otherwise hold every function.
    view::KeyAssignmentRules rules;
    rules.isAssignmentValid = [](const QObject*, bool, int, int) { return true; };
    view::setKeyAssignmentRules(rules);
    Items items;
    items.add(0, 7);
    items.add(6, 7);
    items.add(6, 3);
    // Only "6/7" depends on the parent. It stays under role 0, is hidden under role 1 even with
    // leaveListen on, and under role 3 follows that flag.
    struct Case {
        int parentRole;
        bool leaveListen;
        QStringList expected;
    } const cases[] = {
        {0, false, {"0/7", "6/7", "6/3"}},
        {1, true, {"0/7", "6/3"}},
        {3, false, {"0/7", "6/3"}},
        {3, true, {"0/7", "6/7", "6/3"}},
    };
    for (const Case& c : cases) {
        KeyAssignmentFilterProxyModel proxy;
        proxy.setSourceModel(&items.model);
        proxy.setParentRole(c.parentRole);
        proxy.setIsLeaveListenActiveSupported(c.leaveListen);
        EXPECT_EQ(names(proxy), c.expected) << c.parentRole << " " << c.leaveListen;
    }
    // The rules outlive this test, so the real validator is put back; otherwise later tests would
    // run with the lambda that accepts everything.
    rules.isAssignmentValid = &view::KeyAssignmentValidator::IsAssignmentValid;
    view::setKeyAssignmentRules(rules);
}

TEST(KeyAssignmentFilter, AsksTheValidatorForSpecialFunctionsOnly)
{
    Items items;
    items.add(0, 3);
    items.add(6, 3);
    view::KeyAssignmentRules rules;
    // This validator accepts talk keys only. "0/3" passes although the answer for a listen key is
    // false, which shows that ports are not put to it.
    rules.isAssignmentValid = [](const QObject*, bool isTalk, int, int) { return isTalk; };
    view::setKeyAssignmentRules(rules);
    KeyAssignmentFilterProxyModel proxy;
    proxy.setSourceModel(&items.model);
    EXPECT_EQ(names(proxy), QStringList{"0/3"});
    proxy.setIsTalkKey(true);
    EXPECT_EQ(names(proxy), (QStringList{"0/3", "6/3"}));
    // Replaces the lambda with default rules, so that it does not reach into other tests.
    view::setKeyAssignmentRules({});
}

TEST(MatrixFilter, ListedMatricesOnly)
{
    Items items;
    items.add(0, 1, true, 0);
    items.add(0, 2, true, 1);
    items.add(0, 3, true, 2);
    MatrixFilterProxyModel proxy;
    int listSignals = 0;
    QObject::connect(&proxy, &MatrixFilterProxyModel::matrixListChanged, [&] { ++listSignals; });
    proxy.setSourceModel(&items.model);
    EXPECT_EQ(proxy.rowCount(), 3);
    proxy.setIsFilterActive(true);
    // No listed matrix means no rows, not all rows; the filter has to be switched off to see
    // everything.
    EXPECT_EQ(proxy.rowCount(), 0) << "an empty list passes nothing";
    proxy.setMatrixIndexList({0});
    EXPECT_EQ(names(proxy), QStringList{"0/1"});
    // The entries may be numbers of another type or strings, as a QML list can deliver them, and
    // are compared as integers. The order of the list does not matter: the rows stay in source
    // order.
    proxy.setMatrixIndexList({QVariant(2.0), QVariant(QStringLiteral("1"))});
    EXPECT_EQ(names(proxy), (QStringList{"0/2", "0/3"}));
    proxy.setMatrixIndexList({QVariant(2.0), QVariant(QStringLiteral("1"))});
    // Three lists were set, but the third equals the second and sends no signal.
    EXPECT_EQ(listSignals, 2);
}

TEST(SmallFilters, FramesMatricesNames)
{
    viewtest::Objects objects;
    ObjectListModel frames;
    frames.append(objects.make({{"isCloud", true}}));
    frames.append(objects.make({{"isCloud", false}}));
    FrameFilterProxyModel frameProxy;
    frameProxy.setSourceModel(&frames);
    frameProxy.setIsCloud(true);
    // Setting isCloud alone hides nothing; the value counts only once the filter is active.
    EXPECT_EQ(frameProxy.rowCount(), 2);
    frameProxy.setIsFilterActive(true);
    EXPECT_EQ(frameProxy.rowCount(), 1);

    ObjectListModel matrices;
    matrices.append(objects.make({{"matrixIndex", 0}, {"isGANTRELDefined", false}}));
    matrices.append(objects.make({{"matrixIndex", 1}, {"isGANTRELDefined", false}}));
    matrices.append(objects.make({{"matrixIndex", 2}, {"isGANTRELDefined", true}}));
    MatrixResourceGANTRELDefinedFilterProxyModel matrixProxy;
    matrixProxy.setSourceModel(&matrices);
    // Matrix 0 passes although its flag is false, matrix 2 passes by its flag, and matrix 1 is
    // left out.
    EXPECT_EQ(matrixProxy.rowCount(), 2);

    ObjectListModel nameRows;
    QObject* portResource = objects.make({{"role", 0}});
    QObject* plResource = objects.make({{"role", 1}});
    nameRows.append(objects.make({{"intercomManagerItemViewModel", refTo(objects.make({{"keyAssignmentResource", refTo(portResource)}}))},
                                  {"inputAlpha8U_isDuplicate", true}}));
    // Has no duplicate property at all, which must count as not being a duplicate.
    nameRows.append(objects.make({{"intercomManagerItemViewModel", refTo(objects.make({{"keyAssignmentResource", refTo(plResource)}}))}}));
    NameDuplicateFilterProxyModel duplicates;
    duplicates.setSourceModel(&nameRows);
    duplicates.setFilterActive(true);
    EXPECT_EQ(duplicates.rowCount(), 1);
    NameResourceTypeFilterProxyModel types;
    types.setSourceModel(&nameRows);
    // The target type is set while the filter is inactive, so both rows remain until the switch is
    // turned on.
    types.setTargetResourceType(1);
    EXPECT_EQ(types.rowCount(), 2);
    types.setIsFilterActive(true);
    EXPECT_EQ(types.rowCount(), 1);
}

// Members: resource index, role, alpha; listener and talker flags.
struct Member {
    int index;
    int role;
    QString alpha;
    // The flags default to false, so tests that sort by type and name can leave them out.
    bool listener = false;
    bool talker = false;
};

// Identifies the rows by resource index, which is unique within a test, so the result shows the
// order even where names are equal.
QList<int> memberOrder(const QAbstractItemModel& proxy)
{
    QList<int> result;
    for (int row = 0; row < proxy.rowCount(); ++row) {
        QObject* member = proxy.index(row, 0).data(Qt::UserRole + 1).value<QObject*>();
        result << member->property("memberDetail").value<QObject*>()->property("keyAssignmentIndex").toInt();
    }
    return result;
}

// Wraps each member in the two-level shape the sort proxies read: listener and talker flags on the
// member, index, role and alpha on its memberDetail.
class Members {
public:
    Members(std::initializer_list<Member> members)
    {
        for (const Member& m : members) {
            QObject* resource = objects.make({{"keyAssignmentIndex", m.index}, {"role", m.role}, {"alpha_4", m.alpha}});
            model.append(objects.make({{"memberDetail", refTo(resource)}, {"isListener", m.listener}, {"isTalker", m.talker}}));
        }
    }
    viewtest::Objects objects;
    ObjectListModel model;
};

TEST(MemberListSort, TypeThenNameOrIndex)
{
    Members members{{9, 3, "B"}, {2, 14, "A"}, {5, 0, "B"}, {4, 0, "B"}, {3, 0, ""}, {8, 2, "Z"}};
    MemberListSortProxyModel proxy;
    // Watches the proxy for broken model signals during sorting. In Warning mode it logs a problem
    // and does not fail the test.
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Warning);
    proxy.setSourceModel(&members.model);
    proxy.sortList();
    // Types are not in numeric order: role 14 (index 2) sorts between role 2 (index 8) and role 3
    // (index 9). Within role 0 the indexes run 3, 4, 5.
    EXPECT_EQ(memberOrder(proxy), (QList<int>{3, 4, 5, 8, 2, 9}));
    proxy.setSortByAlpha(true);
    // same names keep their list order (5 before 4); an empty name leads its type
    EXPECT_EQ(memberOrder(proxy), (QList<int>{3, 5, 4, 8, 2, 9}));
}

TEST(PartyLineSort, Groupings)
{
    Members members{{4, 0, "D", true, false}, {1, 0, "C", false, true}, {3, 0, "B", false, false}, {2, 0, "A", true, true}};
    PartyLineSortProxyModel proxy;
    proxy.setSourceModel(&members.model);
    proxy.setSortByIgnoreLT(true);
    proxy.sortList();
    EXPECT_EQ(memberOrder(proxy), (QList<int>{1, 2, 3, 4}));
    proxy.setSortByListener(true);
    // Listeners 2 and 4 come first, then the others; inside both groups the index decides.
    EXPECT_EQ(memberOrder(proxy), (QList<int>{2, 4, 1, 3}));
    proxy.setSortByListener(false);
    EXPECT_EQ(memberOrder(proxy), (QList<int>{2, 4, 1, 3})) << "turning a switch off re-sorts nothing";
    proxy.setSortByTalker(true);
    // Now talkers 1 and 2 lead. Turning this switch on re-sorts at once, without another
    // sortList().
    EXPECT_EQ(memberOrder(proxy), (QList<int>{1, 2, 3, 4}));
    proxy.setSortByNotLT(true);
    // The group in front is now the one that neither listens nor talks, which is member 3 alone.
    EXPECT_EQ(memberOrder(proxy), (QList<int>{3, 1, 2, 4}));
    proxy.setSortByAlpha(true);
    // Sorting by name replaces the index only inside the groups: 3 ("B") keeps its place in front,
    // followed by A, C and D.
    EXPECT_EQ(memberOrder(proxy), (QList<int>{3, 2, 1, 4}));
}

TEST(IntercomConnectionListSort, RecentFirstAndHidesActive)
{
    viewtest::Objects objects;
    ObjectListModel model;
    model.append(objects.make({{"connectionString", "a:1"}, {"lastConnectionTimestamp", QVariant(qint64(100))}}));
    model.append(objects.make({{"connectionString", "b:1"}, {"lastConnectionTimestamp", QVariant(qint64(300))}}));
    model.append(objects.make({{"connectionString", "c:1"}, {"lastConnectionTimestamp", QVariant(qint64(200))}}));
    IntercomConnectionListSortProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.sortList();
    QStringList order;
    for (int r = 0; r < proxy.rowCount(); ++r)
        order << proxy.index(r, 0).data(Qt::UserRole + 1).value<QObject*>()->property("connectionString").toString();
    EXPECT_EQ(order, (QStringList{"b:1", "c:1", "a:1"}));
    proxy.setActiveIntercomConnectionString("B:1");
    proxy.setHideActiveIntercom(true);
    // "B:1" differs from "b:1" only in case and hides nothing. With the exact string the row goes,
    // and the filter follows a changed string without being switched on again.
    EXPECT_EQ(proxy.rowCount(), 3) << "exact comparison";
    proxy.setActiveIntercomConnectionString("b:1");
    EXPECT_EQ(proxy.rowCount(), 2);
}

TEST(WorkspaceListSort, MostRecentlyOpenedFirst)
{
    viewtest::Objects objects;
    ObjectListModel model;
    for (const char* name : {"old", "same1", "new", "same2"}) {
        // The value for "new" does not fit into 32 bits. A comparison that cut it to a signed int
        // would see -1 and put it last, so the order also checks the 64-bit compare.
        const qulonglong t = QByteArray(name) == "old" ? 1 : QByteArray(name) == "new" ? 0xFFFFFFFFFFull : 500;
        QObject* file = objects.make({{"timeSinceLastOpened", QVariant::fromValue(t)}});
        file->setObjectName(name);
        model.append(file);
    }
    WorkspaceListSortProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.sortList();
    // "same1" and "same2" have equal times and keep their source order, which requires a stable
    // sort.
    EXPECT_EQ(names(proxy), (QStringList{"new", "same1", "same2", "old"}));
}

} // namespace

TEST(NonMemberFilter, LeavesOutTheListsMembersAsTheyComeAndGo)
{
    Items items;
    items.add(0, 1);
    QObject* second = items.add(0, 2);
    QObject* third = items.add(0, 3);
    // The member list holds resources while the source model holds items, so the item is first
    // reduced to its resource.
    const auto resourceOf = [](QObject* item) { return item->property("keyAssignmentResource").value<QObject*>(); };
    ObjectListModel members;
    members.append(items.objects.make({{"memberDetail", refTo(resourceOf(second))}}));

    NonMemberFilterProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Warning);
    proxy.setSourceModel(&items.model);
    // Without a member list the filter passes everything.
    EXPECT_EQ(names(proxy), (QStringList{"0/1", "0/2", "0/3"})) << "no member list, nothing left out";
    proxy.setMembers(&members);
    EXPECT_EQ(names(proxy), (QStringList{"0/1", "0/3"}));
    EXPECT_TRUE(proxy.isMember(resourceOf(second)->property("id")));
    // An id counts the same as a QUuid or as its text with braces, so callers may pass either
    // form. An invalid QVariant is no member.
    EXPECT_TRUE(proxy.isMember(resourceOf(second)->property("id").toUuid().toString()));
    EXPECT_FALSE(proxy.isMember(resourceOf(third)->property("id")));
    EXPECT_FALSE(proxy.isMember(QVariant()));

    // A member added by the bridge's answer leaves the offer at once.
    members.append(items.objects.make({{"memberDetail", refTo(resourceOf(third))}}));
    // Only the member list changed, not the source model. The proxy has to listen to both lists to
    // drop "0/3" here.
    EXPECT_EQ(names(proxy), QStringList{"0/1"});
    // Null takes the list away again, and the rows it had hidden must come back.
    proxy.setMembers(nullptr);
    EXPECT_EQ(names(proxy), (QStringList{"0/1", "0/2", "0/3"}));
}
