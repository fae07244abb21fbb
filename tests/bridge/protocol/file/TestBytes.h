#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// Bytes written as hex text ("00 1A ff"), for expected frames in tests.
inline std::string Hex(const std::string& text)
{
    std::string bytes;
    std::istringstream in(text);
    std::string pair;
    while (in >> pair) {
        bytes.push_back(static_cast<char>(std::stoul(pair, nullptr, 16)));
    }
    return bytes;
}

inline std::string ToHex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) {
            text.push_back(' ');
        }
        const auto b = static_cast<unsigned char>(bytes[i]);
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0xF]);
    }
    return text;
}
