#include "file/ConfigurationFileData.h"

#include "LargeIntercom.h"

#include "core/Logger.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

constexpr uint16_t kPorts = 1024;
constexpr uint16_t kLists = 128;

struct LargeFile {
    std::string path;
    std::string bytes;

    LargeFile()
    {
        Kelto::File::ConfigurationFileData data;
        data.GetConfiguration() = LargeIntercom::Build(kPorts, kLists);
        data.GetHeader().SetLastSavedApplication(Kelto::File::ConfigurationFileHeader::OrvelQuill);
        data.GetHeader().SetFileVersion("1.3.0");
        data.GetHeader().SetSaveType(Kelto::File::ConfigurationFileHeader::Full);
        path = (std::filesystem::temp_directory_path() / "orvel-file-benchmark.cfg").string();
        if (!data.Save(path)) {
            std::fprintf(stderr, "cannot save %s: %s\n", path.c_str(), data.GetLastError().c_str());
        }
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ~LargeFile() { std::remove(path.c_str()); }
};

const LargeFile& File()
{
    static const LargeFile file;
    return file;
}

// Baseline: the file's bytes from disk into memory.
void BM_ReadFileBytes(benchmark::State& state)
{
    const auto& file = File();
    for (auto _ : state) {
        std::ifstream in(file.path, std::ios::binary);
        in.seekg(0, std::ios::end);
        std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["file_bytes"] = static_cast<double>(file.bytes.size());
}
BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMillisecond);

void BM_ReadLargeConfiguration(benchmark::State& state)
{
    const auto& file = File();
    for (auto _ : state) {
        auto data = std::make_unique<Kelto::File::ConfigurationFileData>();
        const auto result = data->Load(file.path);
        if (result != Kelto::File::DeserializationResult::Success) {
            state.SkipWithError(data->GetLastError().c_str());
            break;
        }
        benchmark::DoNotOptimize(data->GetConfiguration().ports.size());
        // Releasing the model is not part of reading it.
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
    state.counters["file_bytes"] = static_cast<double>(file.bytes.size());
}
BENCHMARK(BM_ReadLargeConfiguration)->Unit(benchmark::kMillisecond);

void BM_WriteLargeConfiguration(benchmark::State& state)
{
    Kelto::File::ConfigurationFileData data;
    data.GetConfiguration() = LargeIntercom::Build(kPorts, kLists);
    data.GetHeader().SetFileVersion("1.3.0");
    data.GetHeader().SetSaveType(Kelto::File::ConfigurationFileHeader::Full);
    std::size_t size = 0;
    for (auto _ : state) {
        std::string bytes;
        if (!data.Serialize(bytes)) {
            state.SkipWithError(data.GetLastError().c_str());
            break;
        }
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["file_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_WriteLargeConfiguration)->Unit(benchmark::kMillisecond);

// Writing as a save does it: temporary file beside the target, then rename.
void BM_SaveLargeConfiguration(benchmark::State& state)
{
    Kelto::File::ConfigurationFileData data;
    data.GetConfiguration() = LargeIntercom::Build(kPorts, kLists);
    data.GetHeader().SetFileVersion("1.3.0");
    data.GetHeader().SetSaveType(Kelto::File::ConfigurationFileHeader::Full);
    const std::string path = (std::filesystem::temp_directory_path() / "orvel-file-benchmark-save.cfg").string();
    for (auto _ : state) {
        if (!data.Save(path)) {
            state.SkipWithError(data.GetLastError().c_str());
            break;
        }
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_SaveLargeConfiguration)->Unit(benchmark::kMillisecond);

} // namespace
