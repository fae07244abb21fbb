// The API client against the real bridge program on this machine: its
// published certificate fingerprint verifies, and a request is answered.

#include "ApiClientFixture.h"
#include "../support/TestChildren.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace std::chrono_literals;
using zorvan_desktopclient::BrimbleApiClient;

namespace {

// Starts the bridge with its own HOME, waits until its fingerprint file appears, and only then
// builds the harness, which is given that file's path.
TEST(RealBridge, ClientConnectsVerifiesAndIsAnswered)
{
    // Declared before the process, so it is destroyed after it: an early return from a failed
    // assertion ends the bridge first and then removes its folder.
    QTemporaryDir home(testHome() + "/bridgeXXXXXX");
    QProcess bridge;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    bridge.setProcessEnvironment(environment);
    OrvelTestChildren::EndWithParent(bridge);
    bridge.start(ORVELBRIDGE_PATH, {OrvelTestChildren::LoopbackDiscoveryArgument});
    ASSERT_TRUE(bridge.waitForStarted(10000));

    const QString fingerprint = home.path() + "/.orvel/bridge-certificate.sha256";
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(fingerprint); }, 30s)) << "the bridge published no fingerprint";

    LogCapture log;
    ApiClientHarness harness(fingerprint.toStdString());
    // Counts only answers that carry a message, so an action with a null one leaves this at 0 and
    // the wait below runs out.
    int answers = 0;
    QObject::connect(harness.client.get(), &BrimbleApiClient::endpointInformationReceived, &harness.receiver,
                     [&](BrimbleApiClient::EndpointInformationResponseAction a) { answers += a.message ? 1 : 0; });
    // The bridge may still be starting its listener.
    ASSERT_TRUE(waitUntil(
        [&] {
            // Open is repeated only when no attempt is running and none has succeeded, so a
            // refused attempt is retried without disturbing one under way.
            if (!harness.client->isConnectionThreadRunning() && !harness.connected())
                harness.client->Open(BrimbleApiClient::DefaultEndpoint);
            return harness.connected();
        },
        30s));
    EXPECT_TRUE(log.contains("Bridge certificate verified"));
    harness.client->RequestEndpointInformation();
    EXPECT_TRUE(waitUntil([&] { return answers == 1; }, 30s));

    harness.client->Close();
    bridge.terminate();
    if (!bridge.waitForFinished(20000))
        bridge.kill();
}

} // namespace
