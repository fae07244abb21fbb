#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace OrvelComm {

// Raises collected while the copy's lock is held, run in order after it is
// released: subscribers never run under the copy's lock, so they may take
// outer locks (the model's) or read the copy again.
class DeferredEvents {
public:
    void Add(std::function<void()> raise) { _raises.push_back(std::move(raise)); }

    void Raise()
    {
        auto raises = std::move(_raises);
        _raises.clear();
        for (auto& raise : raises) {
            raise();
        }
    }

    bool IsEmpty() const { return _raises.empty(); }

private:
    std::vector<std::function<void()>> _raises;
};

} // namespace OrvelComm
