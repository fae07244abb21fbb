#include "FramePayload.h"

#include "ServerConfig.h"

#include <websocketpp/frame.hpp>

#include <cstring>

namespace BrimbleServer {

std::size_t Unmask(uint8_t* data, std::size_t length, std::size_t preparedKey)
{
    // The prepared key holds the four key bytes in order from its lowest
    // byte, repeated: a whole word is masked with the key as it stands.
    const uint64_t key = static_cast<uint64_t>(preparedKey);
    std::size_t i = 0;
    if (sizeof(std::size_t) == 8 && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) {
        for (; i + 8 <= length; i += 8) {
            uint64_t word;
            std::memcpy(&word, data + i, 8);
            word ^= key;
            std::memcpy(data + i, &word, 8);
        }
    }
    const auto* keyBytes = reinterpret_cast<const uint8_t*>(&preparedKey);
    for (std::size_t j = 0; i < length; ++i, ++j)
        data[i] ^= keyBytes[j % 4];
    return websocketpp::frame::circshift_prepared_key(preparedKey, length % 4);
}

bool ValidateUtf8(websocketpp::utf8_validator::validator& validator, const char* data, std::size_t length)
{
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    const char* at = data;
    const char* const end = data + length;
    while (at < end) {
        if (validator.complete()) {
            while (end - at >= 8) {
                uint64_t word;
                std::memcpy(&word, at, 8);
                if ((word & kHighBits) != 0)
                    break;
                at += 8;
            }
            if (at == end)
                break;
        }
        if (!validator.consume(static_cast<uint8_t>(*at)))
            return false;
        ++at;
    }
    return true;
}

} // namespace BrimbleServer

namespace websocketpp {
namespace processor {

// The library's own steps (unmask, append or decompress, check the text),
// with the word-wise unmask and check above.
template <>
size_t hybi13<BrimbleServer::ServerConfig>::process_payload_bytes(uint8_t* buf, size_t len, lib::error_code& ec)
{
    if (frame::get_masked(m_basic_header))
        m_current_msg->prepared_key = BrimbleServer::Unmask(buf, len, m_current_msg->prepared_key);

    std::string& out = m_current_msg->msg_ptr->get_raw_payload();
    const size_t offset = out.size();
    if (m_permessage_deflate.is_enabled() && m_current_msg->msg_ptr->get_compressed()) {
        ec = m_permessage_deflate.decompress(buf, len, out);
        if (ec)
            return 0;
    } else {
        out.append(reinterpret_cast<char*>(buf), len);
    }

    if (m_current_msg->msg_ptr->get_opcode() == frame::opcode::TEXT &&
        !BrimbleServer::ValidateUtf8(m_current_msg->validator, out.data() + offset, out.size() - offset)) {
        ec = make_error_code(error::invalid_utf8);
        return 0;
    }

    m_bytes_needed -= len;
    return len;
}

} // namespace processor
} // namespace websocketpp
