// Opening the configuration file of a large intercom (keypanels, keys, gains,
// lists and names filled) through OpenFileRequest, against the real
// orvelbridge program, timed from the client's send of the request's text (its
// JSON made ahead, as a client holds it before it sends) until the answer to a
// port request that follows it (the answer of that port, not any message):
// - the first open in a freshly started bridge process (one process per
//   iteration), since later opens reuse heap the previous one gave back;
// - later opens in one bridge, with its resident memory after them.
// The first open's floor is measured in the same iteration: the same text
// sent the same way to the bridge's websocket server alone, answering the
// request as soon as it has read it (the receipt), plus the file read by the
// file format's reader alone; over_floor is the open's answer over that sum.
// Beside the time waited, the bridge's own CPU time for the open and the port
// answer: on a loaded machine the wait grows with the load, the CPU time much
// less.
// This process keeps the bridge's heap policy, so that the receipt server
// takes each request's megabytes into fresh pages as a fresh bridge does: with
// the allocator's own policy, the first large buffer freed raises its mapping
// threshold and every later receipt lands in pages the process already holds.
#include "AnsweringServer.h"
#include "BridgeProgram.h"
#include "LargeIntercom.h"
#include "OpenRequest.h"

#include "HeapPolicy.h"
#include "WebsocketServer.h"

#include "file/ConfigurationFileData.h"

#include "messages/FileMessages.h"
#include "messages/MessageText.h"
#include "messages/MessageTypes.h"
#include "messages/PortMessages.h"
#include "messages/ZorvanMessage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace {

// Before any thread starts, as in the bridge.
const bool kBridgeHeapPolicy = (OrvelBridge::HeapPolicy::Configure(), true);

using Clock = std::chrono::steady_clock;
constexpr uint16_t kLists = 100;

const std::string& FileBytes(uint16_t ports)
{
    static std::map<uint16_t, std::string> files;
    auto found = files.find(ports);
    if (found != files.end())
        return found->second;
    std::string written = LargeIntercom::FileBytes(LargeIntercom::Build(ports, kLists));
    if (written.empty())
        std::abort();
    return files.emplace(ports, std::move(written)).first->second;
}

const std::string& OpenText(uint16_t ports)
{
    static std::map<uint16_t, std::string> texts;
    auto found = texts.find(ports);
    if (found != texts.end())
        return found->second;
    BrimbleMessages::OpenFileRequest request;
    OpenRequest::Fill(request, FileBytes(ports));
    return texts.emplace(ports, BrimbleMessages::ToCompactJson(request)).first->second;
}

// The bridge's own websocket server, answering an OpenFileRequest at once
// without opening the file: what the bridge's receipt of the request costs
// (TLS, the frame, its JSON and Base64), the floor under its open.
class ReceiptServer : public AnsweringServer {
public:
    ReceiptServer()
        : AnsweringServer(BrimbleAPI::OpenFileRequest, BrimbleAPI::OpenFileResponse,
                          WebsocketServer::MessageSizeLimitForFileSize(256u * 1024u * 1024u))
    {
    }
};

double ElapsedMs(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// The open's text sent to a fresh receipt server, to its answer (ms); -1 when
// none came.
double ReceiptMs(uint16_t ports)
{
    const std::string& text = OpenText(ports);
    ReceiptServer server;
    BenchmarkBridge::Connection client(server.Port());
    if (!client.WaitOpen())
        return -1;
    const auto start = Clock::now();
    client.Send(text);
    return client.NextOfType(BrimbleAPI::OpenFileResponse, std::chrono::seconds(60)) ? ElapsedMs(start) : -1;
}

// The file read by the file format's reader alone (ms); -1 when it fails.
double ReaderAloneMs(uint16_t ports)
{
    const std::string& bytes = FileBytes(ports);
    const auto start = Clock::now();
    {
        Kelto::File::ConfigurationFileData data;
        if (data.Deserialize(bytes.data(), bytes.size()) != Kelto::File::DeserializationResult::Success)
            return -1;
        benchmark::DoNotOptimize(data.GetConfiguration().ports.size());
    }
    return ElapsedMs(start);
}

// Opens the file and reads the last port; the time of the open's answer goes
// to `openMs`, that of the client's send call (its framing of the text, on
// the sending thread) to `sendMs`. False (with `why`) when either answer fails.
bool OpenAndReadPort(BenchmarkBridge::Connection& client, uint16_t ports, double& openMs, std::string& why,
                     double* sendMs = nullptr)
{
    const std::string& text = OpenText(ports);
    const auto start = Clock::now();
    client.Send(text);
    if (sendMs != nullptr)
        *sendMs = ElapsedMs(start);
    int result = 1; // status updates first
    while (result == 1) {
        auto answer = client.NextOfType(BrimbleAPI::OpenFileResponse, std::chrono::seconds(120));
        if (!answer) {
            why = "no open answer";
            return false;
        }
        result = BenchmarkBridge::IntField(*answer, "transferRequestResult");
    }
    openMs = ElapsedMs(start);
    if (result != 2) {
        why = "open failed with result " + std::to_string(result);
        return false;
    }
    const int last = ports - 1;
    client.Send(BrimbleMessages::ToCompactJson(BrimbleMessages::PortRequest(last)));
    for (;;) {
        auto answer = client.NextOfType(BrimbleAPI::PortResponse, std::chrono::seconds(30));
        if (!answer) {
            why = "no port answer";
            return false;
        }
        if (BenchmarkBridge::IntField(*answer, "portIndex") == last)
            return true;
    }
}

// The bridge's own time for its last successful open, from its log line of
// the answer ("OpenFileResponse {Result=Success} (N ms)"); -1 when none.
double LoggedOpenMs(const BenchmarkBridge::Program& program)
{
    const std::string log = BenchmarkBridge::ReadText(program.LogFile());
    const std::string marker = "OpenFileResponse {Result=Success} (";
    const auto at = log.rfind(marker);
    return at == std::string::npos ? -1 : std::atof(log.c_str() + at + marker.size());
}

// A fresh bridge and an open connection to it.
struct FreshBridge {
    FreshBridge()
    {
        const int port = program.WaitListening();
        if (port == 0)
            return;
        client = std::make_unique<BenchmarkBridge::Connection>(port);
        if (!client->WaitOpen())
            client.reset();
    }
    BenchmarkBridge::Program program;
    std::unique_ptr<BenchmarkBridge::Connection> client;
};

// The first open in each of a few fresh bridge processes, each beside its
// floor: the same text to a fresh receipt server, and the reader alone.
void BM_FirstOpenInFreshBridge(benchmark::State& state)
{
    const auto ports = static_cast<uint16_t>(state.range(0));
    OpenText(ports); // made before any timing, as a client holds its text
    double openMs = 0;
    double cpuMs = 0;
    double residentMb = 0;
    double peakMb = 0;
    double transportMs = 0;
    double readerMs = 0;
    double sendMs = 0;
    double handlerMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double transport = ReceiptMs(ports);
        const double reader = ReaderAloneMs(ports);
        if (transport < 0 || reader < 0) {
            state.SkipWithError(transport < 0 ? "the receipt server did not answer" : "the reader failed");
            return;
        }
        transportMs += transport;
        readerMs += reader;
        auto bridge = std::make_unique<FreshBridge>();
        if (!bridge->client) {
            state.SkipWithError("no bridge connection");
            return;
        }
        const double startMb = bridge->program.StatusMegabytes("VmRSS:");
        const double startCpu = bridge->program.CpuSeconds();
        state.ResumeTiming();
        double open = 0;
        double send = 0;
        std::string why;
        if (!OpenAndReadPort(*bridge->client, ports, open, why, &send)) {
            state.SkipWithError(why.c_str());
            return;
        }
        state.PauseTiming();
        openMs += open;
        sendMs += send;
        handlerMs += LoggedOpenMs(bridge->program);
        cpuMs += (bridge->program.CpuSeconds() - startCpu) * 1000.0;
        residentMb += bridge->program.StatusMegabytes("VmRSS:");
        peakMb += bridge->program.StatusMegabytes("VmHWM:") - startMb;
        bridge.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["open_answer_ms"] = openMs / n;
    state.counters["bridge_cpu_ms"] = cpuMs / n;
    state.counters["resident_MB"] = residentMb / n;
    state.counters["peak_rise_MB"] = peakMb / n;
    state.counters["file_MB"] = static_cast<double>(FileBytes(ports).size()) / (1024.0 * 1024.0);
    state.counters["text_MB"] = static_cast<double>(OpenText(ports).size()) / (1024.0 * 1024.0);
    state.counters["client_send_call_ms"] = sendMs / n;
    state.counters["bridge_logged_open_ms"] = handlerMs / n;
    state.counters["over_receipt"] = openMs / transportMs;
    state.counters["floor_receipt_ms"] = transportMs / n;
    state.counters["floor_reader_ms"] = readerMs / n;
    state.counters["over_floor"] = openMs / (transportMs + readerMs);
}
BENCHMARK(BM_FirstOpenInFreshBridge)
    ->ArgName("ports")
    ->Arg(1000)
    ->Arg(2400)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// What the bridge holds in the seconds after its first open's answer, with
// nothing asked: resident memory at the answer and its highest over the
// next 3 s, and the part of it in huge pages at the end (the kernel can fill
// a heap's huge-page ranges in the background).
double SmapsMegabytes(pid_t pid, const char* key)
{
    return BenchmarkBridge::StatusMegabytes(std::to_string(pid) + "/smaps_rollup", key);
}

void BM_ResidentAfterFirstOpen(benchmark::State& state)
{
    const auto ports = static_cast<uint16_t>(state.range(0));
    OpenText(ports);
    double atAnswer = 0;
    double highest = 0;
    double huge = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FreshBridge bridge;
        if (!bridge.client) {
            state.SkipWithError("no bridge connection");
            return;
        }
        state.ResumeTiming();
        bridge.client->Send(OpenText(ports));
        int result = 1; // status updates first
        while (result == 1) {
            auto answer = bridge.client->NextOfType(BrimbleAPI::OpenFileResponse, std::chrono::seconds(120));
            if (!answer) {
                state.SkipWithError("no open answer");
                return;
            }
            result = BenchmarkBridge::IntField(*answer, "transferRequestResult");
        }
        state.PauseTiming();
        const double at = bridge.program.StatusMegabytes("VmRSS:");
        double top = at;
        for (int sample = 0; sample < 30; ++sample) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            top = std::max(top, bridge.program.StatusMegabytes("VmRSS:"));
        }
        atAnswer += at;
        highest += top;
        huge += SmapsMegabytes(bridge.program.Pid(), "AnonHugePages:");
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["resident_at_answer_MB"] = atAnswer / n;
    state.counters["resident_3s_later_max_MB"] = highest / n;
    state.counters["rise_in_3s_MB"] = (highest - atAnswer) / n;
    state.counters["huge_pages_MB"] = huge / n;
}
BENCHMARK(BM_ResidentAfterFirstOpen)
    ->ArgName("ports")
    ->Arg(2400)
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Opens after the first, in one bridge; resident memory after each.
void BM_LaterOpens(benchmark::State& state)
{
    const auto ports = static_cast<uint16_t>(state.range(0));
    OpenText(ports);
    FreshBridge bridge;
    if (!bridge.client) {
        state.SkipWithError("no bridge connection");
        return;
    }
    double open = 0;
    std::string why;
    if (!OpenAndReadPort(*bridge.client, ports, open, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    const double afterFirst = bridge.program.StatusMegabytes("VmRSS:");
    double after = afterFirst;
    double cpuMs = 0;
    for (auto _ : state) {
        const double startCpu = bridge.program.CpuSeconds();
        if (!OpenAndReadPort(*bridge.client, ports, open, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        state.PauseTiming();
        cpuMs += (bridge.program.CpuSeconds() - startCpu) * 1000.0;
        after = std::max(after, bridge.program.StatusMegabytes("VmRSS:"));
        state.ResumeTiming();
    }
    state.counters["bridge_cpu_ms"] = cpuMs / static_cast<double>(state.iterations());
    state.counters["resident_after_first_MB"] = afterFirst;
    state.counters["resident_after_later_max_MB"] = after;
}
BENCHMARK(BM_LaterOpens)
    ->ArgName("ports")
    ->Arg(1000)
    ->Arg(2400)
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_ReadWithTheFileReaderAlone(benchmark::State& state)
{
    const std::string& bytes = FileBytes(1000);
    for (auto _ : state) {
        Kelto::File::ConfigurationFileData data;
        if (data.Deserialize(bytes.data(), bytes.size()) != Kelto::File::DeserializationResult::Success) {
            state.SkipWithError("read failed");
            return;
        }
        benchmark::DoNotOptimize(data.GetConfiguration().ports.size());
    }
}
BENCHMARK(BM_ReadWithTheFileReaderAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
