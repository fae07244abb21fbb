#pragma once

// The websocketpp configuration of the server: the library's TLS server set-up,
// with both of its loggers routed into the server's own log.

#include "HugePages.h"
#include "ServerLog.h"
#include "utilities/FramePadding.h"
#include "utilities/TlsTransport.h"

#include <websocketpp/config/asio.hpp>
#include <websocketpp/logger/levels.hpp>
#include <websocketpp/server.hpp>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <type_traits>

namespace BrimbleServer {

// Logger policy for websocketpp: keeps the library's channel filtering and
// hands each line, with a level of ours, to the ServerLog it is attached to.
template <typename Names>
class RoutedLogger {
public:
    using level = websocketpp::log::level;
    using hint = websocketpp::log::channel_type_hint;

    explicit RoutedLogger(hint::value = hint::access) : static_(0xffffffff) {}
    explicit RoutedLogger(level channels, hint::value = hint::access) : static_(channels) {}

    void Attach(ServerLog* log) { log_.store(log); }

    void set_channels(level channels)
    {
        if (channels == Names::none) {
            clear_channels(Names::all);
            return;
        }
        dynamic_.fetch_or(channels & static_);
    }
    void clear_channels(level channels) { dynamic_.fetch_and(~channels); }

    void write(level channel, const std::string& text)
    {
        if (!dynamic_test(channel))
            return;
        if (ServerLog* log = log_.load()) {
            ServerLog::Level level = LevelOf(channel, text);
            // The cancelled accept and the connections shut down on a stop
            // fail as expected: not worth a line at the usual levels.
            const bool errorLog = std::is_same_v<Names, websocketpp::log::elevel>;
            if (log->IsStopping() && (errorLog || (channel & websocketpp::log::alevel::fail) != 0))
                level = ServerLog::Level::Debug;
            log->Write(level, std::string("[") + Names::channel_name(channel) + "] " + text);
        }
    }
    void write(level channel, const char* text)
    {
        if (dynamic_test(channel))
            write(channel, std::string(text));
    }

    bool static_test(level channel) const { return (channel & static_) != 0; }
    bool dynamic_test(level channel) { return (channel & dynamic_.load()) != 0; }

private:
    static ServerLog::Level LevelOf(level channel, const std::string& text)
    {
        namespace wl = websocketpp::log;
        (void)text;
        if constexpr (std::is_same_v<Names, wl::elevel>) {
            // The library's recoverable errors are one connection's trouble
            // (a failed handshake, a peer that dropped without closing), and so
            // is a write that fails because the peer has gone.
            if (channel & wl::elevel::rerror)
                return ServerLog::Level::Warning;
            if (channel & wl::elevel::fatal)
                return text.rfind("handle_write_frame", 0) == 0 ? ServerLog::Level::Warning : ServerLog::Level::Error;
            if (channel & wl::elevel::warn)
                return ServerLog::Level::Warning;
            if (channel & wl::elevel::info)
                return ServerLog::Level::Information;
            return ServerLog::Level::Debug;
        } else {
            if (channel & (wl::alevel::connect | wl::alevel::disconnect | wl::alevel::fail))
                return ServerLog::Level::Information;
            return ServerLog::Level::Debug;
        }
    }

    const level static_;
    std::atomic<level> dynamic_{0};
    std::atomic<ServerLog*> log_{nullptr};
};

// Hands out the library's message buffers, each reserved at its frame's
// announced size (the library has already refused a size over the limit) and
// the JSON scanner's padding: a large file then arrives in one buffer, not in
// one copy per doubling, and is scanned where it lies. Only
// the bytes that arrive are written, so the pages of a large reserve become
// resident as the frame comes in, not when a header announces it.
template <typename Message>
class CappedMessageManager : public std::enable_shared_from_this<CappedMessageManager<Message>> {
public:
    using type = CappedMessageManager<Message>;
    using ptr = std::shared_ptr<type>;
    using weak_ptr = std::weak_ptr<type>;
    using message_ptr = typename Message::ptr;

    message_ptr get_message() { return std::make_shared<Message>(this->shared_from_this()); }
    message_ptr get_message(websocketpp::frame::opcode::value op, std::size_t size)
    {
        auto message = std::make_shared<Message>(this->shared_from_this(), op, size + BrimbleUtilities::FrameTextPadding);
        std::string& payload = message->get_raw_payload();
        AdviseHugePages(payload.data(), payload.capacity());
        return message;
    }
    bool recycle(Message*) { return false; }
};

struct ServerConfig : public websocketpp::config::asio_tls {
    using type = ServerConfig;
    using base = websocketpp::config::asio_tls;

    using concurrency_type = base::concurrency_type;
    using request_type = base::request_type;
    using response_type = base::response_type;
    using message_type = websocketpp::message_buffer::message<CappedMessageManager>;
    using con_msg_manager_type = CappedMessageManager<message_type>;
    using endpoint_msg_manager_type = websocketpp::message_buffer::alloc::endpoint_msg_manager<con_msg_manager_type>;
    using rng_type = base::rng_type;

    using alog_type = RoutedLogger<websocketpp::log::alevel>;
    using elog_type = RoutedLogger<websocketpp::log::elevel>;

    using transport_config = BrimbleUtilities::TlsTransportConfig<type, base>;

    using transport_type = websocketpp::transport::asio::endpoint<transport_config>;
};

using Endpoint = websocketpp::server<ServerConfig>;

} // namespace BrimbleServer

// The payload of each received frame goes through FramePayload.h's word-wise
// unmask and UTF-8 check (FramePayload.cpp). Declared here, beside the
// configuration, so that every user of the server sees it before any use.
namespace websocketpp {
namespace processor {
template <>
size_t hybi13<BrimbleServer::ServerConfig>::process_payload_bytes(uint8_t* buf, size_t len, lib::error_code& ec);
} // namespace processor
} // namespace websocketpp
