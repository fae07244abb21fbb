#pragma once

// A received frame's payload is unmasked and its UTF-8 checked a word at a
// time, where the websocket library does both a byte at a time: a file's
// frame is megabytes. The results are the library's own, byte for byte.

#include <websocketpp/utf8_validator.hpp>

#include <cstddef>
#include <cstdint>

namespace BrimbleServer {

// Unmasks `length` bytes in place with the library's prepared (circular) key
// and returns the key for the bytes that follow, as frame::byte_mask_circ does.
std::size_t Unmask(uint8_t* data, std::size_t length, std::size_t preparedKey);

// Feeds the bytes to the validator, as validator::decode does; runs of ASCII
// between complete characters are crossed eight bytes at a time. False at the
// first byte that is not UTF-8.
bool ValidateUtf8(websocketpp::utf8_validator::validator& validator, const char* data, std::size_t length);

} // namespace BrimbleServer
