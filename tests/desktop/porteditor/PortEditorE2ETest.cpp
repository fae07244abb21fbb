// The keypanel editor against the real bridge with "mockdata": a party line
// pasted onto a key, previewed, applied and read back from the bridge; the
// key cleared; the clearing undone.

#include "ClientSession.h"

#include "AllEntities.h"
#include "actions/ActionValues.h"
#include "api/BrimbleApiClient.h"
#include "app/Zorvan_desktopApplication.h"
#include "messages/ChangeMessages.h"
#include "messages/PortMessages.h"

#include <velmoclient/ActionDispatcher.h>
#include <velmoclient/EntityContext.h>

#include <gtest/gtest.h>

#include <QObject>

#include <optional>

using namespace zorvan_desktopclient;

namespace {

constexpr int Editor = 100;

velmoclient::EntityContext& registry()
{
    return *e2e::application().entityContext();
}

BrimbleApiClient& bridge()
{
    return *e2e::application().apiClient();
}

template <typename A>
void send(const A& action)
{
    e2e::application().actionDispatcher()->dispatch(action);
}

// Talk level 0 of key 0 of the page as the bridge last sent it: (type, index).
// The client's signals come from its connection thread: each handler runs
// queued on the GUI thread, through a receiver living there.
struct PageReader {
    std::optional<std::pair<int, int>> talk;
    QObject receiver;
    explicit PageReader(int page)
    {
        QObject::connect(&bridge(), &BrimbleApiClient::setupPageReceived, &receiver,
                                      [this, page](const BrimbleApiClient::SetupPageResponseAction& action) {
            if (!action.message || action.message->GetPortIndex() != 0
                || action.message->GetSetupPageIndex() != page)
                return;
            for (const auto& key : action.message->GetKeys()) {
                if (key.GetKeyIndex() == 0 && !key.GetTxKeyAssignments().empty()) {
                    const auto& a = key.GetTxKeyAssignments().front();
                    talk = std::make_pair(static_cast<int>(a.GetResourceType()), a.GetResourceIndex());
                }
            }
        });
        bridge().GetSetupPageByIndex(0, page, Editor);
    }
};

std::optional<std::pair<int, int>> readBack(int page)
{
    PageReader reader(page);
    e2e::waitFor([&] { return reader.talk.has_value(); });
    return reader.talk;
}

} // namespace

TEST(PortEditorE2E, PastesAPartyLineAppliesItClearsTheKeyAndUndoes)
{
    ASSERT_TRUE(e2e::waitForBridge()) << e2e::clientLog().toStdString();
    auto connected = [] { return e2e::value(QStringLiteral("appModel"), "intercomConnectionStatus").toInt() == 2; };
    e2e::run(QStringLiteral("userActions.intercomConnect('mockdata')"));
    if (!e2e::waitFor(connected, std::chrono::seconds(5))) {
        // Without the user's connect handling, ask the bridge directly.
        bridge().IntercomConnect("mockdata");
        ASSERT_TRUE(e2e::waitFor(connected))
            << e2e::clientLog().right(3000).toStdString() << e2e::bridgeLog().right(2000).toStdString();
    }

    QSharedPointer<KeyAssignmentResource> partyLine;
    ASSERT_TRUE(e2e::waitFor([&] {
        auto* r = registry().find<KeyAssignmentResource>(
            [](KeyAssignmentResource* c) { return c->role() == 1 && c->keyAssignmentIndex() == 1; });
        if (r != nullptr)
            partyLine = registry().getSharedPointerById<KeyAssignmentResource>(r->id());
        return r != nullptr;
    })) << "no party line in the resource list";

    // The editor window's view model as the application builds it for a new editor.
    auto window = registry().build<PortEditorViewModel>(QStringLiteral("portViewModel"));
    window->setWidgetId(Editor);
    registry().getByAlias<ApplicationState>(QStringLiteral("appState"))->portEditorViewModels()->append(window);
    e2e::run(QStringLiteral("portEditorActions.portRequest(1, %1)").arg(Editor));
    ASSERT_TRUE(e2e::waitFor([&] {
        return window->activePort()->portIndex() == 1 && window->activeSetupPage()->keyPanelKeys()->count() > 0;
    })) << e2e::clientLog().toStdString();
    const int page = window->activeSetupPageIndex();
    auto key0 = [&] { return window->activeSetupPage()->keyPanelKeys()->list().value(0); };
    auto talk0 = [&] { return key0() ? key0()->talkAssignments()->list().value(0) : QSharedPointer<KeyAssignment>(); };
    ASSERT_TRUE(talk0());
    const int before = talk0()->keyAssignmentResource()->role();
    ASSERT_NE(before, 1) << "key 0 already holds a party line";

    // Paste the copied party line onto the selected talk block of key 0.
    send(AddSelectedKeyBlockAction{Editor, talk0()->id(), 0});
    send(PasteCopiedResourceAction{0, QString(), partyLine->id().toString(), Editor});
    send(ClearSelectedKeyBlocksAction{Editor});
    // The change response, which may come after the key's update, raises the pending flag.
    ASSERT_TRUE(e2e::waitFor(
        [&] { return talk0() && talk0()->keyAssignmentResource()->role() == 1 && talk0()->assignmentChanged(); }))
        << e2e::clientLog().toStdString();

    // Drag the party line from the resource list onto key 1's first talk block.
    auto talkOf1 = [&] {
        const auto key = window->activeSetupPage()->keyPanelKeys()->list().value(1);
        return key ? key->talkAssignments()->list().value(0) : QSharedPointer<KeyAssignment>();
    };
    ASSERT_TRUE(talkOf1());
    if (talkOf1()->keyAssignmentResource()->id() != partyLine->id()) {
        send(DragCopiedResourceAction{0, 0, 1, -1, QString(), partyLine->id().toString(), Editor, -1, false, true,
                                      false});
        EXPECT_TRUE(e2e::waitFor([&] { return talkOf1()->keyAssignmentResource()->id() == partyLine->id(); }))
            << e2e::clientLog().right(3000).toStdString();
    }

    // The bridge holds the pending assignment.
    EXPECT_EQ(readBack(page), std::make_optional(std::make_pair(1, 0)));

    // Preview lists the pending change; the client applies what it previewed.
    std::optional<size_t> previewed;
    std::optional<int> applied;
    QObject receiver;
    auto preview = QObject::connect(&bridge(), &BrimbleApiClient::previewChangesResponseReceived, &receiver,
                                    [&](const BrimbleApiClient::PreviewChangesResponseAction& action) {
        if (action.message)
            previewed = action.message->GetChanges().size();
    });
    auto apply = QObject::connect(&bridge(), &BrimbleApiClient::changeResponseReceived, &receiver,
                                  [&](const BrimbleApiClient::ChangeResponseAction& action) {
        if (action.message)
            applied = static_cast<int>(action.message->GetStatus());
    });
    bridge().PreviewChanges();
    EXPECT_TRUE(e2e::waitFor([&] { return previewed.has_value() && applied.has_value(); }));
    EXPECT_GT(previewed.value_or(0), 0u);
    EXPECT_EQ(applied, std::make_optional(1)); // Success
    EXPECT_TRUE(e2e::waitFor([&] { return talk0() && !talk0()->assignmentChanged(); }));
    e2e::screenshot(QStringLiteral("porteditor-e2e-applied"));

    // The editor's own apply of its port is answered too (nothing is left pending).
    applied.reset();
    send(ApplyPortChangesAction{Editor});
    EXPECT_TRUE(e2e::waitFor([&] { return applied.has_value(); }));
    EXPECT_EQ(applied, std::make_optional(1));
    QObject::disconnect(preview);
    QObject::disconnect(apply);
    const auto baseline = readBack(page);
    ASSERT_TRUE(baseline.has_value());

    // Clear key 0 (selected whole): talk level 0 becomes "No Assignment".
    send(AddMultiSelectedKeyBlockAction{Editor, 0});
    send(ClearKeysAction{Editor, true, true});
    ASSERT_TRUE(e2e::waitFor(
        [&] { return talk0() && talk0()->keyAssignmentResource()->role() == 6 && talk0()->assignmentChanged(); }))
        << e2e::clientLog().toStdString();
    EXPECT_EQ(readBack(page), std::make_optional(std::make_pair(6, 0)));

    // Undo: the port's pending changes are dropped and the key reads as before the clear.
    bool cleared = false;
    auto clear = QObject::connect(&bridge(), &BrimbleApiClient::changeResponseReceived, &receiver,
                                  [&](const BrimbleApiClient::ChangeResponseAction&) { cleared = true; });
    bridge().ClearPortChanges({0});
    EXPECT_TRUE(e2e::waitFor([&] { return cleared; }));
    QObject::disconnect(clear);
    EXPECT_EQ(readBack(page), baseline);
    e2e::screenshot(QStringLiteral("porteditor-e2e-undone"));
}
