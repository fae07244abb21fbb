#pragma once

// The client's TLS websocket transport to the bridge: one connection per
// object, its event loop run by connect() on the calling thread. websocketpp,
// asio and OpenSSL stay behind the private implementation.

#include "messages/MessageTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <system_error>

namespace BrimbleMessages {
class ZorvanMessage;
}

namespace zorvan_desktopclient {

class WebsocketClient {
public:
    using Handle = std::weak_ptr<void>;
    using EventCallback = std::function<void(Handle)>;
    using MessageCallback = std::function<void(Handle, std::shared_ptr<BrimbleMessages::ZorvanMessage>)>;

    WebsocketClient();
    ~WebsocketClient();
    // The largest message taken from the bridge: every answer for the largest
    // file the bridge reads (the library's own default is smaller).
    std::size_t maximumMessageSize() const;
    WebsocketClient(const WebsocketClient&) = delete;
    WebsocketClient& operator=(const WebsocketClient&) = delete;

    // Registration is posted to the loop, so it is in place before the first
    // connection event when made before connect(). Safe from any thread.
    void connectCallback(const EventCallback& callback);
    void disconnectCallback(const EventCallback& callback);
    void failureCallback(const EventCallback& callback);
    void messageCallback(BrimbleAPI::MessageTypes type, const MessageCallback& callback);

    // The file holding the expected SHA-256 fingerprint of a bridge on this
    // machine; read anew for every connection. Set before connect().
    void setCertificateFingerprintFile(const std::string& path);

    // Runs the connection on the calling thread until it failed or closed;
    // returns the set-up error text (at once for a URL that does not parse).
    std::string connect(const std::string& url);

    // Closes an open connection (1000, "Shutdown socket close"); does nothing
    // otherwise. Safe from any thread.
    void close();
    // Closes an open connection as close() does; ends an attempt that has not
    // opened yet (name resolution, TCP connect, handshakes) as abort() does.
    void shutdown();
    // Ends the loop at once, whatever the connection's state: connect() returns
    // without further callbacks. Safe from any thread, also before connect().
    void abort();

    // One text frame; an error code (never an exception) when no connection is
    // open. The message stays owned by the caller.
    std::error_code sendMessage(const BrimbleMessages::ZorvanMessage* message);

    // One text frame whose message is built and written on the connection's
    // thread: for messages of megabytes (a configuration file) whose copies
    // would hold up the calling thread. It goes out after every message sent
    // before it and before every one sent after it; a failure is logged.
    // Dropped unsent when the connection's loop has ended. Safe from any thread.
    using MessageBuilder = std::function<std::shared_ptr<const BrimbleMessages::ZorvanMessage>()>;
    void sendBuilt(MessageBuilder build);

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// The warning for a request the connection did not take.
void logRequestNotSent(BrimbleAPI::MessageTypes type, const std::error_code& error);

} // namespace zorvan_desktopclient
