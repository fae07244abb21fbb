// The list model, reference and proxy behaviour every entity shares, shown on
// the fixture entities (tables/ beside this file).
#include "fixture/EntityProxies.h"
#include "fixture/SampleChild.h"
#include "fixture/SampleEntity.h"

#include <velmoclient/EntityContext.h>

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPersistentModelIndex>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

#include <algorithm>
#include <memory>

using namespace zorvan_desktopclient;

namespace {

QSharedPointer<SampleChild> child(const QString& name)
{
    auto c = SampleChild::build();
    c->setName(name);
    return c;
}

// Everything the rebuild tells a view, in order.
struct RowLog {
    // Writes one entry per signal: a range reads "insert 0-2", a single row "insert 2". The
    // handlers capture this object, so the log has to stay where it was built while it is
    // connected.
    explicit RowLog(QAbstractItemModel* model)
    {
        QObject::connect(model, &QAbstractItemModel::rowsInserted, &scope, [this](const QModelIndex&, int first, int last) {
            events.push_back("insert " + std::to_string(first) + (last != first ? "-" + std::to_string(last) : ""));
        });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, &scope, [this](const QModelIndex&, int first, int last) {
            events.push_back("remove " + std::to_string(first) + (last != first ? "-" + std::to_string(last) : ""));
        });
        QObject::connect(model, &QAbstractItemModel::layoutChanged, &scope, [this] { events.push_back("layout"); });
    }
    QObject scope; // ends the connections with the log
    std::vector<std::string> events;
};

// Takes the list from a real SampleEntity and keeps a model tester attached, so the consistency of
// the signals is watched during each test of the fixture.
class EntityListModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner = SampleEntity::build();
        model = owner->children();
        tester = std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    // Edits ask for a rebuild that runs from the event loop. No loop is running in the test, so
    // this delivers the pending events by hand; updateSync() is the route that needs no loop.
    static void settle() { QCoreApplication::processEvents(); }

    // The model is a raw pointer into the owner. Members are destroyed in reverse order, so the
    // tester goes before the owner and does not outlive the model it watches.
    QSharedPointer<SampleEntity> owner;
    SampleChildProxyListModel* model = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// Three new rows and one repeat are appended before the event loop gets a turn. The view hears of
// them as one insertion of rows 0 to 2 and one countChanged.
TEST_F(EntityListModelTest, EditsInOneTurnFoldIntoOneRebuild)
{
    QSignalSpy counts(model, &EntityListModelBase::countChanged);
    RowLog log(model);
    auto a = child("a");
    model->append(a);
    model->append(child("b"));
    model->append(child("c"));
    model->append(a); // already there
    EXPECT_EQ(model->count(), 0) << "rows show only after the rebuild";
    EXPECT_EQ(model->get(0), nullptr);
    settle();
    // One insertion for the rows of a rebuild, not one per row.
    EXPECT_EQ(log.events, (std::vector<std::string>{"insert 0-2"}));
    EXPECT_EQ(counts.count(), 1);
    EXPECT_EQ(model->count(), 3);
    EXPECT_EQ(model->property("length").toInt(), 3);
    EXPECT_EQ(model->get(0), a.data());

    // Nothing to do: an unknown id, clearing nothing, a rebuild without edits.
    log.events.clear();
    // An id that no row has leaves the list as it was, so neither a row signal nor a countChanged
    // may follow.
    model->remove(QUuid::createUuid());
    settle();
    model->updateSync();
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(counts.count(), 1);

    // Emptying the list also counts as one rebuild: all three rows leave in one range, and
    // countChanged rises from 1 to 2.
    model->clear();
    settle();
    EXPECT_EQ(log.events, (std::vector<std::string>{"remove 0-2"}));
    EXPECT_EQ(counts.count(), 2);
}

// What a view keeps of the list, from the notifications alone: each removal
// must name rows the model still shows, and leave the same rows as the model.
struct RowMirror {
    // Copies the shown rows at construction, so it must be built after the list has been filled
    // and rebuilt; otherwise the copy starts out of step with the model.
    explicit RowMirror(SampleChildProxyListModel* model) : model(model)
    {
        rows = shown();
        // This signal comes before the rows go, so the model must still return them here. The size
        // test comes first and keeps rows[r] within the vector.
        QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, &scope, [this](const QModelIndex&, int first, int last) {
            for (int r = first; r <= last; ++r) {
                if (r >= static_cast<int>(rows.size()) || rows[r] != name(r))
                    faults.push_back("row " + std::to_string(r) + " about to leave is not the one shown");
            }
        });
        // The signal's last row is inclusive while erase() takes an exclusive end, hence the + 1:
        // "remove 5-7" erases the range from 5 up to but not including 8. The copy must then equal
        // what the model shows.
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, &scope, [this](const QModelIndex&, int first, int last) {
            rows.erase(rows.begin() + first, rows.begin() + last + 1);
            if (rows != shown())
                faults.push_back("rows differ after removing " + std::to_string(first) + "-" + std::to_string(last));
        });
    }
    std::string name(int row) const
    {
        const QVariant v = model->data(model->index(row, 0), EntityListModelBase::ModelDataRole);
        const auto* c = qobject_cast<SampleChild*>(v.value<QObject*>());
        return c ? c->name().toStdString() : std::string("<none>");
    }
    std::vector<std::string> shown() const
    {
        std::vector<std::string> all;
        for (int r = 0; r < model->rowCount(); ++r)
            all.push_back(name(r));
        return all;
    }
    SampleChildProxyListModel* model;
    QObject scope;
    std::vector<std::string> rows;
    std::vector<std::string> faults;
};

// Rows that leave together are announced in contiguous runs, from the highest to the lowest, so
// the numbers of the runs still to come stay valid. For {1, 2, 5, 6, 7, 9} the order is 9, 5-7,
// 1-2; removing 1-2 first would shift 5-7 down to 3-5.
TEST_F(EntityListModelTest, RowsLeaveInRunsLastRunFirst)
{
    struct Case {
        const char* what;
        std::vector<int> removed;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"one contiguous set", {3, 4, 5, 6}, {"remove 3-6"}},
        {"an interleaved set", {1, 2, 5, 6, 7, 9}, {"remove 9", "remove 5-7", "remove 1-2"}},
        {"the first and the last", {0, 9}, {"remove 9", "remove 0"}},
        {"every row", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {"remove 0-9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one model, so each starts by emptying it and then fills it with ten new
        // rows. The log and the mirror are built only after that, so they hear nothing but the
        // removals under test.
        model->clear();
        model->updateSync();
        QList<QSharedPointer<SampleChild>> rows;
        for (int i = 0; i < 10; ++i)
            rows.append(child(QStringLiteral("r%1").arg(i)));
        model->append(rows);
        model->updateSync();
        RowLog log(model);
        RowMirror mirror(model);
        // The numbers index the test's own list, which does not shrink, so they keep naming the
        // same rows while removals pile up. The model is asked by id and rebuilds once, after the
        // loop.
        for (int i : c.removed)
            model->remove(rows[i]->getId());
        model->updateSync();
        EXPECT_EQ(log.events, c.events);
        // The streamed message is evaluated only when the expectation fails, that is when there is
        // at least one fault, so front() is not called on an empty vector.
        EXPECT_TRUE(mirror.faults.empty()) << mirror.faults.front();
        std::vector<std::string> kept;
        for (int i = 0; i < 10; ++i) {
            if (std::find(c.removed.begin(), c.removed.end(), i) == c.removed.end())
                kept.push_back("r" + std::to_string(i));
        }
        EXPECT_EQ(mirror.shown(), kept);
        EXPECT_EQ(model->count(), static_cast<int>(kept.size()));
        // The rows left are whole: later edits see them as before.
        if (!kept.empty()) {
            EXPECT_EQ(model->getVisible(0)->name().toStdString(), kept.front());
        }
        // One past the last row gives null. In the case that removes every row this asks for row 0
        // of an empty list.
        EXPECT_EQ(model->getVisible(static_cast<int>(kept.size())), nullptr);
    }
}

TEST_F(EntityListModelTest, ManyRowsAppendedAtOnceKeepTheirOrderAndLeaveOutNullsAndRowsAlreadyThere)
{
    RowLog log(model);
    auto a = child("a");
    auto b = child("b");
    model->append(a);
    // Of these five entries only two are new. The null is left out, a is already in the source
    // list though not yet shown, and the second b repeats one from the same batch. With a that
    // makes three.
    model->append(QList<QSharedPointer<SampleChild>>{b, nullptr, a, child("c"), b});
    // list() reads the source, which already holds the edits, whereas the shown rows wait for
    // settle().
    EXPECT_EQ(model->list().size(), 3);
    settle();
    EXPECT_EQ(log.events, (std::vector<std::string>{"insert 0-2"}));
    EXPECT_EQ(model->get(0), a.data());
    EXPECT_EQ(model->get(1), b.data());

    // Nothing new: no rebuild is asked for.
    log.events.clear();
    // One batch holds nothing but a known row and a null, the next is empty. Both must leave the
    // list unmarked, so that the event loop has no rebuild to run.
    model->append(QList<QSharedPointer<SampleChild>>{a, nullptr});
    model->append(QList<QSharedPointer<SampleChild>>{});
    settle();
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(model->count(), 3);
}

TEST_F(EntityListModelTest, VisibleSortMovesRowsAndPersistentIndexesFollowBothWays)
{
    model->setVisibleSort([](const SampleChild* x, const SampleChild* y) { return x->name() < y->name(); });
    auto b = child("b");
    auto c = child("c");
    model->append(b);
    model->append(c);
    model->updateSync();
    // Views keep selection and current item in persistent indexes, which the model must remap
    // itself when it reorders rows. Here b starts at row 0 and c at row 1.
    const QPersistentModelIndex atB(model->index(0, 0));
    const QPersistentModelIndex atC(model->index(1, 0));

    RowLog log(model);
    auto a = child("a");
    model->append(a);
    model->updateSync();
    // The new row enters at the end, row 2, and is then moved to row 0 by one layout change. This
    // pushes b from 0 to 1 and c from 1 to 2.
    EXPECT_EQ(log.events, (std::vector<std::string>{"insert 2", "layout"}));
    EXPECT_EQ(model->getVisible(0), a.data());
    EXPECT_EQ(model->getVisible(1), b.data());
    EXPECT_EQ(model->getVisible(2), c.data());
    // get() reads the source order, getVisible() the shown one.
    EXPECT_EQ(model->get(0), b.data());
    EXPECT_EQ(model->get(2), a.data());
    EXPECT_EQ(atB.row(), 1);
    EXPECT_EQ(atC.row(), 2);
    // The row number alone would not prove the mapping, so the index is also resolved back to its
    // object.
    EXPECT_EQ(model->data(atC, EntityListModelBase::ModelDataRole).value<QObject*>(), c.data());
}

TEST_F(EntityListModelTest, RowsAddedToAShownListComeInOneInsertionThenMoveIntoPlace)
{
    model->setVisibleSort([](const SampleChild* x, const SampleChild* y) { return x->name() < y->name(); });
    model->append(child("b"));
    model->append(child("d"));
    model->updateSync();
    RowLog log(model);
    model->append(child("e"));
    model->append(child("a"));
    model->append(child("c"));
    model->updateSync();
    // With b and d at rows 0 and 1, the three new rows come in as 2 to 4 in the order of
    // appending: e, a, c. One layout change then sorts old and new rows together.
    EXPECT_EQ(log.events, (std::vector<std::string>{"insert 2-4", "layout"}));
    QStringList shown;
    for (int i = 0; i < model->count(); ++i)
        shown << model->getVisible(i)->name();
    EXPECT_EQ(shown, (QStringList{"a", "b", "c", "d", "e"}));
}

TEST_F(EntityListModelTest, FiltersAndSortedInsertion)
{
    // This comparator is three-way, returning a negative number, zero or a positive one, unlike
    // the plain less-than that setVisibleSort() takes. Passing one where the other is expected
    // would misplace rows.
    model->insertSorted(child("m"), [](const SampleChild* x, const SampleChild* y) { return x->name().compare(y->name()); });
    model->insertSorted(child("z"), [](const SampleChild* x, const SampleChild* y) { return x->name().compare(y->name()); });
    model->insertSorted(child("a"), [](const SampleChild* x, const SampleChild* y) { return x->name().compare(y->name()); });
    model->setVisibleFilter([](SampleChild* x) { return x->name() != "z"; });
    // The count given to this filter is that of the rows the first filter let through: z is gone,
    // so n is 2 and not 3. It is the same for both remaining rows, since both are shown.
    model->setVisibleCountFilter([](SampleChild*, int n) { return n == 2; });
    model->updateSync();
    ASSERT_EQ(model->count(), 2);
    EXPECT_EQ(model->getVisible(0)->name(), "a");
    EXPECT_EQ(model->getVisible(1)->name(), "m");
    EXPECT_EQ(model->getVisible(2), nullptr);
    // QML delegates reach the row object by this role name, so renaming it would break their
    // bindings.
    EXPECT_EQ(model->roleNames().value(EntityListModelBase::ModelDataRole), "modelData");
}

// QML takes ownership of a parentless object returned from an invokable method unless it is marked
// as owned by C++. Its garbage collector could then delete a row that a shared pointer still
// holds.
TEST_F(EntityListModelTest, RowsHandedToQmlStayOwnedByCpp)
{
    auto a = child("a");
    model->append(a);
    model->updateSync();
    QQmlEngine engine;
    SampleChild* row = nullptr;
    // Calls through the meta-object, the way QML does. The return type is spelled with its
    // namespace because invokeMethod() matches it by name.
    QMetaObject::invokeMethod(model, "getVisible", Q_RETURN_ARG(zorvan_desktopclient::SampleChild*, row), Q_ARG(int, 0));
    ASSERT_EQ(row, a.data());
    EXPECT_EQ(QQmlEngine::objectOwnership(row), QQmlEngine::CppOwnership);
}

TEST(EntityReference, SetterEmitsOnlyWhenTheIdChanges)
{
    auto owner = SampleEntity::build();
    QSignalSpy spy(owner.data(), &SampleEntity::firstChanged);
    const QUuid id = owner->firstId();
    // A different object with the same id. The setter stores the new pointer but stays silent,
    // since the signal follows the id and not the address.
    auto twin = SampleChild::build(id);
    owner->setFirst(twin);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(owner->first(), twin);
    owner->setFirst(SampleChild::build());
    EXPECT_EQ(spy.count(), 1);
    // An empty pointer is not stored: the count stays at 1 and first() still returns an object, so
    // readers of the reference need not expect null from this route.
    owner->setFirst({});
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(owner->first());
}

// reset() goes down into the referenced child, clearing its name, but swaps neither the child nor
// the list's rows. As the reference is the same instance, firstChanged stays silent.
TEST(EntityReset, ResetsReferencesInPlaceAndKeepsRows)
{
    auto owner = SampleEntity::build();
    const auto first = owner->first();
    first->setName("x");
    owner->children()->append(SampleChild::build());
    owner->children()->updateSync();
    QSignalSpy refs(owner.data(), &SampleEntity::firstChanged);
    owner->reset();
    EXPECT_EQ(owner->first(), first);
    EXPECT_EQ(first->name(), "");
    EXPECT_EQ(refs.count(), 0);
    EXPECT_EQ(owner->children()->count(), 1);
}

// Sets up what a proxy needs to find its entity: a QML engine, an entity context registered on the
// engine's root context, and one entity attached as "sample".
class EntityProxyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Type registration lasts for the whole process while SetUp() runs before each test, so
        // the static flag limits it to the first run.
        static bool registered = false;
        if (!registered) {
            qmlRegisterType<RSampleEntityProxy>("Sample.Entity", 1, 0, "RSampleEntityProxy");
            registered = true;
        }
        engine = std::make_unique<QQmlEngine>();
        context = std::make_unique<velmoclient::EntityContext>();
        // Must come before load(): a proxy looks up its alias through this provider as soon as it
        // is created.
        velmoclient::QmlEntityProxy::registerEntityProvider(engine->rootContext(), context.get());
        sample = SampleEntity::build();
        context->attach(sample, QStringLiteral("sample"));
    }

    // Builds the proxy from QML text with the alias already set, so the object returned is past
    // its first lookup. A fatal assertion cannot be used in a function that returns a value, so a
    // failure is recorded here and callers must check the result for null.
    std::unique_ptr<QObject> load(const QByteArray& alias)
    {
        QQmlComponent component(engine.get());
        component.setData("import Sample.Entity 1.0\nRSampleEntityProxy { entityAlias: \"" + alias + "\" }\n", QUrl());
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << component.errorString().toStdString();
        return object;
    }

    // Destruction runs upwards from the last member: the entity pointer is released first, then
    // the context, then the engine whose root context knows that context.
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<velmoclient::EntityContext> context;
    QSharedPointer<SampleEntity> sample;
};

TEST_F(EntityProxyTest, BoundByAliasItFollowsEachChangeOnce)
{
    auto proxy = load("sample");
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->property("title").toString(), "untitled");
    EXPECT_EQ(proxy->property("children").value<QObject*>(), sample->children());
    // The proxy is known here only as a QObject, so the signal is named by its text signature.
    QSignalSpy titles(proxy.get(), SIGNAL(titleChanged(QString)));
    sample->setTitle("new");
    ASSERT_EQ(titles.count(), 1);
    EXPECT_EQ(titles.at(0).at(0).toString(), "new");
    // The same value again changes nothing in the entity, so the proxy has nothing to forward.
    sample->setTitle("new");
    EXPECT_EQ(titles.count(), 1);
}

TEST_F(EntityProxyTest, AnUnknownAliasStaysAtTheProxyDefaults)
{
    auto proxy = load("nobody");
    ASSERT_TRUE(proxy);
    // "unbound" is the proxy's own default, distinct from the "untitled" of a new entity. Reading
    // it proves that no entity was bound, not merely that one holds its defaults.
    EXPECT_EQ(proxy->property("title").toString(), "unbound");
    EXPECT_EQ(proxy->property("level").toInt(), 3);
    EXPECT_EQ(proxy->property("children").value<QObject*>(), nullptr);
}

TEST_F(EntityProxyTest, ReboundItDropsTheEarlierEntity)
{
    auto proxy = load("sample");
    ASSERT_TRUE(proxy);
    auto other = SampleEntity::build();
    other->setTitle("other");
    context->attach(other, QStringLiteral("other"));
    QSignalSpy titles(proxy.get(), SIGNAL(titleChanged(QString)));
    proxy->setProperty("entityAlias", "other");
    ASSERT_EQ(titles.count(), 1) << "binding emits every signal once";
    EXPECT_EQ(titles.at(0).at(0).toString(), "other");
    // The first entity is still alive and still changes; its signal must no longer reach the
    // proxy.
    sample->setTitle("stale");
    EXPECT_EQ(titles.count(), 1) << "the earlier entity is no longer heard";
    // Each switch must drop the previous connections. If they were left in place, the entity bound
    // a second time would be heard twice and the count below would be 2.
    proxy->setProperty("entityAlias", "sample");
    proxy->setProperty("entityAlias", "other");
    // Binding emits titleChanged itself, so the signals of the two switches are discarded before
    // the change under test.
    titles.clear();
    other->setTitle("once");
    EXPECT_EQ(titles.count(), 1) << "binding again does not double the forwarding";
}

} // namespace
