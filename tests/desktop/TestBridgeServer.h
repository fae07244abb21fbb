#pragma once

// A loopback TLS websocket server for the client's tests: records every text
// frame as it arrived, sends frames to the latest connection and reports how
// connections closed. Listens on 127.0.0.1 with a port of its own choice.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class TestBridgeServer {
public:
    TestBridgeServer();
    ~TestBridgeServer();

    int port() const;
    std::string endpoint() const;  // "127.0.0.1:<port>"
    // SHA-256 of the certificate's DER bytes, 64 lower-case hexadecimal digits.
    std::string certificateFingerprint() const;

    int openedConnections() const;
    bool waitForConnections(int count, std::chrono::milliseconds timeout) const;
    // The next text frame received, in arrival order.
    std::optional<std::string> nextFrame(std::chrono::milliseconds timeout);
    // Whether a frame arrives within `wait` (for "nothing was sent").
    bool receivesNothing(std::chrono::milliseconds wait);
    // To the latest open connection.
    void send(const std::string& text);
    // A text frame written as given, without the UTF-8 check a sender makes:
    // what a damaged or hostile peer sends.
    void sendUnchecked(const std::string& text);
    void closeConnections();

    struct Close {
        int code = 0;
        std::string reason;
    };
    std::optional<Close> waitForClose(std::chrono::milliseconds timeout) const;

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// A TCP listener on 127.0.0.1 that accepts and then never answers, so a
// client's TLS handshake with it hangs until the client gives up.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    int port() const { return port_; }

private:
    int listener_ = -1;
    int port_ = 0;
};

// A 127.0.0.1 port that nothing listens on (bound, then released).
int closedLoopbackPort();
