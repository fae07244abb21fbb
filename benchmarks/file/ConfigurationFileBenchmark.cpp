#include "file/ConfigurationFileData.h"

#include "LargeIntercom.h"

#include "core/Logger.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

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
        // Freeing the model is part of what a user waits for.
        data.reset();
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

// Writing a model as it comes from a file (not one built with an entry per list).
void BM_WriteLoadedConfiguration(benchmark::State& state)
{
    Kelto::File::ConfigurationFileData data;
    if (data.Load(File().path) != Kelto::File::DeserializationResult::Success) {
        state.SkipWithError(data.GetLastError().c_str());
        return;
    }
    for (auto _ : state) {
        std::string bytes;
        if (!data.Serialize(bytes)) {
            state.SkipWithError(data.GetLastError().c_str());
            break;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_WriteLoadedConfiguration)->Unit(benchmark::kMillisecond);

double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The first read in a fresh process, as a user opening a file waits for it:
// a program of its own loads the file once, under the heap policy of the
// bridge's file open, and frees the model, and reports its time and how far
// its peak memory rose above what it held before. Beside it, the same read on
// the allocator's defaults (`default_heap_*`), in processes of their own.
void FirstReadInFreshProcess(benchmark::State& state, const Kelto::Model::IntercomModel& model, const std::string& name)
{
    const std::string path = (std::filesystem::temp_directory_path() / ("orvel-file-benchmark-" + name + ".cfg")).string();
    {
        Kelto::File::ConfigurationFileData source;
        source.GetConfiguration() = model;
        source.GetHeader().SetLastSavedApplication(Kelto::File::ConfigurationFileHeader::OrvelQuill);
        source.GetHeader().SetFileVersion("1.3.0");
        source.GetHeader().SetSaveType(Kelto::File::ConfigurationFileHeader::Full);
        if (!source.Save(path)) {
            state.SkipWithError(source.GetLastError().c_str());
            return;
        }
    }
    const auto fileBytes = static_cast<double>(std::filesystem::file_size(path));
    double milliseconds = 0;
    double peakGrowth = 0;
    double cpuMilliseconds = 0;
    double plainMilliseconds = 0;
    std::vector<double> times;
    std::vector<double> plainTimes;
    std::vector<double> defaultHeapTimes;
    const std::string command = std::string(ORVEL_FIRST_READ_PROGRAM) + " '" + path + "'";
    for (auto _ : state) {
        {
            std::FILE* child = ::popen((command + " default-heap").c_str(), "r");
            double figures[4] = {};
            if (child == nullptr ||
                std::fscanf(child, "%lf %lf %lf %lf", &figures[0], &figures[1], &figures[2], &figures[3]) != 4 ||
                ::pclose(child) != 0) {
                state.SkipWithError("the reading program gave no figures on the default heap");
                break;
            }
            defaultHeapTimes.push_back(figures[0]);
        }
        std::FILE* child = ::popen(command.c_str(), "r");
        if (child == nullptr ||
            std::fscanf(child, "%lf %lf %lf %lf", &milliseconds, &peakGrowth, &cpuMilliseconds, &plainMilliseconds) !=
                4) {
            state.SkipWithError("the reading program gave no figures");
            if (child != nullptr) {
                ::pclose(child);
            }
            break;
        }
        if (::pclose(child) != 0) {
            state.SkipWithError("the reading program could not read the file");
            break;
        }
        state.SetIterationTime(milliseconds / 1000.0);
        times.push_back(milliseconds);
        plainTimes.push_back(plainMilliseconds);
    }
    std::remove(path.c_str());
    constexpr double kMiB = 1024.0 * 1024.0;
    // Medians over the processes: a loaded machine stretches some of them.
    milliseconds = Median(times);
    plainMilliseconds = Median(plainTimes);
    state.counters["file_MiB"] = fileBytes / kMiB;
    state.counters["read_ms"] = milliseconds;
    state.counters["read_cpu_ms"] = cpuMilliseconds;
    state.counters["ms_per_MiB"] = milliseconds / (fileBytes / kMiB);
    state.counters["plain_read_ms_per_MiB"] = plainMilliseconds / (fileBytes / kMiB);
    state.counters["peak_growth_MiB"] = peakGrowth / kMiB;
    state.counters["peak_per_file_byte"] = peakGrowth / fileBytes;
    const double defaultHeapMilliseconds = Median(defaultHeapTimes);
    state.counters["default_heap_read_ms"] = defaultHeapMilliseconds;
    state.counters["default_heap_ms_per_MiB"] = defaultHeapMilliseconds / (fileBytes / kMiB);
}

// A file of `ports` ports with every crosspoint gain set.
void BM_FirstReadInFreshProcess(benchmark::State& state)
{
    const auto ports = static_cast<uint16_t>(state.range(0));
    FirstReadInFreshProcess(state, LargeIntercom::Build(ports, kLists), std::to_string(ports));
}
BENCHMARK(BM_FirstReadInFreshProcess)->Arg(100)->Arg(500)->Arg(1000)->Arg(2400)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kMillisecond);

// The fully filled 1,000-port file (every name, label, gain and list), as a
// user opens it: the first read in a fresh process, per MiB of the file,
// beside the plain read of the same bytes in the same process.
void BM_FirstReadOfAFilledFile(benchmark::State& state)
{
    FirstReadInFreshProcess(state, LargeIntercom::BuildFilled(1000, kLists), "filled");
}
BENCHMARK(BM_FirstReadOfAFilledFile)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first save of the fully filled 1,000-port file, as a user saves a file
// just opened: in a fresh process each time (its heap and buffers new), the
// file opened through the bridge's file requests, then its SaveFileRequest
// (the iteration time). Beside it, in that process, the floor: a plain copy
// of the saved bytes into a fresh buffer (over_floor is the save over it), and
// the answer's text made from the saved bytes.
void BM_WriteAFilledFile(benchmark::State& state)
{
    const std::string path = (std::filesystem::temp_directory_path() / "orvel-file-benchmark-first-save.cfg").string();
    {
        Kelto::File::ConfigurationFileData source;
        source.GetConfiguration() = LargeIntercom::BuildFilled(1000, kLists);
        source.GetHeader().SetLastSavedApplication(Kelto::File::ConfigurationFileHeader::OrvelQuill);
        source.GetHeader().SetFileVersion("1.3.0");
        source.GetHeader().SetSaveType(Kelto::File::ConfigurationFileHeader::Full);
        if (!source.Save(path)) {
            state.SkipWithError(source.GetLastError().c_str());
            return;
        }
    }
    const std::string command = std::string(ORVEL_FIRST_SAVE_PROGRAM) + " '" + path + "'";
    std::vector<double> saves;
    std::vector<double> cpu;
    std::vector<double> texts;
    std::vector<double> copies;
    double bytes = 0;
    for (auto _ : state) {
        std::FILE* child = ::popen(command.c_str(), "r");
        double figures[5] = {};
        const bool read = child != nullptr
            && std::fscanf(child, "%lf %lf %lf %lf %lf", &figures[0], &figures[1], &figures[2], &figures[3],
                           &figures[4]) == 5;
        if (child == nullptr || ::pclose(child) != 0 || !read) {
            state.SkipWithError("the saving program gave no figures");
            break;
        }
        state.SetIterationTime(figures[0] / 1000.0);
        saves.push_back(figures[0]);
        cpu.push_back(figures[1]);
        bytes = figures[2];
        texts.push_back(figures[3]);
        copies.push_back(figures[4]);
    }
    std::remove(path.c_str());
    if (saves.empty())
        return;
    constexpr double kMiB = 1024.0 * 1024.0;
    // Medians over the processes: a loaded machine stretches some of them.
    const double saveMs = Median(saves);
    const double copyMs = Median(copies);
    state.counters["file_MiB"] = bytes / kMiB;
    state.counters["first_save_ms"] = saveMs;
    state.counters["first_save_cpu_ms"] = Median(cpu);
    state.counters["save_ms_per_MiB"] = saveMs / (bytes / kMiB);
    state.counters["answer_text_ms"] = Median(texts);
    state.counters["floor_plain_copy_ms"] = copyMs;
    state.counters["over_floor"] = copyMs > 0 ? saveMs / copyMs : 0;
}
BENCHMARK(BM_WriteAFilledFile)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// What reading costs whatever the file holds: the file of an empty model.
void BM_FirstReadOfAnEmptyConfiguration(benchmark::State& state)
{
    FirstReadInFreshProcess(state, Kelto::Model::IntercomModel(), "empty");
}
BENCHMARK(BM_FirstReadOfAnEmptyConfiguration)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
