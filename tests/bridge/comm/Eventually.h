#pragma once

// Waits in real time, bounded, for what another thread does.

#include <chrono>
#include <thread>

namespace OrvelTest {

// Polls the condition until it holds; false once the timeout has passed.
template <typename Condition>
bool Eventually(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace OrvelTest
