// The UDP transport on loopback.

#include "CommLogCapture.h"
#include "FakeMatrix.h"
#include "comm/UDPTransport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using namespace OrvelTest;
using namespace std::chrono_literals;

class RecordingTransport : public OrvelComm::UDPTransport {
public:
    using UDPTransport::UDPTransport;
    ~RecordingTransport() override { Stop(); }

    bool WaitForDatagrams(size_t count, std::chrono::milliseconds timeout = 10s)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return condition_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
    }
    std::vector<Bytes> Received()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

protected:
    void ProcessReceivedData(char* data, unsigned long length) override
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            received_.emplace_back(data, data + length);
        }
        condition_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable condition_;
    std::vector<Bytes> received_;
};

Bytes TransportFrame(uint16_t type, uint16_t number)
{
    FrameSpec spec;
    spec.type = type;
    spec.number = number;
    return BuildFrame(spec);
}

TEST(UDPTransport, SendsToItsMatrixAndHearsOnlyIt)
{
    FakeMatrix matrix;
    RecordingTransport transport(matrix.GetEndpoint());
    transport.Start();
    ASSERT_TRUE(transport.WaitUntilListenerReady(1000ms));
    const uint16_t port = transport.GetLocalPort();
    EXPECT_NE(0, port);
    transport.Start(); // started: left as it is
    EXPECT_EQ(port, transport.GetLocalPort());

    const Bytes request = TransportFrame(218, 1);
    transport.Transmit(request.data(), request.size());
    ASSERT_TRUE(matrix.WaitForRequests(218, 1));
    EXPECT_EQ(port, matrix.Requests()[0].from.port);

    matrix.SendFromStranger(TransportFrame(4, 1));
    matrix.SendToClient(TransportFrame(4, 2));
    ASSERT_TRUE(transport.WaitForDatagrams(1));
    std::this_thread::sleep_for(20ms);
    const auto received = transport.Received();
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ(TransportFrame(4, 2), received[0]);

    // Later sends still go to the matrix.
    transport.Transmit(request.data(), request.size());
    EXPECT_TRUE(matrix.WaitForRequests(218, 2));
}

TEST(UDPTransport, WorksAgainAfterStop)
{
    FakeMatrix matrix;
    CommLogCapture log;
    RecordingTransport transport(matrix.GetEndpoint());
    transport.Start();
    transport.Stop(); // the pending receive ends quietly
    EXPECT_EQ(0, transport.GetLocalPort());
    EXPECT_EQ(0u, log.Count("receive failed"));
    transport.Start();
    ASSERT_TRUE(transport.WaitUntilListenerReady(1000ms));
    const Bytes request = TransportFrame(218, 1);
    transport.Transmit(request.data(), request.size());
    ASSERT_TRUE(matrix.WaitForRequests(218, 1));
    matrix.SendToClient(TransportFrame(4, 1));
    EXPECT_TRUE(transport.WaitForDatagrams(1));
}

} // namespace
