// Simple reads against the real orvelbridge program with its default logging:
// N clients, each on its own connection with the simulated intercom
// "mockdata" selected, send a port request, wait for its answer and send the
// next at once, for a few seconds. Reported: answered requests per second,
// latency percentiles (request sent to answer received) and the bridge's CPU
// time per request and the log lines (file and console) written per request.
// One fresh bridge process per row.
#include "BridgeProgram.h"

#include "messages/IntercomMessages.h"
#include "messages/MessageText.h"
#include "messages/MessageTypes.h"
#include "messages/PortMessages.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using BenchmarkBridge::MessageTypeOf;

constexpr int MockPortCount = 64;
constexpr std::size_t ConnectionsPerThread = 10;

// Connections on one websocketpp endpoint served by one thread; each sends its
// next request from the handler of the previous answer.
class LoadGroup {
public:
    using Client = BenchmarkBridge::Connection::Client;

    LoadGroup(int port, std::size_t connections, std::size_t firstIndex, int requestType, int answerType)
        : requestType_(requestType), answerType_(answerType)
    {
        client_.clear_access_channels(websocketpp::log::alevel::all);
        client_.clear_error_channels(websocketpp::log::elevel::all);
        client_.init_asio();
        client_.set_tls_init_handler([](websocketpp::connection_hdl) {
            auto context = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_client);
            context->set_verify_mode(asio::ssl::verify_none);
            return context;
        });
        client_.set_open_handler([this](websocketpp::connection_hdl h) { OnOpen(h); });
        client_.set_message_handler([this](websocketpp::connection_hdl h, Client::message_ptr m) { OnMessage(h, m); });
        for (std::size_t i = 0; i < connections; ++i) {
            websocketpp::lib::error_code ec;
            auto connection = client_.get_connection("wss://127.0.0.1:" + std::to_string(port), ec);
            if (ec)
                std::abort();
            auto state = std::make_unique<State>();
            state->handle = connection->get_handle();
            const int portIndex = static_cast<int>((firstIndex + i) % MockPortCount);
            state->request = requestType == BrimbleAPI::PortRequest
                ? BrimbleMessages::ToCompactJson(BrimbleMessages::PortRequest(portIndex))
                : BrimbleMessages::ToCompactJson(
                      BrimbleMessages::ZorvanMessage(static_cast<BrimbleAPI::MessageTypes>(requestType)));
            states_.push_back(std::move(state));
            client_.connect(connection);
        }
        thread_ = std::thread([this] { client_.run(); });
    }
    ~LoadGroup()
    {
        for (auto& state : states_) {
            websocketpp::lib::error_code ignored;
            client_.close(state->handle, websocketpp::close::status::going_away, "", ignored);
        }
        const auto deadline = Clock::now() + std::chrono::seconds(2);
        while (!client_.stopped() && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        client_.stop();
        thread_.join();
    }

    std::size_t Ready() const { return ready_; }
    // Every connection sends its first request; from then on each answer
    // brings the next until Stop.
    void Start()
    {
        for (auto& state : states_)
            SendNext(*state);
    }
    void Stop() { stopping_ = true; }
    std::size_t Outstanding() const { return outstanding_; }
    // Latencies in microseconds of the answers received while running.
    std::vector<float> TakeLatencies()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::move(latencies_);
    }

private:
    struct State {
        websocketpp::connection_hdl handle;
        std::string request;
        Clock::time_point sent;
    };

    State* Find(const websocketpp::connection_hdl& handle)
    {
        for (auto& state : states_)
            if (!state->handle.owner_before(handle) && !handle.owner_before(state->handle))
                return state.get();
        return nullptr;
    }
    void OnOpen(websocketpp::connection_hdl handle)
    {
        BrimbleMessages::SetIntercomRequest select;
        select.SetIntercomIP("mockdata");
        client_.send(handle, BrimbleMessages::ToCompactJson(select), websocketpp::frame::opcode::text);
    }
    void OnMessage(websocketpp::connection_hdl handle, const Client::message_ptr& message)
    {
        const int type = MessageTypeOf(message->get_payload());
        if (type == BrimbleAPI::SetIntercomResponse) {
            ++ready_;
            return;
        }
        if (type != answerType_)
            return;
        State* state = Find(handle);
        if (state == nullptr)
            return;
        const auto now = Clock::now();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            latencies_.push_back(std::chrono::duration<float, std::micro>(now - state->sent).count());
        }
        --outstanding_;
        if (!stopping_)
            SendNext(*state);
    }
    void SendNext(State& state)
    {
        ++outstanding_;
        state.sent = Clock::now();
        websocketpp::lib::error_code ec;
        client_.send(state.handle, state.request, websocketpp::frame::opcode::text, ec);
        if (ec)
            --outstanding_;
    }

    Client client_;
    const int requestType_;
    const int answerType_;
    std::vector<std::unique_ptr<State>> states_;
    std::thread thread_;
    std::atomic<std::size_t> ready_{0};
    std::atomic<std::size_t> outstanding_{0};
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<float> latencies_;
};

double Percentile(std::vector<float>& sorted, double fraction)
{
    if (sorted.empty())
        return 0;
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[at] / 1000.0;
}

// Arguments: clients, request type (PortRequest or RequestEndpointInformation).
void BM_SimpleReads(benchmark::State& benchmarkState)
{
    const auto clients = static_cast<std::size_t>(benchmarkState.range(0));
    const int requestType = static_cast<int>(benchmarkState.range(1));
    const int answerType =
        requestType == BrimbleAPI::PortRequest ? BrimbleAPI::PortResponse : BrimbleAPI::EndpointInformationResponse;
    const auto duration = std::chrono::seconds(4);

    for (auto _ : benchmarkState) {
        benchmarkState.PauseTiming();
        BenchmarkBridge::Program program;
        const int port = program.WaitListening();
        if (port == 0) {
            benchmarkState.SkipWithError("the bridge did not listen");
            return;
        }
        std::vector<std::unique_ptr<LoadGroup>> groups;
        for (std::size_t first = 0; first < clients; first += ConnectionsPerThread)
            groups.push_back(std::make_unique<LoadGroup>(
                port, std::min(ConnectionsPerThread, clients - first), first, requestType, answerType));
        const auto readyBy = Clock::now() + std::chrono::seconds(60);
        auto ready = [&] {
            std::size_t count = 0;
            for (auto& group : groups)
                count += group->Ready();
            return count;
        };
        while (ready() < clients && Clock::now() < readyBy)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (ready() < clients) {
            benchmarkState.SkipWithError("not every client selected the simulated intercom");
            return;
        }
        // A short warm-up, not counted.
        for (auto& group : groups)
            group->Start();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        for (auto& group : groups)
            group->TakeLatencies();
        const double cpuBefore = program.CpuSeconds();
        const std::size_t linesBefore = program.LogLines();
        benchmarkState.ResumeTiming();

        const auto start = Clock::now();
        std::this_thread::sleep_for(duration);
        std::vector<float> latencies;
        for (auto& group : groups) {
            auto part = group->TakeLatencies();
            latencies.insert(latencies.end(), part.begin(), part.end());
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

        benchmarkState.PauseTiming();
        const double cpu = program.CpuSeconds() - cpuBefore;
        // Lines written while measuring, file and console together (the
        // answers still in flight at either end add a few).
        const double lines = static_cast<double>(program.LogLines() - linesBefore);
        for (auto& group : groups)
            group->Stop();
        const auto drainBy = Clock::now() + std::chrono::seconds(10);
        for (auto& group : groups)
            while (group->Outstanding() > 0 && Clock::now() < drainBy)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::sort(latencies.begin(), latencies.end());
        const double count = static_cast<double>(latencies.size());
        benchmarkState.counters["reads_per_s"] = count / seconds;
        benchmarkState.counters["p50_ms"] = Percentile(latencies, 0.50);
        benchmarkState.counters["p99_ms"] = Percentile(latencies, 0.99);
        benchmarkState.counters["max_ms"] = Percentile(latencies, 1.0);
        benchmarkState.counters["bridge_cpu_us_per_read"] = count > 0 ? cpu * 1e6 / count : 0;
        benchmarkState.counters["log_lines_per_read"] = count > 0 ? lines / count : 0;
        groups.clear();
        benchmarkState.ResumeTiming();
    }
}
BENCHMARK(BM_SimpleReads)
    ->ArgNames({"clients", "type"})
    ->Args({50, BrimbleAPI::PortRequest})
    ->Args({1, BrimbleAPI::PortRequest})
    ->Args({50, BrimbleAPI::RequestEndpointInformation})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

} // namespace
