// The bridge core in-process, with injected data sources, sleep notices and
// discovery, driven by real TLS websocket clients on loopback.
#include "CoreFixture.h"

#include <functional>

using namespace CoreTest;

namespace {

// One session is led through its whole life on one connection, so each step builds on the counts
// left by the step before it: starts is 1 after the selection and 2 after the wake, pauses is 1 in
// between, and stops becomes 1 at the disconnect. Moving a step changes the numbers expected after
// it.
TEST_F(CoreInProcess, SelectedIntercomIsStartedPausedResumedCancelledAndDropped)
{
    auto client = Connect();
    client->Send(Select("10.0.0.5"));
    // Requests travel over a socket, so their effects are polled for instead of checked at once.
    // ASSERT ends the test here because the lines below need an intercom to work with.
    ASSERT_TRUE(Eventually([&] { return IntercomCount() == 1; }));
    auto intercom = Intercom(0);
    ASSERT_TRUE(intercom);
    ASSERT_TRUE(Eventually([&] { return intercom->starts == 1; }));
    EXPECT_FALSE(client->NextText(300ms)) << "the answer waits for the session's first settled state";

    sleepSource->Inject(ApplicationDefinitions::Sleep);
    // The count is checked without waiting, which relies on Inject having run the pause before it
    // returns.
    EXPECT_EQ(intercom->pauses, 1);
    EXPECT_TRUE(home.WaitForLog("Sleep detected: Pausing sessions"));
    sleepSource->Inject(ApplicationDefinitions::Wake);
    // Resuming shows as another start of the same session: one from the selection and one from the
    // wake.
    EXPECT_EQ(intercom->starts, 2);
    EXPECT_TRUE(home.WaitForLog("Wake detected: Resuming sessions"));

    BrimbleMessages::SetUsernameAuthorizationRequest username;
    username.SetUsername("operator");
    client->Send(Write(username));
    client->Send(Write(BrimbleMessages::LoginRequest()));
    ASSERT_TRUE(Eventually([&] { return intercom->logins == 1; }));
    {
        // The name is a string set while a request is handled on another thread, so it is read
        // under the fake's own mutex.
        std::lock_guard<std::mutex> lock(intercom->mutex);
        EXPECT_EQ(intercom->username, "operator");
    }

    client->Send(Plain(BrimbleAPI::CancelOperation));
    ASSERT_TRUE(Eventually([&] { return intercom->queueClears == 1; }));
    EXPECT_TRUE(home.WaitForLog("Processing CancelOperation: Cancelling active requests...."));

    // An edit recorded against this source's configuration...
    struct Edit : OrvelBridge::IAction {
        // Both directions succeed without doing anything, since only the tracker's record of the
        // action matters here.
        bool Execute(bool) override { return true; }
        bool Revert(bool) override { return true; }
    };
    auto clients = core->SnapshotClients();
    ASSERT_EQ(clients.size(), 1u);
    std::atomic<bool> recorded{false};
    // The tracker is used from a posted work item, as request handling would use it, and the
    // result comes back to the test thread through an atomic. The snapshot keeps the client alive
    // meanwhile.
    core->PostWork([&] {
        clients[0]->GetActionTracker().Execute(std::make_shared<Edit>());
        recorded = clients[0]->GetActionTracker().CanUndo();
    });
    ASSERT_TRUE(Eventually([&] { return recorded.load(); }));

    client->Send(Plain(BrimbleAPI::DisconnectIntercom));
    // Waiting for this line places the undo question below after the removal of the source; asked
    // earlier, it could still find the edit.
    EXPECT_TRUE(home.WaitForLog("Finished setting intercom to null"));
    // ...cannot be undone once the source (and its configuration) is gone.
    std::atomic<int> undoable{-1};
    // The starting value -1 means the item has not run yet, so the wait below can tell "no answer
    // yet" from the answer 0, nothing to undo.
    core->PostWork([&] { undoable = clients[0]->GetActionTracker().CanUndo() ? 1 : 0; });
    ASSERT_TRUE(Eventually([&] { return undoable.load() >= 0; }));
    EXPECT_EQ(undoable.load(), 0);
    EXPECT_TRUE(home.WaitForLog("Processing DisconnectIntercom: Cancelling active requests...."));
    EXPECT_EQ(intercom->stops, 1);
    std::weak_ptr<FakeIntercom> released = intercom;
    // The weak pointer is taken first and the test's own reference dropped after it; while this
    // reference lived, the session could not expire whatever the client did.
    intercom.reset();
    EXPECT_TRUE(released.expired()) << "the client held the only lasting reference";

    // A later sleep and wake starts nothing for this connection.
    sleepSource->Inject(ApplicationDefinitions::Sleep);
    sleepSource->Inject(ApplicationDefinitions::Wake);
    // The count still includes the released intercom, so 1 means that no second one was made for
    // the wake.
    EXPECT_EQ(IntercomCount(), 1u);
}

// The old session must be let go when another source is selected, and the new source, a file, must
// not react to sleep. In the first test a wake raised an intercom's starts from 1 to 2; here the
// file's count has to stay at 1.
TEST_F(CoreInProcess, ReplacingTheSourceStopsTheOldSessionAndSleepLeavesAFileAlone)
{
    auto client = Connect();
    client->Send(Select("10.0.0.5"));
    // StartsOf is asked by index so that the test keeps no shared pointer. A strong reference held
    // here would stop the expiry awaited below.
    ASSERT_TRUE(Eventually([&] { return StartsOf(0) == 1; }));
    std::weak_ptr<FakeIntercom> first = Intercom(0);

    client->Send(Select("file"));
    ASSERT_TRUE(Eventually([&] { return first.expired(); })) << "the old session is stopped and released";
    std::shared_ptr<FakeFile> file;
    ASSERT_TRUE(Eventually([&] {
        std::lock_guard<std::mutex> lock(mutex);
        // The fixture remembers the file weakly and under its mutex. The lock gives null until the
        // source exists, so null is tested before starts is read; afterwards the local pointer
        // keeps the file alive for the last check.
        file = lastFile.lock();
        return file != nullptr && file->starts == 1;
    }));
    sleepSource->Inject(ApplicationDefinitions::Sleep);
    sleepSource->Inject(ApplicationDefinitions::Wake);
    EXPECT_EQ(file->starts, 1) << "only the selection started it";
}

TEST_F(CoreInProcess, ClosingAConnectionStopsAndReleasesItsSession)
{
    {
        // The client lives only in this inner block. Leaving it destroys the client and so closes
        // the connection, with no disconnect request sent first.
        auto client = Connect();
        client->Send(Select("10.0.0.7"));
        ASSERT_TRUE(Eventually([&] { return StartsOf(0) == 1; }));
    }
    EXPECT_TRUE(home.WaitForLog("Client disconnecting: Cancelling active requests..."));
    EXPECT_TRUE(home.WaitForLog("There are now 0 open connections."));
    ASSERT_TRUE(Eventually([&] { return core->GetClientCount() == 0; }));
    // The session is waited for separately, because the client leaving the core's count does not
    // by itself show that the last reference to its intercom is gone.
    EXPECT_TRUE(Eventually([&] { return Intercom(0) == nullptr; }));
}

// Discovery is shared by the connections: it runs from the first start until no connection wants
// it any more. The test takes the two connections out one at a time, the first by a stop request
// and the second by closing.
TEST_F(CoreInProcess, DiscoveryRunsWhileAnyConnectionWantsIt)
{
    auto first = Connect();
    auto second = Connect();
    first->Send(Plain(BrimbleAPI::IntercomQueryStart));
    // A repeated start does not add up. The single stop below ends both starts of this connection,
    // otherwise discovery would still be running after the second connection closes.
    first->Send(Plain(BrimbleAPI::IntercomQueryStart));
    second->Send(Plain(BrimbleAPI::IntercomQueryStart));
    // Three lines are awaited, two from the first connection and one from the second, so that the
    // second connection's wish is known before the first one stops.
    ASSERT_TRUE(home.WaitForLog("Processing IntercomQueryStart", 3));
    EXPECT_TRUE(core->GetDiscovery().IsRunning());

    first->Send(Plain(BrimbleAPI::IntercomQueryStop));
    ASSERT_TRUE(home.WaitForLog("Processing IntercomQueryStop"));
    // This request serves as a marker: its answer shows that the stop sent before it on the same
    // connection has been dealt with, so the check that discovery still runs is not made too
    // early.
    first->Send(Plain(BrimbleAPI::RequestEndpointInformation));
    ASSERT_TRUE(first->NextText());
    EXPECT_TRUE(core->GetDiscovery().IsRunning()) << "the second connection still wants it";

    // A reply reaches only the connection that still has detection on.
    OrvelComm::FrameDiscoveryData data;
    data.IP = 0x0A010203;
    data.Name = std::string("Frame A");
    data.FrameCount = 2;
    discovery->Reply(data);
    auto text = second->NextText();
    ASSERT_TRUE(text);
    // The cast gives null when some other message arrives, and the assertion then prints the raw
    // text to show which one it was.
    auto reply = std::dynamic_pointer_cast<BrimbleMessages::IntercomQueryResponse>(MessageTest::FromText(*text));
    ASSERT_TRUE(reply) << *text;
    ASSERT_EQ(reply->GetDetectedDevices().size(), 1u);
    EXPECT_EQ(reply->GetDetectedDevices()[0].GetIpAddress(), "10.1.2.3");
    EXPECT_EQ(reply->GetDetectedDevices()[0].GetName(), "Frame A");
    EXPECT_EQ(reply->GetDetectedDevices()[0].GetFrameCount(), 2);
    // That nothing arrives can only be checked for a limited time, so this line costs the full 300
    // ms whenever the test passes.
    EXPECT_FALSE(first->NextText(300ms));

    second.reset(); // closing counts as its stop
    EXPECT_TRUE(home.WaitForLog("Connection closed."));
    EXPECT_TRUE(Eventually([&] { return !core->GetDiscovery().IsRunning(); }));
}

TEST_F(CoreInProcess, AFailingWorkItemOrAMissingClientLeavesTheWorkerRunning)
{
    // This item is posted ahead of the orphan request, so the orphan's log line further down also
    // shows that the worker outlived the exception.
    core->PostWork([] { throw std::runtime_error("boom"); });
    // A request whose connection is gone (no client in the map).
    auto orphan = std::make_shared<BrimbleMessages::PortRequest>(3);
    core->PostWork([this, orphan] {
        // The empty weak pointer stands for a connection that has closed, so no client can be
        // found for it. The handler has to log this and return without using a client.
        OrvelBridge::RequestContext context(*core, std::weak_ptr<void>(), orphan, {}, true);
        OrvelBridge::Requests::ProcessPortRequest(context, *orphan);
    });
    auto client = Connect();
    EXPECT_TRUE(home.WaitForLog("Work item exception: boom"));
    EXPECT_TRUE(home.WaitForLog("  Error: PortRequest from a connection without client; ignored"));
}

TEST_F(CoreInProcess, StopWithoutConnectionsIsPromptAndRepeatable)
{
    core->Stop();
    EXPECT_FALSE(core->IsRunning());
    // The second call finds a core that is already stopped and must simply return.
    core->Stop();
}

// A stop that comes while the server is still starting (making its
// certificate, not yet running) ends it all the same, and the next start
// listens again.
TEST(CoreStartAndStop, AStopWhileTheServerStartsEndsItAndItStartsAgain)
{
    TemporaryHome home;
    // Declaration order matters here: the core, declared last, is destroyed first while HOME still
    // points to the temporary folder; then HOME is restored, and only then is the folder removed.
    ScopedHome scopedHome{home.Path()};
    BridgeOptions options;
    options.sleepSource = std::make_unique<ManualSleepSource>();
    options.discovery = std::make_unique<ManualDiscovery>();
    options.listenAddress = "127.0.0.1";
    auto core = std::make_unique<OrvelBridge::OrvelBridge>(std::move(options));
    // Stop must return within the bound; a stop that hangs leaves the core
    // to its thread rather than fail in its destructor.
    const auto stopWithin = [&core](std::chrono::seconds bound) {
        // The promise is shared with the thread because a stopper that overruns the bound is
        // detached and may set it long after this lambda has returned.
        auto done = std::make_shared<std::promise<void>>();
        auto finished = done->get_future();
        OrvelBridge::OrvelBridge* raw = core.get();
        std::thread stopper([raw, done] {
            raw->Stop();
            done->set_value();
        });
        if (finished.wait_for(bound) != std::future_status::ready) {
            // Destroying a thread that is still joinable would end the whole test program, so it
            // is detached. The core is then released without being deleted, because the thread is
            // still inside its Stop.
            stopper.detach();
            core.release();
            return false;
        }
        stopper.join();
        return true;
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Nothing is awaited between start and stop, so the stop is aimed at the start-up phase.
        // Three rounds on the same core also show that an interrupted start leaves it able to
        // start again.
        core->StartServer(0);
        ASSERT_TRUE(stopWithin(10s)) << "the stop waited for a server that had not started yet";
        EXPECT_FALSE(core->IsRunning());
    }
    core->StartServer(0);
    // Port 0 lets the system choose a free port, so any value above 0 means the server is really
    // listening. This start is left to finish, hence the longer wait.
    EXPECT_TRUE(Eventually([&] { return core->GetListeningPort() > 0; }, 20s));
    ASSERT_TRUE(stopWithin(10s));
    EXPECT_FALSE(core->IsRunning());
}

using Connection = OrvelComm::SessionModel::ConnectionState;
using Authorization = OrvelComm::SessionModel::AuthorizationState;

// What a session state sends depends on what the client is waiting for: the first settled state
// answers the selection, a state after a login answers that login, and otherwise it goes out as a
// status change or not at all. The steps must keep this order, since each reads the next message
// on the connection.
TEST_F(CoreInProcess, TheFirstSettledStateAnswersTheSelectionAndLaterOnesReportStatus)
{
    auto client = Connect();
    auto intercom = SelectFirstPopulated(*client, "10.0.0.5");
    ASSERT_TRUE(intercom);
    // Being connected is not enough while authorization is still Working; the same connection
    // state with NeedInsecureAuth below is what settles it.
    intercom->Report(Connection::Connected, Authorization::Working);
    EXPECT_FALSE(client->NextText(300ms)) << "unsettled states send nothing";

    intercom->Report(Connection::Connected, Authorization::NeedInsecureAuth);
    auto answer = NextAs<BrimbleMessages::SetIntercomResponse>(*client);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->GetStatus(), BrimbleAPI::IntercomStatus::InsecureAuthNeeded);
    EXPECT_EQ(answer->GetPreview().GetIpAddress(), "10.0.0.5");
    EXPECT_EQ(answer->GetPreview().GetIntercomName(), "MAINHALL") << "the client configuration was built";
    EXPECT_EQ(answer->GetPreview().GetIntercomDescription(), "Studio A");
    EXPECT_EQ(CountOf(home.Log(), "data not yet ready"), 0u);
    EXPECT_TRUE(home.WaitForLog("  Sending SetIntercomResponse {State=InsecureAuthNeeded}"));
    EXPECT_TRUE(home.WaitForLog("OnIntercomSessionStateChanged: (ConnectionState=Connected, AuthState=NeedInsecureAuth)"));

    // Changes of the client configuration leave as update messages: a port
    // record with its firmware version is a keypanel status, other port
    // records are port updates, and functions are resource updates.
    auto clients = core->SnapshotClients();
    ASSERT_EQ(clients.size(), 1u);
    OrvelBridge::BrimbleClient* self = clients[0].get();
    OrvelBridge::PortChangedEventParameters keypanelStatus(Kelto::Model::PortModel(3));
    // The tone setting is changed in both port records, so the version is the one field that makes
    // port 3 a keypanel status and leaves port 4 a plain port update.
    keypanelStatus.GetChangedPortParameters().version = std::string("2.1.0");
    keypanelStatus.GetChangedPortParameters().toneEnabled = true;
    // The event is raised by hand with the client as its sender, so the path from event to message
    // is tested without a real configuration change.
    self->GetPortChangedEvent()(self, &keypanelStatus);
    ASSERT_TRUE(NextAs<BrimbleMessages::KeyPanelFirmwareUpdate>(*client));
    OrvelBridge::PortChangedEventParameters change(Kelto::Model::PortModel(4));
    change.GetChangedPortParameters().toneEnabled = true;
    self->GetPortChangedEvent()(self, &change);
    auto portUpdate = NextAs<BrimbleMessages::PortUpdate>(*client);
    ASSERT_TRUE(portUpdate);
    EXPECT_EQ(portUpdate->GetPort().GetPortIndex(), 4);
    Kelto::Model::FunctionModel function(IntercomDefinitions::FunctionType::PartyLine, 7);
    function.SetIsNull(true);
    OrvelBridge::ResourceChangedEventParameters resource(0, function);
    self->GetFunctionChangedEvent()(self, &resource);
    ASSERT_TRUE(NextAs<BrimbleMessages::ResourceUpdate>(*client));
    EXPECT_TRUE(home.WaitForLog("Sending PortStatusUpdate {PortIndex=3}"));
    EXPECT_TRUE(home.WaitForLog("Sending PortUpdate {PortIndex=4}"));
    EXPECT_TRUE(home.WaitForLog("Sending ResourceUpdate {MatrixIndex=0, ResourceType="));
    EXPECT_TRUE(home.WaitForLog(", ResourceIndex=7} IsPlaceholder"));

    // A login, refused: the login result alone, once; no connected status
    // comes before it or with a later refused state.
    client->Send(Write(BrimbleMessages::LoginRequest()));
    // The login must have reached the session before the state is reported; reported earlier, the
    // refusal would not be the answer to it.
    ASSERT_TRUE(Eventually([&] { return intercom->logins == 1; }));
    intercom->Report(Connection::Connected, Authorization::InvalidAuth);
    auto login = NextAs<BrimbleMessages::LoginResponse>(*client);
    ASSERT_TRUE(login) << "the login's answer is the next message";
    EXPECT_EQ(login->GetLoginStatus(), BrimbleAPI::AuthStatus::AuthenticationFailure);
    // The same state again finds no login waiting, so it has nothing to answer.
    intercom->Report(Connection::Connected, Authorization::InvalidAuth);
    EXPECT_FALSE(client->NextText(300ms)) << "no status and no second login result";

    // The selection has been answered by now, so this loss goes out as a status change. As a first
    // state, Disconnected would instead be the selection's answer, with the same UnableToConnect
    // status.
    intercom->Report(Connection::Disconnected, Authorization::Unknown);
    auto status = NextAs<BrimbleMessages::IntercomStatusChanged>(*client);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->GetStatus(), BrimbleAPI::IntercomStatus::UnableToConnect);
    EXPECT_FALSE(status->GetConfigStructureChanged());
    EXPECT_TRUE(home.WaitForLog("  Sending IntercomStatusChanged {State=UnableToConnect}"));
}

// A return with a new structure is told so once: the name lists' new counts
// that a matrix answers after its login belong to that return, and are not
// told again at the next one; a change after a loss is.
TEST_F(CoreInProcess, ANewStructureIsToldAtItsReturnOnly)
{
    auto client = Connect();
    auto intercom = SelectFirstPopulated(*client, "10.0.0.5");
    ASSERT_TRUE(intercom);
    intercom->Report(Connection::Connected, Authorization::Complete);
    // The selection's answer is read here, so that the status changes are the next messages the
    // steps below find.
    ASSERT_TRUE(NextAs<BrimbleMessages::SetIntercomResponse>(*client));
    auto clients = core->SnapshotClients();
    ASSERT_EQ(clients.size(), 1u);
    OrvelBridge::BrimbleClient* self = clients[0].get();

    // Each return: lost, what arrives before its connected status, that
    // status, and what arrives after it.
    const auto returnWith = [&](const std::function<void()>& before, const std::function<void()>& after) {
        intercom->Report(Connection::Disconnected, Authorization::Unknown);
        auto lost = NextAs<BrimbleMessages::IntercomStatusChanged>(*client);
        EXPECT_TRUE(lost && lost->GetStatus() == BrimbleAPI::IntercomStatus::UnableToConnect);
        // Trying sends no message of its own, which is why the next one read is already the
        // connected status.
        intercom->Report(Connection::Trying, Authorization::Unknown);
        before();
        intercom->Report(Connection::Connected, Authorization::Complete);
        auto back = NextAs<BrimbleMessages::IntercomStatusChanged>(*client);
        after();
        return back && back->GetStatus() == BrimbleAPI::IntercomStatus::Connected && back->GetConfigStructureChanged();
    };
    const auto nothing = [] {};
    const auto newSizes = [&] { self->OnConfigStructureChanged(); };
    const auto newNameCount = [&] { self->OnConfigFunctionListChanged(0, 0, true); };
    // The order tells the four results: new sizes come before the status, so it carries the
    // change. The name count that follows that status belongs to the same return, so the second
    // return reports nothing new. The same count arriving before the third status is reported, and
    // the fourth return is quiet again.
    EXPECT_TRUE(returnWith(newSizes, newNameCount)) << "more ports";
    EXPECT_FALSE(returnWith(nothing, nothing)) << "the names' new count came with the return before";
    EXPECT_TRUE(returnWith(newNameCount, nothing)) << "a new count before the status";
    EXPECT_FALSE(returnWith(nothing, nothing));
}

TEST_F(CoreInProcess, SettledFirstStatesAndTheSecureLoginRequest)
{
    // Each row gives a connection state, the status its answer must carry and the text its log
    // line must hold. The log uses the connection state's wording, so Standby appears there as
    // DeviceInStandbyMode.
    struct Case {
        Connection connection;
        BrimbleAPI::IntercomStatus status;
        const char* logLine;
    };
    const Case cases[] = {
        {Connection::Disconnected, BrimbleAPI::IntercomStatus::UnableToConnect, "{State=UnableToConnect}"},
        {Connection::DeviceInStandbyMode, BrimbleAPI::IntercomStatus::Standby, "{State=DeviceInStandbyMode}"},
        {Connection::NoSessionsAvailable, BrimbleAPI::IntercomStatus::NoSessions, "{State=NoSessions}"},
        {Connection::CapabilityConflict, BrimbleAPI::IntercomStatus::CapabilityConflict,
            "{State=CapabilityConflict, List={ Capability 61, Capability 177 }}"},
    };
    auto client = Connect();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        client->Send(Select("10.0.0." + std::to_string(i + 1)));
        ASSERT_TRUE(Eventually([&] { return StartsOf(i) == 1; }));
        // Authorization stays Unknown in all four rows: these connection states settle the
        // selection by themselves.
        Intercom(i)->Report(cases[i].connection, Authorization::Unknown);
        auto answer = NextAs<BrimbleMessages::SetIntercomResponse>(*client);
        ASSERT_TRUE(answer) << cases[i].logLine;
        EXPECT_EQ(answer->GetStatus(), cases[i].status) << cases[i].logLine;
        EXPECT_TRUE(home.WaitForLog(std::string("  Sending SetIntercomResponse ") + cases[i].logLine));
    }
    EXPECT_EQ(Intercom(0), nullptr) << "each new selection released the source before it";

    OrvelComm::SecureAuthenticationModel model;
    model.SetUsername("operator");
    model.SetLoginToken({std::byte{1}, std::byte{2}, std::byte{3}});
    model.SetClientLoginToken({std::byte{0xff}});
    // Index 3 is the last intercom selected and still the current source, so the message below
    // must name 10.0.0.4.
    Intercom(std::size(cases) - 1)->AskForSecureLogin(model);
    auto secure = NextAs<BrimbleMessages::SetUsernameAuthorizationResponse>(*client);
    ASSERT_TRUE(secure);
    EXPECT_EQ(secure->GetUsername(), "operator");
    EXPECT_EQ(secure->GetIntercomIP(), "10.0.0.4");
    EXPECT_EQ(secure->GetLoginToken(), "AQID");
    // The single byte 0xff gives the six-bit values 63 and 48, which are "/" and "w", and two
    // padding signs fill up the group of four.
    EXPECT_EQ(secure->GetClientLoginToken(), "/w==");
}

// A login that reaches no session is answered at once, so a client never
// waits for a result that cannot come.
TEST_F(CoreInProcess, ALoginNamingNoSelectedIntercomIsAnsweredFailure)
{
    auto client = Connect();
    client->Send(Write(BrimbleMessages::LoginRequest()));
    auto login = NextAs<BrimbleMessages::LoginResponse>(*client);
    ASSERT_TRUE(login) << "no intercom selected";
    EXPECT_EQ(login->GetLoginStatus(), BrimbleAPI::AuthStatus::AuthenticationFailure);
    EXPECT_TRUE(home.WaitForLog("ProcessLogin: Error: no intercom is selected on this connection"));

    client->Send(Select("10.0.0.5"));
    ASSERT_TRUE(Eventually([&] { return IntercomCount() == 1; }));
    auto intercom = Intercom(0);
    // The intercom is filled before its first settled state is reported, so that the selection can
    // be answered from its data.
    intercom->Populate();
    intercom->Report(Connection::Connected, Authorization::NeedInsecureAuth);
    ASSERT_TRUE(NextAs<BrimbleMessages::SetIntercomResponse>(*client));
    intercom->acceptLogins = false; // as for another intercom's address
    client->Send(Write(BrimbleMessages::LoginRequest()));
    login = NextAs<BrimbleMessages::LoginResponse>(*client);
    ASSERT_TRUE(login) << "refused by the data source";
    EXPECT_EQ(login->GetLoginStatus(), BrimbleAPI::AuthStatus::AuthenticationFailure);

    intercom->acceptLogins = true;
    client->Send(Write(BrimbleMessages::LoginRequest()));
    // The count is 2 because the fake also counts the login it refused; the one sent before any
    // selection reached no intercom.
    ASSERT_TRUE(Eventually([&] { return intercom->logins == 2; }));
    EXPECT_FALSE(client->NextText(300ms)) << "an accepted login waits for the session's result";
}

// The fixture's options are changed before the core is built, so that only the adapter query fails
// and the rest behaves as in the other tests.
class CoreWithoutAdapterList : public CoreInProcess {
protected:
    void Customize(BridgeOptions& options) override
    {
        // An empty optional says that the query failed, unlike an empty map, which would say that
        // there are no adapters.
        options.queryAdapters = [] { return std::optional<std::map<std::string, std::string>>(); };
    }
};

TEST_F(CoreWithoutAdapterList, AFailedAdapterQueryIsLoggedAndAnsweredEmpty)
{
    auto client = Connect();
    client->Send(Plain(BrimbleAPI::NetworkAdaptersRequest));
    auto answer = NextAs<BrimbleMessages::NetworkAdaptersResponse>(*client);
    ASSERT_TRUE(answer);
    // The client gets the same empty list as from a machine without adapters; the failure itself
    // shows only in the log line checked next.
    EXPECT_TRUE(answer->GetAdapters().empty());
    EXPECT_TRUE(home.WaitForLog("  Error: the network adapters could not be listed; answering with none"));
    client->Send(Plain(BrimbleAPI::RequestEndpointInformation));
    EXPECT_TRUE(NextAs<BrimbleMessages::EndpointInformationResponse>(*client)) << "the bridge goes on";
}

TEST(HandledRequests, FiftyTwoDistinctRequestTypes)
{
    const auto& types = OrvelBridge::HandledRequestTypes();
    EXPECT_EQ(types.size(), 52u);
    // The set drops repeated values, so finding 52 in both the list and the set proves that no
    // type is listed twice.
    std::set<int> distinct;
    for (auto type : types)
        distinct.insert(type);
    EXPECT_EQ(distinct.size(), 52u);
    // Responses, updates and status messages are never handled.
    for (auto type : {BrimbleAPI::EndpointInformationResponse, BrimbleAPI::PortUpdate, BrimbleAPI::MessageResponse,
             BrimbleAPI::IntercomStatusChanged})
        EXPECT_EQ(distinct.count(type), 0u) << type;
}

} // namespace

namespace {

using View = OrvelComm::QueryDataSet::View;

TEST(BrimbleClientSubscriptions, HeldPerEntryWithdrawnOneByOneAndNothingForAFile)
{
    // The client is used directly, without a core or a connection, so its effects on the source
    // can be compared at once without waiting.
    OrvelBridge::BrimbleClient client{OrvelBridge::BrimbleClient::ConnectionHandle()};
    EXPECT_FALSE(client.AddPortSubscription(5)) << "no data source";

    auto intercom = std::make_shared<FakeIntercom>("10.0.0.5");
    client.SetDataSource(intercom);
    EXPECT_TRUE(client.AddPortSubscription(5));
    EXPECT_TRUE(client.AddFunctionSubscription());
    EXPECT_TRUE(client.AddPortSubscription(5));
    // This call reports success but adds nothing, because port 5 is already held; the list below
    // shows two entries for it, not three.
    EXPECT_TRUE(client.AddPortSubscriptionIfOneDoesNotExist(5));
    client.ExecuteQuery(View::Descriptions);
    EXPECT_EQ(intercom->subscriptions, (std::vector<std::string>{"Port[5]", "Functions", "Port[5]"}));
    EXPECT_EQ(intercom->queries, (std::vector<std::string>{"Descriptions"}));

    // Each of the two Port[5] subscriptions is withdrawn on its own.
    client.RemoveSubscription(View::Port, 5);
    // Removing an entry that is not held changes nothing. Only the removal before it counts, and
    // it took the older Port[5], leaving Functions in front of the newer one.
    client.RemoveSubscription(View::Port, 6); // never held
    EXPECT_TRUE(client.HasSubscription(View::Port, 5));
    EXPECT_EQ(intercom->subscriptions, (std::vector<std::string>{"Functions", "Port[5]"}));
    client.RemoveSubscription(View::Port, 5);
    EXPECT_FALSE(client.HasSubscription(View::Port, 5));
    EXPECT_EQ(intercom->subscriptions, (std::vector<std::string>{"Functions"}));

    // A client reading one port again and again holds it as often as it read
    // it; the new source below withdraws the two left.
    for (int read = 0; read < 1000; ++read)
        client.AddPortSubscription(7);
    // 998 of the 1000 subscriptions are withdrawn, which leaves the two counted below.
    for (int read = 0; read < 998; ++read)
        client.RemoveSubscription(View::Port, 7);
    EXPECT_TRUE(client.HasSubscription(View::Port, 7));
    EXPECT_EQ(std::count(intercom->subscriptions.begin(), intercom->subscriptions.end(), "Port[7]"), 2);

    // A new source withdraws everything from the old one first.
    auto file = std::make_shared<FakeFile>();
    // At this point the old source still holds Functions and two Port[7] entries. All three must
    // be gone from it afterwards, and it must have been stopped exactly once.
    client.SetDataSource(file);
    EXPECT_TRUE(intercom->subscriptions.empty());
    EXPECT_EQ(intercom->stops, 1);
    EXPECT_TRUE(client.AddPortSubscription(1)) << "a file source is a data source";
    // Success from the add call therefore means that a source is set, not that a subscription is
    // held; for a file nothing is recorded.
    EXPECT_FALSE(client.HasSubscription(View::Port, 1)) << "but nothing is polled";
}

} // namespace
