// The real orvelbridge program's memory around many sessions: N connections,
// each with the simulated intercom "mockdata" selected, then all of them
// closed. Reported: the bridge's resident memory idle, with the sessions open,
// and once they have closed, and the last over the first. Goal: after the
// connections close the bridge is back within a small factor of its idle
// figure. One fresh bridge process per row.
#include "BridgeProgram.h"

#include "messages/IntercomMessages.h"
#include "messages/MessageText.h"
#include "messages/MessageTypes.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using BenchmarkBridge::MessageTypeOf;

constexpr std::size_t ConnectionsPerThread = 50;

// Connections on one websocketpp endpoint served by one thread; each selects
// the simulated intercom as it opens.
class SessionGroup {
public:
    using Client = BenchmarkBridge::Connection::Client;

    SessionGroup(int port, std::size_t connections)
    {
        client_.clear_access_channels(websocketpp::log::alevel::all);
        client_.clear_error_channels(websocketpp::log::elevel::all);
        client_.init_asio();
        // A thousand TLS handshakes queue at the bridge's one network thread.
        client_.set_open_handshake_timeout(120000);
        client_.set_close_handshake_timeout(60000);
        client_.set_tls_init_handler([](websocketpp::connection_hdl) {
            auto context = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_client);
            context->set_verify_mode(asio::ssl::verify_none);
            return context;
        });
        client_.set_open_handler([this](websocketpp::connection_hdl handle) {
            BrimbleMessages::SetIntercomRequest select;
            select.SetIntercomIP("mockdata");
            websocketpp::lib::error_code ignored;
            client_.send(handle, BrimbleMessages::ToCompactJson(select), websocketpp::frame::opcode::text, ignored);
        });
        client_.set_message_handler([this](websocketpp::connection_hdl, const Client::message_ptr& message) {
            if (MessageTypeOf(message->get_payload()) == BrimbleAPI::SetIntercomResponse)
                ++ready_;
        });
        client_.set_close_handler([this](websocketpp::connection_hdl) { ++closed_; });
        client_.set_fail_handler([this](websocketpp::connection_hdl) { ++closed_; });
        for (std::size_t i = 0; i < connections; ++i) {
            websocketpp::lib::error_code ec;
            auto connection = client_.get_connection("wss://127.0.0.1:" + std::to_string(port), ec);
            if (ec)
                std::abort();
            handles_.push_back(connection->get_handle());
            client_.connect(connection);
        }
        thread_ = std::thread([this] { client_.run(); });
    }
    ~SessionGroup()
    {
        Close();
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (closed_ < handles_.size() && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        client_.stop();
        thread_.join();
    }

    void Close()
    {
        if (closing_.exchange(true))
            return;
        for (auto& handle : handles_) {
            websocketpp::lib::error_code ignored;
            client_.close(handle, websocketpp::close::status::going_away, "", ignored);
        }
    }
    std::size_t Ready() const { return ready_; }
    std::size_t Closed() const { return closed_; }

private:
    Client client_;
    std::vector<websocketpp::connection_hdl> handles_;
    std::thread thread_;
    std::atomic<std::size_t> ready_{0};
    std::atomic<std::size_t> closed_{0};
    std::atomic<bool> closing_{false};
};

// Resident memory once it has stopped falling: sampled every 250 ms until two
// samples a second apart differ by under 1 MB, or 20 s have passed.
double SettledResidentMegabytes(const BenchmarkBridge::Program& program)
{
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    double last = program.StatusMegabytes("VmRSS:");
    while (Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double now = program.StatusMegabytes("VmRSS:");
        if (last - now < 1.0)
            return now;
        last = now;
    }
    return last;
}

// Argument: connections.
void BM_SessionsOpenedAndClosed(benchmark::State& state)
{
    const auto connections = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        BenchmarkBridge::Program program;
        const int port = program.WaitListening();
        if (port == 0) {
            state.SkipWithError("the bridge did not listen");
            return;
        }
        const double idle = SettledResidentMegabytes(program);

        std::vector<std::unique_ptr<SessionGroup>> groups;
        for (std::size_t first = 0; first < connections; first += ConnectionsPerThread)
            groups.push_back(std::make_unique<SessionGroup>(port, std::min(ConnectionsPerThread, connections - first)));
        auto count = [&](auto what) {
            std::size_t total = 0;
            for (auto& group : groups)
                total += ((*group).*what)();
            return total;
        };
        const auto readyBy = Clock::now() + std::chrono::seconds(120);
        while (count(&SessionGroup::Ready) < connections && Clock::now() < readyBy)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (count(&SessionGroup::Ready) < connections) {
            const std::string why = std::to_string(count(&SessionGroup::Ready)) + " of "
                + std::to_string(connections) + " connections selected the simulated intercom ("
                + std::to_string(count(&SessionGroup::Closed)) + " closed)";
            state.SkipWithError(why.c_str());
            return;
        }
        const double open = program.StatusMegabytes("VmRSS:");

        for (auto& group : groups)
            group->Close();
        const auto closedBy = Clock::now() + std::chrono::seconds(60);
        while (count(&SessionGroup::Closed) < connections && Clock::now() < closedBy)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The bridge tears each session down on its worker after the close.
        const auto goneBy = Clock::now() + std::chrono::seconds(60);
        while (BenchmarkBridge::ReadText(program.LogFile()).rfind("There are now 0 open connections.")
                   == std::string::npos
               && Clock::now() < goneBy)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const double closed = SettledResidentMegabytes(program);
        groups.clear();

        state.counters["idle_MB"] = idle;
        state.counters["open_MB"] = open;
        state.counters["peak_MB"] = program.StatusMegabytes("VmHWM:");
        state.counters["closed_MB"] = closed;
        state.counters["closed_over_idle"] = idle > 0 ? closed / idle : 0;
    }
}
BENCHMARK(BM_SessionsOpenedAndClosed)
    ->ArgNames({"connections"})
    ->Arg(1000)
    ->Arg(100)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

} // namespace
