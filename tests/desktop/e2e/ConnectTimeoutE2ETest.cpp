// Connecting through a bridge whose answers go astray: a scripted bridge on
// loopback answers the connect and the matrix list but loses the first
// resource list answer, or sends a matrix list that cannot be read. The
// client, with its documents, ends each in the failure window within the
// connect time-out, tells the bridge to give the session up, and connects
// on the next try.

#include "ClientSession.h"
#include "TestBridgeServer.h"

#include "api/BridgeCertificate.h"
#include "handlers/application/ApplicationActionHandler.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr std::chrono::milliseconds ConnectTimeout = 3s;

// Bridge message types.
constexpr int ResourceListRequest = 0;
constexpr int SetIntercomRequest = 28;
constexpr int IntercomDisconnectRequest = 35;
constexpr int MatrixListRequest = 38;

const char* const ConnectedAnswer = R"({"messageType":29,"status":4,"data":{"intercomName":"SCRIPTED"}})";
const char* const MatrixListAnswer = R"({"messageType":39,"matrix":[{"matrixIndex":0}]})";
const char* const ResourceListAnswer =
    R"({"messageType":2,"resource":[{"resourceType":0,"resourceIndex":0,"matrixIndex":0,"alphas":{"alpha6":"PORT1"}}]})";

// What the bridge spoils in the next connect sequence; every later one is
// answered in full.
enum class Spoil { Nothing, LoseResourceList, CutMatrixList };

// The scripted bridge: answers on its own thread, records each request's type.
class ScriptedBridge {
public:
    ScriptedBridge()
    {
        responder_ = std::thread([this] {
            while (!stop_.load()) {
                const auto frame = server.nextFrame(50ms);
                if (frame)
                    answer(*frame);
            }
        });
    }
    ~ScriptedBridge()
    {
        stop_.store(true);
        responder_.join();
    }

    void spoilNext(Spoil spoil) { spoil_.store(spoil); }
    std::vector<int> requests() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    void clearRequests()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.clear();
    }
    int count(int type) const
    {
        int n = 0;
        for (const int request : requests())
            n += request == type;
        return n;
    }

    TestBridgeServer server;

private:
    void answer(const std::string& frame)
    {
        const int type = QJsonDocument::fromJson(QByteArray::fromStdString(frame)).object().value("messageType").toInt(-1);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(type);
        }
        const std::string matrixList = MatrixListAnswer;
        switch (type) {
        case SetIntercomRequest:
            server.send(ConnectedAnswer);
            break;
        case MatrixListRequest:
            if (spoil_.load() == Spoil::CutMatrixList) {
                spoil_.store(Spoil::Nothing);
                server.send(matrixList.substr(0, matrixList.size() / 2));
            } else {
                server.send(matrixList);
            }
            break;
        case ResourceListRequest:
            if (spoil_.load() == Spoil::LoseResourceList)
                spoil_.store(Spoil::Nothing);
            else
                server.send(ResourceListAnswer);
            break;
        default:
            break;
        }
    }

    std::atomic<bool> stop_{false};
    std::atomic<Spoil> spoil_{Spoil::Nothing};
    mutable std::mutex mutex_;
    std::vector<int> requests_;
    std::thread responder_;
};

ScriptedBridge* bridge = nullptr;

bool flag(const char* name)
{
    return e2e::value(QStringLiteral("vsModel"), name).toBool();
}

int connectionStatus()
{
    return e2e::value(QStringLiteral("appModel"), "intercomConnectionStatus").toInt();
}

constexpr int Disconnected = 0;
constexpr int Connected = 2;

// The connect dialog's connect step, as its Connect button runs it.
void connectTo(const QString& address)
{
    e2e::run(QStringLiteral("userActions.intercomConnect('%1'); appActions.updateConnectionString('%1', false); "
                            "appActions.showIntercomConnectWindow(false)")
                 .arg(address));
}

// A connect whose answer `spoil` spoils ends in the failure window within
// the time-out of its last answered step; the next one connects.
void expectFailureThenConnection(Spoil spoil, int unansweredRequest, const char* picture)
{
    ASSERT_TRUE(e2e::waitForBridge()) << e2e::clientLog().toStdString();
    bridge->clearRequests();
    bridge->spoilNext(spoil);
    connectTo(QStringLiteral("127.0.0.9"));

    // The header already shows the intercom connected; the connecting window waits.
    ASSERT_TRUE(e2e::waitFor([&] { return bridge->count(unansweredRequest) == 1; }, 30s));
    QElapsedTimer waited;
    waited.start();
    ASSERT_TRUE(e2e::waitFor([] { return connectionStatus() == Connected; }, 10s)) << e2e::clientLog().toStdString();
    EXPECT_TRUE(flag("isIntercomConnectingWindowVisible"));

    ASSERT_TRUE(e2e::waitFor([] { return flag("isIntercomConnectFailureWindowVisible"); }, ConnectTimeout + 20s))
        << e2e::clientLog().toStdString();
    // After the wait, not at once (half of it: the request is seen late on a slow machine).
    EXPECT_GE(waited.elapsed(), ConnectTimeout.count() / 2);
    EXPECT_FALSE(flag("isIntercomConnectingWindowVisible"));
    EXPECT_FALSE(flag("isIntercomConnectSuccessWindowVisible"));
    EXPECT_EQ(connectionStatus(), Disconnected);
    EXPECT_EQ(e2e::value(QStringLiteral("activeIntercom"), "connectionString").toString(), QStringLiteral("127.0.0.9"));
    EXPECT_TRUE(e2e::screenshot(QString::fromLatin1(picture)));
    // The bridge is told to give the half-built session up.
    EXPECT_TRUE(e2e::waitFor([] { return bridge->count(IntercomDisconnectRequest) >= 1; }, 10s));

    // The failure dialog's Close, and a new try that is answered in full.
    e2e::run(QStringLiteral("appActions.showIntercomConnectNotSuccessfulWindow(false); userActions.intercomDisconnect()"));
    connectTo(QStringLiteral("127.0.0.9"));
    ASSERT_TRUE(e2e::waitFor([] { return flag("isIntercomConnectSuccessWindowVisible"); }, 30s))
        << e2e::clientLog().toStdString();
    EXPECT_EQ(connectionStatus(), Connected);
    EXPECT_FALSE(flag("isIntercomConnectingWindowVisible"));
    EXPECT_EQ(e2e::value(QStringLiteral("activeIntercom"), "deviceName").toString(), QStringLiteral("SCRIPTED"));
    // It stays: no time-out ends a connection that was completed.
    e2e::waitFor([] { return false; }, ConnectTimeout + 1s);
    EXPECT_EQ(connectionStatus(), Connected);
    EXPECT_FALSE(flag("isIntercomConnectFailureWindowVisible"));

    e2e::run(QStringLiteral("appActions.showIntercomConnectSuccessWindow(false); userActions.intercomDisconnect()"));
    EXPECT_TRUE(e2e::waitFor([] { return connectionStatus() == Disconnected; }));
}

} // namespace

TEST(ConnectTimeoutE2E, ALostResourceListEndsInTheFailureWindowAndTheNextConnectWorks)
{
    expectFailureThenConnection(Spoil::LoseResourceList, ResourceListRequest, "e2e-connect-resource-list-lost");
}

TEST(ConnectTimeoutE2E, AnUnreadableMatrixListEndsInTheFailureWindowAndTheNextConnectWorks)
{
    expectFailureThenConnection(Spoil::CutMatrixList, MatrixListRequest, "e2e-connect-matrix-list-unreadable");
}

// The client in this process against the scripted bridge, in a HOME of its
// own that pins the scripted bridge's certificate.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    // No Qt object before the application's: plain files.
    std::string home = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + std::string("/orvel-e2e-XXXXXX");
    if (::mkdtemp(home.data()) == nullptr)
        return 1;
    ::setenv("HOME", home.c_str(), 1);
    ::mkdir((home + "/.orvel").c_str(), 0700);
    ScriptedBridge scripted;
    bridge = &scripted;
    {
        std::ofstream pin(zorvan_desktopclient::BridgeCertificate::fingerprintFilePath());
        pin << scripted.server.certificateFingerprint() << "\n";
        if (!pin)
            return 1;
    }
    zorvan_desktopclient::ApplicationActionHandler::setConnectAnswerTimeoutOfNewHandlers(ConnectTimeout);
    e2e::SessionSetup setup;
    setup.bridgePort = scripted.server.port();
    const int result = e2e::runSession(argc, argv, [] { return RUN_ALL_TESTS(); }, setup);
    bridge = nullptr;
    std::filesystem::remove_all(home);
    return result;
}
