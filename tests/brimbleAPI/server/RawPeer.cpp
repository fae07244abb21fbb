#include "RawPeer.h"

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/read_until.hpp>
#include <asio/ssl.hpp>
#include <asio/streambuf.hpp>
#include <asio/write.hpp>

#include <cstdint>
#include <cstring>
#include <functional>
#include <istream>
#include <random>

#include <sys/socket.h>

namespace ServerTest {

struct RawPeer::Connection {
    Connection() : context(asio::ssl::context::tls_client), stream(io, context) {}

    // Runs the posted operation until it completes or `timeout` passes; a
    // late operation is cancelled and reported as timed out.
    bool RunFor(std::chrono::milliseconds timeout, const bool& done)
    {
        io.restart();
        io.run_for(timeout);
        if (done)
            return true;
        asio::error_code ignored;
        stream.lowest_layer().cancel(ignored);
        io.restart();
        io.run();
        return false;
    }

    // Exactly `size` bytes into `out` (after what the upgrade read ahead).
    bool ReadExactly(std::string& out, std::size_t size, std::chrono::steady_clock::time_point deadline)
    {
        out.clear();
        const std::size_t ahead = std::min(size, readAhead.size());
        out.append(readAhead, 0, ahead);
        readAhead.erase(0, ahead);
        if (out.size() == size)
            return true;
        const std::size_t have = out.size();
        out.resize(size);
        bool done = false;
        asio::error_code error;
        asio::async_read(stream, asio::buffer(&out[have], size - have), [&](const asio::error_code& e, std::size_t) {
            error = e;
            done = true;
        });
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (!RunFor(std::max(left, std::chrono::milliseconds(0)), done))
            return false;
        ended = ended || error;
        return !error;
    }

    asio::io_context io;
    asio::ssl::context context;
    asio::ssl::stream<asio::ip::tcp::socket> stream;
    std::string readAhead;
    bool ended = false;
    std::mt19937 masks{12345};
};

RawPeer::RawPeer(int port, const char* from, int receiveBuffer) : connection_(std::make_unique<Connection>())
{
    try {
        auto& socket = connection_->stream.lowest_layer();
        socket.open(asio::ip::tcp::v4());
        if (receiveBuffer > 0)
            socket.set_option(asio::socket_base::receive_buffer_size(receiveBuffer));
        socket.bind({asio::ip::make_address(from), 0});
        socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
        connection_->stream.handshake(asio::ssl::stream_base::client);
        const std::string request = "GET / HTTP/1.1\r\nHost: localhost\r\nUpgrade: websocket\r\n"
                                    "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                                    "Sec-WebSocket-Version: 13\r\n\r\n";
        asio::write(connection_->stream, asio::buffer(request));
        asio::streambuf response;
        asio::read_until(connection_->stream, response, "\r\n\r\n");
        const std::string text(asio::buffers_begin(response.data()), asio::buffers_end(response.data()));
        const auto headerEnd = text.find("\r\n\r\n");
        status = text.substr(0, text.find("\r\n"));
        connection_->readAhead = text.substr(headerEnd + 4);
    } catch (const std::exception& e) {
        failure = e.what();
    }
}

RawPeer::~RawPeer() = default;

bool RawPeer::Send(const std::vector<std::string>& texts, std::chrono::milliseconds timeout)
{
    std::string wire;
    for (const std::string& text : texts) {
        wire.push_back(static_cast<char>(0x81)); // final text frame
        const std::size_t size = text.size();
        if (size < 126) {
            wire.push_back(static_cast<char>(0x80 | size));
        } else if (size <= 0xFFFF) {
            wire.push_back(static_cast<char>(0x80 | 126));
            wire.push_back(static_cast<char>(size >> 8));
            wire.push_back(static_cast<char>(size & 0xFF));
        } else {
            wire.push_back(static_cast<char>(0x80 | 127));
            for (int shift = 56; shift >= 0; shift -= 8)
                wire.push_back(static_cast<char>((static_cast<std::uint64_t>(size) >> shift) & 0xFF));
        }
        const std::uint32_t mask = connection_->masks();
        char key[4];
        std::memcpy(key, &mask, 4);
        wire.append(key, 4);
        for (std::size_t i = 0; i < size; ++i)
            wire.push_back(static_cast<char>(text[i] ^ key[i % 4]));
    }
    bool done = false;
    asio::error_code error;
    asio::async_write(connection_->stream, asio::buffer(wire), [&](const asio::error_code& e, std::size_t) {
        error = e;
        done = true;
    });
    return connection_->RunFor(timeout, done) && !error;
}

void RawPeer::Reset()
{
    auto& socket = connection_->stream.lowest_layer();
    asio::error_code ignored;
    socket.set_option(asio::socket_base::linger(true, 0), ignored);
    socket.close(ignored);
}

RawPeer::Received RawPeer::ReadUntilClose(std::chrono::milliseconds timeout)
{
    Received received;
    ReadFrames(timeout, [&](int opcode, const std::string& payload) {
        if (opcode == 0x8) {
            if (payload.size() >= 2)
                received.closeCode =
                    (static_cast<unsigned char>(payload[0]) << 8) | static_cast<unsigned char>(payload[1]);
            return false;
        }
        ++received.frames;
        received.bytes += payload.size();
        return true;
    });
    received.ended = connection_->ended;
    return received;
}

std::string RawPeer::NextHolding(const std::string& part, std::chrono::milliseconds timeout)
{
    std::string found;
    ReadFrames(timeout, [&](int opcode, const std::string& payload) {
        if (opcode == 0x8)
            return false;
        if (payload.find(part) == std::string::npos)
            return true;
        found = payload;
        return false;
    });
    return found;
}

void RawPeer::ReadFrames(std::chrono::milliseconds timeout, const std::function<bool(int, const std::string&)>& take)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string header;
    std::string payload;
    while (connection_->ReadExactly(header, 2, deadline)) {
        const int opcode = header[0] & 0x0F;
        std::uint64_t size = static_cast<unsigned char>(header[1]) & 0x7F;
        std::string extended;
        if (size == 126 || size == 127) {
            if (!connection_->ReadExactly(extended, size == 126 ? 2 : 8, deadline))
                break;
            size = 0;
            for (const char byte : extended)
                size = (size << 8) | static_cast<unsigned char>(byte);
        }
        if (!connection_->ReadExactly(payload, static_cast<std::size_t>(size), deadline))
            break;
        if ((opcode == 0x8 || opcode <= 0x2) && !take(opcode, payload))
            return;
    }
}

} // namespace ServerTest
