#pragma once

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

namespace Kelto::Model {

// A byte vector that copies share until one of them writes (copy on write).
// A file's gain tables and the live port's start out as one: a 2,400-port
// intercom holds 5.8 MB of them. Reads never copy; Mutable() takes a copy of
// its own first while another holder shares the bytes. References from
// Mutable() hold only until the holder is copied.
//
// Shared between threads like any value: holders on different threads are
// independent, one holder is not written and read at once. The count is
// taken with acquire and given back with release, so a writer that finds
// itself alone sees every read of the holders that let go.
class SharedBytes {
public:
    SharedBytes() = default;
    explicit SharedBytes(std::vector<uint8_t> bytes) : block_(new Block{std::move(bytes)}) {}
    SharedBytes(const SharedBytes& other) noexcept : block_(other.block_)
    {
        if (block_ != nullptr) {
            block_->holders.fetch_add(1, std::memory_order_relaxed);
        }
    }
    SharedBytes(SharedBytes&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    SharedBytes& operator=(const SharedBytes& other) noexcept
    {
        SharedBytes copy(other);
        std::swap(block_, copy.block_);
        return *this;
    }
    SharedBytes& operator=(SharedBytes&& other) noexcept
    {
        SharedBytes taken(std::move(other));
        std::swap(block_, taken.block_);
        return *this;
    }
    ~SharedBytes() { Release(); }

    const std::vector<uint8_t>& Get() const { return block_ != nullptr ? block_->bytes : Empty(); }
    std::vector<uint8_t>& Mutable()
    {
        if (block_ == nullptr) {
            block_ = new Block{};
        } else if (block_->holders.load(std::memory_order_acquire) != 1) {
            Block* own = new Block{block_->bytes};
            Release();
            block_ = own;
        }
        return block_->bytes;
    }

    // True when both hold the same bytes object (for tests of the sharing).
    bool SharesWith(const SharedBytes& other) const { return block_ != nullptr && block_ == other.block_; }

private:
    struct Block {
        std::vector<uint8_t> bytes;
        std::atomic<int> holders{1};
    };

    static const std::vector<uint8_t>& Empty()
    {
        static const std::vector<uint8_t> none;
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
