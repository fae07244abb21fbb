/*
 * Loads a QML document whose proxies are bound by alias, by id or not at all, and checks which
 * entity they resolve to and which signals accompany it. The fixture builds two entities in its
 * context, one under an alias and one known by id. Tests that need the document call load()
 * themselves, so that they can leave out the provider or work on a proxy that never completes.
 * After loading, they change the proxy or the context and compare signal counts with the data the
 * proxy returns.
 */
#include <velmoclient/EntityContext.h>
#include <velmoclient/QmlEntityProxy.h>

#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace velmoclient;

namespace {

class Thing : public Entity {
    Q_OBJECT
public:
    explicit Thing(const QUuid& id, QObject* parent = nullptr) : Entity(id, parent) {}
    static QSharedPointer<Thing> build() { return QSharedPointer<Thing>::create(QUuid::createUuid()); }
};

// Counts what the derived proxies of the client see.
class TestProxy : public QmlEntityProxy {
    Q_OBJECT
public:
    using QmlEntityProxy::QmlEntityProxy;
    // Arguments of the change hook in call order. Null is recorded too, so an empty list means
    // that the hook never ran.
    QList<QObject*> seen;

protected:
    void onDataChanged(QObject* data) override { seen.append(data); }
};

class QmlEntityProxyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<QGuiApplication>(argc, argv);
        qmlRegisterType<TestProxy>("Test.Entity", 1, 0, "TestProxy");
        engine = std::make_unique<QQmlEngine>();
        app->setObjectName("app");
        model = context.build<Thing>(QStringLiteral("appModel"));
        model->setObjectName("model");
        byIdEntity = context.build<Thing>();
        byIdEntity->setObjectName("byIdEntity");
    }
    void TearDown() override
    {
        // Objects go in reverse order of creation: the QML objects need their engine, and the
        // engine needs the application object.
        root.reset();
        engine.reset();
        app.reset();
    }
    // Call at most once per test and before proxy(), which reads from the root created here.
    void load(bool withProvider = true)
    {
        // Must come before create(), because the proxies resolve while the document is completed
        // inside that call.
        if (withProvider)
            QmlEntityProxy::registerEntityProvider(engine->rootContext(), &context);
        engine->rootContext()->setContextProperty("initialId", byIdEntity->id().toString(QUuid::WithoutBraces));
        QQmlComponent component(engine.get(), QUrl::fromLocalFile(QStringLiteral(VELMO_TEST_QML_DIR "/Proxies.qml")));
        root.reset(component.create());
        ASSERT_TRUE(root) << component.errorString().toStdString();
    }
    // Yields null when the root has no such property or it holds an object of another type.
    TestProxy* proxy(const char* name) const { return root->property(name).value<TestProxy*>(); }

    // The application keeps a reference to argc and uses argv for its whole life, so both are
    // members declared ahead of it.
    int argc = 1;
    char name[8] = "test";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
    std::unique_ptr<QQmlEngine> engine;
    EntityContext context;
    QSharedPointer<Thing> model;
    QSharedPointer<Thing> byIdEntity;
    std::unique_ptr<QObject> root;
};

} // namespace

TEST_F(QmlEntityProxyTest, ResolvesAtCompletionByAliasAndById)
{
    load();
    TestProxy* byAlias = proxy("byAlias");
    ASSERT_TRUE(byAlias);
    EXPECT_EQ(model.data(), byAlias->data());
    EXPECT_TRUE(byAlias->loaded());
    // A single entry shows that completion resolves once, although the document also sets the
    // alias.
    EXPECT_EQ(QList<QObject*>{model.data()}, byAlias->seen);
    EXPECT_EQ(QStringLiteral("model"), root->property("shownName").toString());
    TestProxy* byId = proxy("byId");
    EXPECT_EQ(byIdEntity.data(), byId->data());
    EXPECT_EQ(byIdEntity->id().toString(), byId->entityId());  // read back braced
    TestProxy* unbound = proxy("unbound");
    EXPECT_EQ(nullptr, unbound->data());
    EXPECT_FALSE(unbound->loaded());
    // An id that was never set reads as the null id in text form, not as an empty string.
    EXPECT_EQ(QUuid().toString(), unbound->entityId());
}

TEST_F(QmlEntityProxyTest, SettingPropertiesBeforeCompletionOnlyStoresAndSignals)
{
    TestProxy proxy;
    QSignalSpy aliasSpy(&proxy, &QmlEntityProxy::entityAliasChanged);
    QSignalSpy dataSpy(&proxy, &QmlEntityProxy::dataChanged);
    proxy.entityAlias(QStringLiteral("appModel"));
    // Writing the same alias again is no change, so the alias count stays at 1.
    proxy.entityAlias(QStringLiteral("appModel"));
    // Text that is no id is accepted as well; before completion nothing is looked up.
    proxy.entityId(QStringLiteral("not an id"));
    EXPECT_EQ(1, aliasSpy.count());
    EXPECT_EQ(0, dataSpy.count());
    EXPECT_TRUE(proxy.seen.isEmpty());
}

TEST_F(QmlEntityProxyTest, IdWinsOverAliasAndWritesAreIdempotent)
{
    load();
    TestProxy* p = proxy("byAlias");
    QSignalSpy idSpy(p, &QmlEntityProxy::entityIdChanged);
    QSignalSpy dataSpy(p, &QmlEntityProxy::dataChanged);
    const QUuid id = byIdEntity->id();
    p->entityId(id.toString(QUuid::WithoutBraces));
    EXPECT_EQ(byIdEntity.data(), p->data());
    // Ids are compared by value, not by spelling, which is why both counts below stay at 1.
    p->entityId(id.toString());  // same id in braces: nothing
    EXPECT_EQ(1, idSpy.count());
    EXPECT_EQ(1, dataSpy.count());
    EXPECT_EQ(id.toString(), idSpy.at(0).at(0).toString());
    p->entityId(QStringLiteral("garbage"));  // null id: back to the alias
    EXPECT_EQ(model.data(), p->data());
    // An empty alias while the id is null leaves the proxy where it was, but says so again.
    p->entityAlias(QString());
    EXPECT_EQ(model.data(), p->data());
    // One signal came from setting the id, one from falling back to the alias and one from the
    // empty alias.
    EXPECT_EQ(3, dataSpy.count());
}

TEST_F(QmlEntityProxyTest, FollowsAttachAndDetachOfItsId)
{
    load();
    TestProxy* p = proxy("byId");
    QSignalSpy dataSpy(p, &QmlEntityProxy::dataChanged);
    context.build<Thing>();  // another id: nothing
    EXPECT_EQ(0, dataSpy.count());
    const QUuid id = byIdEntity->id();
    QPointer<Thing> old = byIdEntity.data();
    // The test drops its own reference first, so that after the detach the old entity can die as
    // soon as the context and the proxy release it.
    byIdEntity.reset();
    context.detach(id);
    EXPECT_EQ(1, dataSpy.count());
    EXPECT_EQ(nullptr, p->data());
    EXPECT_TRUE(old.isNull());  // the proxy let go of it
    // Reuses the old id, which is what lets the id-bound proxy pick up a different object.
    auto replacement = QSharedPointer<Thing>::create(id);
    context.attach(replacement);
    EXPECT_EQ(2, dataSpy.count());
    EXPECT_EQ(replacement.data(), p->data());
}

TEST_F(QmlEntityProxyTest, AliasBoundProxyKeepsItsDetachedEntityAlive)
{
    load();
    TestProxy* p = proxy("byAlias");
    QPointer<Thing> watch = model.data();
    // Needs the id from model, so it has to run before the reset. Afterwards the proxy's reference
    // is what keeps the entity alive.
    context.detach(model->id());
    model.reset();
    EXPECT_FALSE(watch.isNull());
    EXPECT_EQ(watch.data(), p->data());
    EXPECT_EQ(QStringLiteral("model"), root->property("shownName").toString());
}

TEST_F(QmlEntityProxyTest, AliasRegisteredLaterIsFoundOnReadWithoutSignal)
{
    load();
    TestProxy* p = proxy("unbound");
    p->entityAlias(QStringLiteral("later"));
    EXPECT_EQ(nullptr, p->data());
    QSignalSpy dataSpy(p, &QmlEntityProxy::dataChanged);
    auto later = context.build<Thing>(QStringLiteral("later"));
    // Registering the alias stays silent; the reads below do the lookup and find the entity.
    EXPECT_EQ(0, dataSpy.count());
    EXPECT_TRUE(p->loaded());
    EXPECT_EQ(later.data(), p->data());
}

TEST_F(QmlEntityProxyTest, WithoutProviderEverythingIsNull)
{
    load(false);
    EXPECT_EQ(nullptr, proxy("byAlias")->data());
    // Completion still reports once, with null, when there is no context to ask.
    EXPECT_EQ(QList<QObject*>{nullptr}, proxy("byAlias")->seen);
    EXPECT_EQ(QStringLiteral("none"), root->property("shownName").toString());
}

TEST_F(QmlEntityProxyTest, MetaObjectContract)
{
    TestProxy p;
    // Both the class name and the interface id have to be known to the meta-object, as QML finds
    // the parser status interface through such a cast.
    EXPECT_NE(nullptr, p.qt_metacast("QQmlParserStatus"));
    EXPECT_NE(nullptr, p.qt_metacast("org.qt-project.Qt.QQmlParserStatus"));
    EXPECT_STREQ("velmoclient::QmlEntityProxy", QmlEntityProxy::staticMetaObject.className());
}

#include "QmlEntityProxyTest.moc"
