#pragma once

// A hand-made TLS websocket peer for what a real client never does: it
// upgrades, then writes frames without reading, resets its socket, or reads
// only when told. Its TLS and websocket code lives in RawPeer.cpp, compiled
// once for every test program that uses it.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ServerTest {

class RawPeer {
public:
    // Connects from `from` (a loopback address) and upgrades. A `receiveBuffer`
    // above 0 is the socket's receive buffer, set before connecting: a peer
    // that does not read then holds little of what it is sent.
    explicit RawPeer(int port, const char* from = "127.0.0.1", int receiveBuffer = 0);
    ~RawPeer();
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    std::string status;  // the HTTP status line of the upgrade's answer
    std::string failure; // why connecting or upgrading failed
    bool IsOpen() const { return status.rfind("HTTP/1.1 101", 0) == 0; }

    // One masked text frame per text, written together; false when the
    // server did not take all of it within `timeout`.
    bool Send(const std::vector<std::string>& texts, std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // Ends the connection with a TCP reset: no close frame, no TLS close.
    void Reset();

    struct Received {
        std::size_t frames = 0; // data frames
        std::size_t bytes = 0;  // their payload bytes
        int closeCode = 0;      // of the close frame, 0 without one
        bool ended = false;     // the server ended the connection
    };
    // Reads until a close frame, the end of the connection or `timeout`.
    Received ReadUntilClose(std::chrono::milliseconds timeout);
    // The payload of the next data frame whose text holds `part`; others
    // are skipped. Empty when none came within `timeout`.
    std::string NextHolding(const std::string& part, std::chrono::milliseconds timeout);

private:
    // Hands each data and close frame to `take` until it returns false.
    void ReadFrames(std::chrono::milliseconds timeout, const std::function<bool(int, const std::string&)>& take);

    struct Connection;
    std::unique_ptr<Connection> connection_;
};

} // namespace ServerTest
