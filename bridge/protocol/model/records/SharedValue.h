#pragma once

#include <atomic>
#include <utility>

namespace Kelto::Model {

// A value that copies share until one of them writes (copy on write). A
// file's gain tables and key pages and the live port's start out as one: a
// 2,400-port intercom holds 5.8 MB of gains and 12 MB of keys. Reads never
// copy; Mutable() takes a copy of its own first while another holder shares
// the value. References from Mutable() hold only until the holder is copied.
//
// Shared between threads like any value: holders on different threads are
// independent, one holder is not written and read at once. The count is
// taken with acquire and given back with release, so a writer that finds
// itself alone sees every read of the holders that let go.
template <typename T>
class SharedValue {
public:
    SharedValue() = default;
    explicit SharedValue(T value) : block_(new Block{std::move(value)}) {}
    SharedValue(const SharedValue& other) noexcept : block_(other.block_)
    {
        if (block_ != nullptr) {
            block_->holders.fetch_add(1, std::memory_order_relaxed);
        }
    }
    SharedValue(SharedValue&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    SharedValue& operator=(const SharedValue& other) noexcept
    {
        SharedValue copy(other);
        std::swap(block_, copy.block_);
        return *this;
    }
    SharedValue& operator=(SharedValue&& other) noexcept
    {
        SharedValue taken(std::move(other));
        std::swap(block_, taken.block_);
        return *this;
    }
    ~SharedValue() { Release(); }

    const T& Get() const { return block_ != nullptr ? block_->value : Empty(); }
    T& Mutable()
    {
        if (block_ == nullptr) {
            block_ = new Block{};
        } else if (block_->holders.load(std::memory_order_acquire) != 1) {
            Block* own = new Block{block_->value};
            Release();
            block_ = own;
        }
        return block_->value;
    }

    // True when both hold the same value object (for tests of the sharing).
    bool SharesWith(const SharedValue& other) const { return block_ != nullptr && block_ == other.block_; }

private:
    struct Block {
        T value;
        std::atomic<int> holders{1};
    };

    static const T& Empty()
    {
        static const T none{};
        return none;
    }
    void Release() noexcept
    {
        if (block_ != nullptr && block_->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete block_;
        }
        block_ = nullptr;
    }

    Block* block_ = nullptr;
};

} // namespace Kelto::Model
