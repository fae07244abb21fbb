// The real orvelbridge program beside peers that do not behave, with one
// client that does, on the simulated intercom "mockdata". One fresh bridge
// process per row.
//
// BM_ClientBesideDroppers: the client sends a port request, waits for its
// answer and sends the next, first alone for 3 s (its floor, in the same run),
// then while 1,000 droppers come and go from 40 threads (100 a second, as
// reported, and as fast as they can): each connects, selects the simulated
// intercom, sends 24 to 96 port requests and resets its socket without
// reading. Reported: the client's latency percentiles alone
// and beside them, p99 over alone, the droppers per second, what a new
// client's connect and selection take once they have gone, and the bridge's
// log lines per dropper and its lines about answers it could not send.
//
// BM_PeersThatNeverRead: 5 peers on the simulated intercom send names list
// requests (100 KiB answers) for 10 s and read nothing. Reported: the bridge's
// resident memory idle, its peak, and 5 s after the peers were closed, and
// the last over the first; the peers the bridge closed.
#include "PeerClients.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace PeerClients;

void BM_ClientBesideDroppers(benchmark::State& state)
{
    constexpr int Droppers = 1000;
    constexpr int Threads = 40;
    const int rate = static_cast<int>(state.range(0)); // droppers per second, 0: as fast as they go
    for (auto _ : state) {
        BenchmarkBridge::Program program;
        Reading reading = SelectedReader(state, program);
        if (!reading.reader)
            return;
        const int port = reading.port;
        PortReader& client = *reading.reader;
        const std::vector<float> alone = AloneFloor(client);

        const std::size_t linesBefore = program.LogLines();
        std::atomic<int> next{0};
        std::atomic<int> opened{0};
        const auto start = Clock::now();
        std::vector<std::thread> threads;
        for (int t = 0; t < Threads; ++t) {
            threads.emplace_back([&, t] {
                std::mt19937 random(static_cast<unsigned>(t) + 1);
                // Each thread starts a dropper every Threads / rate seconds,
                // staggered.
                auto due = start + std::chrono::microseconds(rate > 0 ? 1000000 * t / rate : 0);
                while (next++ < Droppers) {
                    if (rate > 0) {
                        std::this_thread::sleep_until(due);
                        due += std::chrono::microseconds(1000000 * Threads / rate);
                    }
                    RawPeer dropper(port);
                    if (!dropper.IsOpen())
                        continue;
                    ++opened;
                    std::vector<std::string> texts{SelectMock()};
                    const int requests = 24 + static_cast<int>(random() % 73);
                    for (int i = 0; i < requests; ++i)
                        texts.push_back(BrimbleMessages::ToCompactJson(
                            BrimbleMessages::PortRequest(static_cast<int>(random() % MockPortCount))));
                    dropper.Write(Frames(texts, random));
                    dropper.Reset();
                }
            });
        }
        for (auto& thread : threads)
            thread.join();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const std::vector<float> beside = client.Take();

        // A new client once they have gone: its connect and selection.
        const auto connectStart = Clock::now();
        PortReader late(port);
        const bool selected = late.Select();
        const double connectMs = std::chrono::duration<double, std::milli>(Clock::now() - connectStart).count();
        client.Stop();

        const double lines = static_cast<double>(program.LogLines() - linesBefore);
        state.counters["alone_p50_ms"] = Percentile(alone, 0.50);
        state.counters["alone_p99_ms"] = Percentile(alone, 0.99);
        state.counters["beside_p50_ms"] = Percentile(beside, 0.50);
        state.counters["beside_p99_ms"] = Percentile(beside, 0.99);
        state.counters["beside_max_ms"] = Percentile(beside, 1.0);
        state.counters["p99_over_alone"] = Percentile(beside, 0.99) / std::max(1e-6, Percentile(alone, 0.99));
        state.counters["answers_beside"] = static_cast<double>(beside.size());
        state.counters["answers_lost"] = static_cast<double>(client.Lost());
        state.counters["droppers_per_s"] = opened / seconds;
        state.counters["connect_after_ms"] = selected ? connectMs : -1;
        state.counters["log_lines_per_dropper"] = opened > 0 ? lines / opened : 0;
        state.counters["unsent_answer_lines"] = static_cast<double>(LinesHolding(program, "SendMessage() exception"));
    }
}
// 100 per second is the load seen from 40 threads; 0 lets them come as fast
// as the bridge takes them.
BENCHMARK(BM_ClientBesideDroppers)
    ->ArgName("droppers_per_s")
    ->Arg(100)
    ->Arg(0)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

void BM_PeersThatNeverRead(benchmark::State& state)
{
    constexpr int Peers = 5;
    for (auto _ : state) {
        BenchmarkBridge::Program program;
        const int port = program.WaitListening();
        if (port == 0) {
            state.SkipWithError("the bridge did not listen");
            return;
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double idle = program.StatusMegabytes("VmRSS:");
        std::atomic<bool> stop{false};
        std::atomic<double> peak{idle};
        std::thread sampler([&] {
            while (!stop) {
                peak = std::max(peak.load(), program.StatusMegabytes("VmRSS:"));
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        std::atomic<std::size_t> sent{0};
        std::vector<std::thread> peers;
        const auto until = Clock::now() + std::chrono::seconds(10);
        for (int p = 0; p < Peers; ++p) {
            peers.emplace_back([&, p] {
                std::mt19937 random(static_cast<unsigned>(p) + 1);
                RawPeer mute(port, 16 * 1024);
                if (!mute.IsOpen())
                    return;
                mute.Write(Frames({SelectMock()}, random));
                const std::string batch = Frames(std::vector<std::string>(20,
                    BrimbleMessages::ToCompactJson(BrimbleMessages::ZorvanMessage(BrimbleAPI::ResourceListRequest))),
                    random);
                // Writes block once the bridge reads no further; a closed
                // connection fails them.
                while (Clock::now() < until && mute.Write(batch))
                    sent += 20;
                mute.Reset();
            });
        }
        for (auto& peer : peers)
            peer.join();
        std::this_thread::sleep_for(std::chrono::seconds(5));
        stop = true;
        sampler.join();
        const double after = program.StatusMegabytes("VmRSS:");
        state.counters["idle_MB"] = idle;
        state.counters["peak_MB"] = peak.load();
        state.counters["after_MB"] = after;
        state.counters["after_over_idle"] = after / idle;
        state.counters["requests_sent"] = static_cast<double>(sent);
        state.counters["peers_closed"] = static_cast<double>(LinesHolding(program, "does not read its answers"));
    }
}
BENCHMARK(BM_PeersThatNeverRead)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace
