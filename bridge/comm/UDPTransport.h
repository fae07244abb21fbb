#pragma once

#include "Transport.h"
#include "UdpEndpoint.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

namespace OrvelComm {

// One UDP socket, one I/O loop and the one thread that runs it (the
// transport thread). Datagrams go to one remote endpoint; datagrams from that
// endpoint, and only from it, reach ProcessReceivedData on the transport thread.
class UDPTransport : public Transport {
public:
    explicit UDPTransport(const UdpEndpoint& remote);
    ~UDPTransport() override;
    UDPTransport(const UDPTransport&) = delete;
    UDPTransport& operator=(const UDPTransport&) = delete;

    // Starts the transport thread and waits (at most 1 s) until it listens;
    // a started transport is left as it is.
    virtual void Start();
    // Stops the loop and joins the thread; Start may follow (a new local
    // port). Called on the transport thread itself, it only stops the loop.
    virtual void Stop();

    bool WaitUntilListenerReady(std::chrono::milliseconds timeout);
    // Copies the bytes and sends them from the transport thread; returns at
    // once. Failures are logged, never reported.
    virtual void Transmit(const unsigned char* data, unsigned long length);

    const UdpEndpoint& GetRemoteEndpoint() const { return remote_; }
    // The bound local port; 0 while no socket is bound.
    uint16_t GetLocalPort() const;
    bool IsTransportThread() const;

protected:
    // The receive hook: one datagram from the remote endpoint.
    virtual void ProcessReceivedData(char* data, unsigned long length) = 0;

private:
    struct Impl;
    void WorkerThread();
    void ReceiveStart();

    UdpEndpoint remote_;
    std::unique_ptr<Impl> impl_;
};

} // namespace OrvelComm
