/*
 * Drives DravikClient and DravikSession through a fake transport, so that a test decides exactly
 * when events and responses come in. The transport callbacks take the input, and the handlers run
 * later on the client thread, while the test spins its event loop. Events gather until a commit
 * marker; the batch is then thinned out and delivered, followed by the completed callback and by
 * the responses held back meanwhile. Tests that expect something wait with spinUntil, and tests
 * that expect nothing more spin for a fixed time.
 */
#include "TestSupport.h"

#include <velmoclient/DravikClient.h>
#include <velmoclient/DravikSession.h>

#include <gtest/gtest.h>

#include <thread>

using namespace velmoclient;
using velmocommon::DravikEventType;

namespace {

// Stands in for the transport: the test plays its thread by calling the callbacks.
class FakeTransport : public DravikTransport {
public:
    // Keeps the request so that a test can inspect what the client handed over.
    void send(DravikRequest&& request) override { sent.append(std::move(request)); }
    // Stores whatever it is given, including an empty function, which is how a test can see that
    // the session has detached.
    void onReceiveResponse(std::function<void(const QSharedPointer<DravikResponse>&)> callback) override
    {
        responseCallback = std::move(callback);
    }
    void onReceiveEvent(std::function<void(const QSharedPointer<DravikEvent>&)> callback) override
    {
        eventCallback = std::move(callback);
    }
    // Counts calls instead of keeping a flag, so that a second start shows up.
    void start() override { ++starts; }
    void stop() override { ++stops; }

    // Runs the session's callback directly on the calling thread. A callback must be registered by
    // then, since calling an empty std::function throws.
    void event(int type, const QString& name, const QUuid& id = QUuid(), const QByteArray& data = {})
    {
        auto e = QSharedPointer<DravikEvent>::create();
        e->type = static_cast<DravikEventType>(type);
        e->name = name;
        e->id = id;
        e->data = data;
        eventCallback(e);
    }
    // The markers are ordinary events with a reserved name: type 3 opens a transaction and type 4
    // commits it. Type 4 under another name, such as "obj", is the removal of an object.
    void begin() { event(3, QStringLiteral("velmocommon::Transaction")); }
    void commit() { event(4, QStringLiteral("velmocommon::Transaction")); }
    void response(const QUuid& id, quint16 code = 0)
    {
        auto r = QSharedPointer<DravikResponse>::create();
        r->requestId = id;
        r->code = code;
        responseCallback(r);
    }

    QList<DravikRequest> sent;
    std::function<void(const QSharedPointer<DravikResponse>&)> responseCallback;
    std::function<void(const QSharedPointer<DravikEvent>&)> eventCallback;
    int starts = 0;
    int stops = 0;
};

// Builds an event without a transport, for throttleEvents, which is static and takes a plain list.
QSharedPointer<DravikEvent> makeEvent(int type, const QUuid& id, const QString& name = QStringLiteral("e"))
{
    auto e = QSharedPointer<DravikEvent>::create();
    e->type = static_cast<DravikEventType>(type);
    e->id = id;
    e->name = name;
    return e;
}

class ClientTest : public ::testing::Test {
protected:
    // The transport has to be set before start(). The assertion ends a test early if no callback
    // was registered, as event() would otherwise call an empty function.
    void SetUp() override
    {
        client.setTransport(&transport);
        client.start();
        ASSERT_TRUE(transport.eventCallback);
    }
    // Records every delivered event as "<type>#<name>" plus the batch ends.
    void recordEvents(const QString& name, std::initializer_list<int> types)
    {
        // Handlers are keyed by type and name together, so each type needs its own registration.
        // Batch ends get into the log through the completed callback that a test sets itself.
        for (int type : types)
            client.addIncomingEventHandler(static_cast<DravikEventType>(type), QLatin1String(name.toLatin1()),
                                           [this](const DravikEvent& e) { log << uniqueDravikEventTypeId(e.type, e.name); });
    }
    // Declared before the client so that it is destroyed after it: the client's destructor still
    // stops the transport and clears its callbacks.
    FakeTransport transport;
    DravikClient client{nullptr};
    QStringList log;
};

} // namespace

TEST(DravikFunctions, KeysAndMarker)
{
    EXPECT_EQ(QStringLiteral("3#velmocommon::Transaction"),
              uniqueDravikEventTypeId(DravikEventType::Opened, QStringLiteral("velmocommon::Transaction")));
    EXPECT_TRUE(isEventTransactionMessage(QStringLiteral("velmocommon::Transaction")));
    // The marker name is compared with case, so an object type that differs only in case is not
    // taken for a marker.
    EXPECT_FALSE(isEventTransactionMessage(QStringLiteral("velmocommon::transaction")));
}

TEST(DravikSender, BuildersFillTheRequest)
{
    FakeTransport transport;
    DravikClient client(nullptr);
    client.setTransport(&transport);
    DravikRequest request;
    client.configureTarget(request, velmocommon::DravikMethod::Get, QLatin1String("device"), QLatin1String("x"));
    // The second call names no target, so it has to clear the "x" that the first one left in the
    // request.
    client.configureTarget(request, velmocommon::DravikMethod::Set, QLatin1String("device"));
    EXPECT_TRUE(request.targetId.isEmpty());
    const QUuid id = QUuid::fromString(QStringLiteral("{ABCDEF01-2345-6789-ABCD-EF0123456789}"));
    client.configureTarget(request, velmocommon::DravikMethod::Set, QLatin1String("device"), id);
    // Ids go out in lower case and without braces, whatever form they were read from.
    EXPECT_EQ(QStringLiteral("abcdef01-2345-6789-abcd-ef0123456789"), request.targetId);
    // Choosing a target gives the request no id; configureResponse does that, and a response is
    // later matched by it.
    EXPECT_TRUE(request.requestId.isNull());
    client.configureResponse(request);
    EXPECT_FALSE(request.requestId.isNull());
    client.configureData(request);
    EXPECT_TRUE(request.hasData);

    struct Payload : DravikPayload {
        QByteArray toByteArray() const override { return "payload"; }
    };
    // This overload puts the bytes of the payload into the data of the request. The client was
    // never started, so sending does not depend on start().
    client.send(std::move(request), Payload());
    ASSERT_EQ(1, transport.sent.size());
    EXPECT_EQ(QByteArray("payload"), transport.sent.first().data);
    EXPECT_EQ(velmocommon::DravikMethod::Set, transport.sent.first().method);
}

TEST(DravikClientIdle, WithoutTransportEverythingIsANoOp)
{
    DravikClient client(nullptr);
    client.start();
    client.send(DravikRequest());
    client.stop();
    EXPECT_TRUE(client.getRawFromCache(QUuid::createUuid()).isEmpty());
    // No event is being processed here, so there is nothing to defer and the answer is false.
    EXPECT_FALSE(client.waitFor(QUuid::createUuid()));
}

TEST_F(ClientTest, StartsOnceAndStopsTheTransport)
{
    // SetUp has already started the client, so this call must not reach the transport again. After
    // a stop, a new start must.
    client.start();
    EXPECT_EQ(1, transport.starts);
    client.stop();
    EXPECT_EQ(1, transport.stops);
    client.start();
    EXPECT_EQ(2, transport.starts);
}

// The types are the numeric event types in order of arrival, and kept holds positions in that
// list.
struct ThrottleCase {
    const char* name;
    QList<int> types;   // all about one object
    QList<int> kept;    // indexes that survive
};

class ThrottleTest : public ::testing::TestWithParam<ThrottleCase> {};

TEST_P(ThrottleTest, KeepsTheRightEvents)
{
    const QUuid id = QUuid::createUuid();
    DravikEventList events;
    for (int type : GetParam().types)
        events.append(makeEvent(type, id));
    const DravikEventList result = DravikSession::throttleEvents(events);
    // The list holds shared pointers, so indexOf finds the very same event object, even among
    // events with equal fields.
    QList<int> kept;
    for (const auto& e : result)
        kept.append(int(events.indexOf(e)));
    EXPECT_EQ(GetParam().kept, kept);
}

// A later state or removal replaces earlier states of the same object: {1, 3, 2} leaves just index
// 2. A removal (4) survives what follows it, so in {4, 1} handlers see the old object go before
// the new one comes. A message (7) replaces nothing before it, but a later state replaces it. The
// case names become test names, which allow only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ThrottleTest,
    ::testing::Values(ThrottleCase{"state_then_state", {1, 2}, {1}}, ThrottleCase{"state_then_removed", {1, 4}, {1}},
                      ThrottleCase{"removed_then_state", {4, 1}, {0, 1}}, ThrottleCase{"removed_twice", {4, 4}, {0, 1}},
                      ThrottleCase{"state_then_message", {1, 7}, {0, 1}}, ThrottleCase{"message_then_state", {7, 1}, {1}},
                      ThrottleCase{"three_states", {1, 3, 2}, {2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DravikThrottle, ObjectsDoNotAffectEachOther)
{
    const QUuid x = QUuid::createUuid();
    const QUuid y = QUuid::createUuid();
    DravikEventList events;
    // The second event for x drops the first one, while y stays and the order of the survivors is
    // kept.
    events << makeEvent(1, x) << makeEvent(1, y) << makeEvent(2, x);
    const DravikEventList result = DravikSession::throttleEvents(events);
    ASSERT_EQ(2, result.size());
    EXPECT_EQ(events[1], result[0]);
    EXPECT_EQ(events[2], result[1]);
}

TEST_F(ClientTest, EventsAreGroupedIntoTransactionsAndCached)
{
    recordEvents(QStringLiteral("obj"), {1, 2, 4, 5});
    int completed = 0;
    client.setTransactionCompletedCallback([&] { ++completed; log << "completed"; });
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    transport.event(1, "obj", a, "early");  // before any marker: joins the next batch
    transport.begin();
    transport.event(2, "obj", a, "second");
    transport.event(5, "obj", b, "message");
    // Gives an early delivery the chance to show up; nothing may arrive while the transaction is
    // open.
    spinFor(20);
    EXPECT_TRUE(log.isEmpty());
    transport.commit();
    ASSERT_TRUE(spinUntil([&] { return completed == 1; }));
    // The first event for a has type 1 and would be logged too, but the later type 2 for the same
    // id has replaced it.
    EXPECT_EQ((QStringList{"2#obj", "5#obj", "completed"}), log);
    EXPECT_EQ(QByteArray("second"), client.getRawFromCache(a));
    EXPECT_TRUE(client.getRawFromCacheView(b).isEmpty());  // messages are never cached

    // A completion with nothing pending runs no callback.
    transport.begin();
    transport.commit();
    spinFor(20);
    EXPECT_EQ(1, completed);

    // The removal takes the object out of the cache. There is no begin() here: a commit alone also
    // closes a batch.
    transport.event(4, "obj", a);
    transport.commit();
    ASSERT_TRUE(spinUntil([&] { return completed == 2; }));
    EXPECT_TRUE(client.getRawFromCache(a).isEmpty());
}

TEST_F(ClientTest, TwoCompletionsBeforeDeliveryMakeOneBatch)
{
    // The loop does not spin between the two commits, so both completions are pending together and
    // give one callback. The objects have different ids, so both events are still delivered.
    recordEvents(QStringLiteral("obj"), {1});
    int completed = 0;
    client.setTransactionCompletedCallback([&] { ++completed; });
    transport.event(1, "obj", QUuid::createUuid());
    transport.commit();
    transport.event(1, "obj", QUuid::createUuid());
    transport.commit();
    spinFor(30);
    EXPECT_EQ(1, completed);
    EXPECT_EQ(2, log.size());
}

TEST_F(ClientTest, ResponsesAreMatchedByIdAndDeliveredOnce)
{
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    QList<quint16> codes;
    client.addIncomingResponseHandler(first, [&](const DravikResponse& r) { codes << r.code; });
    client.addIncomingResponseHandler(second, [&](const DravikResponse& r) { codes << r.code + 100; });
    client.addIncomingResponseHandler(QUuid::createUuid(), {});  // empty: never called
    transport.response(second, 2);
    transport.response(first, 1);
    transport.response(first, 9);  // second answer to the same id: ignored
    transport.response(QUuid::createUuid(), 5);
    ASSERT_TRUE(spinUntil([&] { return codes.size() == 2; }));
    // Leaves time for the duplicate 9 and the unknown id to turn up if they were delivered by
    // mistake.
    spinFor(20);
    // Delivery follows arrival, not registration: the second id was answered first, with 2, and
    // its handler adds 100.
    EXPECT_EQ((QList<quint16>{102, 1}), codes);
}

TEST_F(ClientTest, ResponsesInsideATransactionFollowTheBatchAndNoneIsLost)
{
    recordEvents(QStringLiteral("obj"), {1});
    client.setTransactionCompletedCallback([&] { log << "completed"; });
    const QUuid r1 = QUuid::createUuid();
    const QUuid r2 = QUuid::createUuid();
    const QUuid outside = QUuid::createUuid();
    client.addIncomingResponseHandler(r1, [&](const DravikResponse&) { log << "r1"; });
    client.addIncomingResponseHandler(r2, [&](const DravikResponse&) { log << "r2"; });
    client.addIncomingResponseHandler(outside, [&](const DravikResponse&) { log << "outside"; });
    transport.begin();
    transport.event(1, "obj", QUuid::createUuid());
    transport.response(r1);
    transport.response(r2);
    transport.commit();
    // Arrives after the commit but before the loop has run, and must still not overtake the batch
    // or the responses held back with it.
    transport.response(outside);
    ASSERT_TRUE(spinUntil([&] { return log.size() == 5; }));
    EXPECT_EQ((QStringList{"1#obj", "completed", "r1", "r2", "outside"}), log);
}

TEST_F(ClientTest, WaitForDefersBehindThePendingObject)
{
    const QUuid parent = QUuid::createUuid();
    const QUuid child = QUuid::createUuid();
    // When waitFor returns true, the handler has to return without doing its work, because the
    // event will be delivered again. The child comes first and is deferred, the parent is logged,
    // and on the second call nothing is pending, so the child is logged.
    client.addIncomingEventHandler(QStringLiteral("1#child"), [&](const DravikEvent&) {
        if (client.waitFor(parent))
            return;
        log << "child";
    });
    client.addIncomingEventHandler(QStringLiteral("1#parent"), [&](const DravikEvent&) {
        // An id that is not in the batch is not waited for, otherwise the handler could be
        // deferred for nothing.
        EXPECT_FALSE(client.waitFor(QUuid::createUuid()));
        log << "parent";
    });
    transport.event(1, "child", child);
    transport.event(1, "parent", parent);
    transport.commit();
    ASSERT_TRUE(spinUntil([&] { return log.size() == 2; }));
    EXPECT_EQ((QStringList{"parent", "child"}), log);
}

// Two events that wait for each other, and one that always asks to be
// processed again, must not keep a batch from ending.
TEST_F(ClientTest, DeferralCyclesEnd)
{
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    int aCalls = 0;
    int bCalls = 0;
    // The event a waits for b while b waits for a. At some point waitFor has to answer false
    // although the other is unfinished, so that the handlers can go on.
    client.addIncomingEventHandler(QStringLiteral("1#a"), [&](const DravikEvent&) {
        ++aCalls;
        if (!client.waitFor(b))
            log << "a";
    });
    client.addIncomingEventHandler(QStringLiteral("1#b"), [&](const DravikEvent&) {
        ++bCalls;
        if (!client.waitFor(a))
            log << "b";
    });
    int completed = 0;
    client.setTransactionCompletedCallback([&] { ++completed; });
    transport.event(1, "a", a);
    transport.event(1, "b", b);
    transport.commit();
    ASSERT_TRUE(spinUntil([&] { return completed == 1; }, 2000));
    // Both events are processed in the end, so breaking the cycle loses none. The limit of five
    // calls for two events shows that it is broken early.
    EXPECT_EQ(2, log.size());
    EXPECT_LE(aCalls + bCalls, 5);
    EXPECT_TRUE(CapturedMessages::contains(QStringLiteral("events wait for each other")));
}

namespace {
// Derives from the session directly and asks for its current event again on each delivery, which
// is the worst case for a batch that has to end.
class RepeatingSession : public DravikSession {
public:
    int stage2 = 0;
    int completed = 0;

protected:
    void onTransactionStarted() override {}
    void onEventReceivedStage1(const QSharedPointer<DravikEvent>&) override {}
    void onEventReceivedStage2(const DravikEvent&) override
    {
        ++stage2;
        reProcessCurrent();
    }
    void onTransactionCompleted() override { ++completed; }
    void onResponseReceived(const DravikResponse&) override {}
};
} // namespace

TEST(DravikSessionDeferral, ReprocessingForeverIsCut)
{
    FakeTransport transport;
    RepeatingSession session;
    session.setTransport(&transport);
    session.start();
    transport.event(1, "x", QUuid::createUuid());
    transport.event(1, "y", QUuid::createUuid());
    transport.commit();
    ASSERT_TRUE(spinUntil([&] { return session.completed == 1; }, 2000));
    // Two events may cost at most six deliveries, three each on average, and the batch still
    // completes once.
    EXPECT_LE(session.stage2, 6);
    session.stop();
}

TEST_F(ClientTest, QueuesAreBounded)
{
    int delivered = 0;
    client.addIncomingEventHandler(QStringLiteral("5#flood"), [&](const DravikEvent&) { ++delivered; });
    // Forgets older messages, so that the "dropped" found below comes from this flood.
    CapturedMessages::clear();
    // Ten more than one transaction holds. Exactly the maximum must arrive, although all events
    // share a null id, so throttling does not merge messages of type 5.
    const int flood = DravikSessionWorker::MaxTransactionEvents + 10;
    transport.begin();
    for (int i = 0; i < flood; ++i)
        transport.event(5, "flood", QUuid());
    transport.commit();
    ASSERT_TRUE(spinUntil([&] { return delivered > 0; }));
    // Keeps spinning after the first delivery, so that events beyond the limit would be counted.
    spinFor(20);
    EXPECT_EQ(DravikSessionWorker::MaxTransactionEvents, delivered);
    EXPECT_TRUE(CapturedMessages::contains(QStringLiteral("dropped")));

    // Responses beyond what one transaction holds back still arrive.
    int responses = 0;
    QList<QUuid> ids;
    // Five more than a transaction holds back. Unlike events over their limit, these responses
    // must not be dropped, as a lost one would leave its handler waiting.
    for (int i = 0; i < DravikSessionWorker::MaxDeferredResponses + 5; ++i) {
        ids << QUuid::createUuid();
        client.addIncomingResponseHandler(ids.last(), [&](const DravikResponse&) { ++responses; });
    }
    transport.begin();
    for (const QUuid& id : ids)
        transport.response(id);
    transport.commit();
    ASSERT_TRUE(spinUntil([&] { return responses == ids.size(); }));

    // A peer flooding responses faster than the client thread runs loses the
    // excess, and the client takes responses again once it caught up.
    CapturedMessages::clear();
    // The loop does not spin here, so the queue cannot drain and is sure to pass its limit. The
    // message must already be there before the next spin, and that spin then empties the queue for
    // the late response.
    for (int i = 0; i < DravikSessionWorker::MaxQueuedResponses + 100; ++i)
        transport.response(QUuid::createUuid());
    EXPECT_TRUE(CapturedMessages::contains(QStringLiteral("responses come faster")));
    spinFor(50);
    const QUuid late = QUuid::createUuid();
    bool lateArrived = false;
    client.addIncomingResponseHandler(late, [&](const DravikResponse&) { lateArrived = true; });
    transport.response(late);
    EXPECT_TRUE(spinUntil([&] { return lateArrived; }));
}

TEST_F(ClientTest, CallbacksFromAnotherThreadArriveOnTheClientThread)
{
    // A default thread id stands for no thread, so any other value later means that the handler
    // has run.
    std::thread::id handlerThread;
    const QUuid id = QUuid::createUuid();
    client.addIncomingResponseHandler(id, [&](const DravikResponse&) { handlerThread = std::this_thread::get_id(); });
    std::thread transportThread([&] {
        transport.begin();
        transport.event(1, "x", QUuid::createUuid());
        transport.response(id);
        transport.commit();
    });
    // The transport thread has ended before the loop spins, so the handler can only be reached
    // through what was queued for the client thread.
    transportThread.join();
    ASSERT_TRUE(spinUntil([&] { return handlerThread != std::thread::id(); }));
    EXPECT_EQ(std::this_thread::get_id(), handlerThread);
}

TEST(DravikSessionLifetime, DestroyingAStartedClientStopsItAndDetaches)
{
    FakeTransport transport;
    {
        // The inner scope ends the client while the transport lives on. Callbacks left behind
        // would let the transport call into a destroyed session, so both must be empty afterwards,
        // and the destructor must have stopped the transport once.
        DravikClient client(nullptr);
        client.setTransport(&transport);
        client.start();
    }
    EXPECT_EQ(1, transport.stops);
    EXPECT_FALSE(transport.eventCallback);
    EXPECT_FALSE(transport.responseCallback);
}
