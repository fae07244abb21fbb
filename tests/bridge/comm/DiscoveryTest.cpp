// Discovery on loopback only: the interface list is a test double, the
// "broadcast" goes to the fake matrix on 127.0.0.1, the listener binds a
// port of the system's choosing.

#include "CommLogCapture.h"
#include "FakeMatrix.h"
#include "comm/KeltoCommunication.h"
#include "comm/KeltoDeviceDiscovery.h"
#include "comm/KeltoSession.h"

#include <Poco/Net/IPAddress.h>
#include <Poco/Net/NetworkInterface.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using namespace OrvelTest;
using namespace std::chrono_literals;
using OrvelComm::DiscoveryInterface;
using OrvelComm::FrameDiscoveryData;

constexpr uint16_t kBroadcast = 222, kDirected = 280;
constexpr uint32_t kLoopback = 0x7F000001;

OrvelComm::DiscoveryOptions LoopbackOptions(const FakeMatrix& matrix)
{
    OrvelComm::DiscoveryOptions options;
    options.listenAddress = kLoopback;
    options.listenPort = 0;
    options.matrixPort = matrix.GetEndpoint().port;
    options.broadcastAddress = kLoopback;
    options.listInterfaces = [] {
        // Not used: a loopback target is sent to from loopback alone.
        return std::vector<DiscoveryInterface>{{"test0", kLoopback, false, true, true},
                                               {"lo", kLoopback, true, true, true},
                                               {"down0", kLoopback, false, true, false}};
    };
    return options;
}

class Collector {
public:
    explicit Collector(OrvelComm::KeltoDeviceDiscovery& discovery)
        : subscription_(discovery.GetDeviceDataReceivedEvent().Subscribe([this](const FrameDiscoveryData& data) {
              {
                  std::lock_guard<std::mutex> lock(mutex_);
                  frames_.push_back(data);
              }
              condition_.notify_all();
          }))
    {
    }
    bool WaitFor(size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return condition_.wait_for(lock, 10s, [&] { return frames_.size() >= count; });
    }
    std::vector<FrameDiscoveryData> Frames()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return frames_;
    }

private:
    std::mutex mutex_;
    std::condition_variable condition_;
    std::vector<FrameDiscoveryData> frames_;
    OrvelComm::KeltoDeviceDiscovery::DeviceDataReceivedEvent::Handle subscription_;
};

TEST(Discovery, BroadcastAnswersBecomeFrameRecords)
{
    FakeMatrix matrix;
    OrvelComm::KeltoDeviceDiscovery discovery(LoopbackOptions(matrix));
    Collector collector(discovery);
    matrix.OnRequest(kBroadcast, [&](const ReceivedRequest& r) {
        // Answers go to the listener; the same frame answering twice (two
        // interfaces) raises twice.
        const Bytes answer = AnswerTo(r, Bodies::NetworkBroadcast(3, "Main", "Studio A", 0x0A000002));
        matrix.SendTo({kLoopback, discovery.GetListenPort()}, answer);
        matrix.SendTo({kLoopback, discovery.GetListenPort()}, answer);
        return Replies{};
    });
    discovery.Start();
    discovery.Start();
    ASSERT_TRUE(collector.WaitFor(2));
    const FrameDiscoveryData frame = collector.Frames()[0];
    EXPECT_EQ(kLoopback, frame.IP.GetValue());
    EXPECT_EQ("Main", frame.Name.GetValue());
    EXPECT_EQ("Studio A", frame.Description.GetValue());
    EXPECT_EQ(0x0A000002u, frame.PartnerIP.GetValue());
    EXPECT_EQ(7, frame.AvailableSessions.GetValue());
    EXPECT_TRUE(frame.IsActive.IsSet());
    EXPECT_FALSE(frame.MAC.IsSet());
    EXPECT_FALSE(frame.IsDefinitive.IsSet());
    discovery.Stop();
    // One broadcast from loopback, of one poll thread.
    EXPECT_EQ(1u, matrix.CountOf(kBroadcast));
    EXPECT_FALSE(discovery.IsPolling());
}

// An entry of the system's list as the system makes it: one address each.
Poco::Net::NetworkInterface SystemEntry(unsigned index, const std::string& address)
{
    Poco::Net::NetworkInterface entry(index);
    entry.addAddress(Poco::Net::IPAddress(address));
    return entry;
}

// The system lists an entry per address of an interface: one without an
// IPv4 address (loopback's second, an IPv6-only, tunnel or container
// interface) is left out, and those after it are still listed.
TEST(Discovery, TheInterfaceListKeepsEveryIPv4EntryAfterOneWithout)
{
    const std::vector<Poco::Net::NetworkInterface> system{
        SystemEntry(1, "127.0.0.1"), SystemEntry(1, "::1"),     SystemEntry(2, "10.0.0.5"),
        SystemEntry(2, "fe80::5"),   SystemEntry(3, "fd00::7"), SystemEntry(4, "192.168.1.7")};
    std::vector<uint32_t> listed;
    for (const DiscoveryInterface& entry : OrvelComm::KeltoDeviceDiscovery::ListInterfaces(system))
        listed.push_back(entry.address);
    EXPECT_EQ(listed, (std::vector<uint32_t>{kLoopback, 0x0A000005, 0xC0A80107}));
}

// Broadcasts leave through every up, non-loopback IPv4 interface, and a
// loopback target (a test's, or a user's who wants none) through loopback alone.
TEST(Discovery, BroadcastSourcesFollowTheTarget)
{
    const std::vector<DiscoveryInterface> interfaces{{"eth0", 0x0A000005, false, true, true},
                                                     {"lo", kLoopback, true, true, true},
                                                     {"down0", 0x0A000105, false, true, false},
                                                     {"six0", 0, false, false, true},
                                                     {"wlan0", 0xC0A80107, false, true, true}};
    const struct {
        uint32_t target;
        std::vector<std::string> sources;
    } cases[] = {
        {0xFFFFFFFF, {"eth0", "wlan0"}},
        {0xC0A801FF, {"eth0", "wlan0"}},
        {0x7FFFFFFF, {"lo"}},
        {0x7F1F0709, {"lo"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (const auto& source : OrvelComm::KeltoDeviceDiscovery::BroadcastSources(c.target, interfaces)) {
            names.push_back(source.name);
            if (source.name == "lo") {
                EXPECT_EQ(source.address, kLoopback);
            }
        }
        EXPECT_EQ(names, c.sources) << std::hex << c.target;
    }
    EXPECT_TRUE(OrvelComm::KeltoDeviceDiscovery::BroadcastSources(0x7FFFFFFF, {}).size() == 1)
        << "loopback needs no interface list";
}

TEST(Discovery, BroadcastRepeatsAndResumesAfterStop)
{
    FakeMatrix matrix;
    OrvelComm::KeltoDeviceDiscovery discovery(LoopbackOptions(matrix));
    discovery.SetPollPeriod(20ms);
    discovery.Start();
    ASSERT_TRUE(matrix.WaitForRequests(kBroadcast, 3));
    discovery.Stop();
    matrix.ClearRequests();
    discovery.Start();
    EXPECT_TRUE(matrix.WaitForRequests(kBroadcast, 2));
    discovery.Stop();
}

TEST(Discovery, DirectedAnswersAndBadDatagrams)
{
    FakeMatrix matrix;
    CommLogCapture log;
    OrvelComm::KeltoDeviceDiscovery discovery(LoopbackOptions(matrix));
    Collector collector(discovery);
    discovery.StartListener();
    ASSERT_TRUE(discovery.WaitUntilListenerReady(1000ms));
    const OrvelComm::UdpEndpoint listener{kLoopback, discovery.GetListenPort()};
    ReceivedRequest request;
    request.type = kDirected;
    matrix.SendTo(listener, {0x01, 0x02, 0x03});                   // not a frame
    matrix.SendTo(listener, AnswerTo(request, {3, 1, 2}));          // cut short: older firmware
    matrix.SendTo(listener, AnswerTo(request, Bodies::NORKADiscovery(3, "Edge", 0x0A000009, false, false)));
    matrix.SendTo(listener, AnswerTo(request, Bodies::NORKADiscovery(3, "Edge", 0x0A000009, true, true)));
    ASSERT_TRUE(collector.WaitFor(3));
    const auto frames = collector.Frames();
    // A short answer is read as far as it goes: what it lacks keeps its
    // default or stays unset.
    EXPECT_EQ(3, static_cast<int>(frames[0].DeviceType.GetValue()));
    EXPECT_EQ(0u, frames[0].IP.GetValue());
    EXPECT_FALSE(frames[0].PartnerIP.IsSet());
    EXPECT_FALSE(frames[0].PortCount.IsSet());
    EXPECT_EQ(0x0A000009u, frames[1].IP.GetValue());
    EXPECT_TRUE(frames[1].MAC.IsSet());
    EXPECT_TRUE(frames[1].IsDefinitive.IsSet());
    EXPECT_FALSE(frames[1].PartnerIP.IsSet());
    EXPECT_FALSE(frames[1].PartnerMAC.IsSet());
    EXPECT_FALSE(frames[1].PortCount.IsSet());
    EXPECT_FALSE(frames[1].IsLicensed.IsSet());
    EXPECT_FALSE(frames[1].IsActive.IsSet());
    EXPECT_TRUE(frames[2].PartnerIP.IsSet());
    EXPECT_EQ(64, frames[2].PortCount.GetValue());
    EXPECT_EQ(1u, log.Count("Discovery: Unable to deserialize ping response ("));
    discovery.Stop();
}

// Directed queries would leave loopback: this double keeps them.
class RecordingDiscovery : public OrvelComm::KeltoDeviceDiscovery {
public:
    using KeltoDeviceDiscovery::KeltoDeviceDiscovery;
    ~RecordingDiscovery() override { Stop(); }
    std::vector<OrvelComm::UdpEndpoint> Targets()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return targets_;
    }

protected:
    void TransmitFromListener(const OrvelComm::UdpEndpoint& endpoint, const std::vector<unsigned char>&) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        targets_.push_back(endpoint);
    }

private:
    std::mutex mutex_;
    std::vector<OrvelComm::UdpEndpoint> targets_;
};

TEST(Discovery, DirectedQuerySkipsNoAddressAndLoopbackAndNeverBroadcasts)
{
    FakeMatrix matrix;
    RecordingDiscovery discovery(LoopbackOptions(matrix));
    discovery.ExecuteNORKADiscovery({0, 0x7F000005, 0x0A010203, 0xC0A80009});
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (discovery.Targets().size() < 2 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(2ms);
    }
    discovery.Stop(); // joins the directed query
    auto targets = discovery.Targets();
    ASSERT_EQ(2u, targets.size());
    // Each directed query runs on its own thread, so arrival order is free.
    std::sort(targets.begin(), targets.end(),
              [](const auto& a, const auto& b) { return a.address < b.address; });
    EXPECT_EQ(0x0A010203u, targets[0].address);
    EXPECT_EQ(0xC0A80009u, targets[1].address);
    EXPECT_EQ(matrix.GetEndpoint().port, targets[0].port);
    EXPECT_EQ(0u, matrix.CountOf(kBroadcast));
    EXPECT_FALSE(discovery.IsPolling());
}

// A client may ask for directed queries all day: each query's thread is
// joined once it has finished, not kept until discovery stops.
TEST(Discovery, DirectedQueryThreadsAreJoinedOnceFinished)
{
    FakeMatrix matrix;
    RecordingDiscovery discovery(LoopbackOptions(matrix));
    constexpr std::size_t queries = 12;
    for (std::size_t i = 0; i < queries; ++i) {
        discovery.ExecuteNORKADiscovery({0x0A010203});
    }
    const auto end = std::chrono::steady_clock::now() + 10s;
    while ((discovery.Targets().size() < queries || discovery.GetDirectedDiscoveryThreadCount() != 0) &&
           std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(discovery.Targets().size(), queries);
    EXPECT_EQ(discovery.GetDirectedDiscoveryThreadCount(), 0u) << "every finished query joined without a stop";
    discovery.ExecuteNORKADiscovery({0x0A010204});
    EXPECT_LE(discovery.GetDirectedDiscoveryThreadCount(), 1u);
    discovery.Stop();
    EXPECT_EQ(discovery.GetDirectedDiscoveryThreadCount(), 0u);
}

TEST(Discovery, RootOwnsDiscoveryAndMakesSessions)
{
    FakeMatrix matrix;
    OrvelComm::OrvelCommunication root(LoopbackOptions(matrix));
    int made = 0;
    root.GetKelto().SetMatrixCopyFactory([&](const OrvelComm::UdpEndpoint&) {
        ++made;
        return std::unique_ptr<OrvelComm::IMatrixCopy>();
    });
    auto session = root.GetKelto().CreateSession(matrix.GetEndpoint());
    ASSERT_TRUE(session);
    EXPECT_EQ(1, made);
    EXPECT_EQ(matrix.GetEndpoint(), session->GetRemoteEndpoint());
    EXPECT_EQ(DeviceCommunicationDefinitions::DeviceConnectionState::Uninitialized, session->GetSessionState());
    EXPECT_FALSE(root.GetKelto().GetDiscovery().IsPolling());
}

} // namespace
