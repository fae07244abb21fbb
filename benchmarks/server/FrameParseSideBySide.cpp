// A large frame read by the server's frame parse with its JSON scanner
// (simdjson) beside the hand-written scanner it replaced, interleaved in one
// benchmark: a file's request of 32 MiB of Base64 text, a request of 4 MiB of
// resource records, and a frame of 16 MiB of zeros that the value limit
// refuses. Reports each path's median (ms) and simdjson_over_hand_written.

#include "FrameParse.h"
#include "HandWrittenFrameScan.h"

#include "messages/FileMessages.h"
#include "messages/MessageText.h"
#include "messages/ResourceMessages.h"

#include <benchmark/benchmark.h>
#include <json/reader.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string FileFrame()
{
    BrimbleMessages::OpenFileRequest request;
    request.SetRequestId(1);
    request.SetFilename("large.cfg");
    std::vector<std::byte>& bytes = request.GetData();
    bytes.resize(24u * 1024 * 1024);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::byte>((i * 131) ^ (i >> 9));
    return BrimbleMessages::ToCompactJson(request);
}

std::string RecordsFrame()
{
    std::vector<BrimbleMessages::Data::Resource> resources;
    for (int i = 0; i < 20000; ++i) {
        BrimbleMessages::Data::Resource resource(i, i % 3, BrimbleAPI::ResourceType(i % 15));
        resource.GetAlphas().SetAlpha4("P" + std::to_string(i % 1000));
        resource.GetAlphas().SetAlpha8("PORT " + std::to_string(i));
        resource.SetDescription("Studio \"" + std::to_string(i) + "\" desk");
        resource.SetLatch({true, i % 2 == 0});
        resources.push_back(resource);
    }
    BrimbleMessages::ResourceChangeRequest request;
    request.SetResources(resources);
    return BrimbleMessages::ToCompactJson(request);
}

std::string ZerosFrame()
{
    std::string frame = "[0";
    while (frame.size() < 16u * 1024 * 1024)
        frame += ",0";
    return frame + "]";
}

const std::string& Frame(int which)
{
    static const std::string frames[] = {FileFrame(), RecordsFrame(), ZerosFrame()};
    return frames[which];
}

void BM_FrameParse_SideBySide(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    // The server's frame buffers hold the scanner's padding after the text.
    std::string payload;
    payload.reserve(Frame(static_cast<int>(state.range(0))).size() + 64);
    payload = Frame(static_cast<int>(state.range(0)));
    constexpr std::size_t kFileBytes = 256u * 1024 * 1024;
    const auto scanned = [&] { return BrimbleServer::ParseFrame(payload, *reader, kFileBytes); };
    const auto handWritten = [&] { return HandWrittenFrameScan::ParseFrame(payload, *reader, kFileBytes); };
    if (BrimbleServer::ParseFrame(payload, *reader, kFileBytes).problem
        != HandWrittenFrameScan::ParseFrame(payload, *reader, kFileBytes).problem) {
        state.SkipWithError("the two paths disagree");
        return;
    }
    std::vector<double> times[2];
    int first = 0;
    for (auto _ : state) {
        for (int n = 0; n < 2; ++n) {
            const int row = (first + n) % 2;
            const auto start = Clock::now();
            const auto frame = row == 0 ? scanned() : handWritten();
            benchmark::DoNotOptimize(frame.message.get());
            times[row].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        first = 1 - first;
    }
    const auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    const double simdjsonMs = median(times[0]);
    const double handWrittenMs = median(times[1]);
    state.counters["simdjson_ms"] = simdjsonMs;
    state.counters["hand_written_ms"] = handWrittenMs;
    state.counters["simdjson_over_hand_written"] = simdjsonMs / handWrittenMs;
    state.counters["frame_MiB"] = static_cast<double>(payload.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_FrameParse_SideBySide)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
