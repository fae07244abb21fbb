// The real orvelbridge program beside peers whose requests are heavy, with one
// client that reads ports on the simulated intercom "mockdata". One fresh
// bridge process per row.
//
// BM_ReaderBesideHeavyRequests/<kind>/<in_flight>: a peer opens a 45 MB
// configuration file (2,400 ports, 4,500 entries of each list, every name,
// label and gain filled) and then keeps <in_flight> heavy requests in flight
// for 20 s, each sent as soon as an earlier one is answered: SaveFile (kind
// 0), ExportExcel (1) or the two in turn (2). The reader sends a port request,
// waits for its answer and sends the next, first alone for 3 s once the file
// is open (its floor, in the same run), then beside the heavy peer. Reported:
// the reader's percentiles alone and beside, p99 over alone, its answers, and
// the heavy answers and the median time from their send.
//
// BM_ReaderBesideResettingPeers/<request>: 40 threads each connect a peer,
// select the simulated intercom, send 64 requests of one kind (port reads,
// 0; Excel exports, 1; resource lists, 2) and reset their socket without
// reading, again and again for 10 s; or (3) only connect (the TLS and
// websocket handshakes) and reset. Reported: the reader's percentiles alone
// and beside them, its slowest answer, and p99 over alone.
#include "PeerClients.h"

#include "../file/LargeIntercom.h"
#include "../file/OpenRequest.h"

#include "messages/ExcelMessages.h"
#include "messages/FileMessages.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <deque>
#include <random>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace PeerClients;

constexpr uint16_t HeavyPorts = 2400;
constexpr uint16_t HeavyLists = 4500;

// The OpenFileRequest of the large file, made once.
const std::string& OpenText()
{
    static const std::string text = [] {
        const std::string bytes = LargeIntercom::FileBytes(LargeIntercom::BuildFilled(HeavyPorts, HeavyLists));
        if (bytes.empty())
            std::abort();
        BrimbleMessages::OpenFileRequest request;
        OpenRequest::Fill(request, bytes);
        return BrimbleMessages::ToCompactJson(request);
    }();
    return text;
}

enum HeavyKind { Save = 0, Export = 1, Mixed = 2 };

// The peer with the open file: keeps its heavy requests in flight.
class HeavyPeer {
public:
    // Its answers carry the whole file or workbook.
    explicit HeavyPeer(int port) : connection_(port, 256 * 1024 * 1024) {}
    ~HeavyPeer() { Stop(); }

    bool Open()
    {
        if (!connection_.WaitOpen())
            return false;
        connection_.Send(OpenText());
        for (;;) {
            const auto answer = connection_.NextOfType(BrimbleAPI::OpenFileResponse, std::chrono::seconds(120));
            if (!answer)
                return false;
            const int result = BenchmarkBridge::IntField(*answer, "transferRequestResult");
            if (result != static_cast<int>(BrimbleAPI::OpenFileResult::StatusUpdate_TransferComplete))
                return result == static_cast<int>(BrimbleAPI::OpenFileResult::Success);
        }
    }

    void Start(HeavyKind kind, int inFlight)
    {
        thread_ = std::thread([this, kind, inFlight] {
            int sent = 0;
            // False once the connection has gone (the bridge closed it).
            const auto sendNext = [&] {
                const bool save = kind == Save || (kind == Mixed && sent % 2 == 0);
                ++sent;
                sentAt_.push_back(Clock::now());
                try {
                    if (save) {
                        BrimbleMessages::SaveFileRequest request;
                        request.SetRequestId(sent);
                        connection_.Send(BrimbleMessages::ToCompactJson(request));
                    } else {
                        connection_.Send(BrimbleMessages::ToCompactJson(BrimbleMessages::ExportExcelRequest()));
                    }
                } catch (const std::exception&) {
                    return false;
                }
                return true;
            };
            for (int i = 0; i < inFlight; ++i) {
                if (!sendNext())
                    return;
            }
            while (!stop_ && !sentAt_.empty()) {
                const auto frame = connection_.Next(std::chrono::milliseconds(200));
                if (!frame)
                    continue;
                const int type = BenchmarkBridge::MessageTypeOf(*frame);
                const bool final = type == BrimbleAPI::ExportExcelResponse
                    || (type == BrimbleAPI::SaveFileResponse
                        && BenchmarkBridge::IntField(*frame, "result")
                            != static_cast<int>(BrimbleAPI::SaveFileResult::StatusUpdate_LoadingConfigurationFromSource));
                if (!final)
                    continue;
                const float seconds = std::chrono::duration<float>(Clock::now() - sentAt_.front()).count();
                sentAt_.pop_front();
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    answered_.push_back(seconds * 1000000.0f);
                }
                if (!stop_ && !sendNext())
                    return;
            }
        });
    }
    void Stop()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    std::vector<float> Answered()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return answered_;
    }

private:
    BenchmarkBridge::Connection connection_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::deque<Clock::time_point> sentAt_; // the peer's thread only
    std::mutex mutex_;
    std::vector<float> answered_; // microseconds from the send
};

void Report(benchmark::State& state, const std::vector<float>& alone, const std::vector<float>& beside)
{
    state.counters["alone_p50_ms"] = Percentile(alone, 0.50);
    state.counters["alone_p99_ms"] = Percentile(alone, 0.99);
    state.counters["beside_p50_ms"] = Percentile(beside, 0.50);
    state.counters["beside_p99_ms"] = Percentile(beside, 0.99);
    state.counters["beside_max_ms"] = Percentile(beside, 1.0);
    state.counters["p99_over_alone"] = Percentile(beside, 0.99) / std::max(1e-6, Percentile(alone, 0.99));
    state.counters["answers_beside"] = static_cast<double>(beside.size());
}

void BM_ReaderBesideHeavyRequests(benchmark::State& state)
{
    const auto kind = static_cast<HeavyKind>(state.range(0));
    const int inFlight = static_cast<int>(state.range(1));
    OpenText();
    for (auto _ : state) {
        BenchmarkBridge::Program program;
        Reading reading = SelectedReader(state, program);
        if (!reading.reader)
            return;
        PortReader& reader = *reading.reader;
        HeavyPeer heavy(reading.port);
        if (!heavy.Open()) {
            state.SkipWithError("the large file did not open");
            return;
        }
        const std::vector<float> alone = AloneFloor(reader);

        heavy.Start(kind, inFlight);
        std::this_thread::sleep_for(std::chrono::seconds(20));
        const std::vector<float> beside = reader.Take();
        reader.Stop();
        heavy.Stop();

        Report(state, alone, beside);
        const std::vector<float> answered = heavy.Answered();
        state.counters["heavy_answers"] = static_cast<double>(answered.size());
        state.counters["heavy_p50_s"] = Percentile(answered, 0.5) / 1000.0;
        state.counters["answers_lost"] = static_cast<double>(reader.Lost());
        state.counters["peers_closed"] = static_cast<double>(LinesHolding(program, "does not read its answers"));
    }
}
BENCHMARK(BM_ReaderBesideHeavyRequests)
    ->ArgNames({"kind", "in_flight"})
    ->Args({Mixed, 4})
    ->Args({Mixed, 1})
    ->Args({Save, 4})
    ->Args({Export, 4})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

void BM_ReaderBesideResettingPeers(benchmark::State& state)
{
    constexpr int Threads = 40;
    constexpr int Requests = 64;
    const int kind = static_cast<int>(state.range(0));
    for (auto _ : state) {
        BenchmarkBridge::Program program;
        Reading reading = SelectedReader(state, program);
        if (!reading.reader)
            return;
        const int port = reading.port;
        PortReader& reader = *reading.reader;
        const std::vector<float> alone = AloneFloor(reader);

        std::atomic<int> peers{0};
        const auto until = Clock::now() + std::chrono::seconds(10);
        std::vector<std::thread> threads;
        for (int t = 0; t < Threads; ++t) {
            threads.emplace_back([&, t] {
                std::mt19937 random(static_cast<unsigned>(t) + 1);
                while (Clock::now() < until) {
                    RawPeer peer(port);
                    if (!peer.IsOpen())
                        continue;
                    ++peers;
                    if (kind == 3) { // the handshakes alone
                        peer.Reset();
                        continue;
                    }
                    std::vector<std::string> texts{SelectMock()};
                    for (int i = 0; i < Requests; ++i) {
                        if (kind == 0)
                            texts.push_back(BrimbleMessages::ToCompactJson(
                                BrimbleMessages::PortRequest(static_cast<int>(random() % MockPortCount))));
                        else
                            texts.push_back(BrimbleMessages::ToCompactJson(BrimbleMessages::ZorvanMessage(
                                kind == 1 ? BrimbleAPI::ExportExcelRequest : BrimbleAPI::ResourceListRequest)));
                    }
                    peer.Write(Frames(texts, random));
                    peer.Reset();
                }
            });
        }
        for (auto& thread : threads)
            thread.join();
        // What they left queued is worked off or dropped before the reader's
        // last answers are counted.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const std::vector<float> beside = reader.Take();
        reader.Stop();

        Report(state, alone, beside);
        state.counters["peers"] = static_cast<double>(peers);
        state.counters["answers_lost"] = static_cast<double>(reader.Lost());
    }
}
BENCHMARK(BM_ReaderBesideResettingPeers)
    ->ArgName("request")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

} // namespace
