// The keypanel editor on a live intercom: the real bridge program talking to
// the fake matrix on loopback, the client logged in as a user does. The
// matrix reports a port's setup page mapping and keypanel types only once the
// port is subscribed, each read answered late: the editor opened on the port
// shows its keypanel and its keys.

#include "ClientSession.h"
#include "LiveMatrixScripts.h"

#include "AllEntities.h"
#include "app/Zorvan_desktopApplication.h"
#include "core/CapabilityUtility.h"
#include "model/definitions/KeypanelDefinitions.h"

#include <velmoclient/EntityContext.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace zorvan_desktopclient;
using namespace std::chrono_literals;

namespace {

constexpr uint16_t kSetupPageMappingRead = 329, kDetectedTypesRead = 463, kConfiguredTypesRead = 464;
// Within the session's resend interval, as a busy matrix answers.
constexpr auto kLateBy = 300ms;

int connectionStatus() { return e2e::value(QStringLiteral("appModel"), "intercomConnectionStatus").toInt(); }

std::string logs()
{
    return (e2e::clientLog().right(6000) + QStringLiteral("\nBRIDGE\n") + e2e::bridgeLog().right(6000)).toStdString();
}

uint16_t capabilityNumber(Kelto::Capability capability)
{
    for (uint16_t n = 0; n < 240; ++n)
        if (Kelto::CapabilityUtility::MapVESKCapabilityToKeltoCapability(n) == capability)
            return n;
    ADD_FAILURE() << "no number for the capability";
    return 0;
}

// Answers the matrix sends kLateBy after the request, each from a thread of
// its own; all are sent or dropped before the matrix goes.
class LateAnswers {
public:
    explicit LateAnswers(OrvelTest::FakeMatrix& matrix) : matrix_(matrix) {}
    ~LateAnswers()
    {
        std::vector<std::thread> threads;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
            threads.swap(threads_);
        }
        for (auto& thread : threads)
            thread.join();
    }
    void Send(OrvelTest::Bytes datagram)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_)
            return;
        threads_.emplace_back([this, datagram = std::move(datagram)] {
            const auto due = std::chrono::steady_clock::now() + kLateBy;
            while (!stop_ && std::chrono::steady_clock::now() < due)
                std::this_thread::sleep_for(50ms);
            if (!stop_)
                matrix_.SendToClient(datagram);
        });
    }

private:
    OrvelTest::FakeMatrix& matrix_;
    std::mutex mutex_;
    std::vector<std::thread> threads_;
    std::atomic<bool> stop_{false};
};

} // namespace

TEST(PortEditorLive, ShowsTheKeysOfAPortWhoseKeypanelsTheMatrixReportsLate)
{
    OrvelTest::FakeMatrix matrix;
    OrvelTest::ScriptSmallLiveMatrix(matrix);
    std::vector<uint16_t> capabilities = OrvelTest::PassingCapabilities();
    for (auto capability : {Kelto::Capability::KEYPANEL_TYPES, Kelto::Capability::MORE_KP_TYPES})
        capabilities.push_back(capabilityNumber(capability));
    matrix.OnRequest(OrvelTest::kCapabilities, [capabilities](const OrvelTest::ReceivedRequest& r) {
        return OrvelTest::Replies{OrvelTest::AnswerTo(r, OrvelTest::Bodies::Capabilities(capabilities))};
    });
    LateAnswers late(matrix);
    const uint16_t lateTypes[] = {kSetupPageMappingRead, kDetectedTypesRead, kConfiguredTypesRead};
    // No responder reaches the late answers once they are gone.
    struct Clear {
        OrvelTest::FakeMatrix& matrix;
        const uint16_t (&types)[3];
        ~Clear()
        {
            for (uint16_t type : types)
                matrix.ClearResponder(type);
        }
    } clear{matrix, lateTypes};
    for (uint16_t type : lateTypes) {
        matrix.OnRequest(type, [&late, type](const OrvelTest::ReceivedRequest& r) {
            // Every position holds a 16-key panel showing setup page 0; the
            // answer carries the values only, for the range asked.
            OrvelTest::Bytes body;
            const uint16_t count = r.body.size() >= 4 ? static_cast<uint16_t>(r.body[2] << 8 | r.body[3]) : 0;
            for (unsigned slot = 0; slot < count * 4u; ++slot) {
                if (type == kSetupPageMappingRead)
                    body.push_back(0);
                else
                    OrvelTest::Bodies::U16(body, Kelto::KeypanelDefinitions::KP_PANEL16_006);
            }
            body.resize(body.size() + 64, 0);
            late.Send(OrvelTest::AnswerTo(r, body));
            return OrvelTest::Replies{};
        });
    }

    ASSERT_TRUE(e2e::waitForBridge()) << e2e::clientLog().toStdString();
    e2e::run(QStringLiteral("userActions.intercomConnect('127.0.0.1:%1')").arg(matrix.GetEndpoint().port));
    ASSERT_TRUE(e2e::waitFor([] { return e2e::value(QStringLiteral("activeIntercom"), "intercomStatus").toInt() == 2; }))
        << logs();
    e2e::run(QStringLiteral("userActions.intercomLogin('operator', 'secret')"));
    ASSERT_TRUE(e2e::waitFor([] { return connectionStatus() == 2; })) << logs();
    auto& registry = *e2e::application().entityContext();
    ASSERT_TRUE(e2e::waitFor([&] {
        return registry.find<KeyAssignmentResource>([](KeyAssignmentResource* r) {
            return r->role() == 0 && r->keyAssignmentIndex() == 1;
        }) != nullptr;
    })) << "no names\n" << logs();

    // A new keypanel editor, as the main window makes one, opened on port 1.
    constexpr int Editor = 180;
    auto window = registry.build<PortEditorViewModel>(QStringLiteral("portViewModel"));
    window->setWidgetId(Editor);
    registry.getByAlias<ApplicationState>(QStringLiteral("appState"))->portEditorViewModels()->append(window);
    e2e::run(QStringLiteral("portEditorActions.portRequest(1, %1)").arg(Editor));
    const bool shown = e2e::waitFor([&] {
        return window->activePort()->portIndex() == 1 && !window->activePort()->keyPanels()->list().isEmpty()
            && window->activeSetupPage()->keyPanelKeys()->count() > 0;
    });
    ASSERT_TRUE(shown) << "the editor shows no keys of port 1\n" << logs();
    EXPECT_EQ(window->activeSetupPage()->setupPageIndex(), 0);
    EXPECT_EQ(window->activeKeyPanelIndex(), 0);
    EXPECT_EQ(static_cast<int>(window->activeKeyPanel()->effectiveKeyPanel()->panelType()),
              static_cast<int>(Kelto::KeypanelDefinitions::KP_PANEL16_006));
}
