#include "RawPeer.h"
#include "TestSupport.h"

#include "messages/ZorvanMessage.h"

#include <gtest/gtest.h>

#include <json/reader.h>
#include <json/value.h>

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read_until.hpp>
#include <asio/ssl.hpp>
#include <asio/streambuf.hpp>
#include <asio/write.hpp>

#include <websocketpp/close.hpp>
#include <websocketpp/frame.hpp>

#include <atomic>
#include <sstream>
#include <stdexcept>

using namespace ServerTest;
using BrimbleAPI::MessageTypes;
using BrimbleMessages::ZorvanMessage;
using Handle = WebsocketServer::ConnectionHandle;
using MessagePointer = WebsocketServer::MessagePointer;

namespace {

bool Same(const Handle& a, const Handle& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

// Answers every MatrixListRequest (38) with a bare MatrixListResponse (39).
void AnswerMatrixList(WebsocketServer& server)
{
    server.message(BrimbleAPI::MatrixListRequest, [&server](Handle connection, const MessagePointer&) {
        server.sendMessage(connection, ZorvanMessage(BrimbleAPI::MatrixListResponse));
    });
}

// Records every connect and disconnect callback.
struct ConnectionRecorder {
    Waiter waiter;
    std::vector<Handle> opened;
    std::vector<Handle> closed;

    void Attach(WebsocketServer& server)
    {
        server.connect([this](Handle h) { waiter.Update([&] { opened.push_back(h); }); });
        server.disconnect([this](Handle h) { waiter.Update([&] { closed.push_back(h); }); });
    }
    bool WaitOpened(std::size_t n)
    {
        return waiter.WaitFor([&] { return opened.size() >= n; });
    }
    bool WaitClosed(std::size_t n)
    {
        return waiter.WaitFor([&] { return closed.size() >= n; });
    }
};

TEST(WebsocketServer, RequestReachesHandlerAndReplyIsOneCompactTextFrame)
{
    RunningServer s;
    AnswerMatrixList(s.server);
    s.Start();
    ASSERT_TRUE(s.server.isListening());
    ASSERT_GT(s.port, 0);

    TestClient client(s.port);
    ASSERT_TRUE(client.WaitOpen());
    EXPECT_EQ(client.CertificatePem(), s.server.certificatePem()) << "the in-memory certificate is presented";

    client.Send(R"({"messageType": 38 /* comments are allowed */})");
    auto reply = client.Next();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->opcode, websocketpp::frame::opcode::text);
    EXPECT_EQ(reply->payload, R"({"messageType":39})");
}

TEST(WebsocketServer, EveryHandlerOfATypeGetsTheOneMessageInOrder)
{
    Waiter waiter;
    std::vector<std::pair<int, const ZorvanMessage*>> calls;
    RunningServer s;
    for (int i = 0; i < 3; ++i) {
        s.server.message(BrimbleAPI::RequestEndpointInformation, [&, i](Handle, MessagePointer message) {
            waiter.Update([&] { calls.emplace_back(i, message.get()); });
        });
    }
    // Another type's handler and an unhandled type stay out of it.
    s.server.message(BrimbleAPI::MatrixListRequest, [&](Handle, MessagePointer) {
        waiter.Update([&] { calls.emplace_back(99, nullptr); });
    });
    s.Start("::1");
    ASSERT_TRUE(s.server.isListening());

    TestClient client(s.port, "::1");
    ASSERT_TRUE(client.WaitOpen());
    client.Send(R"({"messageType": 64})"); // built, but nobody handles it
    client.Send(R"({"messageType": 36})");
    ASSERT_TRUE(waiter.WaitFor([&] { return calls.size() >= 3; }));

    std::lock_guard<std::mutex> lock(waiter.Mutex());
    ASSERT_EQ(calls.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(calls[i].first, i);
    EXPECT_NE(calls[0].second, nullptr);
    EXPECT_EQ(calls[1].second, calls[0].second);
    EXPECT_EQ(calls[2].second, calls[0].second);
    EXPECT_EQ(s.Count("Unknown message type"), 0u) << "an unhandled type is dropped silently";
}

TEST(WebsocketServer, IPv4PeersOfADualStackListenerAreAccepted)
{
    // Bound to the IPv4-mapped loopback address, the peer shows as ::ffff:127.0.0.1.
    RunningServer s;
    AnswerMatrixList(s.server);
    s.Start("::ffff:127.0.0.1");
    ASSERT_TRUE(s.server.isListening());
    TestClient client(s.port, "127.0.0.1");
    ASSERT_TRUE(client.WaitOpen());
    client.Send(R"({"messageType":38})");
    EXPECT_TRUE(client.NextText());
}

TEST(WebsocketServer, ConnectAndDisconnectCallbacksFollowTheOpenList)
{
    ConnectionRecorder recorder;
    RunningServer s;
    recorder.Attach(s.server);
    s.Start();

    auto first = std::make_unique<TestClient>(s.port);
    TestClient second(s.port);
    ASSERT_TRUE(first->WaitOpen());
    ASSERT_TRUE(second.WaitOpen());
    ASSERT_TRUE(recorder.WaitOpened(2));
    EXPECT_EQ(s.server.numConnections(), 2u);

    first.reset(); // closes and waits
    ASSERT_TRUE(recorder.WaitClosed(1));
    EXPECT_EQ(s.server.numConnections(), 1u);
    Handle gone;
    {
        std::lock_guard<std::mutex> lock(recorder.waiter.Mutex());
        ASSERT_EQ(recorder.closed.size(), 1u);
        gone = recorder.closed[0];
        const bool wasOpened = Same(gone, recorder.opened[0]) || Same(gone, recorder.opened[1]);
        EXPECT_TRUE(wasOpened);
    }
    EXPECT_THROW(s.server.sendMessage(gone, ZorvanMessage(BrimbleAPI::MatrixListResponse)), std::exception);

    // The survivor is still served, from a thread other than the loop.
    Handle live;
    {
        std::lock_guard<std::mutex> lock(recorder.waiter.Mutex());
        live = Same(gone, recorder.opened[0]) ? recorder.opened[1] : recorder.opened[0];
    }
    s.server.sendMessage(live, ZorvanMessage(BrimbleAPI::ColorsUpdate));
    EXPECT_EQ(second.NextText(), R"({"messageType":102})");
}

TEST(WebsocketServer, BroadcastReachesEveryOpenConnection)
{
    ConnectionRecorder recorder;
    RunningServer s;
    recorder.Attach(s.server);
    s.Start();
    TestClient a(s.port);
    TestClient b(s.port);
    ASSERT_TRUE(a.WaitOpen() && b.WaitOpen());
    ASSERT_TRUE(recorder.WaitOpened(2));

    EXPECT_EQ(s.server.broadcastMessage(ZorvanMessage(BrimbleAPI::ConfigurationUpdate)), 2u);
    EXPECT_EQ(a.NextText(), R"({"messageType":66})");
    EXPECT_EQ(b.NextText(), R"({"messageType":66})");
}

TEST(WebsocketServer, FramesThatYieldNoMessageAreDroppedAndTheConnectionServesOn)
{
    struct Case {
        std::string payload;
        websocketpp::frame::opcode::value opcode;
        const char* logLine;
    };
    const auto text = websocketpp::frame::opcode::text;
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    const std::vector<Case> cases = {
        {"5", text, "Unknown message type recieved"},
        {"[1]", text, "Unknown message type recieved"},
        {"{}", text, "Unknown message type recieved"},
        {R"({"messageType": 500})", text, "Unknown message type recieved"},
        {R"({"messageType": "38"})", text, "Unknown message type recieved"},
        {R"({"messageType": 38.5})", text, "Unknown message type recieved"},
        // Cut off after a complete type: not turned into a message.
        {R"({"messageType": 38, "x": )", text, "not well-formed JSON"},
        {R"({"messageType": 38)", text, "not well-formed JSON"},
        {"garbage", text, "not well-formed JSON"},
        {"", text, "not well-formed JSON"},
        {deep, text, "nested deeper than 1000 levels"},
        {std::string("\xff\xfe{", 3), websocketpp::frame::opcode::binary, "not well-formed JSON"},
        {"[1]", websocketpp::frame::opcode::binary, "Unknown message type recieved"},
    };

    std::atomic<int> handled{0};
    RunningServer s;
    s.server.message(BrimbleAPI::MatrixListRequest, [&](Handle connection, const MessagePointer&) {
        ++handled;
        s.server.sendMessage(connection, ZorvanMessage(BrimbleAPI::MatrixListResponse));
    });
    s.Start();
    TestClient client(s.port);
    ASSERT_TRUE(client.WaitOpen());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload.substr(0, 40));
        const std::size_t before = s.Count(c.logLine);
        client.Send(c.payload, c.opcode);
        EXPECT_TRUE(s.WaitForLine(c.logLine, before + 1));
        // Still open, and nothing was answered for the dropped frame.
        client.Send(R"({"messageType": 38})");
        EXPECT_EQ(client.NextText(), R"({"messageType":39})");
        EXPECT_FALSE(client.Next(0ms));
    }
    EXPECT_EQ(handled.load(), static_cast<int>(cases.size()));

    for (const auto& line : s.Lines())
        EXPECT_EQ(line.second.find("messageType"), std::string::npos) << "bodies never reach the log: " << line.second;
}

TEST(WebsocketServer, BinaryFrameHoldingJsonIsHandledLikeText)
{
    RunningServer s;
    AnswerMatrixList(s.server);
    s.Start();
    TestClient client(s.port);
    ASSERT_TRUE(client.WaitOpen());
    client.Send(R"({"messageType": 38})", websocketpp::frame::opcode::binary);
    EXPECT_EQ(client.NextText(), R"({"messageType":39})");
}

// Large frames are parsed off the loop thread: while one client's frame waits
// for its parse, another client's requests are answered, and the large one's
// messages keep their order behind it.
TEST(WebsocketServer, LargeFramesAreParsedBesideOtherClientsInOrder)
{
    RunningServer s;
    AnswerMatrixList(s.server);
    Waiter waiter;
    std::vector<int> order;
    s.server.message(BrimbleAPI::OpenFileRequest, [&](Handle connection, const MessagePointer&) {
        waiter.Update([&] { order.push_back(103); });
        s.server.sendMessage(connection, ZorvanMessage(BrimbleAPI::MatrixListResponse));
    });
    s.Start();
    TestClient big(s.port);
    TestClient other(s.port);
    ASSERT_TRUE(big.WaitOpen());
    ASSERT_TRUE(other.WaitOpen());
    const std::string data(3 * 1024 * 1024, 'A');
    big.Send(R"({"messageType":103,"requestId":1,"fileName":"big.cfg","data":")" + data + "\"}");
    big.Send(R"({"messageType":38})");
    other.Send(R"({"messageType":38})");
    EXPECT_EQ(other.NextText(), R"({"messageType":39})");
    EXPECT_EQ(big.NextText(), R"({"messageType":39})");
    EXPECT_EQ(big.NextText(), R"({"messageType":39})");
    std::lock_guard<std::mutex> lock(waiter.Mutex());
    EXPECT_EQ(order, std::vector<int>{103});
}

// A frame that would cost far more to parse than its size, or a large frame of
// a type that carries no file, closes its connection with 1009; others serve on.
TEST(WebsocketServer, CostlyOrOversizedFramesCloseOnlyTheirConnection)
{
    std::string zeros = "[0";
    while (zeros.size() < 1024 * 1024)
        zeros += ",0";
    zeros += "]";
    const std::string fileOfZeros = R"({"messageType":103,"data":)" + zeros + "}";
    const std::string plainTooBig = R"({"messageType":38,"pad":")" + std::string(17 * 1024 * 1024, 'x') + "\"}";
    RunningServer s;
    AnswerMatrixList(s.server);
    s.Start();
    TestClient other(s.port);
    ASSERT_TRUE(other.WaitOpen());
    for (const std::string* frame : std::vector<const std::string*>{&zeros, &fileOfZeros, &plainTooBig}) {
        TestClient hostile(s.port);
        ASSERT_TRUE(hostile.WaitOpen());
        hostile.Send(*frame);
        // Megabytes through TLS: a generous bound for slow (sanitizer) builds.
        ASSERT_TRUE(hostile.WaitClosed(std::chrono::seconds(120)));
        EXPECT_EQ(hostile.CloseCode(), websocketpp::close::status::message_too_big);
        other.Send(R"({"messageType":38})");
        EXPECT_EQ(other.NextText(), R"({"messageType":39})");
    }
    EXPECT_EQ(s.Count("JSON values"), 2u);
    EXPECT_EQ(s.Count("for its message type"), 1u);
    for (const auto& line : s.Lines()) {
        if (line.second.find("Closed a connection") != std::string::npos) {
            EXPECT_EQ(line.first, WebsocketServer::LogLevel::Warning);
        }
    }
}

// A request refused past a bound is answered with a failure naming it and
// the bound before its frame is dropped (the connection serves on) or its
// connection closed; a frame that names no request this server handles gets
// no answer.
TEST(WebsocketServer, ARequestRefusedPastABoundIsAnsweredFirst)
{
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string zeros = "[0";
    while (zeros.size() < 1024 * 1024)
        zeros += ",0";
    zeros += "]";
    struct Case {
        std::string frame;
        const char* answer; // nullptr: none
        bool closes;
    };
    const Case cases[] = {
        {R"({"messageType":1,"requestId":42,"portIndex":)" + deep + "}",
            "PortRequest (request id 42) refused: its frame is nested deeper than 1000 levels of arrays and objects.",
            false},
        {"{\"pad\":" + deep + ",\"messageType\":38}",
            "MatrixListRequest refused: its frame is nested deeper than 1000 levels of arrays and objects.", false},
        {R"({"messageType":37,"requestId":1,"x":)" + deep + "}", nullptr, false}, // a response: not served here
        {R"({"requestId":1,"x":)" + deep + "}", nullptr, false},
        {R"({"messageType":1,"requestId":7,"x":)" + zeros + "}",
            "PortRequest (request id 7) refused: its frame holds more than 262144 JSON values.", true},
    };

    RunningServer s;
    AnswerMatrixList(s.server);
    s.server.message(BrimbleAPI::PortRequest, [](Handle, const MessagePointer&) {});
    s.Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame.substr(0, 40));
        TestClient client(s.port);
        ASSERT_TRUE(client.WaitOpen());
        client.Send(c.frame);
        if (c.answer != nullptr) {
            const auto text = client.NextText(std::chrono::seconds(60));
            ASSERT_TRUE(text);
            Json::Value answer;
            std::string errors;
            const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
            ASSERT_TRUE(reader->parse(text->data(), text->data() + text->size(), &answer, &errors));
            EXPECT_EQ(answer["messageType"].asInt(), 14);
            EXPECT_EQ(answer["status"].asInt(), 2); // GeneralFailure
            EXPECT_EQ(answer["errorMessage"].asString(), c.answer);
        }
        if (c.closes) {
            ASSERT_TRUE(client.WaitClosed(std::chrono::seconds(120)));
            EXPECT_EQ(client.CloseCode(), websocketpp::close::status::message_too_big);
            continue;
        }
        client.Send(R"({"messageType":38})");
        EXPECT_EQ(client.NextText(), R"({"messageType":39})") << "served on, with nothing before";
    }
    // The lines name the bound, and the answer where there was one.
    EXPECT_EQ(s.Count("nested deeper than 1000 levels"), 4u);
    EXPECT_EQ(s.Count("answered PortRequest (request id 42) with a failure"), 1u);
    EXPECT_EQ(s.Count("; answered MatrixListRequest with a failure"), 1u);
    EXPECT_EQ(s.Count("262144 JSON values; answered PortRequest (request id 7) with a failure"), 1u);
}

TEST(WebsocketServer, EveryTypeWithFieldsOfTheWrongKindLeavesTheServerServing)
{
    // Keys that message classes and their records read, each holding a value of
    // an unexpected kind; whatever the classes make of them, the loop goes on.
    const std::string oddFields = R"("requestId":"x","responseId":{},"requestType":[1],"port":[1],)"
                                  R"("portIndex":{},"key":"k","keys":{"a":1},"keyChange":[1,2],)"
                                  R"("frameMapping":7,"frames":"x","resource":[],"resources":5,"alphas":1,)"
                                  R"("pl":[[]],"pls":{"index":1},"ifb":[],"index":{},"data":5,"fileName":{},)"
                                  R"("password":[1],"token":{},"changeStatistics":"x","configuration":[],)"
                                  R"("keyPanel":"x","setupPage":[],"colors":1,"matrix":[{}],"label":[])";
    std::atomic<int> handled{0};
    RunningServer s;
    AnswerMatrixList(s.server);
    for (int type = 0; type < BrimbleAPI::MaxSize; ++type) {
        if (type != BrimbleAPI::MatrixListRequest)
            s.server.message(static_cast<MessageTypes>(type), [&](Handle, const MessagePointer&) { ++handled; });
    }
    s.Start();
    TestClient client(s.port);
    ASSERT_TRUE(client.WaitOpen());
    for (int type = 0; type <= BrimbleAPI::MaxSize; ++type) {
        if (type != BrimbleAPI::MatrixListRequest)
            client.Send(R"({"messageType":)" + std::to_string(type) + "," + oddFields + "}");
    }
    client.Send(R"({"messageType":38})");
    EXPECT_EQ(client.NextText(), R"({"messageType":39})");
    EXPECT_TRUE(client.IsOpen());
    // Each type either built (with defaults) or dropped with a line: nothing else.
    EXPECT_EQ(handled.load() + static_cast<int>(s.Count("Unknown message type recieved")),
        static_cast<int>(BrimbleAPI::MaxSize));
}

TEST(WebsocketServer, AFailingHandlerIsLoggedAndTheOthersStillRun)
{
    RunningServer s;
    s.server.message(BrimbleAPI::RequestEndpointInformation,
        [](Handle, const MessagePointer&) { throw std::runtime_error("boom"); });
    s.server.message(BrimbleAPI::RequestEndpointInformation, [](Handle, const MessagePointer&) { throw 42; });
    s.server.message(BrimbleAPI::RequestEndpointInformation, [&](Handle connection, const MessagePointer&) {
        s.server.sendMessage(connection, ZorvanMessage(BrimbleAPI::EndpointInformationResponse));
    });
    s.server.connect([](Handle) { throw std::runtime_error("connect boom"); });
    s.Start();

    TestClient client(s.port);
    ASSERT_TRUE(client.WaitOpen());
    client.Send(R"({"messageType": 36})");
    EXPECT_EQ(client.NextText(), R"({"messageType":37})");
    EXPECT_TRUE(s.WaitForLine("Handler for RequestEndpointInformation failed: boom"));
    EXPECT_EQ(s.Count("Handler for RequestEndpointInformation failed"), 2u);
    EXPECT_EQ(s.Count("Connect handler failed: connect boom"), 1u);
    for (const auto& line : s.Lines()) {
        if (line.second.find("failed") != std::string::npos) {
            EXPECT_EQ(line.first, WebsocketServer::LogLevel::Warning);
        }
    }
}

TEST(WebsocketServer, MessageOverTheLimitClosesOnlyItsConnection)
{
    RunningServer s(4096);
    AnswerMatrixList(s.server);
    s.Start();
    {
        TestClient greedy(s.port);
        ASSERT_TRUE(greedy.WaitOpen());
        greedy.Send(R"({"messageType":38,"pad":")" + std::string(5000, 'x') + "\"}");
        ASSERT_TRUE(greedy.WaitClosed());
        EXPECT_EQ(greedy.CloseCode(), websocketpp::close::status::message_too_big);
        EXPECT_FALSE(greedy.Next(0ms));
    }
    EXPECT_TRUE(s.WaitForLine("over the limit of 4096 bytes"));

    TestClient next(s.port);
    ASSERT_TRUE(next.WaitOpen());
    next.Send(R"({"messageType":38,"pad":")" + std::string(3000, 'x') + "\"}");
    EXPECT_EQ(next.NextText(), R"({"messageType":39})");
}

TEST(WebsocketServer, SizeLimitCoversTheLargestFileTransfer)
{
    const std::uint64_t fileSize = WebsocketServer::DefaultMaximumFileSize;
    const std::size_t limit = WebsocketServer::MessageSizeLimitForFileSize(fileSize);
    EXPECT_GE(limit, (fileSize + 2) / 3 * 4 + 64 * 1024);
    EXPECT_EQ(WebsocketServer().maximumMessageSize(), limit);
    WebsocketServer configured(1000);
    EXPECT_EQ(configured.maximumMessageSize(), 1000u);
    configured.setMaximumMessageSize(2000);
    EXPECT_EQ(configured.maximumMessageSize(), 2000u);

    // A file one byte over a small maximum still reaches the handlers, so the
    // bridge can refuse it with its own result code.
    const std::uint64_t smallMaximum = 300000;
    Waiter waiter;
    bool received = false;
    RunningServer s(WebsocketServer::MessageSizeLimitForFileSize(smallMaximum));
    s.server.message(BrimbleAPI::OpenFileRequest,
        [&](Handle, const MessagePointer&) { waiter.Update([&] { received = true; }); });
    s.Start();
    TestClient client(s.port);
    ASSERT_TRUE(client.WaitOpen());
    const std::string base64((smallMaximum + 1 + 2) / 3 * 4, 'A');
    client.Send(R"({"messageType":103,"requestId":1,"fileName":"big.cfg","data":")" + base64 + "\"}");
    EXPECT_TRUE(waiter.WaitFor([&] { return received; }));
    EXPECT_TRUE(client.IsOpen());
}

TEST(WebsocketServer, CloseEndsEveryConnectionAndRunReturnsPromptly)
{
    ConnectionRecorder recorder;
    RunningServer s;
    recorder.Attach(s.server);
    s.Start();
    TestClient a(s.port);
    TestClient b(s.port);
    ASSERT_TRUE(a.WaitOpen() && b.WaitOpen());
    ASSERT_TRUE(recorder.WaitOpened(2));

    // A peer that connected but never starts its TLS handshake.
    asio::io_context io;
    asio::ip::tcp::socket silent(io);
    silent.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(s.port)});

    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(s.Stop(3s));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    EXPECT_FALSE(s.server.isListening());
    EXPECT_EQ(s.server.localPort(), 0);
    EXPECT_FALSE(s.Error());

    for (TestClient* client : {&a, &b}) {
        ASSERT_TRUE(client->WaitClosed());
        EXPECT_EQ(client->CloseCode(), websocketpp::close::status::normal);
        EXPECT_EQ(client->CloseReason(), "Shutdown socket close");
    }
    EXPECT_TRUE(recorder.WaitClosed(2));
    EXPECT_EQ(s.server.numConnections(), 0u);
}

TEST(WebsocketServer, RunsAgainAfterCloseWithTheSameCertificate)
{
    RunningServer s;
    AnswerMatrixList(s.server);
    s.Start();
    const std::string certificate = s.server.certificatePem();
    ASSERT_TRUE(s.Stop());
    s.server.close(); // not running: nothing to do, nothing thrown

    s.Start();
    ASSERT_TRUE(s.server.isListening());
    TestClient client(s.port);
    ASSERT_TRUE(client.WaitOpen());
    EXPECT_EQ(client.CertificatePem(), certificate);
    client.Send(R"({"messageType":38})");
    EXPECT_TRUE(client.NextText());
}

TEST(WebsocketServer, ListeningFailureIsThrown)
{
    RunningServer first;
    first.Start();
    ASSERT_TRUE(first.server.isListening());

    WebsocketServer second;
    second.setLogSink([](WebsocketServer::LogLevel, const std::string&) {});
    second.setListenAddress("127.0.0.1");
    // Address reuse lets a second listener bind the port only on some systems;
    // binding the very address and port of a listening socket is refused.
    EXPECT_THROW(second.run(first.port, false), std::exception);
    EXPECT_FALSE(second.isListening());
    EXPECT_THROW(second.run(70000, false), std::invalid_argument);
    EXPECT_THROW(second.setListenAddress("localhost"), std::invalid_argument);
}

TEST(WebsocketServer, RunWithAStreamWritesItsLinesThere)
{
    WebsocketServer server;
    std::ostringstream stream;
    server.setListenAddress("127.0.0.1");
    std::atomic<int> port{0};
    std::thread loop([&] { server.run(0, true, stream); });
    while (!server.isListening())
        std::this_thread::sleep_for(2ms);
    port = server.localPort();
    {
        TestClient client(port);
        ASSERT_TRUE(client.WaitOpen());
        client.Send("{}");
    }
    server.close();
    loop.join();
    // Read only once run() has returned.
    const std::string text = stream.str();
    EXPECT_EQ(text.rfind("WebsocketServer::run()...\n", 0), 0u) << text;
    EXPECT_NE(text.find("Remote connections are allowed: any host can connect"), std::string::npos) << text;
    EXPECT_NE(text.find("Unknown message type recieved\n"), std::string::npos) << text;
}

TEST(WebsocketServer, CloseDropsAPeerThatDoesNotAnswer)
{
    ConnectionRecorder recorder;
    RunningServer s;
    recorder.Attach(s.server);
    s.Start();
    RawPeer mute(s.port, "127.0.0.1");
    ASSERT_EQ(mute.status.rfind("HTTP/1.1 101", 0), 0u) << mute.status << mute.failure;
    ASSERT_TRUE(recorder.WaitOpened(1));

    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(s.Stop(4s));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3500ms);
    EXPECT_TRUE(recorder.WaitClosed(1)) << "its disconnect is still reported";
    EXPECT_EQ(s.server.numConnections(), 0u);
}

TEST(WebsocketServer, LoopbackPeerOtherThan127001IsRefused)
{
    ConnectionRecorder recorder;
    RunningServer s;
    recorder.Attach(s.server);
    s.Start();

    RawPeer stranger(s.port, "127.0.0.2");
    if (stranger.status.empty() && stranger.failure.find("bind") != std::string::npos)
        GTEST_SKIP() << "127.0.0.2 is not usable here: " << stranger.failure;
    // The library's default rejection.
    EXPECT_EQ(stranger.status.rfind("HTTP/1.1 400", 0), 0u) << stranger.status << stranger.failure;
    EXPECT_TRUE(s.WaitForLine("Refused a connection from 127.0.0.2"));

    // A loopback client still gets in; the refused one never reached the callbacks.
    TestClient client(s.port);
    ASSERT_TRUE(client.WaitOpen());
    ASSERT_TRUE(recorder.WaitOpened(1));
    std::lock_guard<std::mutex> lock(recorder.waiter.Mutex());
    EXPECT_EQ(recorder.opened.size(), 1u);
    EXPECT_TRUE(recorder.closed.empty());
}

// Peers that never get in or leave without closing are their own trouble:
// nothing about them is logged at the error level.
TEST(WebsocketServer, PeersThatFailOrDropAreLoggedBelowError)
{
    ConnectionRecorder recorder;
    RunningServer s;
    recorder.Attach(s.server);
    s.Start();
    {
        // Plain bytes where a TLS handshake is expected.
        asio::io_context io;
        asio::ip::tcp::socket socket(io);
        socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(s.port)});
        asio::write(socket, asio::buffer(std::string("GET / HTTP/1.1\r\n\r\n")));
        char byte = 0;
        asio::error_code ec;
        socket.read_some(asio::buffer(&byte, 1), ec);
    }
    {
        // Opens, then drops its socket without a closing handshake.
        RawPeer dropper(s.port, "127.0.0.1");
        ASSERT_EQ(dropper.status.rfind("HTTP/1.1 101", 0), 0u) << dropper.status << dropper.failure;
        ASSERT_TRUE(recorder.WaitOpened(1));
    }
    ASSERT_TRUE(recorder.WaitClosed(1));
    TestClient client(s.port);
    ASSERT_TRUE(client.WaitOpen());
    for (const auto& line : s.Lines())
        EXPECT_NE(line.first, WebsocketServer::LogLevel::Error) << line.second;
}

// The bridge answers from its own threads while peers come and go, some with
// a closing handshake, some dropping their sockets: each send either throws
// or reaches its peer, in order, and none races the loop's own handling.
TEST(WebsocketServer, SendsFromOtherThreadsWhilePeersLeave)
{
    ConnectionRecorder recorder;
    RunningServer s;
    recorder.Attach(s.server);
    s.Start();
    TestClient survivor(s.port);
    ASSERT_TRUE(survivor.WaitOpen());
    ASSERT_TRUE(recorder.WaitOpened(1));
    Handle kept;
    {
        std::lock_guard<std::mutex> lock(recorder.waiter.Mutex());
        kept = recorder.opened[0];
    }

    std::atomic<bool> stop{false};
    std::atomic<int> reachedSurvivor{0};
    struct Senders {
        std::atomic<bool>& stop;
        std::vector<std::thread> threads;
        void Join()
        {
            stop = true;
            for (std::thread& thread : threads)
                if (thread.joinable())
                    thread.join();
        }
        ~Senders() { Join(); }
    } senders{stop, {}};
    for (int thread = 0; thread < 2; ++thread) {
        senders.threads.emplace_back([&] {
            while (!stop) {
                std::vector<Handle> handles;
                {
                    std::lock_guard<std::mutex> lock(recorder.waiter.Mutex());
                    handles = recorder.opened;
                }
                for (const Handle& handle : handles) {
                    try {
                        s.server.sendMessage(handle, ZorvanMessage(BrimbleAPI::ColorsUpdate));
                        if (Same(handle, kept))
                            ++reachedSurvivor;
                    } catch (const std::exception&) {
                        // a peer that has left
                    }
                }
                std::this_thread::sleep_for(200us);
            }
        });
    }
    // A dropped peer's shutdown may wait out the library's 5 s timeout.
    constexpr auto DropReported = 12s;
    constexpr int Peers = 6;
    for (int peer = 0; peer < Peers; ++peer) {
        if (peer % 2 == 0) {
            RawPeer dropper(s.port, "127.0.0.1");
            ASSERT_EQ(dropper.status.rfind("HTTP/1.1 101", 0), 0u) << dropper.status << dropper.failure;
            ASSERT_TRUE(recorder.WaitOpened(static_cast<std::size_t>(peer) + 2));
            std::this_thread::sleep_for(5ms);
        } else {
            TestClient leaver(s.port);
            ASSERT_TRUE(leaver.WaitOpen());
            ASSERT_TRUE(recorder.WaitOpened(static_cast<std::size_t>(peer) + 2));
            std::this_thread::sleep_for(5ms);
        }
        ASSERT_TRUE(recorder.waiter.WaitFor([&] { return recorder.closed.size() > static_cast<std::size_t>(peer); },
            DropReported))
            << "peer " << peer;
    }
    senders.Join();

    EXPECT_GT(reachedSurvivor.load(), 0);
    for (int frame = 0; frame < reachedSurvivor.load(); ++frame)
        ASSERT_EQ(survivor.NextText(), R"({"messageType":102})") << "frame " << frame;
    EXPECT_FALSE(survivor.NextText(100ms)) << "nothing beyond what was sent";
}

} // namespace
