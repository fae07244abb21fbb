// Framing (escape, header, checksum) and parsing back of one message, beside
// a plain copy of the same body bytes.
#include "core/KeltoMessage.h"
#include "core/KeltoProtocolUtility.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

namespace Utility = Kelto::KeltoProtocolUtility;

// The body as one escaped run, read back with the bulk reader.
class BlobMessage : public Kelto::KeltoMessage {
public:
    explicit BlobMessage(const std::vector<uint8_t>& body) : KeltoMessage(Kelto::KeltoProtocol::ALPHA_SET), body_(body)
    {
    }
    BlobMessage(const uint8_t* bytes, size_t length, size_t bodySize) : KeltoMessage(bytes, length), body_(bodySize) {}

    void SerializeBody(uint8_t*& cursor) override
    {
        Utility::WriteEscapedBuffer(cursor, body_.data(), static_cast<int>(body_.size()));
    }

    bool DeserializeBody(const uint8_t*& cursor) override
    {
        Utility::ReadEscapedArray(cursor, body_.data(), body_.size());
        return true;
    }

    const std::vector<uint8_t>& Body() const { return body_; }

private:
    std::vector<uint8_t> body_;
};

enum BodyKind : int64_t {
    // Names and numbers as most bodies carry them: printable text, no
    // reserved values.
    Text = 0,
    // Random bytes: reserved values at their natural rate (7 in 256), so
    // about one byte in 37 is escaped.
    Random = 1,
};

std::vector<uint8_t> MakeBody(size_t size, int64_t kind)
{
    std::mt19937 random(12345);
    std::vector<uint8_t> body(size);
    for (auto& b : body) {
        b = kind == Text ? static_cast<uint8_t>(0x20 + random() % 0x5F) : static_cast<uint8_t>(random());
    }
    return body;
}

// The largest bodies whose escaped frames stay within the 2,400-byte buffer:
// 8 bytes of frame around 2,392 text bytes, and (for this seed) 2,320 random
// bytes that escape to 2,383.
constexpr size_t kLargeTextBody = 2392;
constexpr size_t kLargeRandomBody = 2320;
constexpr size_t kSmallBody = 16;

void BM_FrameAndParse(benchmark::State& state)
{
    const auto body = MakeBody(static_cast<size_t>(state.range(0)), state.range(1));
    BlobMessage message(body);
    for (auto _ : state) {
        message.Serialize();
        BlobMessage received(message.GetData(), message.GetLength(), body.size());
        const bool parsed = received.Deserialize();
        benchmark::DoNotOptimize(parsed);
        benchmark::DoNotOptimize(received.Body().data());
    }
    if (message.GetLength() > PacketData::kStandardSize) {
        state.SkipWithError("frame does not fit the standard buffer");
    }
    state.counters["frame_bytes"] = static_cast<double>(message.GetLength());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}

void BM_Frame(benchmark::State& state)
{
    const auto body = MakeBody(static_cast<size_t>(state.range(0)), state.range(1));
    BlobMessage message(body);
    for (auto _ : state) {
        message.Serialize();
        benchmark::DoNotOptimize(message.GetData());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}

void BM_Parse(benchmark::State& state)
{
    const auto body = MakeBody(static_cast<size_t>(state.range(0)), state.range(1));
    BlobMessage message(body);
    message.Serialize();
    for (auto _ : state) {
        BlobMessage received(message.GetData(), message.GetLength(), body.size());
        const bool parsed = received.Deserialize();
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}

void BM_Memcpy(benchmark::State& state)
{
    const auto body = MakeBody(static_cast<size_t>(state.range(0)), state.range(1));
    std::vector<uint8_t> copy(body.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), body.data(), body.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}

void Bodies(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"body", "random"});
    benchmark->Args({kLargeTextBody, Text});
    benchmark->Args({kLargeRandomBody, Random});
    benchmark->Args({kSmallBody, Text});
    benchmark->Args({kSmallBody, Random});
}

BENCHMARK(BM_Memcpy)->Apply(Bodies);
BENCHMARK(BM_FrameAndParse)->Apply(Bodies);
BENCHMARK(BM_Frame)->Apply(Bodies);
BENCHMARK(BM_Parse)->Apply(Bodies);

} // namespace
