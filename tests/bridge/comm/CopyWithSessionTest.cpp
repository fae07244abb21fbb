// The real copy behind a real session, against the fake matrix on loopback:
// the answers of a connection reach the copy, and its events, on the
// session's transport thread.

#include "Eventually.h"
#include "FakeMatrix.h"
#include "ManualClock.h"
#include "comm/Intercom.h"
#include "comm/KeltoSession.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace std::chrono_literals;
using OrvelTest::Eventually;

TEST(CopyWithSession, AConnectionFillsTheCopy)
{
    OrvelTest::FakeMatrix matrix;
    matrix.UseConnectScript({1, 47});
    const auto endpoint = matrix.GetEndpoint();
    auto copy = std::make_unique<OrvelComm::Intercom>(endpoint.address, endpoint.port);
    auto* intercom = copy.get();
    std::atomic<int> configurationEvents{0};
    std::atomic<int> capabilityEvents{0};
    auto configurationHandle = intercom->GetConfig().GetIntercomConfigurationReceived().Subscribe(
        [&](Kelto::Model::IntercomConfigurationModel*) { ++configurationEvents; });
    auto capabilityHandle = intercom->GetConfig().GetCapabilities().GetIntercomCapabilitiesReceived().Subscribe(
        [&](Kelto::Model::IntercomCapabilitiesModel*) { ++capabilityEvents; });

    OrvelComm::KeltoSession session(endpoint, std::move(copy), nullptr,
                                    std::make_shared<OrvelTest::ManualClock>(true));
    session.Start();
    EXPECT_TRUE(Eventually([&] { return capabilityEvents > 0 && intercom->HasAnyCapabilityRequestCapabilities(); }));
    EXPECT_TRUE(Eventually([&] { return intercom->GetDataTracker().HasReceivedMessage(Kelto::KeltoProtocol::SINGLE_BYTE_RQST); }));
    EXPECT_TRUE(Eventually([&] { return configurationEvents > 0; }));
    auto stopped = std::async(std::launch::async, [&] { session.Stop(); });
    EXPECT_EQ(stopped.wait_for(30s), std::future_status::ready);
}
