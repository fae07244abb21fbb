// Loads one configuration file and frees the model, in a process of its own,
// and prints the time taken (ms) and how far its peak resident memory rose
// above what it held before (bytes), and the CPU time the process spent on it
// (ms, the wait less what a loaded machine adds), then the time of a plain
// read of the same bytes into a fresh buffer afterwards (ms):
// "<ms> <bytes> <cpu ms> <plain ms>".
//
//   protocol_file_first_read <file> [default-heap]
//
// The file is read under the heap policy of the bridge's file open (its room
// opened in one step); with "default-heap", on the allocator's defaults.

#include "HeapPolicy.h"
#include "file/ConfigurationFileData.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Reads the whole file into a buffer of its size; the time in ms, -1 on failure.
double PlainRead(const char* path)
{
    const auto start = std::chrono::steady_clock::now();
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        return -1;
    }
    std::vector<char> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    const double milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return done == bytes.size() ? milliseconds : -1;
}

} // namespace

int main(int argc, char** argv)
{
    const bool defaultHeap = argc == 3 && std::strcmp(argv[2], "default-heap") == 0;
    if (argc != 2 && !defaultHeap) {
        return 2;
    }
    struct stat file {};
    if (::stat(argv[1], &file) != 0) {
        return 1;
    }
    if (!defaultHeap) {
        OrvelBridge::HeapPolicy::Configure();
    }
    const long before = StatusKiB("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    const double startCpu = CpuMilliseconds();
    auto data = std::make_unique<Kelto::File::ConfigurationFileData>();
    bool read = false;
    {
        std::unique_ptr<OrvelBridge::HeapPolicy::LargeBuild> build;
        if (!defaultHeap) {
            build = std::make_unique<OrvelBridge::HeapPolicy::LargeBuild>(static_cast<std::size_t>(file.st_size));
        }
        read = data->Load(argv[1]) == Kelto::File::DeserializationResult::Success;
    }
    const long peak = StatusKiB("VmHWM:");
    data.reset();
    const double milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double cpu = CpuMilliseconds() - startCpu;
    const double plain = PlainRead(argv[1]);
    std::printf("%.3f %ld %.3f %.3f\n", milliseconds, (peak - before) * 1024, cpu, plain);
    return read ? 0 : 1;
}
