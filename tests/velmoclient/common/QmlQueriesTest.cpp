/*
 * Searches one loaded QML scene by property values, by slash-separated paths, by test keys and by
 * predicates, and checks which objects come back and in which order. The engine and window are
 * created once and shared by the tests of the suite, so a test that adds objects has to remove
 * them again. Single-result queries and collect-all queries treat paths differently, and the path
 * test sets the two side by side. The waiting functions are tested here too.
 */
#include <velmoclient/QmlQueries.h>

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUuid>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace velmoclient;
using namespace std::chrono_literals;

namespace {

// Turns results into object names, so that one comparison checks both the matches and their order.
QStringList names(const QList<QObject*>& objects)
{
    QStringList result;
    for (QObject* object : objects)
        result << object->objectName();
    return result;
}

class QmlQueriesTest : public ::testing::Test {
protected:
    // Loads the scene once for the whole suite. The assertions stop the set-up early if the
    // document does not yield exactly one root that is a window.
    static void SetUpTestSuite()
    {
        engine = new QQmlApplicationEngine;
        engine->load(QUrl::fromLocalFile(QStringLiteral(VELMO_TEST_QML_DIR "/Queries.qml")));
        ASSERT_EQ(1, engine->rootObjects().size());
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
        ASSERT_TRUE(window);
    }
    static void TearDownTestSuite()
    {
        // The window is a root object of the engine and is destroyed with it.
        delete engine;
        engine = nullptr;
    }
    // Uses the query function under test as a lookup, so it returns null when no object has that
    // name.
    static QObject* named(const char* name) { return qmlQuery(window, QStringLiteral("objectName=") + name); }

    static QQmlApplicationEngine* engine;
    static QQuickWindow* window;
};

QQmlApplicationEngine* QmlQueriesTest::engine = nullptr;
QQuickWindow* QmlQueriesTest::window = nullptr;

} // namespace

TEST_F(QmlQueriesTest, Properties)
{
    QObject* outer = named("outer");
    ASSERT_TRUE(outer);
    EXPECT_TRUE(hasProperty(outer, QLatin1String("count")));
    EXPECT_TRUE(hasProperty(outer, QStringLiteral("count"), 5));
    EXPECT_FALSE(hasProperty(outer, QStringLiteral("count"), "5"));  // a number is never a text
    EXPECT_FALSE(hasProperty(outer, QStringLiteral("Count")));
    EXPECT_TRUE(hasProperty(outer, QStringLiteral("test_key"), "panel"));
    // A missing property does not match even an invalid value, which is what reading it would
    // give.
    EXPECT_FALSE(hasProperty(outer, QStringLiteral("nothing"), QVariant()));
    EXPECT_FALSE(hasProperty(nullptr, QStringLiteral("count")));
    // The id of a QML object is not a property and cannot be queried.
    EXPECT_FALSE(hasProperty(outer, QStringLiteral("id"), QUuid()));
    EXPECT_EQ(QVariant(5), getProperty(outer, QStringLiteral("count")));
    EXPECT_FALSE(getProperty(outer, QStringLiteral("nothing")).isValid());
    // A null object gives a valid false, whereas a missing property on a real object gives an
    // invalid variant.
    const QVariant fromNull = getProperty(nullptr, QStringLiteral("count"));
    EXPECT_TRUE(fromNull.isValid());
    EXPECT_EQ(QVariant(false), fromNull);
}

TEST_F(QmlQueriesTest, OneElementQueriesCollectNestedMatchesInPreOrder)
{
    // Pre-order lists an object before its descendants, and the search goes on below a match:
    // outer is a panel and so is inner inside it.
    EXPECT_EQ((QStringList{"leaf", "second", "other"}), names(qmlQueryAll(window, QStringLiteral("test_key=button"))));
    EXPECT_EQ(QStringLiteral("leaf"), qmlQuery(window, "test_key=button")->objectName());
    EXPECT_EQ((QStringList{"outer", "inner"}), names(qmlQueryAll(window, QStringLiteral("test_key=panel"))));
    // The start object itself is a candidate, not just what lies below it.
    EXPECT_EQ(window, qmlQuery(window, "test_key=main"));
}

TEST_F(QmlQueriesTest, PathQueries)
{
    // All results: the last element only among direct children of a match,
    // and a match of the first element is not looked for again below it.
    EXPECT_EQ((QStringList{"second"}),
              names(qmlQueryAll(window, QStringLiteral("test_key=panel/test_key=button"))));
    // Spelling out both panels leads through outer to inner, whose button is leaf. The shorter
    // path above stops at outer and so finds second.
    EXPECT_EQ((QStringList{"leaf"}),
              names(qmlQueryAll(window, QStringLiteral("test_key=main/test_key=panel/test_key=panel/test_key=button"))));
    // First result: the next element is also looked for after the match in pre-order.
    EXPECT_EQ(QStringLiteral("other"),
              qmlQuery(window, QStringLiteral("objectName=second/test_key=button"))->objectName());
    // The list is passed as an lvalue because the query uses it up: the matched panel element is
    // removed and the one without a match stays behind.
    QList<QString> elements{QStringLiteral("test_key=panel"), QStringLiteral("test_key=nothing")};
    EXPECT_EQ(nullptr, qmlQuery(window, elements));
    EXPECT_EQ((QList<QString>{QStringLiteral("test_key=nothing")}), elements);
}

TEST_F(QmlQueriesTest, MalformedQueriesFindNothing)
{
    // An element needs exactly one "=" and must not be empty, so a leading, trailing or doubled
    // slash spoils the whole query.
    for (const char* query : {"", "test_key", "test_key=a=b", "/test_key=button", "test_key=button/",
                              "test_key=panel//test_key=button"}) {
        EXPECT_EQ(nullptr, qmlQuery(window, query)) << query;
        EXPECT_TRUE(qmlQueryAll(window, QString::fromUtf8(query)).isEmpty()) << query;
    }
    EXPECT_EQ(nullptr, qmlQuery(static_cast<QObject*>(nullptr), "objectName=outer"));
}

TEST_F(QmlQueriesTest, ValuesAndEscapes)
{
    // Nothing after the "=" is a valid query for an empty value.
    EXPECT_EQ(QStringLiteral("other"), qmlQuery(window, "empty=")->objectName());
    // The query text is a\/b: the escaped slash belongs to the value and does not split the path.
    EXPECT_EQ(QStringLiteral("other"), qmlQuery(window, "path=a\\/b")->objectName());
    // In front of any other character, here b, the backslash is an ordinary part of the value.
    EXPECT_EQ(QStringLiteral("other"), qmlQuery(window, "backslash=a\\b")->objectName());
    EXPECT_EQ(QStringLiteral("test_key=a/test_key=b"), createQueryForTestKeys(QStringLiteral("a/b")));
    // The escaped slash stays within its key, and the empty key between the two slashes stays
    // empty instead of gaining a prefix.
    EXPECT_EQ(QStringLiteral("test_key=a\\/b//test_key=c"), createQueryForTestKeys(QStringLiteral("a\\/b//c")));
    EXPECT_EQ(QString(), createQueryForTestKeys(QString()));
}

TEST_F(QmlQueriesTest, TestKeysAndWindows)
{
    EXPECT_EQ(QStringLiteral("leaf"), qmlQueryByTestKey(window, "panel/button")->objectName());
    // Without a start object the search covers the windows of the application.
    EXPECT_EQ(QStringLiteral("leaf"), qmlQueryByTestKey("main/panel/button")->objectName());
    EXPECT_EQ(3, qmlQueryAllByTestKey(QStringLiteral("button")).size());
    // Listing the window twice must not list its three buttons twice.
    EXPECT_EQ(3, qmlQueryAll(QList<QWindow*>{window, window}, QStringLiteral("test_key=button")).size());
    // The match is a button, but the result is the window that contains it.
    EXPECT_EQ(window, qmlQueryWindowByTestKey(QStringLiteral("panel/button")));
    EXPECT_EQ(window, qmlQueryWindow(QStringLiteral("test_key=main")));
    EXPECT_EQ(nullptr, qmlQueryWindow(QStringLiteral("test_key=absent")));
    // Indexes just outside the list, -1 and the window count, give null.
    EXPECT_EQ(nullptr, getQQuickWindow(-1));
    EXPECT_EQ(nullptr, getQQuickWindow(int(QGuiApplication::allWindows().size())));
    EXPECT_EQ(nullptr, castToQuickWindowSafe(nullptr));
    EXPECT_EQ(window, castToQuickWindowSafe(window));
}

TEST_F(QmlQueriesTest, PredicateSearchAndChildrenRule)
{
    EXPECT_EQ(named("inner"), qmlFind(window, [](QObject* o) { return o->objectName() == "inner"; }));
    EXPECT_EQ(nullptr, qmlFind(static_cast<QObject*>(nullptr), [](QObject*) { return true; }));
    EXPECT_EQ(named("other"), qmlFind([](QObject* o) { return o->objectName() == "other"; }));

    // An item with child items hides its other child objects; one without shows them.
    auto* leaf = qobject_cast<QQuickItem*>(named("leaf"));
    // Has leaf as its object parent without being an item, so it shows up only because leaf has no
    // child items.
    auto* plain = new QObject(leaf);
    plain->setObjectName("plainChild");
    EXPECT_EQ(plain, named("plainChild"));
    auto* hidden = new QObject(named("inner"));
    hidden->setObjectName("hiddenChild");
    EXPECT_EQ(nullptr, named("hiddenChild"));
    // The scene is shared with the other tests, so the added objects must not stay in it.
    delete plain;
    delete hidden;
}

TEST_F(QmlQueriesTest, WaitingFunctions)
{
    int calls = 0;
    const auto start = std::chrono::steady_clock::now();
    waitUntil([&] { ++calls; return false; }, 100ms, 20ms);
    EXPECT_EQ(5, calls);  // timeout / interval evaluations, each followed by a sleep
    EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
    calls = 0;
    // 10 ms holds no full interval of 20 ms, so the condition is not evaluated even once, although
    // it would be true.
    waitUntil([&] { ++calls; return true; }, 10ms, 20ms);
    EXPECT_EQ(0, calls);
    // Ends as soon as the condition holds, at the second call and long before the time-out.
    waitUntil([&] { return ++calls == 2; }, 1000ms, 1ms);
    EXPECT_EQ(2, calls);
    calls = 0;
    for (auto interval : {0ms, -5ms}) { // would never use up the time-out
        waitUntil([&] { ++calls; return false; }, 100ms, interval);
    }
    EXPECT_EQ(0, calls);
    EXPECT_EQ(1, waitForFrameSwap(5s));
}
