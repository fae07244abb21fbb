#pragma once

// The peers of the bridge benchmarks on the simulated intercom "mockdata": a
// hand-made TLS websocket peer that writes and then resets or stops reading,
// and the behaving client whose port reads are timed.

#include "BridgeProgram.h"

#include "messages/IntercomMessages.h"
#include "messages/MessageText.h"
#include "messages/MessageTypes.h"
#include "messages/PortMessages.h"

#include <asio/connect.hpp>
#include <asio/read_until.hpp>
#include <asio/ssl.hpp>
#include <asio/streambuf.hpp>
#include <asio/write.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace PeerClients {

using Clock = std::chrono::steady_clock;

constexpr int MockPortCount = 64;

inline std::string SelectMock()
{
    BrimbleMessages::SetIntercomRequest select;
    select.SetIntercomIP("mockdata");
    return BrimbleMessages::ToCompactJson(select);
}

// Masked client text frames, one per text.
inline std::string Frames(const std::vector<std::string>& texts, std::mt19937& random)
{
    std::string wire;
    for (const std::string& text : texts) {
        wire.push_back(static_cast<char>(0x81));
        const std::size_t size = text.size();
        if (size < 126) {
            wire.push_back(static_cast<char>(0x80 | size));
        } else {
            wire.push_back(static_cast<char>(0x80 | 126));
            wire.push_back(static_cast<char>(size >> 8));
            wire.push_back(static_cast<char>(size & 0xFF));
        }
        const std::uint32_t mask = random();
        char key[4];
        std::memcpy(key, &mask, 4);
        wire.append(key, 4);
        for (std::size_t i = 0; i < size; ++i)
            wire.push_back(static_cast<char>(text[i] ^ key[i % 4]));
    }
    return wire;
}

// A hand-made TLS websocket peer, blocking: it upgrades, writes, and then
// resets its socket or stops reading.
class RawPeer {
public:
    RawPeer(int port, int receiveBuffer = 0) : context_(asio::ssl::context::tls_client), stream_(io_, context_)
    {
        try {
            auto& socket = stream_.lowest_layer();
            socket.open(asio::ip::tcp::v4());
            if (receiveBuffer > 0)
                socket.set_option(asio::socket_base::receive_buffer_size(receiveBuffer));
            socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
            stream_.handshake(asio::ssl::stream_base::client);
            asio::write(stream_, asio::buffer(std::string("GET / HTTP/1.1\r\nHost: localhost\r\nUpgrade: websocket\r\n"
                                                          "Connection: Upgrade\r\nSec-WebSocket-Key: "
                                                          "dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n")));
            asio::streambuf response;
            asio::read_until(stream_, response, "\r\n\r\n");
            open_ = true;
        } catch (const std::exception&) {
        }
    }
    bool IsOpen() const { return open_; }
    // Blocks until written; false when the bridge has dropped the connection.
    bool Write(const std::string& wire)
    {
        asio::error_code ec;
        asio::write(stream_, asio::buffer(wire), ec);
        return !ec;
    }
    void Reset()
    {
        asio::error_code ignored;
        stream_.lowest_layer().set_option(asio::socket_base::linger(true, 0), ignored);
        stream_.lowest_layer().close(ignored);
    }

private:
    asio::io_context io_;
    asio::ssl::context context_;
    asio::ssl::stream<asio::ip::tcp::socket> stream_;
    bool open_ = false;
};

inline double Percentile(std::vector<float> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))] / 1000.0;
}

// The behaving client: port reads, one at a time, each answer timed from its
// send.
class PortReader {
public:
    explicit PortReader(int port) : connection_(port) {}
    bool Select()
    {
        if (!connection_.WaitOpen())
            return false;
        connection_.Send(SelectMock());
        return connection_.NextOfType(BrimbleAPI::SetIntercomResponse).has_value();
    }
    void Start()
    {
        thread_ = std::thread([this] {
            for (int port = 0; !stop_; port = (port + 1) % MockPortCount) {
                const auto sent = Clock::now();
                connection_.Send(BrimbleMessages::ToCompactJson(BrimbleMessages::PortRequest(port)));
                if (!connection_.NextOfType(BrimbleAPI::PortResponse, std::chrono::seconds(60))) {
                    ++lost_;
                    continue;
                }
                const float micros = std::chrono::duration<float, std::micro>(Clock::now() - sent).count();
                std::lock_guard<std::mutex> lock(mutex_);
                latencies_.push_back(micros);
            }
        });
    }
    void Stop()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    ~PortReader() { Stop(); }
    std::vector<float> Take()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::move(latencies_);
    }
    std::size_t Lost() const { return lost_; }

private:
    BenchmarkBridge::Connection connection_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> lost_{0};
    std::mutex mutex_;
    std::vector<float> latencies_;
};

inline std::size_t LinesHolding(const BenchmarkBridge::Program& program, const std::string& part)
{
    const std::string log = BenchmarkBridge::ReadText(program.LogFile());
    std::size_t count = 0;
    for (auto at = log.find(part); at != std::string::npos; at = log.find(part, at + part.size()))
        ++count;
    return count;
}

// A fresh bridge's port and the reader on it, its intercom selected; the
// reader is null (and the row skipped with the reason) when either failed.
struct Reading {
    int port = 0;
    std::unique_ptr<PortReader> reader;
};
inline Reading SelectedReader(benchmark::State& state, const BenchmarkBridge::Program& program)
{
    Reading reading;
    reading.port = program.WaitListening();
    if (reading.port == 0) {
        state.SkipWithError("the bridge did not listen");
        return reading;
    }
    reading.reader = std::make_unique<PortReader>(reading.port);
    if (!reading.reader->Select()) {
        state.SkipWithError("the reader did not select the simulated intercom");
        reading.reader.reset();
    }
    return reading;
}

// Starts the reader: its latencies over 3 s with nothing beside it (the
// floor, after a 0.5 s warm-up); it goes on reading.
inline std::vector<float> AloneFloor(PortReader& reader)
{
    reader.Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    reader.Take();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    return reader.Take();
}

} // namespace PeerClients
