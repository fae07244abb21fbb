#pragma once

// The bridge's own websocket server on loopback, answering every request of
// one type at once with a bare message of another: what the server's receipt
// of a request and its answer cost, without the bridge's work behind them.

#include "WebsocketServer.h"

#include "messages/MessageTypes.h"
#include "messages/ZorvanMessage.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

class AnsweringServer {
public:
    // `maximumMessageSize`: 0 keeps the server's own limit.
    AnsweringServer(BrimbleAPI::MessageTypes request, BrimbleAPI::MessageTypes answer, std::size_t maximumMessageSize = 0)
        : reply_(answer)
    {
        server_.setLogSink([](WebsocketServer::LogLevel, const std::string&) {});
        server_.setListenAddress("127.0.0.1");
        if (maximumMessageSize != 0)
            server_.setMaximumMessageSize(maximumMessageSize);
        server_.message(request, [this](WebsocketServer::ConnectionHandle connection, const WebsocketServer::MessagePointer&) {
            server_.sendMessage(connection, reply_);
        });
        thread_ = std::thread([this] { server_.run(0, false); });
        while (!server_.isListening())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~AnsweringServer()
    {
        server_.close();
        thread_.join();
    }
    AnsweringServer(const AnsweringServer&) = delete;
    AnsweringServer& operator=(const AnsweringServer&) = delete;
    int Port() const { return server_.localPort(); }

private:
    WebsocketServer server_;
    BrimbleMessages::ZorvanMessage reply_;
    std::thread thread_;
};
