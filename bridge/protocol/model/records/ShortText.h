#pragma once

#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

namespace Kelto {
namespace Model {

// A text held in place up to 13 bytes (and its zero) and on the heap beyond,
// in 15 bytes aligned to one: a key's label. A configuration holds a label
// slot for each of its hundred thousand keys, most of them empty and the rest
// 8 characters at most; a std::string there took 32 bytes aligned to eight.
class ShortText {
public:
    ShortText() noexcept { Clear(); }
    ShortText(std::string_view text) { Assign(text); }
    ShortText(const std::string& text) : ShortText(std::string_view(text)) {}
    ShortText(const char* text) : ShortText(std::string_view(text)) {}
    ShortText(const ShortText& other) : ShortText(other.view()) {}
    ShortText(ShortText&& other) noexcept
    {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.Clear();
    }
    // By swapping, which needs no test for assigning a text to itself.
    ShortText& operator=(const ShortText& other)
    {
        ShortText copy(other);
        Swap(copy);
        return *this;
    }
    ShortText& operator=(ShortText&& other) noexcept
    {
        ShortText taken(std::move(other));
        Swap(taken);
        return *this;
    }
    ~ShortText() { Release(); }

    std::string_view view() const
    {
        return IsOnHeap() ? std::string_view(*Heap()) : std::string_view(Chars(), bytes_[kLengthAt]);
    }
    std::string str() const { return std::string(view()); }
    std::size_t size() const { return view().size(); }
    bool empty() const { return size() == 0; }
    const char* c_str() const { return IsOnHeap() ? Heap()->c_str() : Chars(); }

    friend bool operator==(const ShortText& a, const ShortText& b) { return a.view() == b.view(); }
    friend bool operator!=(const ShortText& a, const ShortText& b) { return !(a == b); }
    friend std::ostream& operator<<(std::ostream& stream, const ShortText& text) { return stream << text.view(); }

private:
    static constexpr std::size_t kInPlace = 14;
    static constexpr std::size_t kLengthAt = kInPlace;
    static constexpr unsigned char kOnHeap = 0xFF;

    bool IsOnHeap() const { return bytes_[kLengthAt] == kOnHeap; }
    const char* Chars() const { return reinterpret_cast<const char*>(bytes_); }
    std::string* Heap() const
    {
        std::string* text = nullptr;
        std::memcpy(&text, bytes_, sizeof text);
        return text;
    }
    void Assign(std::string_view text)
    {
        if (text.size() < kInPlace) {
            std::memcpy(bytes_, text.data(), text.size());
            bytes_[text.size()] = 0;
            bytes_[kLengthAt] = static_cast<unsigned char>(text.size());
            return;
        }
        std::string* held = new std::string(text);
        std::memcpy(bytes_, &held, sizeof held);
        bytes_[kLengthAt] = kOnHeap;
    }
    void Clear() noexcept
    {
        bytes_[0] = 0;
        bytes_[kLengthAt] = 0;
    }
    void Release() noexcept
    {
        if (IsOnHeap())
            delete Heap();
        Clear();
    }
    void Swap(ShortText& other) noexcept
    {
        unsigned char held[sizeof bytes_];
        std::memcpy(held, bytes_, sizeof bytes_);
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        std::memcpy(other.bytes_, held, sizeof bytes_);
    }

    unsigned char bytes_[kInPlace + 1];
};

} // namespace Model
} // namespace Kelto
