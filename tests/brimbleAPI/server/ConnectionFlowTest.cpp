// What one peer may hold of the server: the requests its handlers still hold,
// and the answers waiting to be written to it.
#include "ConnectionFlow.h"
#include "RawPeer.h"
#include "TestSupport.h"

#include "messages/LoginMessages.h"
#include "messages/MessageText.h"
#include "messages/PortMessages.h"

#include <gtest/gtest.h>

#include <optional>

using namespace ServerTest;
using Handle = WebsocketServer::ConnectionHandle;
using MessagePointer = WebsocketServer::MessagePointer;

namespace {

std::vector<std::string> PortRequests(int count)
{
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i)
        texts.push_back(BrimbleMessages::ToCompactJson(BrimbleMessages::PortRequest(i)));
    return texts;
}

// Keeps every PortRequest it is handed until told to let some go, as a busy
// worker does.
struct HoldingHandler {
    Waiter waiter;
    std::vector<MessagePointer> held;
    std::vector<int> seen; // port indexes, in delivery order
    std::vector<Handle> opened;
    std::size_t closed = 0;

    void Attach(WebsocketServer& server)
    {
        server.message(BrimbleAPI::PortRequest, [this](Handle, MessagePointer message) {
            waiter.Update([&] {
                seen.push_back(static_cast<BrimbleMessages::PortRequest&>(*message).GetPortIndex());
                held.push_back(std::move(message));
            });
        });
        server.connect([this](Handle h) { waiter.Update([&] { opened.push_back(h); }); });
        server.disconnect([this](Handle) { waiter.Update([&] { ++closed; }); });
    }
    std::size_t Seen()
    {
        std::lock_guard<std::mutex> lock(waiter.Mutex());
        return seen.size();
    }
    // Lets the oldest `count` go, outside the lock (their release reaches the
    // server from this thread).
    void Release(std::size_t count)
    {
        std::vector<MessagePointer> going;
        {
            std::lock_guard<std::mutex> lock(waiter.Mutex());
            count = std::min(count, held.size());
            going.assign(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(count));
            held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(count));
        }
    }
};

TEST(ConnectionFlow, APeerHasAtMostItsLimitInFlightAndLosesNothing)
{
    constexpr std::size_t Limit = 8;
    constexpr int Sent = 200;
    HoldingHandler handler;
    RunningServer s;
    s.server.setRequestsInFlightLimit(Limit);
    handler.Attach(s.server);
    s.server.message(BrimbleAPI::MatrixListRequest, [&s](Handle connection, const MessagePointer&) {
        s.server.sendMessage(connection, BrimbleMessages::ZorvanMessage(BrimbleAPI::MatrixListResponse));
    });
    s.Start();

    RawPeer flooder(s.port);
    ASSERT_TRUE(flooder.IsOpen()) << flooder.status << flooder.failure;
    ASSERT_TRUE(flooder.Send(PortRequests(Sent)));
    ASSERT_TRUE(handler.waiter.WaitFor([&] { return handler.seen.size() >= Limit; }));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(handler.Seen(), Limit) << "nothing more is handed over while the handlers hold the limit";

    // Another peer is served meanwhile.
    TestClient other(s.port);
    ASSERT_TRUE(other.WaitOpen());
    other.Send(R"({"messageType":38})");
    EXPECT_EQ(other.NextText(), R"({"messageType":39})");

    // As the handlers let go, the rest follow, in order, none lost.
    // One count per round: read twice, a delivery between the two reads could
    // make the last round wait for more than was sent.
    for (std::size_t before = handler.Seen(); before < static_cast<std::size_t>(Sent); before = handler.Seen()) {
        handler.Release(3);
        ASSERT_TRUE(handler.waiter.WaitFor([&] { return handler.seen.size() > before; }))
            << "stuck after " << before;
        std::lock_guard<std::mutex> lock(handler.waiter.Mutex());
        ASSERT_LE(handler.held.size(), Limit);
    }
    std::lock_guard<std::mutex> lock(handler.waiter.Mutex());
    for (int i = 0; i < Sent; ++i)
        ASSERT_EQ(handler.seen[static_cast<std::size_t>(i)], i);
}

// A connection that is not read still notices its peer leaving, so that what
// waits for that peer can be cancelled at once.
TEST(ConnectionFlow, APeerThatResetsWhileNotReadIsSeenLeaving)
{
    HoldingHandler handler;
    RunningServer s;
    s.server.setRequestsInFlightLimit(4);
    handler.Attach(s.server);
    s.Start();

    RawPeer dropper(s.port);
    ASSERT_TRUE(dropper.IsOpen()) << dropper.status << dropper.failure;
    ASSERT_TRUE(dropper.Send(PortRequests(100)));
    ASSERT_TRUE(handler.waiter.WaitFor([&] { return handler.seen.size() >= 4; }));
    std::this_thread::sleep_for(200ms); // reading has stopped
    dropper.Reset();
    EXPECT_TRUE(handler.waiter.WaitFor([&] { return handler.closed == 1; }, 2s));

    // What it left unread goes with it.
    handler.Release(4);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(handler.Seen(), 4u);
    EXPECT_EQ(s.server.numConnections(), 0u);
}

// A peer that resets while answers wait to be written to it and a request of
// its own is being read is seen leaving at once, not after the transport's
// 5 s wait for a TLS close that cannot come.
TEST(ConnectionFlow, APeerThatResetsWhileItsAnswersWaitIsSeenLeavingAtOnce)
{
    // Before the server: its handlers use them until it has stopped.
    Waiter waiter;
    std::optional<std::chrono::steady_clock::time_point> left;
    RunningServer s;
    s.server.message(BrimbleAPI::RequestEndpointInformation, [&](Handle connection, const MessagePointer&) {
        BrimbleMessages::EndpointInformationResponse answer;
        answer.SetApplicationVersion(std::string(1024 * 1024, 'x'));
        for (int i = 0; i < 8; ++i)
            s.server.sendMessage(connection, answer);
    });
    s.server.disconnect([&](Handle) { waiter.Update([&] { left = std::chrono::steady_clock::now(); }); });
    s.Start();

    for (int round = 0; round < 2; ++round) {
        RawPeer peer(s.port, "127.0.0.1", 16 * 1024);
        ASSERT_TRUE(peer.IsOpen()) << peer.status << peer.failure;
        ASSERT_TRUE(peer.Send({R"({"messageType":36})"}));
        std::this_thread::sleep_for(200ms); // the answers fill the sockets
        const auto reset = std::chrono::steady_clock::now();
        peer.Reset();
        ASSERT_TRUE(waiter.WaitFor([&] { return left.has_value(); }, 10s));
        EXPECT_LT(*left - reset, 1s) << "round " << round;
        waiter.Update([&] { left.reset(); });
    }
}

// A peer that reads nothing is closed with 1001 once the answers waiting for
// it pass the limit; the others are served throughout.
TEST(ConnectionFlow, APeerThatReadsNothingIsClosedGoingAway)
{
    constexpr std::size_t Limit = 1024 * 1024;
    RunningServer s;
    s.server.setUnwrittenAnswerLimit(Limit);
    const std::string padding(64 * 1024, 'x');
    s.server.message(BrimbleAPI::RequestEndpointInformation, [&](Handle connection, const MessagePointer&) {
        BrimbleMessages::EndpointInformationResponse answer;
        answer.SetApplicationVersion(padding);
        try {
            s.server.sendMessage(connection, answer);
        } catch (const std::exception&) {
            // closed meanwhile
        }
    });
    s.Start();

    TestClient reader(s.port);
    ASSERT_TRUE(reader.WaitOpen());
    RawPeer mute(s.port, "127.0.0.1", 16 * 1024);
    ASSERT_TRUE(mute.IsOpen()) << mute.status << mute.failure;
    const std::string request = R"({"messageType":36})";
    // Well past the socket buffers and the limit.
    for (int batch = 0; batch < 40 && s.Count("does not read its answers") == 0; ++batch) {
        mute.Send(std::vector<std::string>(20, request), 1s);
        reader.Send(request);
        ASSERT_TRUE(reader.NextText()) << "the reading peer is answered at batch " << batch;
    }
    ASSERT_TRUE(s.WaitForLine("Closing a connection that does not read its answers (1001)"));

    // Read now, it finds what it was sent up to the close, and the close.
    const RawPeer::Received received = mute.ReadUntilClose(10s);
    EXPECT_EQ(received.closeCode, 1001);
    EXPECT_GT(received.bytes, Limit);
    EXPECT_TRUE(reader.IsOpen());
    reader.Send(request);
    EXPECT_TRUE(reader.NextText());
}

// An answer far above the limit reaches a reading peer whole, and so do the
// small ones behind it.
TEST(ConnectionFlow, AReadingPeerTakesAnAnswerLargerThanTheLimit)
{
    RunningServer s;
    s.server.setUnwrittenAnswerLimit(256 * 1024);
    s.server.message(BrimbleAPI::RequestEndpointInformation, [&](Handle connection, const MessagePointer&) {
        BrimbleMessages::EndpointInformationResponse large;
        large.SetApplicationVersion(std::string(8 * 1024 * 1024, 'x'));
        s.server.sendMessage(connection, large);
        for (int i = 0; i < 100; ++i)
            s.server.sendMessage(connection, BrimbleMessages::ZorvanMessage(BrimbleAPI::MatrixListResponse));
    });
    s.Start();
    TestClient reader(s.port);
    ASSERT_TRUE(reader.WaitOpen());
    reader.Send(R"({"messageType":36})");
    auto large = reader.NextText(20s);
    ASSERT_TRUE(large);
    EXPECT_GT(large->size(), 8u * 1024 * 1024);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(reader.NextText(), R"({"messageType":39})") << i;
    EXPECT_TRUE(reader.IsOpen());
    EXPECT_EQ(s.Count("does not read its answers"), 0u);
}

// A sender that asks is told once its answer has been handed to the socket's
// write: at once for a reading peer; for a peer that reads nothing, the first
// answer (written, never done) but not the one waiting behind it, until that
// peer leaves.
TEST(ConnectionFlow, ASenderIsToldWhenItsAnswerIsWrittenOrNeverWillBe)
{
    // Before the server: its handlers use them until it has stopped.
    Waiter waiter;
    int written = 0;
    RunningServer s;
    s.server.message(BrimbleAPI::RequestEndpointInformation, [&](Handle connection, const MessagePointer&) {
        BrimbleMessages::EndpointInformationResponse answer;
        answer.SetApplicationVersion(std::string(8 * 1024 * 1024, 'x'));
        s.server.sendMessage(connection, answer, [&] { waiter.Update([&] { ++written; }); });
    });
    s.Start();
    const std::string request = R"({"messageType":36})";

    TestClient reader(s.port);
    ASSERT_TRUE(reader.WaitOpen());
    reader.Send(request);
    ASSERT_TRUE(reader.NextText(20s));
    EXPECT_TRUE(waiter.WaitFor([&] { return written == 1; }, 10s));

    RawPeer mute(s.port, "127.0.0.1", 16 * 1024);
    ASSERT_TRUE(mute.IsOpen()) << mute.status << mute.failure;
    ASSERT_TRUE(mute.Send({request}));
    ASSERT_TRUE(waiter.WaitFor([&] { return written == 2; }, 10s)) << "the first is written at once";
    ASSERT_TRUE(mute.Send({request}));
    std::this_thread::sleep_for(300ms);
    {
        std::lock_guard<std::mutex> lock(waiter.Mutex());
        EXPECT_EQ(written, 2) << "told of the answer waiting behind one the peer does not read";
    }
    mute.Reset();
    EXPECT_TRUE(waiter.WaitFor([&] { return written == 3; }, 10s));
}

// What waits behind the frame being written, and the largest of it, as the
// library hands frames to the socket.
TEST(ConnectionFlow, SentFramesTellWhatWaitsAndTheLargestOfIt)
{
    BrimbleServer::SentFrames sent;
    for (std::size_t bytes : {10u, 50u, 20u, 40u, 5u})
        sent.Add(bytes);
    struct Step {
        std::size_t unwritten, waiting, largest;
    };
    const Step steps[] = {
        {125, 115, 50}, // all unwritten; the first is being written
        {120, 70, 40},  // the first partly written: the 50 counts as next
        {115, 65, 40},  // the 50 is the next one now
        {65, 45, 40},
        {45, 5, 5},
        {5, 0, 0},
        {0, 0, 0},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(sent.WaitingBehindNext(step.unwritten), step.waiting) << step.unwritten;
        EXPECT_EQ(sent.LargestBehindNext(), step.largest) << step.unwritten;
    }
    sent.Add(7);
    sent.Add(3);
    EXPECT_EQ(sent.WaitingBehindNext(10), 3u);
    EXPECT_EQ(sent.LargestBehindNext(), 3u);
}

// A large answer asked behind a burst of others goes out whole once the peer
// reads again, while the others still wait to be written: one frame of any
// size may wait beside what the limit holds.
TEST(ConnectionFlow, ALargeAnswerBehindOthersStillWaitingReachesThePeer)
{
    constexpr std::size_t Limit = 8 * 1024 * 1024;
    RunningServer s;
    s.server.setUnwrittenAnswerLimit(Limit);
    s.server.message(BrimbleAPI::RequestEndpointInformation, [&](Handle connection, const MessagePointer&) {
        BrimbleMessages::EndpointInformationResponse answer;
        // 6 MiB, more than the sockets hold of a peer not reading yet.
        answer.SetApplicationVersion(std::string(64 * 1024, 'x'));
        for (int i = 0; i < 96; ++i)
            s.server.sendMessage(connection, answer);
        answer.SetApplicationVersion("large" + std::string(32 * 1024 * 1024, 'x'));
        s.server.sendMessage(connection, answer);
        answer.SetApplicationVersion("last");
        for (int i = 0; i < 100; ++i)
            s.server.sendMessage(connection, answer);
    });
    s.Start();

    RawPeer late(s.port, "127.0.0.1", 16 * 1024);
    ASSERT_TRUE(late.IsOpen()) << late.status << late.failure;
    ASSERT_TRUE(late.Send({R"({"messageType":36})"}));
    std::this_thread::sleep_for(300ms); // all of it asked before a byte is read
    EXPECT_GT(late.NextHolding("\"large", 20s).size(), 32u * 1024 * 1024);
    EXPECT_FALSE(late.NextHolding("\"last\"", 5s).empty());
    EXPECT_EQ(s.Count("does not read its answers"), 0u);
}

} // namespace
