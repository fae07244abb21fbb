// The real orvelbridge program with peers that leave without waiting, send
// more than their share, or never read, beside a client that behaves.
#include "CoreTestSupport.h"
#include "NextMessage.h"

#include "MessageTestSupport.h"
#include "RawPeer.h"
#include "TestSupport.h"

#include "messages/Messages.h"

using namespace CoreTest;
using MessageTest::Write;
using ServerTest::RawPeer;
using ServerTest::TestClient;

namespace {

// Generous: the suite runs on two cores, and under the sanitizers.
constexpr auto Patience = 60s;

std::string Plain(BrimbleAPI::MessageTypes type)
{
    return Write(BrimbleMessages::ZorvanMessage(type));
}

std::string SelectMock()
{
    BrimbleMessages::SetIntercomRequest select;
    select.SetIntercomIP("mockdata");
    return Write(select);
}

// How often `part` occurs in `text` from `from` on.
std::size_t CountFrom(const std::string& text, const std::string& part, std::size_t from)
{
    return from == std::string::npos ? 0 : CountOf(text.substr(from), part);
}

class PeerLimits : public ::testing::Test {
protected:
    void SetUp() override
    {
        bridge = std::make_unique<BridgeProcess>(home);
        port = bridge->WaitListening();
        ASSERT_GT(port, 0) << bridge->Console();
        client = std::make_unique<TestClient>(port);
        ASSERT_TRUE(client->WaitOpen());
    }

    // Whatever the peers left, the bridge stops cleanly within its bound
    // (and a sanitizer's report in it shows in its status).
    void TearDown() override
    {
        if (!bridge)
            return;
        client.reset();
        bridge->Signal(SIGTERM);
        const auto status = bridge->WaitExit(30s);
        ASSERT_TRUE(status.has_value()) << "the bridge did not end within the bound";
        EXPECT_EQ(*status, 0) << bridge->Console();
    }

    // A peer on the simulated intercom, its selection answered.
    std::unique_ptr<RawPeer> MockPeer(int receiveBuffer = 0)
    {
        auto peer = std::make_unique<RawPeer>(port, "127.0.0.1", receiveBuffer);
        EXPECT_TRUE(peer->IsOpen()) << peer->status << peer->failure;
        EXPECT_TRUE(peer->Send({SelectMock()}));
        const std::string answer = "\"messageType\":" + std::to_string(BrimbleAPI::SetIntercomResponse);
        EXPECT_FALSE(peer->NextHolding(answer, Patience).empty()) << home.Log();
        return peer;
    }

    // The behaving client is answered.
    void ExpectServed()
    {
        client->Send(Plain(BrimbleAPI::RequestEndpointInformation));
        EXPECT_TRUE(NextOfType(*client, BrimbleAPI::EndpointInformationResponse, Patience)) << home.Log();
    }

    TemporaryHome home;
    std::unique_ptr<BridgeProcess> bridge;
    int port = 0;
    std::unique_ptr<TestClient> client;
};

// A peer that asks for 60 slow answers and resets once the first is being
// worked on: what it had queued is not worked on once it is gone, and it is
// told in one line, not one per request.
TEST_F(PeerLimits, AConnectionsQueuedRequestsLeaveWithIt)
{
    // About 0.8 s of the worker's time, for the reset to reach the bridge
    // before the worker is through also on a loaded machine; below the 64 a
    // connection may have in flight, so all of them are read and queued.
    constexpr int Asked = 60;
    auto dropper = MockPeer();
    ASSERT_TRUE(dropper->Send(std::vector<std::string>(Asked, Plain(BrimbleAPI::ExportExcelRequest))));
    ASSERT_TRUE(home.WaitForLog("Processing ExportExcelRequest", 1, Patience)) << home.Log();
    dropper->Reset();

    // Its close is handled on the worker after whatever of its work is run.
    ASSERT_TRUE(home.WaitForLog("There are now 1 open connections.", 2, Patience)) << home.Log();
    const std::string log = home.Log();
    const std::size_t left = log.find("Disconnect close local:[1006");
    ASSERT_NE(left, std::string::npos) << log;
    // The export under way when it left may still log its start after that.
    EXPECT_LE(CountFrom(log, "Processing ExportExcelRequest", left), 1u) << log;
    EXPECT_LT(CountOf(log, "Processing ExportExcelRequest"), static_cast<std::size_t>(Asked)) << log;
    EXPECT_LE(CountOf(log, "SendMessage() exception"), 1u) << log;
    EXPECT_EQ(CountOf(log, "queued requests were dropped unprocessed"), 1u) << log;
    ExpectServed();
}

// A peer that asks a hundred slow answers at once holds the worker for one
// of them at a time: the behaving client's request is answered in the next
// turns, and every one of the peer's requests is still answered.
TEST_F(PeerLimits, OneConnectionsRequestsTakeTurnsWithTheOthers)
{
    constexpr int Asked = 100;
    auto flooder = MockPeer();
    ASSERT_TRUE(flooder->Send(std::vector<std::string>(Asked, Plain(BrimbleAPI::ExportExcelRequest))));
    ASSERT_TRUE(home.WaitForLog("Processing ExportExcelRequest", 3, Patience)) << home.Log();

    const std::size_t before = CountOf(home.Log(), "Processing ExportExcelRequest");
    client->Send(Plain(BrimbleAPI::NetworkAdaptersRequest));
    ASSERT_TRUE(NextOfType(*client, BrimbleAPI::NetworkAdaptersResponse, Patience)) << home.Log();
    const std::string log = home.Log();
    const std::size_t answered = log.find("Processing NetworkAdaptersRequest");
    ASSERT_NE(answered, std::string::npos);
    // One turn of the peer's at most, and the log lines written while the
    // request was on its way.
    EXPECT_LE(CountOf(log.substr(0, answered), "Processing ExportExcelRequest"), before + 8) << log;

    EXPECT_TRUE(home.WaitForLog("Processing ExportExcelRequest", Asked, Patience)) << home.Log();
    EXPECT_EQ(CountOf(home.Log(), "does not read its answers"), 0u);
}

// A peer that reads nothing while its answers pile up is closed with 1001 and
// logged; the behaving client is served before and after.
TEST_F(PeerLimits, APeerThatNeverReadsIsClosedGoingAway)
{
    auto mute = MockPeer(16 * 1024);
    ExpectServed();
    // 100 KiB answers: far past the socket buffers and the 16 MiB limit.
    for (int batch = 0; batch < 40 && CountOf(home.Log(), "does not read its answers") == 0; ++batch)
        mute->Send(std::vector<std::string>(20, Plain(BrimbleAPI::ResourceListRequest)), 2s);
    ASSERT_TRUE(home.WaitForLog("Closing a connection that does not read its answers (1001)", 1, Patience))
        << home.Log();
    ASSERT_TRUE(home.WaitForLog("There are now 1 open connections.", 2, Patience)) << home.Log();
    ExpectServed();
    EXPECT_LE(CountOf(home.Log(), "SendMessage() exception"), 1u) << home.Log();
}

} // namespace
