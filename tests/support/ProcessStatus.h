#pragma once

// A process's own figures as the kernel gives them, for tests and benchmarks.

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace OrvelTestSupport {

// A line of /proc/<pid>/status in megabytes ("VmRSS:", "VmHWM:"); pid "self"
// for this process; 0 when the line is missing.
inline double StatusMegabytes(const std::string& pid, const char* key)
{
    std::ifstream status("/proc/" + pid + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::strtod(line.c_str() + std::strlen(key), nullptr) / 1024.0;
    return 0;
}

} // namespace OrvelTestSupport
