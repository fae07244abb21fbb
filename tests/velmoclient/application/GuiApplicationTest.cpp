#include <velmoclient/DravikClient.h>
#include <velmoclient/EntityContext.h>
#include <velmoclient/EntityContextFactory.h>
#include <velmoclient/EventSource.h>
#include <velmoclient/GuiApplication.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QThread>
#include <QTimer>

#include <zmq.hpp>

#include <gtest/gtest.h>

#include <memory>

using namespace velmoclient;

namespace {

QStringList* gLog = nullptr;

class RecordingFactory : public EntityContextFactory {
public:
    explicit RecordingFactory(QPointer<QObject>* watch = nullptr) { if (watch) *watch = this; }

protected:
    EntityContext* doCreate(QObject* parent) const override
    {
        *gLog << "factory.create";
        return new EntityContext(parent);
    }
};

class RecordingSource : public EventSource {
public:
    explicit RecordingSource(QString name) : name(std::move(name)) {}
    QString name;

protected:
    void doStart() override { *gLog << name + ".start"; }
    void doStop() override { *gLog << name + ".stop"; }
};

struct Ping {};
class PingHandler : public ActionHandler<Ping> {
public:
    PingHandler() = default;
    explicit PingHandler(QString tag) : tag(std::move(tag)) {}
    void process(const Ping&) const override { *gLog << "ping" + tag; }
    QString tag;
};

// Shaped like the client's QML action objects: (dispatcher, parent).
class TestActions : public QObject {
public:
    TestActions(const ActionDispatcher* dispatcher, QObject* parent) : QObject(parent), dispatcher(dispatcher) {}
    const ActionDispatcher* dispatcher;
};

// A headless application that logs every hook with the objects it sees.
class TestApplication : public GuiApplication {
public:
    TestApplication(int& argc, char** argv, GuiApplicationFlags::Options initialOptions = {})
        : GuiApplication(argc, argv)
    {
        options = initialOptions;
    }

    std::function<void()> onDravikClientInitialized;
    std::function<void()> onReady;
    int exitCode = 0;
    bool quitAtOnce = true;

protected:
    QString state() const
    {
        return QStringLiteral("[%1%2%3]")
            .arg(entityContext() ? "R" : "-", actionDispatcher() ? "D" : "-", dravikClient() ? "C" : "-");
    }
    void doPreInitialized() override { *gLog << "doPreInitialized" + state(); }
    void doEntityContextInitialized() override { *gLog << "doEntityContextInitialized" + state(); }
    void doActionDispatcherInitialized() override { *gLog << "doActionDispatcherInitialized" + state(); }
    void doDravikClientInitialized() override
    {
        *gLog << "doDravikClientInitialized" + state();
        if (onDravikClientInitialized)
            onDravikClientInitialized();
    }
    void doPreReady() override
    {
        const bool published = qmlContext()->contextProperty("VELMO_ENTITYPROVIDER").value<EntityProvider*>()
                               == entityContext();
        *gLog << QStringLiteral("doPreReady%1 provider=%2").arg(state()).arg(published);
    }
    void doReady() override
    {
        *gLog << "doReady" + state();
        if (onReady)
            onReady();
        if (quitAtOnce)
            QTimer::singleShot(0, this, [this] { QCoreApplication::exit(exitCode); });
    }
    int postExec(int code) override
    {
        *gLog << "postExec";
        const int result = GuiApplication::postExec(code);
        *gLog << "after postExec" + state();
        return result;
    }
};

class GuiApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }
    int argc = 1;
    char name[8] = "test";
    char* argv[2] = {name, nullptr};
    QStringList log;
};

} // namespace

TEST_F(GuiApplicationTest, HookSequenceWithIdleClient)
{
    TestApplication app(argc, argv);
    app.setEntityContextFactory(new RecordingFactory);
    app.registerEventSource(QSharedPointer<RecordingSource>::create("source"));
    QPointer<DravikClient> client;
    app.onReady = [&] { client = app.dravikClient(); };
    app.exitCode = 7;
    EXPECT_EQ(7, app.exec());
    EXPECT_EQ((QStringList{"doPreInitialized[---]", "factory.create", "doEntityContextInitialized[R--]",
                           "doActionDispatcherInitialized[RD-]", "doDravikClientInitialized[RDC]",
                           "doPreReady[RDC] provider=1", "source.start", "doReady[RDC]", "postExec", "source.stop",
                           "after postExec[---]"}),
              log);
    // Without an endpoint the client was made, started and stopped doing nothing.
    EXPECT_TRUE(client.isNull());
    EXPECT_NE(nullptr, app.qmlEngine());
    EXPECT_NE(nullptr, app.qmlContext());
}

TEST_F(GuiApplicationTest, NoClientOptionSkipsTheClientButNotItsHook)
{
    TestApplication app(argc, argv, GuiApplicationFlags::NoDravikClient);
    EXPECT_TRUE(app.flags().testFlag(GuiApplicationFlags::NoDravikClient));
    EXPECT_EQ(0, app.exec());
    EXPECT_TRUE(log.contains("doDravikClientInitialized[RD-]"));
    EXPECT_TRUE(log.contains("doReady[RD-]"));
}

TEST_F(GuiApplicationTest, FactoryReplacementAndEventSourcesAfterStartUp)
{
    TestApplication app(argc, argv);
    QPointer<QObject> firstFactory;
    app.setEntityContextFactory(new RecordingFactory(&firstFactory));
    auto* second = new RecordingFactory;
    app.setEntityContextFactory(second);
    EXPECT_TRUE(firstFactory.isNull());  // deleted at once
    app.setEntityContextFactory(second);  // same again: kept
    auto early = QSharedPointer<RecordingSource>::create("early");
    app.registerEventSource(early);
    app.registerEventSource(early);
    app.onReady = [&] { app.registerEventSource(QSharedPointer<RecordingSource>::create("late")); };
    app.exec();
    EXPECT_EQ(1, log.count("factory.create"));
    EXPECT_EQ(1, log.count("early.start"));
    EXPECT_EQ(1, log.count("early.stop"));
    EXPECT_EQ(0, log.count("late.start"));
    EXPECT_EQ(1, log.count("late.stop"));
}

TEST_F(GuiApplicationTest, RegistrationsStayAliveAndHandlersAreDispatched)
{
    TestApplication app(argc, argv);
    auto handler = QSharedPointer<PingHandler>::create();
    QWeakPointer<PingHandler> weakHandler = handler;
    QPointer<QObject> actions;
    app.onReady = [&] {
        app.registerActionHandler(handler);
        app.registerActionHandler(handler);  // one entry, listed twice by the dispatcher
        auto object = QSharedPointer<QObject>::create();
        actions = object.data();
        app.registerActionsForQml(QStringLiteral("TestActions"), object);
        EXPECT_EQ(actions.data(), app.qmlContext()->contextProperty("TestActions").value<QObject*>());
        app.actionDispatcher()->dispatch(Ping{});
    };
    app.exec();
    handler.reset();
    EXPECT_EQ(2, log.count("ping"));
    EXPECT_FALSE(weakHandler.isNull());
    EXPECT_FALSE(actions.isNull());
    // Outside the dispatcher's life the registration is refused.
    app.registerActionHandler(QSharedPointer<PingHandler>::create());
    EXPECT_EQ(nullptr, app.actionDispatcher());
}

namespace {
struct Peer {
    Peer() : socket(context, zmq::socket_type::router)
    {
        socket.set(zmq::sockopt::linger, 0);
        socket.bind("tcp://127.0.0.1:*");
        endpoint = QString::fromStdString(socket.get(zmq::sockopt::last_endpoint));
    }
    // Frames after the routing id of a waiting message, or 0.
    int receiveFrames()
    {
        zmq::message_t part;
        if (!socket.recv(part, zmq::recv_flags::dontwait))
            return 0;
        int frames = 0;
        while (part.more()) {
            (void)socket.recv(part);
            ++frames;
        }
        return frames;
    }
    zmq::context_t context;
    zmq::socket_t socket;
    QString endpoint;
};
} // namespace

TEST_F(GuiApplicationTest, TypedRegistrationTemplates)
{
    TestApplication app(argc, argv);
    app.onReady = [&] {
        app.registerActionHandler<PingHandler>(QStringLiteral(":typed"));
        app.registerActionsForQml<TestActions>(QStringLiteral("typedActions"),
                                               static_cast<const ActionDispatcher*>(app.actionDispatcher()));
        auto* actions = app.qmlContext()->contextProperty("typedActions").value<QObject*>();
        ASSERT_NE(nullptr, actions);
        EXPECT_EQ(nullptr, actions->parent());
        EXPECT_EQ(app.actionDispatcher(), static_cast<TestActions*>(actions)->dispatcher);
        app.actionDispatcher()->dispatch(Ping{});
    };
    app.exec();
    EXPECT_EQ(1, log.count("ping:typed"));
}

TEST_F(GuiApplicationTest, EndpointGivesAConnectedClient)
{
    Peer peer;
    TestApplication app(argc, argv);
    app.onDravikClientInitialized = [&] { app.setDravikEndpoint(peer.endpoint); };
    int frames = 0;
    QElapsedTimer timer;
    QTimer poll;
    app.quitAtOnce = false;
    app.onReady = [&] {
        DravikRequest request;
        app.dravikClient()->configureTarget(request, velmocommon::DravikMethod::Get, QLatin1String("status"));
        app.dravikClient()->send(std::move(request));
        // The peer answers nothing; the loop runs until the request has arrived.
        timer.start();
        QObject::connect(&poll, &QTimer::timeout, [&] {
            frames = peer.receiveFrames();
            if (frames > 0 || timer.elapsed() > 5000)
                QCoreApplication::exit(0);
        });
        poll.start(5);
    };
    app.exec();
    EXPECT_EQ(9, frames);
    EXPECT_EQ(nullptr, app.dravikClient());
}

namespace {
class ThrowingFactory : public EntityContextFactory {
protected:
    EntityContext* doCreate(QObject*) const override { throw std::runtime_error("no registry"); }
};
} // namespace

TEST_F(GuiApplicationTest, FailedStartUpStepEndsTheProgramWithItsMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            TestApplication app(argc, argv);
            app.setEntityContextFactory(new ThrowingFactory);
            app.exec();
        },
        "Failed to create entity context");
}
