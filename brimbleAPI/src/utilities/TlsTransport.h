#pragma once

// The TLS transport that the bridge's websocket server and the desktop's
// client share: the library's TLS socket with a prompt shutdown. Include it
// with ASIO_STANDALONE defined, as every websocketpp user here is built.

// tls.hpp leans on what endpoint.hpp brings in first, as the library orders them.
#include <websocketpp/transport/asio/endpoint.hpp>
#include <websocketpp/transport/asio/security/tls.hpp>

#include <memory>

namespace BrimbleUtilities {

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
