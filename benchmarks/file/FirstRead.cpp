// Loads one configuration file and frees the model, in a process of its own,
// and prints the time taken (ms) and how far its peak resident memory rose
// above what it held before (bytes), and the CPU time the process spent on it
// (ms, the wait less what a loaded machine adds): "<ms> <bytes> <cpu ms>".

#include "file/ConfigurationFileData.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

long StatusKiB(const char* key)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) {
        return 0;
    }
    char line[256];
    long value = 0;
    const std::size_t length = std::strlen(key);
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, key, length) == 0) {
            value = std::atol(line + length + 1);
        }
    }
    std::fclose(status);
    return value;
}

double CpuMilliseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    const long before = StatusKiB("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    const double startCpu = CpuMilliseconds();
    auto data = std::make_unique<Kelto::File::ConfigurationFileData>();
    const bool read = data->Load(argv[1]) == Kelto::File::DeserializationResult::Success;
    const long peak = StatusKiB("VmHWM:");
    data.reset();
    const double milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double cpu = CpuMilliseconds() - startCpu;
    std::printf("%.3f %ld %.3f\n", milliseconds, (peak - before) * 1024, cpu);
    return read ? 0 : 1;
}
