#include "TestSupport.h"

#include <velmoclient/DravikClient.h>
#include <velmoclient/DravikZmqTransport.h>

#include <QtEndian>

#include <zmq.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace velmoclient;
using velmocommon::DravikEventType;
using velmocommon::DravikMethod;

namespace {

using Frames = std::vector<std::string>;

std::string byte(int value)
{
    return std::string(1, char(value));
}

std::string le16(quint16 v)
{
    v = qToLittleEndian(v);
    return std::string(reinterpret_cast<const char*>(&v), 2);
}

std::string le32(quint32 v)
{
    v = qToLittleEndian(v);
    return std::string(reinterpret_cast<const char*>(&v), 4);
}

std::string idBytes(const QUuid& id)
{
    return id.toRfc4122().toStdString();
}

Frames responseFrames(const QUuid& id, quint16 code, const std::string& data)
{
    return {byte(2), byte(2), idBytes(id), le16(code), byte(0), le32(quint32(data.size())), data};
}

Frames eventFrames(int type, const std::string& name, const QUuid& id, const std::string& data,
                   quint32 declared = quint32(-1))
{
    return {byte(2), byte(3), byte(type), name, idBytes(id), byte(0),
            le32(declared == quint32(-1) ? quint32(data.size()) : declared), data};
}

Frames marker(int type)
{
    return eventFrames(type, "velmocommon::Transaction", QUuid(), "");
}

// The peer service: a ROUTER on a free loopback port.
class Peer {
public:
    Peer() : socket(context, zmq::socket_type::router)
    {
        socket.set(zmq::sockopt::linger, 0);
        socket.bind("tcp://127.0.0.1:*");
        endpoint = QString::fromStdString(socket.get(zmq::sockopt::last_endpoint));
    }

    // Next message from a client, routing id removed; empty on time-out.
    Frames receive(int timeoutMs = 3000)
    {
        Frames frames;
        QElapsedTimer timer;
        timer.start();
        zmq::message_t part;
        while (timer.elapsed() < timeoutMs) {
            if (socket.recv(part, zmq::recv_flags::dontwait))
                break;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            QThread::msleep(1);
        }
        if (part.size() == 0 && !part.more())
            return frames;
        client = part.to_string();
        while (part.more()) {
            (void)socket.recv(part);
            frames.push_back(part.to_string());
        }
        return frames;
    }

    void send(const Frames& frames)
    {
        socket.send(zmq::buffer(client), zmq::send_flags::sndmore);
        for (std::size_t i = 0; i < frames.size(); ++i)
            socket.send(zmq::buffer(frames[i]), i + 1 < frames.size() ? zmq::send_flags::sndmore
                                                                      : zmq::send_flags::none);
    }

    zmq::context_t context;
    zmq::socket_t socket;
    QString endpoint;
    std::string client;
};

class TransportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        transport = dravikCreateZmqTransport(peer.endpoint);
        client.setTransport(transport.data());
        client.start();
        // The peer learns the client's routing id from a first request.
        DravikRequest hello;
        client.configureTarget(hello, DravikMethod::Get, QLatin1String("hello"));
        client.send(std::move(hello));
        const Frames frames = peer.receive();
        ASSERT_EQ(9u, frames.size());
        ASSERT_EQ(38u, peer.client.size());  // braced id text
    }
    void TearDown() override { client.stop(); }

    Peer peer;
    QSharedPointer<DravikTransport> transport;
    DravikClient client{nullptr};
};

} // namespace

TEST_F(TransportTest, RequestWireFormat)
{
    DravikRequest plain;
    client.configureTarget(plain, DravikMethod::Delete, QLatin1String("t\xE9"));
    client.send(std::move(plain));
    Frames frames = peer.receive();
    ASSERT_EQ(9u, frames.size());
    EXPECT_EQ(byte(2), frames[0]);
    EXPECT_EQ(byte(1), frames[1]);
    EXPECT_EQ(byte(4), frames[2]);
    EXPECT_EQ(std::string(16, '\0'), frames[3]);
    EXPECT_EQ("t\xC3\xA9", frames[4]);  // UTF-8 on the wire
    EXPECT_EQ("", frames[5]);
    EXPECT_EQ(byte(0), frames[6]);
    EXPECT_EQ(std::string(8, '\0'), frames[7]);
    EXPECT_EQ("", frames[8]);

    DravikRequest full;
    const QUuid target = QUuid::createUuid();
    client.configureTarget(full, DravikMethod::Set, QLatin1String("dev"), target);
    client.configureResponse(full);
    client.configureData(full, QByteArray("abc"));
    const QUuid requestId = full.requestId;
    client.send(std::move(full));
    frames = peer.receive();
    ASSERT_EQ(9u, frames.size());
    EXPECT_EQ(idBytes(requestId), frames[3]);
    EXPECT_EQ(target.toString(QUuid::WithoutBraces).toStdString(), frames[5]);
    EXPECT_EQ(byte(1), frames[6]);
    EXPECT_EQ(std::string("\x03\0\0\0\0\0\0\0", 8), frames[7]);
    EXPECT_EQ("abc", frames[8]);
}

TEST_F(TransportTest, RequestsGoOutInOrderAndResponsesFindTheirHandlers)
{
    QList<QUuid> ids;
    QStringList answered;
    for (int i = 0; i < 3; ++i) {
        DravikRequest request;
        client.configureTarget(request, DravikMethod::Get, QLatin1String("item"));
        client.configureResponse(request);
        client.configureData(request, QByteArray::number(i));
        ids << request.requestId;
        client.addIncomingResponseHandler(request.requestId, [&answered, i](const DravikResponse& r) {
            answered << QStringLiteral("%1:%2:%3").arg(i).arg(r.code).arg(QString::fromLatin1(r.data));
        });
        client.send(std::move(request));
    }
    for (int i = 0; i < 3; ++i) {
        const Frames frames = peer.receive();
        ASSERT_EQ(9u, frames.size());
        EXPECT_EQ(std::to_string(i), frames[8]);
    }
    // Answered out of order; each reaches the handler of its id.
    peer.send(responseFrames(ids[2], 200, "two"));
    peer.send(responseFrames(ids[0], 201, "zero"));
    peer.send(responseFrames(ids[1], 202, "one"));
    ASSERT_TRUE(spinUntil([&] { return answered.size() == 3; }));
    EXPECT_EQ((QStringList{"2:200:two", "0:201:zero", "1:202:one"}), answered);
}

TEST_F(TransportTest, UnansweredRequestTimesOutWithoutBlocking)
{
    bool called = false;
    DravikRequest request;
    client.configureTarget(request, DravikMethod::Get, QLatin1String("slow"));
    client.configureResponse(request);
    client.addIncomingResponseHandler(request.requestId, [&](const DravikResponse&) { called = true; });
    client.send(std::move(request));
    ASSERT_EQ(9u, peer.receive().size());
    EXPECT_FALSE(spinUntil([&] { return called; }, 200));
    // A response to some other id changes nothing.
    peer.send(responseFrames(QUuid::createUuid(), 1, ""));
    EXPECT_FALSE(spinUntil([&] { return called; }, 100));
}

TEST_F(TransportTest, EventsAreGroupedIntoTransactions)
{
    QStringList log;
    const QUuid object = QUuid::createUuid();
    client.addIncomingEventHandler(DravikEventType::Changed, QLatin1String("thing"),
                                   [&](const DravikEvent& e) { log << QString::fromLatin1(e.data); });
    client.addIncomingEventHandler(DravikEventType::Message, QLatin1String("note"),
                                   [&](const DravikEvent& e) { log << "note:" + QString::fromLatin1(e.data); });
    client.setTransactionCompletedCallback([&] { log << "completed"; });
    peer.send(marker(3));
    peer.send(eventFrames(2, "thing", object, "v1"));
    peer.send(eventFrames(2, "thing", object, "v2"));
    peer.send(eventFrames(5, "note", object, "longer than declared", 6));
    peer.send(eventFrames(5, "note", object, "short", 0x7FFFFFFFu));  // declared more than sent
    spinFor(100);
    EXPECT_TRUE(log.isEmpty());
    peer.send(marker(4));
    ASSERT_TRUE(spinUntil([&] { return log.contains("completed"); }));
    EXPECT_EQ((QStringList{"v2", "note:longer", "note:short", "completed"}), log);
    EXPECT_EQ(QByteArray("v2"), client.getRawFromCache(object));
}

TEST_F(TransportTest, MalformedMessagesAreLoggedAndDroppedAndTheClientGoesOn)
{
    CapturedMessages::clear();
    const QUuid id = QUuid::createUuid();
    QList<QByteArray> answers;
    client.addIncomingResponseHandler(id, [&](const DravikResponse& r) { answers << r.data; });

    Frames shortId = responseFrames(id, 1, "bad");
    shortId[2].pop_back();  // 15-byte id
    Frames longId = responseFrames(id, 1, "bad");
    longId[2] += 'x';       // 17-byte id
    Frames shortSize = responseFrames(id, 1, "bad");
    shortSize[5].pop_back();  // 3-byte size frame
    Frames missingFrame = responseFrames(id, 1, "bad");
    missingFrame.pop_back();
    Frames extraFrame = responseFrames(id, 1, "bad");
    extraFrame.push_back("surplus");
    Frames manyFrames(40, "x");
    peer.send(shortId);
    peer.send(longId);
    peer.send(shortSize);
    peer.send(missingFrame);
    peer.send(extraFrame);
    peer.send(manyFrames);
    peer.send({"no header"});
    peer.send({byte(2), byte(5), "unknown kind", "more"});  // skipped whole
    peer.send(eventFrames(1, "x", QUuid::createUuid(), "", 0x80000000u));
    peer.send(eventFrames(1, "x", QUuid::createUuid(), "tiny", 0x7FFFFFFFu));  // no 2 GiB buffer
    peer.send(responseFrames(id, 7, "good"));
    ASSERT_TRUE(spinUntil([&] { return !answers.isEmpty(); }));
    spinFor(50);
    EXPECT_EQ(QList<QByteArray>{"good"}, answers);
    EXPECT_TRUE(CapturedMessages::contains(QStringLiteral("malformed message dropped")));

    // Requests still go out after all that.
    DravikRequest request;
    client.configureTarget(request, DravikMethod::Get, QLatin1String("after"));
    client.send(std::move(request));
    const Frames frames = peer.receive();
    ASSERT_EQ(9u, frames.size());
    EXPECT_EQ("after", frames[4]);
}

TEST_F(TransportTest, StopWritesQueuedRequestsFirstAndShutsDownWithRequestsInFlight)
{
    bool called = false;
    for (int i = 0; i < 20; ++i) {
        DravikRequest request;
        client.configureTarget(request, DravikMethod::Get, QLatin1String("pending"));
        client.configureResponse(request);
        client.addIncomingResponseHandler(request.requestId, [&](const DravikResponse&) { called = true; });
        client.send(std::move(request));
    }
    client.stop();
    int received = 0;
    while (peer.receive(300).size() == 9)
        ++received;
    EXPECT_EQ(20, received);
    // Nothing arrives once stopped, and stopping again is harmless.
    peer.send(responseFrames(QUuid::createUuid(), 1, ""));
    spinFor(50);
    EXPECT_FALSE(called);
    client.stop();
}

TEST(TransportLifecycle, StartStopEdgeCases)
{
    Peer peer;
    auto transport = dravikCreateZmqTransport(peer.endpoint);
    transport->stop();  // never started: returns at once
    transport->start();
    transport->start();  // running: nothing
    transport->stop();
    transport->start();  // and again after a stop
    DravikRequest request;
    request.target = QStringLiteral("again");
    transport->send(std::move(request));
    const Frames frames = peer.receive();
    ASSERT_EQ(9u, frames.size());
    EXPECT_EQ("again", frames[4]);
    transport->stop();
}

TEST(TransportLifecycle, RequestsQueuedWhileStoppedGoOutOnStart)
{
    Peer peer;
    auto transport = dravikCreateZmqTransport(peer.endpoint);
    DravikRequest request;
    request.target = QStringLiteral("early");
    transport->send(std::move(request));
    transport->start();
    const Frames frames = peer.receive();
    ASSERT_EQ(9u, frames.size());
    EXPECT_EQ("early", frames[4]);
}

TEST(TransportLifecycle, BadEndpointIsReportedNotThrownByTheClient)
{
    CapturedMessages::clear();
    auto transport = dravikCreateZmqTransport(QStringLiteral("nonsense://"));
    EXPECT_THROW(transport->start(), zmq::error_t);
    DravikClient client(nullptr);
    client.setTransport(transport.data());
    client.start();
    EXPECT_TRUE(CapturedMessages::contains(QStringLiteral("failed to start")));
    client.stop();
}

TEST(TransportLifecycle, PeerThatNeverReadsCannotHangStop)
{
    // Nothing listens here, so requests pile up in the socket.
    Peer peer;
    const QString endpoint = peer.endpoint;
    peer.socket.close();
    // A burst of requests then a stop at once, in rounds: the stop's wake-up
    // was lost in about one round in a hundred when the burst filled the
    // control pair, and the worker slept out its poll.
    for (int round = 0; round < 50; ++round) {
        auto transport = dravikCreateZmqTransport(endpoint);
        transport->start();
        for (int i = 0; i < 3000; ++i) {
            DravikRequest request;
            request.data = QByteArray(100, 'x');
            transport->send(std::move(request));
        }
        const auto start = std::chrono::steady_clock::now();
        transport->stop();
        ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "round " << round;
    }
}
