/*
 * Checks how the search proxy models filter, sort and look up rows of small object graphs. The
 * helpers build objects with named properties, link them through refTo and append one object per
 * row to an ObjectListModel. A test then puts a proxy on that model, changes its options and
 * compares the visible rows, usually as a list of keyAssignmentIndex values in proxy order.
 * Options are often changed after the source is set, so the tests also require that a proxy
 * refreshes itself without a further call.
 */
#include "ObjectListModel.h"

#include "view/NameSearchProxyModel.h"
#include "view/SearchProxyModels.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace zorvan_desktopclient;
using viewtest::ObjectListModel;
using viewtest::refTo;

namespace {

// Manager items over resources: index, role, matrix, names, descriptions.
struct Resource {
    // The tests fill this struct by position, so a field inserted before the last one shifts their
    // values. This index also identifies the row in the expected lists.
    int index;
    QString alpha4;
    int role = 0;
    int matrix = 0;
    // Stored on a separate input object and not on the resource, which is why add builds both.
    QString inputAlpha4 = {};
    QString description = {};
    int changeCount = 0;
};

// Each entry becomes a matrix, a resource, an input and an item object, but only the item is a
// model row; the proxy reaches the others through its properties.
class ResourceList {
public:
    ResourceList(std::initializer_list<Resource> resources)
    {
        for (const Resource& r : resources)
            add(r);
    }

    // Returns the resource instead of the row item, so that a test can rename it later.
    QObject* add(const Resource& r)
    {
        QObject* matrix = objects.make({{"matrixIndex", r.matrix}});
        // Both alpha properties get the same text, so the rows read alike in either format.
        QObject* resource = objects.make({{"keyAssignmentIndex", r.index}, {"role", r.role},
                                          {"alpha_4", r.alpha4}, {"alpha_8U", r.alpha4}, {"description", r.description},
                                          {"changeCount", r.changeCount}, {"matrixResource", refTo(matrix)}});
        QObject* input = objects.make({{"alpha_4", r.inputAlpha4}});
        QObject* item = objects.make({{"keyAssignmentResource", refTo(resource)}, {"inputAlphaResource", refTo(input)}});
        model.append(item);
        return resource;
    }

    // Declared before the model, so the model is destroyed first.
    viewtest::Objects objects;
    ObjectListModel model;
};

// The shown rows by their resource index, in proxy order.
QList<int> shown(const QAbstractItemModel& proxy, const char* resourceProperty = "keyAssignmentResource")
{
    QList<int> result;
    for (int row = 0; row < proxy.rowCount(); ++row) {
        QObject* entity = proxy.index(row, 0).data(Qt::UserRole + 1).value<QObject*>();
        // A null property name means that the row object is itself the resource. Otherwise the row
        // must hold an object under that property, because the next line reads from it.
        QObject* resource = resourceProperty ? entity->property(resourceProperty).value<QObject*>() : entity;
        result.append(resource->property("keyAssignmentIndex").toInt());
    }
    return result;
}

// One row of options for the proxy. The expected list is compared in order, so it fixes the
// sequence of rows as well as the selection.
struct SearchCase {
    const char* name;
    QString query;
    bool wholeWord;
    bool caseSensitive;
    bool inverted;
    bool byNumber;
    QList<int> expected;
};

TEST(AssignableResourceSearch, MatchesByTable)
{
    // Index 3 stands last on purpose: without sortList the proxy has to keep the source order.
    ResourceList list{{1, "Cam 1"}, {2, "cam2"}, {10, "A+B"}, {11, "Cam(3)"}, {21, "Desk"}, {3, "camera"}};
    // As a whole word, "cam" finds "Cam 1" and "Cam(3)", where a space or parenthesis ends the
    // word, but neither "cam2" nor "camera". By number, "1" is found inside 1, 10, 11 and 21, and
    // as a whole word only in 1. Empty text matches every row, so inverting it leaves none.
    const SearchCase cases[] = {
        {"empty text shows all", "", false, false, false, false, {1, 2, 10, 11, 21, 3}},
        {"empty text inverted shows none", "", false, false, true, false, {}},
        {"empty whole word needs a word character", "", true, false, false, false, {1, 2, 10, 11, 21, 3}},
        {"case-insensitive by default", "CAM", false, false, false, false, {1, 2, 11, 3}},
        {"case-sensitive", "Cam", false, true, false, false, {1, 11}},
        {"whole word", "cam", true, false, false, false, {1, 11}},
        {"plus taken literally", "A+B", false, false, false, false, {10}},
        {"parenthesis taken literally", "(3)", false, false, false, false, {11}},
        {"inverted", "cam", false, false, true, false, {10, 21}},
        {"port number substring", "1", false, false, false, true, {1, 10, 11, 21}},
        {"port number whole word", "1", true, false, false, true, {1}},
    };
    for (const SearchCase& c : cases) {
        // A new proxy per case keeps the options of one row from affecting the next.
        AssignableResourceSearchProxyModel proxy;
        // The tester watches the proxy's signals and indexes during the changes below. In Warning
        // mode it logs an inconsistency and does not fail the test.
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Warning);
        proxy.setSourceModel(&list.model);
        proxy.setIsMatchWholeWord(c.wholeWord);
        proxy.setIsCaseSensitive(c.caseSensitive);
        proxy.setIsInvertedMatch(c.inverted);
        proxy.setSearchByPortNumber(c.byNumber);
        proxy.setSearchQuery(c.query);
        EXPECT_EQ(shown(proxy), c.expected) << c.name;
    }
}

TEST(AssignableResourceSearch, ShortTextFiltersNothingEvenInverted)
{
    ResourceList list{{1, "Cam"}, {2, "Desk"}};
    AssignableResourceSearchProxyModel proxy;
    proxy.setSourceModel(&list.model);
    // "C" is below the minimum of 2, so the filter is off and there is nothing to invert. "Ca" is
    // long enough: it matches Cam, and the inversion leaves Desk, index 2.
    proxy.setMinSearchLength(2);
    proxy.setIsInvertedMatch(true);
    proxy.setSearchQuery("C");
    EXPECT_EQ(shown(proxy), (QList<int>{1, 2}));
    proxy.setSearchQuery("Ca");
    EXPECT_EQ(shown(proxy), (QList<int>{2}));
}

TEST(AssignableResourceSearch, DescriptionsOnlyWhenEnabled)
{
    ResourceList list{{1, "Cam", 0, 0, {}, "studio floor"}, {2, "Desk"}};
    AssignableResourceSearchProxyModel proxy;
    proxy.setSourceModel(&list.model);
    proxy.setSearchQuery("floor");
    EXPECT_TRUE(shown(proxy).isEmpty());
    // The query is not set again, so the option itself must trigger a new filter pass.
    proxy.setIsDescriptionSearchEnabled(true);
    EXPECT_EQ(shown(proxy), QList<int>{1});
}

TEST(AssignableResourceSearch, InputNamesByKeySide)
{
    // A local port with input name "MIC", a port of matrix 1 and a party line.
    ResourceList list{{1, "PORT", 0, 0, "MIC"}, {2, "PORT", 0, 1, "MIC"}, {3, "PORT", 1, 0, "MIC"}};
    // On a listen key the input name replaces the port name, but only for row 1, with role 0 in
    // matrix 0. That is why "MIC" finds 1 alone and "PORT" finds 2 and 3.
    struct Case {
        const char* name;
        bool talk;
        bool all;
        QString query;
        QList<int> expected;
    } const cases[] = {
        {"listen key finds local port by input name", false, false, "MIC", {1}},
        {"listen key hides local port name", false, false, "PORT", {2, 3}},
        {"talk key finds local port by port name only", true, false, "PORT", {1, 2, 3}},
        {"talk key ignores input name", true, false, "MIC", {}},
        {"all names: both", true, true, "MIC", {1}},
    };
    for (const Case& c : cases) {
        AssignableResourceSearchProxyModel proxy;
        proxy.setSourceModel(&list.model);
        // Switched on for every case, so the results differ only through the talk and all options.
        proxy.setIsInputAlphasEnabled(true);
        proxy.setIsTalkKey(c.talk);
        proxy.setShowAllAlphas(c.all);
        proxy.setSearchQuery(c.query);
        EXPECT_EQ(shown(proxy), c.expected) << c.name;
    }
}

TEST(AssignableResourceSearch, OrderByChangesMatrixRoleAlphaIndex)
{
    // The roles make the order visible: role 0 holds 2, 1 and 6, role 2 holds 3, role 14 holds 4
    // and role 3 holds 5. Role 14 therefore sorts between 2 and 3, not by its number. Index 7 is
    // alone in matrix 1.
    ResourceList list{{5, "b", 3}, {4, "a", 14}, {3, "z", 2}, {2, "b10", 0}, {1, "b9", 0}, {7, "x", 0, 1}, {6, "b9", 0}};
    AssignableResourceSearchProxyModel proxy;
    proxy.setSourceModel(&list.model);
    proxy.sortList();
    // matrix, then role order (IFB special list between IFB and special list), then index
    EXPECT_EQ(shown(proxy), (QList<int>{1, 2, 6, 3, 4, 5, 7}));
    proxy.setSortByAlpha(true);
    // Digits compare by value, so "b9" comes before "b10". The two rows named "b9" fall back to
    // their index, 1 before 6.
    EXPECT_EQ(shown(proxy), (QList<int>{1, 6, 2, 3, 4, 5, 7}));
    proxy.setRoleSortOrder(Qt::DescendingOrder);
    // Only the roles turn round: names inside role 0 still ascend, and matrix 1 still comes last.
    EXPECT_EQ(shown(proxy), (QList<int>{5, 4, 3, 1, 6, 2, 7}));
    proxy.setMatrixSortOrder(Qt::DescendingOrder);
    EXPECT_EQ(shown(proxy).first(), 7);
}

// The order's values are read once per sort pass: rows inserted into a sorted
// list land in order, and a value changed between passes (a rename, with or
// without a row notification) is read again by the next pass.
TEST(AssignableResourceSearch, SortPassesReadValuesAfresh)
{
    ResourceList list{{3, "c"}, {1, "a"}};
    AssignableResourceSearchProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Warning);
    proxy.setSourceModel(&list.model);
    proxy.setSortByAlpha(true);
    proxy.sortList();
    EXPECT_EQ(shown(proxy), (QList<int>{1, 3}));

    QObject* second = list.add({2, "b"});
    list.add({4, "0"});
    // The new rows are placed without another sortList call; "0" sorts before the letters.
    EXPECT_EQ(shown(proxy), (QList<int>{4, 1, 2, 3}));

    second->setProperty("alpha_4", QStringLiteral("z"));
    // Setting the property alone tells the model nothing, so the proxy has to be asked for a new
    // pass.
    proxy.invalidateList();
    EXPECT_EQ(shown(proxy), (QList<int>{4, 1, 3, 2}));

    second->setProperty("alpha_4", QStringLiteral("!"));
    // Source row 2 is the renamed one, since the list holds 3, 1, 2 and 4 in that order. Its new
    // name "!" sorts before "0".
    list.model.touch(2);
    EXPECT_EQ(shown(proxy), (QList<int>{2, 4, 1, 3}));
}

TEST(AssignableResourceSearch, PendingChangesFirst)
{
    // The last value of the second entry sets its changeCount to 3; the first entry keeps 0.
    ResourceList list{{1, "a"}, {2, "b", 0, 0, {}, {}, 3}};
    AssignableResourceSearchProxyModel proxy;
    proxy.setSourceModel(&list.model);
    proxy.sortList();
    EXPECT_EQ(shown(proxy), (QList<int>{1, 2}));
    proxy.setSortByChanged(true);
    EXPECT_EQ(shown(proxy), (QList<int>{2, 1}));
}

TEST(AssignableResourceSearch, IndexByUuidCountsSourceRows)
{
    ResourceList list{{1, "a"}, {2, "b"}};
    QObject* second = list.model.at(1)->property("keyAssignmentResource").value<QObject*>();
    AssignableResourceSearchProxyModel proxy;
    proxy.setSourceModel(&list.model);
    proxy.setSearchQuery("b");
    // The query hides "a", so this row is proxy row 0, yet the expected result is its source row
    // 1. The id passed in is that of the resource, not of the row item. An unknown id gives -1.
    EXPECT_EQ(proxy.getIndexByUuid(second->property("id").toUuid()), 1);
    EXPECT_EQ(proxy.getIndexByUuid(QUuid::createUuid()), -1);
}

TEST(NaturalOrder, Table)
{
    // "CAM01" and "CAM1" are each not less than the other, so they count as equal and a sort needs
    // a further key to separate them. Equal texts must give false too, as a sort's comparison
    // function requires.
    struct Case {
        const char* a;
        const char* b;
        bool less;
    } const cases[] = {
        {"CAM9", "CAM10", true}, {"CAM10", "CAM9", false}, {"CAM01", "CAM1", false}, {"CAM1", "CAM01", false},
        {"A", "a", true},        {"a", "A", false},        {"", "A", true},           {"A", "", false},
        {"AB", "ABC", true},     {"AB", "AB", false},      {"2x", "10x", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view::naturalLessThan(c.a, c.b), c.less) << c.a << " < " << c.b;
}

TEST(MemberSearch, ShortTextShowsNoRowAndOrderIsNatural)
{
    viewtest::Objects objects;
    ObjectListModel model;
    // Each row refers to its resource through memberDetail, the property name given to shown
    // below.
    for (const auto& [index, name] : std::vector<std::pair<int, QString>>{{1, "Cam10"}, {2, "Cam9"}, {3, "Desk"}}) {
        QObject* resource = objects.make({{"keyAssignmentIndex", index}, {"alpha_4", name}});
        model.append(objects.make({{"memberDetail", refTo(resource)}}));
    }
    MemberListSearchProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.sortList();
    EXPECT_EQ(shown(proxy, "memberDetail"), (QList<int>{2, 1, 3}));
    proxy.setSearchQuery("cam");
    EXPECT_EQ(shown(proxy, "memberDetail"), (QList<int>{2, 1}));
    // The query "cam" has three characters. Here a text that is too short hides every row, whereas
    // the assignable resource proxy then shows them all.
    proxy.setMinSearchLength(4);
    EXPECT_TRUE(shown(proxy, "memberDetail").isEmpty());
    proxy.setAlphaFormat(7); // no such alpha: empty text, which only an empty pattern matches
    // Lifting the minimum makes "cam" active again, so the empty result comes from the format and
    // not from the length rule.
    proxy.setMinSearchLength(0);
    EXPECT_TRUE(shown(proxy, "memberDetail").isEmpty());
}

// Keys found on setup pages: (page, resource) pairs.
class KeyRows {
public:
    QObject* resource(const QString& name)
    {
        return objects.make({{"alpha_4", name}});
    }
    QObject* page(int index) { return objects.make({{"setupPageIndex", index}}); }
    // Every call creates a new assignment object, so two keys can only be recognised as duplicates
    // by their resource and page.
    void key(QObject* page, QObject* resource)
    {
        QObject* assignment = objects.make({{"keyAssignmentResource", refTo(resource)}});
        model.append(objects.make({{"setupPage", refTo(page)}, {"keyAssignment", refTo(assignment)}}));
    }
    viewtest::Objects objects;
    ObjectListModel model;
};

TEST(KeySearch, OneRowPerResourceAndPageOnEveryPass)
{
    KeyRows rows;
    QObject* cam = rows.resource("CAM");
    QObject* desk = rows.resource("DESK");
    QObject* page0 = rows.page(0);
    QObject* page1 = rows.page(1);
    rows.key(page0, cam);
    rows.key(page0, cam);  // same resource, same page: hidden
    rows.key(page1, cam);  // same resource on another page: shown
    rows.key(page0, desk);

    KeySearchProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Warning);
    proxy.setSourceModel(&rows.model);
    proxy.sortList();
    // Four keys were added and one of them repeats a resource on its page, which leaves three.
    EXPECT_EQ(proxy.rowCount(), 3);
    // Passes that nobody prepared for (a re-sort, a changed row, a changed
    // format) show the same rows: no row flips between passes.
    proxy.invalidateList();
    EXPECT_EQ(proxy.rowCount(), 3);
    // Touches both keys of the duplicate pair: the first must not hide itself as already seen, and
    // the second must not appear.
    rows.model.touch(0);
    rows.model.touch(1);
    EXPECT_EQ(proxy.rowCount(), 3);
    proxy.setAlphaFormat(1);
    proxy.setAlphaFormat(0);
    EXPECT_EQ(proxy.rowCount(), 3);
    proxy.setSearchQuery("cam");
    // CAM remains once for each of its two pages.
    EXPECT_EQ(proxy.rowCount(), 2);
    // Ordered by name, then setup page.
    EXPECT_EQ(proxy.index(0, 0).data(Qt::UserRole + 1).value<QObject*>(), rows.model.at(0));
    // Source row 1 is the hidden duplicate, so the second shown row is source row 2.
    EXPECT_EQ(proxy.index(1, 0).data(Qt::UserRole + 1).value<QObject*>(), rows.model.at(2));
    // A new key of a shown resource on a shown page stays hidden.
    rows.key(page1, cam);
    EXPECT_EQ(proxy.rowCount(), 2);
    // A null model leaves the old source in place.
    proxy.setSourceModel(nullptr);
    EXPECT_EQ(proxy.sourceModel(), &rows.model);
}

TEST(AvailableIntercomSearch, NameOrAddressIgnoringCase)
{
    viewtest::Objects objects;
    ObjectListModel model;
    model.append(objects.make({{"deviceName", "Studio A"}, {"ipAddress", "10.0.0.5"}}));
    model.append(objects.make({{"deviceName", "OB Van"}, {"ipAddress", "10.0.1.7"}}));
    AvailableIntercomSearchProxyModel proxy;
    proxy.setSourceModel(&model);
    EXPECT_EQ(proxy.rowCount(), 2);
    proxy.setSearchQuery("studio");
    EXPECT_EQ(proxy.rowCount(), 1);
    proxy.setSearchQuery("1.7");
    EXPECT_EQ(proxy.rowCount(), 1);
    // Read as a pattern, "a+" would match both names; taken literally it occurs in neither.
    proxy.setSearchQuery("a+");
    EXPECT_EQ(proxy.rowCount(), 0);
}

TEST(AssignmentGroupSearch, OwnAlphaAndIndexOrder)
{
    viewtest::Objects objects;
    ObjectListModel model;
    model.append(objects.make({{"keyAssignmentIndex", 2}, {"alpha_4", "GRP2"}}));
    model.append(objects.make({{"keyAssignmentIndex", 1}, {"alpha_4", "AGRP"}, {"description", "floor"}}));
    AssignmentGroupSearchProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.sortList();
    // The rows are the resources themselves, so no property name is passed.
    EXPECT_EQ(shown(proxy, nullptr), (QList<int>{1, 2}));
    proxy.setKeyIndexSortOrder(Qt::DescendingOrder);
    EXPECT_EQ(shown(proxy, nullptr), (QList<int>{2, 1}));
    proxy.setSearchQuery("floor");
    EXPECT_TRUE(shown(proxy, nullptr).isEmpty());
    proxy.setIsDescriptionSearchEnabled(true);
    EXPECT_EQ(shown(proxy, nullptr), QList<int>{1});
    // The result is again the source row: the entry is the only one shown, at proxy row 0, but
    // stands at 1 in the model.
    EXPECT_EQ(proxy.getIndexByUuid(model.at(1)->property("id").toUuid()), 1);
}

TEST(NameSearch, ShownColumnsOnly)
{
    viewtest::Objects objects;
    ObjectListModel model;
    // Takes the name columns as a list, so that each row can carry its text in a different one.
    // The resource lies two steps below the row, behind the intercomManagerItemViewModel item.
    const auto row = [&](int index, std::initializer_list<std::pair<const char*, QVariant>> names,
                         const QString& input8 = {}) {
        QObject* resource = objects.make(names);
        resource->setProperty("keyAssignmentIndex", index);
        QObject* input = objects.make({{"alpha_8", input8}});
        QObject* item = objects.make({{"keyAssignmentResource", refTo(resource)}, {"inputAlphaResource", refTo(input)}});
        model.append(objects.make({{"intercomManagerItemViewModel", refTo(item)}}));
    };
    // Each "CAM" name sits in another column: row 3 in alpha_4, row 1 in alpha_8, and row 2 in the
    // trunked name and the input name. The options below can therefore be told apart by the rows
    // they add.
    row(3, {{"alpha_4", "CAM"}});
    row(1, {{"alpha_8", "CAMERA"}});
    row(2, {{"trunkedAlpha_8", "CAMTRK"}}, "CAMIN");
    row(12, {{"alpha_4", "DESK"}, {"description", "café"}});

    NameSearchProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.sortList();
    proxy.setMinSearchLength(2);
    proxy.setSearchQuery("C");
    // Reads the proxy anew on each call, following the same two steps that row built.
    const auto indexes = [&] {
        QList<int> result;
        for (int r = 0; r < proxy.rowCount(); ++r) {
            QObject* nameRow = proxy.index(r, 0).data(Qt::UserRole + 1).value<QObject*>();
            QObject* item = nameRow->property("intercomManagerItemViewModel").value<QObject*>();
            result.append(item->property("keyAssignmentResource").value<QObject*>()->property("keyAssignmentIndex").toInt());
        }
        return result;
    };
    proxy.setIsInvertedMatch(true);
    EXPECT_EQ(indexes(), (QList<int>{1, 2, 3, 12})) << "a short text filters nothing, inverted or not";
    proxy.setIsInvertedMatch(false);
    proxy.setSearchQuery("CAM");
    EXPECT_TRUE(indexes().isEmpty()) << "no column shown";
    proxy.setIs4CharNamesEnabled(true);
    EXPECT_EQ(indexes(), QList<int>{3});
    proxy.setIs8CharNamesEnabled(true);
    EXPECT_EQ(indexes(), (QList<int>{1, 3}));
    // Row 2 now appears through its input name "CAMIN".
    proxy.setIsInputAlphasEnabled(true);
    EXPECT_EQ(indexes(), (QList<int>{1, 2, 3}));
    proxy.setIsInputAlphasEnabled(false);
    // With input names off again, row 2 is found through "CAMTRK" instead.
    proxy.setIsTrunkedAlphasEnabled(true);
    EXPECT_EQ(indexes(), (QList<int>{1, 2, 3}));
    proxy.setSearchByPortNumber(true);
    proxy.setSearchQuery("12");
    EXPECT_EQ(indexes(), QList<int>{12});
    proxy.setSearchQuery("caf");
    // Searching by port number is still on, so the description has to be searched along with the
    // number.
    proxy.setIsDescriptionSearchEnabled(true);
    proxy.setIsMatchWholeWord(true);
    // If only ASCII letters counted, "caf" would end at a word boundary before the é and match.
    EXPECT_TRUE(indexes().isEmpty()) << "an accented letter is a word character";
    proxy.setSearchQuery("café");
    EXPECT_EQ(indexes(), QList<int>{12});
}

TEST(ProxySetters, UnchangedValueSignalsNothing)
{
    AssignableResourceSearchProxyModel proxy;
    int signals_ = 0;
    QObject::connect(&proxy, &AssignableResourceSearchProxyModel::searchQueryChanged, [&] { ++signals_; });
    QObject::connect(&proxy, &AssignableResourceSearchProxyModel::roleSortOrderChanged, [&](Qt::SortOrder) { ++signals_; });
    proxy.setSearchQuery("x");
    proxy.setSearchQuery("x");
    proxy.setRoleSortOrder(Qt::AscendingOrder);
    proxy.setRoleSortOrder(Qt::DescendingOrder);
    // One signal comes from the first "x" and one from the change to descending. The repeated text
    // and the ascending order, which is already the initial value, stay silent.
    EXPECT_EQ(signals_, 2);
    EXPECT_TRUE(proxy.showInputAlphas());
}

} // namespace
