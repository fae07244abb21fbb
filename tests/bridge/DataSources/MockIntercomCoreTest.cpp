// A simulated intercom behind the in-process core: selected over the
// websocket, paused on sleep and repopulated on wake.
#include "CoreFixture.h"

#include "DataSources/MockIntercomFactory.h"
#include "DataSources/MockVirtualIntercomClient.h"

#include "comm/KeyActivityChange.h"

using namespace CoreTest;

namespace {

// The core builds its own data source, so this fixture hooks the factory option to keep a handle
// on the simulation, letting a test change its live state directly and watch what sleep and wake
// do to it.
class MockIntercomCore : public CoreInProcess {
protected:
    void Customize(BridgeOptions& options) override
    {
        options.createDataSource = [this](const std::string& intercom) {
            auto source = OrvelBridge::MockIntercomFactory::Construct(intercom);
            std::lock_guard<std::mutex> lock(mutex);
            // The cast gives null for any other kind of source, which leaves mock empty and makes
            // TalkActive answer false.
            mock = std::dynamic_pointer_cast<OrvelBridge::MockVirtualIntercomClient>(source);
            return source;
        };
    }

    bool TalkActive(uint16_t port, uint8_t panel, uint8_t key)
    {
        // The lock covers only the copy; this shared pointer then keeps the simulation alive while
        // its configuration is read.
        std::shared_ptr<OrvelBridge::MockVirtualIntercomClient> held;
        {
            std::lock_guard<std::mutex> lock(mutex);
            held = mock.lock();
        }
        // False means either an inactive key or no simulation at all; a key index outside the
        // generated models throws from at().
        return held && held->GetLiveConfig().GetKeypanel(port, panel)->GenerateKeyActivityModels().at(key).talk.GetValue();
    }

    // Weak, so the fixture does not prolong the life of the core's data source.
    std::weak_ptr<OrvelBridge::MockVirtualIntercomClient> mock;
};

TEST_F(MockIntercomCore, WakeRepopulatesTheSelectedSimulation)
{
    auto client = Connect();
    client->Send(Select("mockdata-tarn"));
    auto answer = NextAs<BrimbleMessages::SetIntercomResponse>(*client);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->GetStatus(), BrimbleAPI::IntercomStatus::Connected);
    EXPECT_EQ(answer->GetPreview().GetIntercomName(), "MockIntercom-TARN");

    // Key 1 of port 0 is not talk-active in the simulation; a local answer makes it so.
    ASSERT_FALSE(TalkActive(0, 0, 1));
    // Holding the instance rules out an expired simulation as the reason for a later false, and
    // lets the last check look at the one from before the sleep.
    std::shared_ptr<OrvelBridge::MockVirtualIntercomClient> held = mock.lock();
    ASSERT_TRUE(held);
    held->AddChange(std::make_unique<OrvelComm::KeyActivityChange>(
        0, 0, 1, OrvelComm::KeyActivityChange::Direction::Talk, true));
    EXPECT_TRUE(TalkActive(0, 0, 1));

    sleepSource->Inject(ApplicationDefinitions::Sleep);
    sleepSource->Inject(ApplicationDefinitions::Wake);
    // Polled, as the repopulation need not be finished when Inject returns.
    EXPECT_TRUE(CoreTest::Eventually([&] { return !TalkActive(0, 0, 1); }));
    EXPECT_TRUE(home.WaitForLog("Wake detected: Resuming sessions"));
    EXPECT_EQ(held->GetConnectionState(), OrvelComm::SessionModel::ConnectionState::Connected);
}

} // namespace
