#pragma once

// The bridge's end of the API: a TLS websocket server that turns every received
// frame (text, or binary holding the same JSON) into a typed message and calls
// the handlers registered for its type, on the loop thread.
// asio, websocketpp and OpenSSL stay behind the private implementation.
//
// Large frames: frames over 256 KiB are parsed on a parse thread of their own,
// so one client's large frame never holds the others' requests; a connection's
// later frames follow its large one there, keeping their order. Before parsing,
// one pass over such a frame counts its JSON values and finds its message type:
// a frame of more than 262,144 values, or of more than 16 MiB for a type that
// carries no file or workbook, closes its connection with 1009. Only the file
// and workbook messages may use the full maximumMessageSize. A frame's buffer
// is reserved at its announced size within that limit, but its memory becomes
// resident only as the bytes arrive. A file message's Base64 text is decoded
// straight from the frame, without a parsed copy, where that reads the same.
//
// Answers: each frame is checked (UTF-8) and framed on the thread that sends
// it; the loop thread only queues and writes it.
//
// What one peer may hold: the messages its handlers still hold (a message
// counts until every copy of its pointer is gone) are bounded in number and
// in bytes; past that the connection is read no further (its frames wait in
// the peer's socket) until they fall below, and while it waits so, a peer
// that resets or ends its socket is still seen within 100 ms. Answers that
// wait for a peer behind the next frame to be written to it are bounded in
// bytes; a peer past that, which does not read what it is sent, is closed with
// 1001 (going away) and dropped 2 s later if it does not close.

#include "messages/MessageTypes.h"
#include "utilities/TransferLimits.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>

namespace BrimbleMessages {
class ZorvanMessage;
}

class WebsocketServer {
public:
    // Weak, untyped reference to one connection; compare with owner_before.
    using ConnectionHandle = std::weak_ptr<void>;
    using MessagePointer = std::shared_ptr<BrimbleMessages::ZorvanMessage>;
    using ConnectCallback = std::function<void(ConnectionHandle)>;
    using DisconnectCallback = std::function<void(ConnectionHandle)>;
    using MessageCallback = std::function<void(ConnectionHandle, MessagePointer)>;

    enum class LogLevel { Debug, Information, Warning, Error };
    // Receives every line of the server and of the websocket library, without a
    // line end. Called from the loop thread and from threads that send or close.
    using LogSink = std::function<void(LogLevel, const std::string&)>;

    // The bridge's default "maximumFileSize": the largest file it reads.
    static constexpr std::uint64_t DefaultMaximumFileSize = BrimbleUtilities::MaximumConfigurationFileSize;
    // Room for a file message's own keys beside the Base64 text of the file.
    static constexpr std::size_t MessageEnvelopeAllowance = BrimbleUtilities::MessageEnvelopeAllowance;
    // The largest text frame that a file of `maximumFileSize` bytes needs: its
    // Base64 text plus the message envelope.
    static std::size_t MessageSizeLimitForFileSize(std::uint64_t maximumFileSize);
    // Messages one connection may have in flight: enough for a client's
    // bursts (a pasted keypanel's keys) to flow at the handlers' pace, few
    // enough that a peer that leaves leaves little work behind. Their frames
    // together may also reach the largest message size (one such message
    // always fits).
    static constexpr std::size_t DefaultRequestsInFlight = 64;
    // Bytes of answers that may wait for one connection behind the next frame
    // to be written to it, the largest of them aside: any answer up to the
    // frame limit goes out whole, and a reading peer's queue holds only what
    // comes while one write lasts.
    static constexpr std::size_t DefaultUnwrittenAnswerLimit = 16 * 1024 * 1024;

    // The frame size limit covers a file of DefaultMaximumFileSize bytes.
    WebsocketServer();
    explicit WebsocketServer(std::size_t maximumMessageSize);
    // Only once run() has returned (close(), then join the loop thread).
    ~WebsocketServer();
    WebsocketServer(const WebsocketServer&) = delete;
    WebsocketServer& operator=(const WebsocketServer&) = delete;

    // Makes the RSA key and the self-signed certificate, in memory only.
    void init();

    // Listens on `port` (0: any free port) and runs the I/O loop on the calling
    // thread until close() has ended every connection. A failure to listen is
    // thrown (a std::exception). May be called again after it returned.
    void run(int port, bool allowRemote);
    // As above; first writes "WebsocketServer::run()..." to `log` and sends every
    // further log line of the server there.
    void run(int port, bool allowRemote, std::ostream& log);

    bool isListening() const;
    // The port the listener is bound to while listening, else 0.
    int localPort() const;

    // Stops listening and closes every open connection (1000, "Shutdown socket
    // close"); run() then returns. Never throws; safe from any thread.
    void close();

    std::size_t numConnections();

    // One text frame of compact JSON to one connection. Throws a std::exception
    // when the connection is gone or not open.
    void sendMessage(ConnectionHandle connection, const BrimbleMessages::ZorvanMessage& message);
    // As above; `written` is called once, on the loop thread, when the frame
    // has been handed to the socket's write (the frames before it written),
    // or will not be (the connection closed or was given up). Not called when
    // this throws.
    void sendMessage(ConnectionHandle connection, const BrimbleMessages::ZorvanMessage& message,
        std::function<void()> written);
    // The message to every open connection; a connection that cannot take it is
    // logged and skipped. Returns how many connections it was sent to.
    std::size_t broadcastMessage(const BrimbleMessages::ZorvanMessage& message);

    // Registration is posted to the loop: in place from its next turn, and before
    // any connection event when made before run().
    void connectCallback(const ConnectCallback& callback);
    void disconnectCallback(const DisconnectCallback& callback);
    void messageCallback(BrimbleAPI::MessageTypes type, const MessageCallback& callback);

    template <typename F>
    void connect(F&& callable)
    {
        connectCallback(ConnectCallback(std::forward<F>(callable)));
    }
    template <typename F>
    void disconnect(F&& callable)
    {
        disconnectCallback(DisconnectCallback(std::forward<F>(callable)));
    }
    template <typename F>
    void message(BrimbleAPI::MessageTypes type, F&& callable)
    {
        messageCallback(type, MessageCallback(std::forward<F>(callable)));
    }

    // Replaces where log lines go (by default: errors and warnings to standard
    // error, the rest to standard output).
    void setLogSink(LogSink sink);

    // Largest accepted message; a larger one closes its connection with 1009.
    // Applies to connections opened afterwards.
    void setMaximumMessageSize(std::size_t bytes);
    std::size_t maximumMessageSize() const;

    // The limits above, for connections opened afterwards.
    void setRequestsInFlightLimit(std::size_t messages);
    void setUnwrittenAnswerLimit(std::size_t bytes);

    // The address the listener binds to: "::" (all interfaces, IPv4 and IPv6) by
    // default. Takes effect at the next run().
    void setListenAddress(const std::string& address);

    // The certificate that connections are presented, as PEM (no key); empty
    // before init() or when making it failed.
    std::string certificatePem() const;

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};
