#pragma once

// The TLS transport that the bridge's websocket server and the desktop's
// client share: the library's TLS socket with a prompt shutdown. Include it
// with ASIO_STANDALONE defined, as every websocketpp user here is built.

// tls.hpp leans on what endpoint.hpp brings in first, as the library orders them.
#include <websocketpp/transport/asio/endpoint.hpp>
#include <websocketpp/transport/asio/security/tls.hpp>

#include <memory>

#if defined(__linux__)
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace BrimbleUtilities {

// Whether the peer of a connected socket has reset it.
inline bool PeerReset(int socket)
{
#if defined(__linux__)
    tcp_info info{};
    socklen_t length = sizeof info;
    return ::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length) == 0 && info.tcpi_state == TCP_CLOSE;
#else
    (void)socket;
    return false;
#endif
}

// The library's TLS socket, except for its shutdown. A TLS shutdown that meets
// the peer's own close (the connection still has a read pending) completes as
// "aborted", which the transport takes for a cancellation and then waits out
// its whole shutdown timeout (5 s) before the close handler runs. Here that
// completion counts as done, so disconnects and close() are prompt. Should the
// timeout have fired first, the transport ignores this late completion.
class TlsSocketConnection : public websocketpp::transport::asio::tls_socket::connection {
public:
    using type = TlsSocketConnection;
    using ptr = std::shared_ptr<type>;

protected:
    void async_shutdown(websocketpp::transport::asio::socket::shutdown_handler callback)
    {
        // A peer that reset its socket answers no TLS close, and the close
        // may wait for good behind a write that failed at the same time (the
        // transport then waits out its 5 s): the socket is closed at once.
        auto& raw = get_raw_socket();
        if (PeerReset(raw.native_handle())) {
            asio::error_code ignored;
            raw.close(ignored);
            asio::post(raw.get_executor(), [callback] { callback(asio::error_code()); });
            return;
        }
        connection::async_shutdown([callback](const asio::error_code& ec) {
            callback(ec == asio::error::operation_aborted ? asio::error_code() : ec);
        });
    }
};

class TlsSocketEndpoint : public websocketpp::transport::asio::tls_socket::endpoint {
public:
    using type = TlsSocketEndpoint;
    using socket_con_type = TlsSocketConnection;
    using socket_con_ptr = socket_con_type::ptr;
};

// The transport_config of a websocketpp configuration `Config` derived from
// the library's `Base`: Config's own types, over the socket above.
template <typename Config, typename Base>
struct TlsTransportConfig : public Base::transport_config {
    using concurrency_type = typename Config::concurrency_type;
    using alog_type = typename Config::alog_type;
    using elog_type = typename Config::elog_type;
    using request_type = typename Config::request_type;
    using response_type = typename Config::response_type;
    using socket_type = TlsSocketEndpoint;
};

} // namespace BrimbleUtilities
