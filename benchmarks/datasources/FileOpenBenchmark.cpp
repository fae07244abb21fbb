// Opens the configuration file of a 1,000-port intercom (keypanels, keys,
// lists and names filled) through OpenFileRequest over the websocket, timed
// until the answer arrives, and reports the resident memory with the file
// open; beside it, the same file read by the file format's reader alone.
#include "LargeIntercom.h"
#include "TestSupport.h"

#include "OrvelBridge.h"
#include "Utility/SleepSource.h"
#include "file/ConfigurationFileData.h"

#include "messages/FileMessages.h"
#include "messages/PortMessages.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr uint16_t kPorts = 1000;
constexpr uint16_t kLists = 100;

class NoSleep : public OrvelBridge::SleepSource {
public:
    bool Start(Delivery) override { return false; }
    void Stop() override {}
};

const std::string& FileBytes()
{
    static const std::string bytes = [] {
        Kelto::File::ConfigurationFileData data;
        data.GetConfiguration() = LargeIntercom::Build(kPorts, kLists);
        auto& header = data.GetHeader();
        header.SetSaveType(Kelto::File::ConfigurationFileHeader::Full);
        header.SetLastSavedApplication(Kelto::File::ConfigurationFileHeader::OrvelQuill);
        header.SetFileVersion("1.3.0");
        std::string written;
        if (!data.Serialize(written))
            std::abort();
        return written;
    }();
    return bytes;
}

std::string Text(const BrimbleMessages::ZorvanMessage& message)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, *message.Serialize());
}

// The value of `key` in an answer, -1 when absent.
int Field(const std::string& text, const char* key)
{
    Json::Value value;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors) || !value.isMember(key))
        return -1;
    return value[key].asInt();
}

double ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

// The bridge core on loopback with its settings under a temporary home.
struct Bridge {
    Bridge()
    {
        char folder[] = "/tmp/orvel-file-benchmark-XXXXXX";
        if (::mkdtemp(folder) == nullptr)
            std::abort();
        ::setenv("HOME", folder, 1);
        OrvelBridge::BridgeOptions options;
        options.sleepSource = std::make_unique<NoSleep>();
        options.discovery = std::make_unique<OrvelBridge::DiscoveryLink>();
        options.listenAddress = "127.0.0.1";
        core = std::make_unique<OrvelBridge::OrvelBridge>(std::move(options));
        core->StartServer(0);
        for (int i = 0; i < 1000 && core->GetListeningPort() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~Bridge() { core->Stop(); }
    std::unique_ptr<OrvelBridge::OrvelBridge> core;
};

void BM_OpenFileThroughTheApi(benchmark::State& state)
{
    static Bridge bridge;
    BrimbleMessages::OpenFileRequest request;
    request.SetRequestId(1);
    request.SetFilename("large.cfg");
    const std::string& bytes = FileBytes();
    const auto* begin = reinterpret_cast<const std::byte*>(bytes.data());
    request.GetData().assign(begin, begin + bytes.size());
    const std::string open = Text(request);
    BrimbleMessages::PortRequest port;
    port.SetPortIndex(0);
    const std::string portText = Text(port);

    ServerTest::TestClient client(bridge.core->GetListeningPort());
    if (!client.WaitOpen()) {
        state.SkipWithError("no connection");
        return;
    }
    bool answeredPorts = false;
    for (auto _ : state) {
        client.Send(open);
        int result = 1; // the status message comes first
        while (result == 1) {
            auto answer = client.NextText(std::chrono::seconds(60));
            if (!answer) {
                state.SkipWithError("no open answer");
                return;
            }
            result = Field(*answer, "transferRequestResult");
        }
        if (result != 2) {
            state.SkipWithError("open failed");
            return;
        }
        // The first port list answer, where a port handler answers it.
        client.Send(portText);
        answeredPorts = client.NextText(std::chrono::milliseconds(500)).has_value();
    }
    state.counters["resident_MB"] = ResidentMegabytes();
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
    state.counters["port_answered"] = answeredPorts ? 1 : 0;
}
BENCHMARK(BM_OpenFileThroughTheApi)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_ReadWithTheFileReaderAlone(benchmark::State& state)
{
    const std::string& bytes = FileBytes();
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
