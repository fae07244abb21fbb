#pragma once

#include <atomic>
#include <chrono>
#include <thread>

// The receiver takes the call only once the worker is done writing, so that
// the late write always comes first; a relaxed flag adds no order the
// sanitizer would see (any lock or acquire here would order the write).
inline void waitUnordered(const std::atomic<bool>& written)
{
    while (!written.load(std::memory_order_relaxed))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
