// Round trip of a small request through the server on loopback TLS, beside a
// bare websocketpp TLS echo server with the same TLS set-up, and the throughput
// of a burst of 1,000 requests.

#include "AnsweringServer.h"
#include "SelfSignedCertificate.h"
#include "ServerLog.h"
#include "TlsContext.h"
#include "WebsocketServer.h"

#include "messages/ZorvanMessage.h"

#include <benchmark/benchmark.h>
#include <websocketpp/client.hpp>
#include <websocketpp/config/asio.hpp>
#include <websocketpp/config/asio_client.hpp>
#include <websocketpp/server.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string Request = R"({"messageType":38})";

// websocketpp's own TLS server answering every frame with its payload.
class BareEchoServer {
public:
    // `noDelay`: switch Nagle off as the bridge's server does, to compare the
    // two layers alone.
    explicit BareEchoServer(bool noDelay = false)
    {
        store_.reset(BIO_new(BIO_s_mem()));
        BrimbleServer::generateAndExportPemPrivateKey(store_.get());
        log_.SetSink([](WebsocketServer::LogLevel, const std::string&) {});
        server_.clear_access_channels(websocketpp::log::alevel::all);
        server_.clear_error_channels(websocketpp::log::elevel::all);
        server_.init_asio();
        server_.set_reuse_addr(true);
        server_.set_tls_init_handler(
            [this](websocketpp::connection_hdl) { return BrimbleServer::MakeTlsContext(PemText(), log_); });
        if (noDelay) {
            server_.set_tcp_post_init_handler([this](websocketpp::connection_hdl h) {
                websocketpp::lib::error_code ec;
                if (auto con = server_.get_con_from_hdl(h, ec)) {
                    asio::error_code ignored;
                    con->get_raw_socket().set_option(asio::ip::tcp::no_delay(true), ignored);
                }
            });
        }
        server_.set_message_handler([this](websocketpp::connection_hdl h, Server::message_ptr m) {
            server_.send(h, m->get_payload(), m->get_opcode());
        });
        server_.listen(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
        server_.start_accept();
        asio::error_code ec;
        port_ = server_.get_local_endpoint(ec).port();
        thread_ = std::thread([this] { server_.run(); });
    }
    ~BareEchoServer()
    {
        server_.stop();
        thread_.join();
    }
    int Port() const { return port_; }

private:
    using Server = websocketpp::server<websocketpp::config::asio_tls>;
    std::string_view PemText() { return BrimbleServer::PemText(store_.get()); }

    BrimbleServer::BioPointer store_;
    BrimbleServer::ServerLog log_;
    Server server_;
    int port_ = 0;
    std::thread thread_;
};

// The bridge's server answering MatrixListRequest with a bare MatrixListResponse.
class BrimbleServerUnderTest : public AnsweringServer {
public:
    BrimbleServerUnderTest() : AnsweringServer(BrimbleAPI::MatrixListRequest, BrimbleAPI::MatrixListResponse) {}
};

// A client driven from the benchmark thread: its I/O runs only while it waits.
class SyncClient {
public:
    explicit SyncClient(int port)
    {
        client_.clear_access_channels(websocketpp::log::alevel::all);
        client_.clear_error_channels(websocketpp::log::elevel::all);
        client_.init_asio();
        client_.set_tls_init_handler([](websocketpp::connection_hdl) {
            auto context = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_client);
            context->set_verify_mode(asio::ssl::verify_none);
            return context;
        });
        // The client's own small frames must not wait on Nagle either: the
        // figures are about the servers.
        client_.set_tcp_post_init_handler([this](websocketpp::connection_hdl h) {
            websocketpp::lib::error_code ec;
            if (auto con = client_.get_con_from_hdl(h, ec)) {
                asio::error_code ignored;
                con->get_raw_socket().set_option(asio::ip::tcp::no_delay(true), ignored);
            }
        });
        client_.set_open_handler([this](websocketpp::connection_hdl) { open_ = true; });
        client_.set_fail_handler([this](websocketpp::connection_hdl) { failed_ = true; });
        client_.set_message_handler([this](websocketpp::connection_hdl, Client::message_ptr) { ++received_; });
        websocketpp::lib::error_code ec;
        auto connection = client_.get_connection("wss://127.0.0.1:" + std::to_string(port), ec);
        if (ec)
            throw std::runtime_error(ec.message());
        handle_ = connection->get_handle();
        client_.connect(connection);
        while (!open_ && !failed_)
            client_.run_one();
        if (failed_)
            throw std::runtime_error("connection failed");
    }
    ~SyncClient()
    {
        websocketpp::lib::error_code ec;
        client_.close(handle_, websocketpp::close::status::normal, "", ec);
        client_.run();
    }

    void Send(const std::string& text) { client_.send(handle_, text, websocketpp::frame::opcode::text); }
    // Runs the client's I/O until `count` replies have arrived in all.
    void AwaitReplies(long count)
    {
        while (received_ < count)
            client_.run_one();
    }
    long Received() const { return received_; }
    // Runs the client's I/O for a while (a large frame is written in pieces).
    void RunFor(std::chrono::milliseconds time) { client_.get_io_service().run_one_for(time); }

private:
    using Client = websocketpp::client<websocketpp::config::asio_tls_client>;
    Client client_;
    websocketpp::connection_hdl handle_;
    bool open_ = false;
    bool failed_ = false;
    long received_ = 0;
};

template <typename Server>
void RoundTrip(benchmark::State& state)
{
    Server server;
    SyncClient client(server.Port());
    for (auto _ : state) {
        client.Send(Request);
        client.AwaitReplies(client.Received() + 1);
    }
    state.SetItemsProcessed(state.iterations());
}

template <typename Server>
void Burst(benchmark::State& state)
{
    constexpr long BurstSize = 1000;
    Server server;
    SyncClient client(server.Port());
    for (auto _ : state) {
        const long target = client.Received() + BurstSize;
        for (long i = 0; i < BurstSize; ++i)
            client.Send(Request);
        client.AwaitReplies(target);
    }
    state.SetItemsProcessed(state.iterations() * BurstSize);
}

void BM_RoundTrip_BareEcho(benchmark::State& state)
{
    RoundTrip<BareEchoServer>(state);
}
void BM_RoundTrip_WebsocketServer(benchmark::State& state)
{
    RoundTrip<BrimbleServerUnderTest>(state);
}
void BM_Burst1000_BareEcho(benchmark::State& state)
{
    Burst<BareEchoServer>(state);
}
void BM_Burst1000_WebsocketServer(benchmark::State& state)
{
    Burst<BrimbleServerUnderTest>(state);
}

// Both servers side by side, one round trip on each per iteration, so that the
// load of the machine weighs on both alike. Reports the median round trips
// (microseconds) and their ratio.
void BM_RoundTrip_SideBySide(benchmark::State& state)
{
    BareEchoServer echo(state.range(0) != 0);
    BrimbleServerUnderTest server;
    SyncClient echoClient(echo.Port());
    SyncClient serverClient(server.Port());
    std::vector<double> echoTimes;
    std::vector<double> serverTimes;
    using Clock = std::chrono::steady_clock;
    const auto roundTrip = [](SyncClient& client) {
        const auto start = Clock::now();
        client.Send(Request);
        client.AwaitReplies(client.Received() + 1);
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    };
    for (auto _ : state) {
        echoTimes.push_back(roundTrip(echoClient));
        serverTimes.push_back(roundTrip(serverClient));
    }
    const auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    const double echoMedian = median(echoTimes);
    const double serverMedian = median(serverTimes);
    state.counters["echo_us"] = echoMedian;
    state.counters["server_us"] = serverMedian;
    state.counters["ratio"] = serverMedian / echoMedian;
}

// Argument 0: the bare echo as websocketpp leaves it; 1: with Nagle off too.
BENCHMARK(BM_RoundTrip_SideBySide)->Arg(0)->Arg(1)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_RoundTrip_BareEcho)->UseRealTime();
BENCHMARK(BM_RoundTrip_WebsocketServer)->UseRealTime();
BENCHMARK(BM_Burst1000_BareEcho)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Burst1000_WebsocketServer)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// Peak resident memory (VmHWM) since the last ResetPeakMemory, in bytes.
long ReadStatusKiB(const char* key)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return 0;
    char line[256];
    long value = 0;
    const std::size_t length = std::strlen(key);
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, key, length) == 0)
            value = std::atol(line + length + 1);
    }
    std::fclose(status);
    return value;
}

void ResetPeakMemory()
{
    if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

// The server with every log line watched: the large frame is done when its
// handler ran or a line about it was written.
class WatchedServer {
public:
    WatchedServer()
    {
        server_.setLogSink([this](WebsocketServer::LogLevel, const std::string& line) {
            if (line.find("Dropped") != std::string::npos || line.find("Unknown message") != std::string::npos
                || line.find("Closed a connection") != std::string::npos)
                done_ = true;
        });
        server_.setListenAddress("127.0.0.1");
        server_.message(BrimbleAPI::MatrixListRequest,
            [this](WebsocketServer::ConnectionHandle h, const WebsocketServer::MessagePointer&) {
                server_.sendMessage(h, reply_);
            });
        server_.message(BrimbleAPI::OpenFileRequest,
            [this](WebsocketServer::ConnectionHandle, const WebsocketServer::MessagePointer&) { done_ = true; });
        thread_ = std::thread([this] { server_.run(0, false); });
        while (!server_.isListening())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~WatchedServer()
    {
        server_.close();
        thread_.join();
    }
    int Port() const { return server_.localPort(); }
    bool Done() const { return done_; }

private:
    WebsocketServer server_;
    BrimbleMessages::ZorvanMessage reply_{BrimbleAPI::MatrixListResponse};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// One client sends a 32 MiB frame while another keeps asking small requests:
// the slowest answer to the other client and the process's peak memory growth.
// Argument 0: an array of zeros; 1: a file message with 32 MiB of Base64 text;
// 2: a file message whose data is an array of zeros.
void BM_LargeFrameBesideSmallRequests(benchmark::State& state)
{
    constexpr std::size_t Size = 32u * 1024 * 1024;
    std::string frame;
    frame.reserve(Size + 64);
    if (state.range(0) == 1) {
        frame = R"({"messageType":103,"requestId":1,"fileName":"big.cfg","data":")";
        frame.append(Size, 'A');
        frame += "\"}";
    } else {
        frame = state.range(0) == 2 ? R"({"messageType":103,"data":[0)" : "[0";
        while (frame.size() < Size)
            frame += ",0";
        frame += state.range(0) == 2 ? "]}" : "]";
    }
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        WatchedServer server;
        SyncClient probe(server.Port());
        probe.Send(Request);
        probe.AwaitReplies(probe.Received() + 1);
        std::atomic<bool> sent{false};
        std::thread big([&] {
            SyncClient sender(server.Port());
            sender.Send(frame);
            sent = true;
            const auto started = Clock::now();
            while (!server.Done() && Clock::now() - started < std::chrono::seconds(130))
                sender.RunFor(std::chrono::milliseconds(5));
        });
        const long before = ReadStatusKiB("VmRSS:");
        ResetPeakMemory();
        double slowest = 0;
        long probes = 0;
        std::vector<double> times;
        const auto start = Clock::now();
        while (!(sent && server.Done()) && Clock::now() - start < std::chrono::seconds(120)) {
            const auto asked = Clock::now();
            probe.Send(Request);
            probe.AwaitReplies(probe.Received() + 1);
            const double took = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
            slowest = std::max(slowest, took);
            times.push_back(took);
            ++probes;
        }
        state.counters["total_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        big.join();
        state.counters["slowest_other_ms"] = slowest;
        if (!times.empty()) {
            std::sort(times.begin(), times.end());
            state.counters["p99_other_ms"] = times[times.size() * 99 / 100];
        }
        state.counters["other_requests"] = static_cast<double>(probes);
        state.counters["peak_growth_MiB"] = static_cast<double>(ReadStatusKiB("VmHWM:") - before) / 1024.0;
    }
    state.counters["frame_MiB"] = static_cast<double>(frame.size()) / (1024.0 * 1024.0);
}

BENCHMARK(BM_LargeFrameBesideSmallRequests)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->UseRealTime()->Unit(
    benchmark::kMillisecond);

} // namespace
