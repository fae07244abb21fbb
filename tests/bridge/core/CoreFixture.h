#pragma once

// The bridge core in-process, with injected data sources, sleep notices and
// discovery, driven by real TLS websocket clients on loopback.
#include "CoreTestSupport.h"

#include "MessageTestSupport.h"
#include "TestSupport.h"

// Before the core class is declared (they name their namespace unqualified).
#include "Utility/PortChangedEventParameters.h"
#include "Utility/ResourceChangedEventParameters.h"

#include "BrimbleClient.h"
#include "Client.h"
#include "IAction.h"
#include "OrvelBridge.h"
#include "RequestDispatch.h"
#include "Utility/SleepSource.h"
#include "comm/AuthenticationModels.h"
#include "comm/FrameDiscoveryData.h"
#include "comm/QueryDataSet.h"
#include "Model/IntercomConfiguration.h"
#include "model/records/IntercomModel.h"
#include "model/records/PortModel.h"

#include "messages/Messages.h"

#include <atomic>
#include <future>

namespace CoreTest {

using MessageTest::Write;
using ServerTest::TestClient;
using OrvelBridge::BridgeOptions;

// A live intercom as far as the core sees one; the test plays its session.
class FakeIntercom : public OrvelBridge::Client, public OrvelBridge::IntercomSessionSource {
public:
    explicit FakeIntercom(std::string address) : address_(std::move(address)) {}
    void Start() override { ++starts; }
    void ApplyChanges() override {}
    void AddChange(std::unique_ptr<OrvelComm::Change>&&) override {}
    void Pause() override { ++pauses; }
    void Stop() override { ++stops; }
    void ClearMessageQueue() override { ++queueClears; }
    void ProcessSetUsername(const std::string& name) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        username = name;
    }
    std::optional<AuthorizationState> ProcessLogin(const BrimbleMessages::LoginRequest*) override
    {
        ++logins;
        return acceptLogins ? std::nullopt : std::optional<AuthorizationState>(AuthorizationState::InvalidAuth);
    }
    void AddSubscription(const OrvelComm::QueryDataSet& set) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        subscriptions.push_back(set.ToString());
    }
    void RemoveSubscription(const OrvelComm::QueryDataSet& set) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = std::find(subscriptions.begin(), subscriptions.end(), set.ToString());
        if (found != subscriptions.end())
            subscriptions.erase(found);
    }
    void ExecuteQuery(const OrvelComm::QueryDataSet& set) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        queries.push_back(set.ToString());
    }
    ConnectionState GetConnectionState() const override { return connection_; }
    AuthorizationState GetAuthState() const override { return authorization_; }
    std::string GetIntercomAddressText() const override { return address_; }
    std::vector<std::string> GetCapabilityConflicts() const override { return {"Capability 61", "Capability 177"}; }
    SessionStateChangedEvent& GetSessionStateChangedEvent() override { return stateChanged_; }
    SecureAuthorizationNeededEvent& GetSecureAuthorizationNeeded() override { return secureNeeded_; }

    // As a session thread would report a change.
    void Report(ConnectionState connection, AuthorizationState authorization)
    {
        connection_ = connection;
        authorization_ = authorization;
        stateChanged_();
    }
    void AskForSecureLogin(const OrvelComm::SecureAuthenticationModel& model) { secureNeeded_(model); }
    // The initial configuration arrives, as the matrix would send it.
    void Populate()
    {
        Kelto::Model::IntercomConfigurationModel record;
        record.intercomNames[IntercomDefinitions::AlphaSize::Eight] = "MAINHALL";
        record.deviceDescription = std::string("Studio A");
        record.portCount = 32;
        GetLiveConfig().OnConfigurationReceived(&record);
    }

    std::atomic<int> starts{0}, pauses{0}, stops{0}, queueClears{0}, logins{0};
    std::atomic<bool> acceptLogins{true};
    std::mutex mutex;
    std::string username;
    // What the core subscribed and queried, as the data sets print.
    std::vector<std::string> subscriptions, queries;

private:
    std::string address_;
    std::atomic<ConnectionState> connection_{ConnectionState::Uninitialized};
    std::atomic<AuthorizationState> authorization_{AuthorizationState::Unknown};
    SessionStateChangedEvent stateChanged_;
    SecureAuthorizationNeededEvent secureNeeded_;
};

// A data source without a session (as an opened file).
class FakeFile : public OrvelBridge::Client {
public:
    // Fills the live configuration as an opened file would.
    void Load(const Kelto::Model::IntercomModel& model) { GetLiveConfig().Update(model); }
    void Start() override { ++starts; }
    void ApplyChanges() override {}
    void AddChange(std::unique_ptr<OrvelComm::Change>&&) override {}
    std::atomic<int> starts{0};
};

// Discovery that stays on the machine: the test raises the replies.
class ManualDiscovery : public OrvelBridge::DiscoveryLink {
public:
    void Reply(const OrvelComm::FrameDiscoveryData& data) { GetDeviceDataReceivedEvent()(data); }
};

class ManualSleepSource : public OrvelBridge::SleepSource {
public:
    bool Start(Delivery deliver) override
    {
        deliver_ = std::move(deliver);
        return true;
    }
    void Stop() override {}
    void Inject(ApplicationDefinitions::SleepState state) { deliver_(state); }

private:
    Delivery deliver_;
};

template <typename Predicate>
inline bool Eventually(Predicate predicate, std::chrono::milliseconds timeout = 5s)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// The next message of `client` as `Message`; null when none came in time or it
// was another type.
template <typename Message>
inline std::shared_ptr<Message> NextAs(TestClient& client, std::chrono::milliseconds timeout = 5s)
{
    auto text = client.NextText(timeout);
    if (!text)
        return nullptr;
    return std::dynamic_pointer_cast<Message>(MessageTest::FromText(*text));
}

class CoreInProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        BridgeOptions options;
        auto sleep = std::make_unique<ManualSleepSource>();
        sleepSource = sleep.get();
        options.sleepSource = std::move(sleep);
        options.listenAddress = "127.0.0.1";
        auto manualDiscovery = std::make_unique<ManualDiscovery>();
        discovery = manualDiscovery.get();
        options.discovery = std::move(manualDiscovery);
        options.createDataSource = [this](const std::string& intercom) -> std::shared_ptr<OrvelBridge::Client> {
            std::lock_guard<std::mutex> lock(mutex);
            if (intercom == "file") {
                auto file = std::make_shared<FakeFile>();
                lastFile = file;
                return file;
            }
            auto source = std::make_shared<FakeIntercom>(intercom);
            intercoms.push_back(source);
            return source;
        };
        Customize(options);
        core = std::make_unique<OrvelBridge::OrvelBridge>(std::move(options));
        core->StartServer(0);
        // Making the certificate can take seconds on a busy machine.
        ASSERT_TRUE(Eventually([&] { return core->GetListeningPort() > 0; }, 20s));
        port = core->GetListeningPort();
    }
    void TearDown() override
    {
        const auto before = std::chrono::steady_clock::now();
        core->Stop();
        EXPECT_LT(std::chrono::steady_clock::now() - before, 10s);
        EXPECT_EQ(core->GetClientCount(), 0u);
        core.reset();
    }

    virtual void Customize(BridgeOptions&) {}

    std::unique_ptr<TestClient> Connect()
    {
        auto client = std::make_unique<TestClient>(port);
        EXPECT_TRUE(client->WaitOpen());
        const std::size_t before = core->GetClientCount();
        client->Send(Write(BrimbleMessages::ZorvanMessage(BrimbleAPI::RequestEndpointInformation)));
        EXPECT_TRUE(client->NextText()) << "the client exists once its first request is answered";
        EXPECT_GE(core->GetClientCount(), before);
        return client;
    }

    std::shared_ptr<FakeIntercom> Intercom(std::size_t i)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return i < intercoms.size() ? intercoms[i].lock() : nullptr;
    }
    // Starts of the i-th selected intercom, -1 while there is none.
    int StartsOf(std::size_t i)
    {
        auto intercom = Intercom(i);
        return intercom ? intercom->starts.load() : -1;
    }
    // Selects `address` from `client` and waits for its session's start: the
    // first selected intercom, trying and populated; none when it did not start.
    std::shared_ptr<FakeIntercom> SelectFirstPopulated(TestClient& client, const std::string& address)
    {
        client.Send(Select(address));
        if (!Eventually([&] { return StartsOf(0) == 1; }))
            return nullptr;
        auto intercom = Intercom(0);
        intercom->Report(OrvelComm::SessionModel::ConnectionState::Trying,
                         OrvelComm::SessionModel::AuthorizationState::Unknown);
        intercom->Populate();
        return intercom;
    }
    std::size_t IntercomCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return intercoms.size();
    }

    // Runs `work` on the bridge worker, between requests, and returns what it returns.
    template <typename Work>
    auto OnWorker(Work work) -> decltype(work())
    {
        using Result = decltype(work());
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
        auto result = task->get_future();
        core->PostWork([task] { (*task)(); });
        EXPECT_EQ(result.wait_for(10s), std::future_status::ready);
        return result.get();
    }

    static std::string Select(const std::string& intercom)
    {
        BrimbleMessages::SetIntercomRequest request;
        request.SetIntercomIP(intercom);
        return Write(request);
    }
    static std::string Plain(BrimbleAPI::MessageTypes type) { return Write(BrimbleMessages::ZorvanMessage(type)); }

    TemporaryHome home;
    ScopedHome scopedHome{home.Path()};
    ManualSleepSource* sleepSource = nullptr;
    ManualDiscovery* discovery = nullptr;
    std::unique_ptr<OrvelBridge::OrvelBridge> core;
    int port = 0;
    std::mutex mutex;
    std::vector<std::weak_ptr<FakeIntercom>> intercoms;
    std::weak_ptr<FakeFile> lastFile;
};

// The core with sources of the test's own types: "file" selects a FileSource,
// anything else an IntercomSource made from the selected text. Every source
// made is kept (weakly) in the order of the selections.
template <typename FileSource, typename IntercomSource>
class CoreWithSources : public CoreInProcess {
protected:
    static constexpr std::size_t kNewest = static_cast<std::size_t>(-1);

    void Customize(BridgeOptions& options) override
    {
        options.createDataSource = [this](const std::string& intercom) -> std::shared_ptr<OrvelBridge::Client> {
            std::lock_guard<std::mutex> lock(mutex);
            if (intercom == "file") {
                auto file = std::make_shared<FileSource>();
                PrepareSource(*file);
                madeFiles.push_back(file);
                return file;
            }
            auto source = std::make_shared<IntercomSource>(intercom);
            PrepareSource(*source);
            madeIntercoms.push_back(source);
            return source;
        };
    }
    // Settings a source takes before the core sees it.
    virtual void PrepareSource(OrvelBridge::Client&) {}

    // The made source of a kind (the newest by default) once the core has
    // started it; null if that does not happen within a bounded wait.
    std::shared_ptr<FileSource> StartedFile(std::size_t index = kNewest) { return Started(madeFiles, index); }
    std::shared_ptr<IntercomSource> StartedIntercom(std::size_t index = kNewest)
    {
        return Started(madeIntercoms, index);
    }
    std::size_t MadeIntercomCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return madeIntercoms.size();
    }

private:
    template <typename Source>
    std::shared_ptr<Source> Started(const std::vector<std::weak_ptr<Source>>& made, std::size_t index)
    {
        std::shared_ptr<Source> source;
        EXPECT_TRUE(Eventually([&] {
            std::lock_guard<std::mutex> lock(mutex);
            const std::size_t at = index == kNewest ? made.size() - 1 : index;
            source = at < made.size() ? made[at].lock() : nullptr;
            return source != nullptr && source->starts >= 1;
        }));
        return source;
    }

    std::vector<std::weak_ptr<FileSource>> madeFiles;
    std::vector<std::weak_ptr<IntercomSource>> madeIntercoms;
};

} // namespace CoreTest
