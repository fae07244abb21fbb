/*
 * Drives the port editor's windows by dispatching actions and then checking the requests recorded,
 * the window's own fields and the entities still registered in the context. Actions name a port by
 * its number from 1 and a window by its widget id, while requests carry the port index from 0 and
 * the widget id as requestId. Tests that prepare a subscription or a selection clear the recorded
 * requests afterwards, so that what follows is measured alone. Expected request lists are compared
 * whole, so an extra request or a changed order fails as surely as a missing one.
 */
#include "PortEditorFixture.h"

#include "docking/LayoutSaver.h"

using namespace zorvan_desktopclient;

namespace {

// Asks the context by id, so a shared pointer held by a test keeps the object readable without
// making it count as registered. The entity must not be null.
bool registered(const velmoclient::EntityContext& context, const QSharedPointer<velmoclient::Entity>& entity)
{
    return context.contains(entity->id());
}

} // namespace

class PortWindowTest : public PortEditorFixture {};

// Port 5 is already in the window, so asking for it again neither reads it nor resets the page:
// the index stays 0, where a request for a new port leaves -1.
TEST_F(PortWindowTest, RequestingThePortShownSendsNothing)
{
    auto port = makePort({5});
    auto window = makeWindow(100, port);
    dispatch(PortRequestAction{5, 100});
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(window->activeSetupPageIndex(), 0);
}

// A window built without a port has nothing to leave, so the read stands alone, with no
// Unsubscribe before it. Port 3 goes out as index 2, and both active indexes are -1 once the
// request is sent.
TEST_F(PortWindowTest, FirstRequestOfANewWindowSendsNoUnsubscribeOfPortMinusOne)
{
    auto window = makeWindow(100, nullptr);
    dispatch(PortRequestAction{3, 100});
    ASSERT_EQ(requestTypes(), (std::vector<int>{Request::Port}));
    EXPECT_EQ(requests[0]["portIndex"].asInt(), 2);
    EXPECT_EQ(requests[0]["requestId"].asInt(), 100);
    EXPECT_EQ(window->activeSetupPageIndex(), -1);
    EXPECT_EQ(window->activeKeyPanelIndex(), -1);
}

// No window has widget id 55, so there is nobody to receive the port and the action is dropped
// before a request is made.
TEST_F(PortWindowTest, RequestForAnUnknownWindowSendsNothing)
{
    dispatch(PortRequestAction{3, 55});
    EXPECT_TRUE(requests.empty());
}

// Leaving a port: whether its entities stay registered; the window's own
// subscription of it ends in every case.
TEST_F(PortWindowTest, LeavingAPortKeepsItOnlyWhileSomethingStillNeedsIt)
{
    // One reason, or none, for a port to outlive the window's move to another port. The single
    // kept flag holds for the port, its setup page, its keypanel and its hardware keypanel, which
    // stay or go together here.
    struct Case {
        const char* name;
        std::function<void(PortEditorFixture&, const QSharedPointer<Port>&)> arrange;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"clean port", [](PortEditorFixture&, const QSharedPointer<Port>&) {}, false},
        {"another window shows it",
         [](PortEditorFixture& f, const QSharedPointer<Port>& p) { f.makeWindow(101, p); }, true},
        {"pending label", [](PortEditorFixture&, const QSharedPointer<Port>& p) {
             // The edited key is on page 1 while the window shows page 0, so a check of the
             // visible page alone would lose this edit.
             key(p, 1, 3)->setLabel_changed(true);
         }, true},
        {"only an option edit", [](PortEditorFixture&, const QSharedPointer<Port>& p) {
             // No key is touched here: a changed option on the port itself has to be enough to
             // keep it.
             p->setDoNotInterruptEnabled_changed(true);
         }, true},
        {"property editor shows it", [](PortEditorFixture& f, const QSharedPointer<Port>& p) {
             // The property editor refers to the port through a resource built from the port's
             // index, not through the port entity, so the match has to be made by that resource.
             auto* editor = f.context.find<PropertyEditorViewModel>([](PropertyEditorViewModel*) { return true; });
             auto r = f.resource(0, p->portIndex());
             editor->setResource(r);
         }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto port = makePort({5});
        // Ids go up in tens, 100, 110, 120 and so on, which leaves 101 free for the second window
        // that one of the cases opens.
        auto window = makeWindow(100 + static_cast<int>(&c - cases.data()) * 10, port);
        // Reads port 5, index 4, under this window's id, so that there is a subscription to end
        // when the window leaves. The read itself is cleared from the record below.
        api.GetPortByIndex(4, window->widgetId());
        c.arrange(*this, port);
        requests.clear();
        // Taken before the move, because afterwards the port may be released; the shared pointers
        // keep the ids available for the checks.
        auto page = port->setupPages()->list().first();
        auto panel = port->keyPanels()->list().first();
        auto hardware = port->hardwareKeyPanels()->list().first();
        dispatch(PortRequestAction{6, window->widgetId()});
        EXPECT_EQ(registered(context, port), c.kept);
        EXPECT_EQ(registered(context, page), c.kept);
        EXPECT_EQ(registered(context, panel), c.kept);
        EXPECT_EQ(registered(context, hardware), c.kept);
        // The old port is let go before the new one is read: Unsubscribe for index 4, then Port
        // for index 5. This holds for kept ports too, since keeping the entities does not keep the
        // subscription.
        ASSERT_EQ(requestTypes(), (std::vector<int>{Request::Unsubscribe, Request::Port}));
        EXPECT_EQ(requests[0]["index"].asInt(), 4);
        EXPECT_EQ(requests[0]["type"].asInt(), 0);
        EXPECT_EQ(requests[1]["portIndex"].asInt(), 5);
        EXPECT_EQ(requests[1]["requestId"].asInt(), window->widgetId());
        // Clean up so that the next case starts from an empty port table.
        for (auto* w : context.findAll<PortEditorViewModel>([](PortEditorViewModel*) { return true; }))
            context.detach(w->id());
        for (auto* p : context.findAll<Port>([](Port*) { return true; }))
            context.detach(p->id());
        auto* editor = context.find<PropertyEditorViewModel>([](PropertyEditorViewModel*) { return true; });
        // Each case uses port 5 again, so a resource left in the property editor would keep the
        // port of any case that came after this one.
        editor->setResource(KeyAssignmentResource::build());
    }
}

// Asks the handler directly, setting one flag at a time. The flags sit at four depths: on the
// port, on a keypanel, on a key, and on a listen or talk assignment below a key.
TEST_F(PortWindowTest, PendingChangesOfAPortCountEveryFlag)
{
    using Arrange = std::function<void(Port&)>;
    // Page 1 and key 4 rather than the first of each, so a search that stops at the first page or
    // the first key does not pass.
    auto keyOf = [](Port& p) { return p.setupPages()->list().at(1)->keyPanelKeys()->list().at(4); };
    const std::vector<std::pair<const char*, Arrange>> flags = {
        {"restrict", [](Port& p) { p.setSetupPageRestrictEnabled_changed(true); }},
        {"do not interrupt", [](Port& p) { p.setDoNotInterruptEnabled_changed(true); }},
        {"privacy", [](Port& p) { p.setKeyPanelPrivacyEnabled_changed(true); }},
        {"mirroring", [](Port& p) { p.setKeyPanelMirroringEnabled_changed(true); }},
        {"labels", [](Port& p) { p.setKeyLabelsEnabled_changed(true); }},
        {"remote gains", [](Port& p) { p.setRemoteAssignmentGainsEnabled_changed(true); }},
        {"tones", [](Port& p) { p.setForceTonesEnabled_changed(true); }},
        {"priority volume", [](Port& p) { p.setPriorityCallVolumeEnabled_changed(true); }},
        {"priority level", [](Port& p) { p.setPriorityCallVolumeLevel_changed(true); }},
        {"brask", [](Port& p) { p.setPortIsBraskEnabled_changed(true); }},
        {"brask dial out", [](Port& p) { p.setBraskDialOutRestrictEnabled_changed(true); }},
        {"view mode", [](Port& p) { p.setDefaultViewMode_changed(true); }},
        {"keypanel page", [](Port& p) { p.keyPanels()->list().at(1)->setChangedSetupPage(true); }},
        {"label", [&](Port& p) { keyOf(p)->setLabel_changed(true); }},
        {"listen latch", [&](Port& p) { keyOf(p)->setIsListenLatchDisabled_changed(true); }},
        {"listen restrict", [&](Port& p) { keyOf(p)->setIsListenKeyRestricted_changed(true); }},
        {"talk latch", [&](Port& p) { keyOf(p)->setIsTalkLatchDisabled_changed(true); }},
        {"talk restrict", [&](Port& p) { keyOf(p)->setIsTalkKeyRestricted_changed(true); }},
        {"listen level", [&](Port& p) { keyOf(p)->listenAssignments()->list().at(0)->setAssignmentChanged(true); }},
        {"talk level", [&](Port& p) { keyOf(p)->talkAssignments()->list().at(1)->setAssignmentChanged(true); }},
    };
    // An untouched port has no changes, and a null port or null setup page is answered with false
    // instead of being dereferenced.
    EXPECT_FALSE(handler->HasPendingChanges(makePort({1})));
    EXPECT_FALSE(handler->HasPendingChanges(QSharedPointer<Port>()));
    EXPECT_FALSE(handler->HasPendingChanges(QSharedPointer<SetupPage>()));
    for (const auto& [name, arrange] : flags) {
        SCOPED_TRACE(name);
        // A fresh port for each flag, so that a flag set by an earlier round cannot make a later
        // one pass.
        auto port = makePort({2});
        arrange(*port);
        EXPECT_TRUE(handler->HasPendingChanges(port));
    }
}

// Closing differs from moving to another port: a clean port left by a move loses its hardware
// keypanels as well, while here they stay registered. The window, its device view and the rows of
// that view go with the port.
TEST_F(PortWindowTest, ClosingTheLastWindowReleasesThePortButItsHardwareKeypanels)
{
    auto port = makePort({5});
    auto window = makeWindow(100, port, 0, 0, PortEditorDisplayMode::DEVICE_VIEW_MODE);
    // Builds the device view and its rows, which gives the closure something to release. The
    // assertion below makes sure the view was registered, or its absence later would prove
    // nothing.
    dispatch(OnDeviceViewAction{100});
    auto view = window->panelModeViewModel();
    ASSERT_TRUE(registered(context, view));
    auto row = view->keyPanelRows()->list().first();
    auto page = port->setupPages()->list().first();
    auto panel = port->keyPanels()->list().first();
    auto hardware = port->hardwareKeyPanels()->list().first();
    api.GetPortByIndex(4, 100);
    requests.clear();
    dispatch(PortViewWidgetClosureAction{100});
    EXPECT_FALSE(registered(context, port));
    EXPECT_FALSE(registered(context, page));
    EXPECT_FALSE(registered(context, panel));
    EXPECT_TRUE(registered(context, hardware));
    EXPECT_FALSE(registered(context, window));
    EXPECT_FALSE(registered(context, view));
    EXPECT_FALSE(registered(context, row));
    EXPECT_TRUE(state()->portEditorViewModels()->list().isEmpty());
    // Nothing is opened in place of the port, so the Unsubscribe is not followed by a Port
    // request.
    ASSERT_EQ(requestTypes(), (std::vector<int>{Request::Unsubscribe}));
    EXPECT_EQ(requests[0]["index"].asInt(), 4);
}

// Two separate reasons for the port to stay. While disconnected nothing is sent at all; with
// pending changes the window's subscription is still ended, though the port remains registered.
TEST_F(PortWindowTest, ClosingWhileDisconnectedOrOnAPendingPortOnlyRemovesTheWindow)
{
    auto port = makePort({5});
    auto window = makeWindow(100, port);
    context.getByAlias<ApplicationModel>(QStringLiteral("appModel"))
        ->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
    dispatch(PortViewWidgetClosureAction{100});
    EXPECT_TRUE(registered(context, port));
    EXPECT_FALSE(registered(context, window));
    EXPECT_TRUE(requests.empty());

    // Connected again, otherwise the second half would be decided by the connection and not by the
    // pending changes.
    context.getByAlias<ApplicationModel>(QStringLiteral("appModel"))
        ->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
    auto pending = makePort({6});
    // The count alone marks port 6 as pending; no changed flag is set on it, and it is kept all
    // the same.
    pending->setPendingChangesCount(1);
    makeWindow(101, pending);
    api.GetPortByIndex(5, 101);
    requests.clear();
    dispatch(PortViewWidgetClosureAction{101});
    EXPECT_TRUE(registered(context, pending));
    EXPECT_EQ(requestTypes(), (std::vector<int>{Request::Unsubscribe}));
    // No window has id 999, so the record still holds just the Unsubscribe of window 101.
    dispatch(PortViewWidgetClosureAction{999});
    EXPECT_EQ(requests.size(), 1u);
}

// The second dispatch names a window that does not exist, so two actions give a single Change
// request, for port 12 as resource index 11.
TEST_F(PortWindowTest, ApplySendsThePortsChangesAndIgnoresAnUnknownWindow)
{
    makeWindow(100, makePort({12}));
    dispatch(ApplyPortChangesAction{100});
    dispatch(ApplyPortChangesAction{77});
    ASSERT_EQ(requestTypes(), (std::vector<int>{Request::Change}));
    const auto text = requests[0].toStyledString();
    // A search in the styled text, so the match depends on the spacing around the colon as well as
    // on the value.
    EXPECT_NE(text.find("\"resourceIndex\" : 11"), std::string::npos) << text;
    EXPECT_EQ(requests[0]["type"].asInt(), 2) << text;
}

// Keypanel n of these ports shows page n, so choosing page 2 brings keypanel 2 along. The page is
// loaded already and is shown without a request.
TEST_F(PortWindowTest, ChoosingALoadedPageSetsPageAndKeypanelAndClearsTheSelection)
{
    auto port = makePort({12, 3, 8, Model::Panel16, 16, 3});
    auto window = makeWindow(100, port, 0, 0);
    // Selects key 2 so that there is a selection to lose. Changing the page has to empty both
    // selection lists and also reset the flag on the key itself.
    dispatch(AddMultiSelectedKeyBlockAction{100, 2});
    ASSERT_EQ(state()->keyPanelKeyCopySelections()->list().size(), 1);
    requests.clear();
    dispatch(SetActiveSetupPageAction{12, 2, 100});
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(window->activeSetupPageIndex(), 2);
    EXPECT_EQ(window->activeSetupPage(), port->setupPages()->list().at(2));
    EXPECT_EQ(window->activeKeyPanel(), port->keyPanels()->list().at(2));
    EXPECT_EQ(window->activeKeyPanelIndex(), 2);
    EXPECT_TRUE(state()->keyPanelKeyCopySelections()->list().isEmpty());
    EXPECT_TRUE(state()->portEditorKeyAssignmentSelectionModels()->list().isEmpty());
    EXPECT_FALSE(key(port, 0, 2)->isSelected());
}

// The list at the end of the spec names the pages left unloaded, here page 1. It is requested and
// the window stays on page 0, so the editor does not switch to a page it has no keys for.
TEST_F(PortWindowTest, ChoosingAnUnloadedPageRequestsIt)
{
    auto port = makePort({12, 3, 8, Model::Panel16, 16, 3, 2, 1, {1}});
    auto window = makeWindow(100, port, 0, 0);
    dispatch(SetActiveSetupPageAction{12, 1, 100});
    ASSERT_EQ(requestTypes(), (std::vector<int>{Request::SetupPage}));
    EXPECT_EQ(requests[0]["portIndex"].asInt(), 11);
    EXPECT_EQ(requests[0]["pageIndex"].asInt(), 1);
    EXPECT_EQ(requests[0]["requestId"].asInt(), 100);
    EXPECT_EQ(window->activeSetupPageIndex(), 0);
    // The port has pages 0 to 2. Page 9 does not exist, so it is not mistaken for a page still to
    // be loaded.
    dispatch(SetActiveSetupPageAction{12, 9, 100});
    EXPECT_EQ(requests.size(), 1u);
}

// Three pages but two keypanels leave page 2 on none of them. The active keypanel is then a
// registered entity with index -1 instead of null, so code that reads it needs no null check.
TEST_F(PortWindowTest, APageOnNoKeypanelGetsAPlaceholderThatIsReleasedWhenTheWindowMovesOn)
{
    auto port = makePort({12, 3, 8, Model::Panel16, 16, 2});
    auto window = makeWindow(100, port, 0, 0);
    dispatch(SetActiveSetupPageAction{12, 2, 100});
    EXPECT_EQ(window->activeKeyPanelIndex(), -1);
    // Held here so that its id can still be looked up after the window has let go of it. Going
    // back to page 0 finds keypanel 0, and the placeholder must leave the context or one would
    // pile up with each such move.
    const auto placeholder = window->activeKeyPanel();
    EXPECT_EQ(placeholder->keyPanelIndex(), -1);
    EXPECT_TRUE(registered(context, placeholder));
    dispatch(SetActiveSetupPageAction{12, 0, 100});
    EXPECT_EQ(window->activeKeyPanelIndex(), 0);
    EXPECT_FALSE(registered(context, placeholder));
}

// The opposite direction to choosing a page: the keypanel decides the page. The first key of the
// device view is compared with that of page 1 to show that the view was rebuilt and not merely
// relabelled.
TEST_F(PortWindowTest, ChoosingAKeypanelSetsItsPageAndRebuildsTheDeviceView)
{
    auto port = makePort({12, 3, 16, Model::Panel16, 16, 3});
    auto window = makeWindow(100, port, 0, 0, PortEditorDisplayMode::DEVICE_VIEW_MODE);
    dispatch(SetActiveKeypanelAction{12, 1, 100});
    EXPECT_EQ(window->activeKeyPanelIndex(), 1);
    EXPECT_EQ(window->activeSetupPageIndex(), 1);
    EXPECT_EQ(window->panelModeViewModel()->allKeyPanelKeys()->list().first(),
              port->setupPages()->list().at(1)->keyPanelKeys()->list().first());
    // The port has keypanels 0 to 2, so index 7 leaves the window with no active keypanel,
    // recorded as -1.
    dispatch(SetActiveKeypanelAction{12, 7, 100});
    EXPECT_EQ(window->activeKeyPanelIndex(), -1);
}

// Pages 0 and 2 of the four are unloaded, so those two are requested, lowest first; pages 1 and 3
// are skipped. Going back to the keypanel editor changes the display mode.
TEST_F(PortWindowTest, SetupPageManagerRequestsTheUnloadedPagesInOrder)
{
    auto port = makePort({3, 4, 8, Model::Panel16, 16, 4, 2, 1, {0, 2}});
    auto window = makeWindow(100, port, 1, 1);
    dispatch(OpenSetupPageViewAction{100});
    EXPECT_EQ(window->displayMode(), PortEditorDisplayMode::SETUP_PAGE_MANAGER);
    ASSERT_EQ(requestTypes(), (std::vector<int>{Request::SetupPage, Request::SetupPage}));
    EXPECT_EQ(requests[0]["pageIndex"].asInt(), 0);
    EXPECT_EQ(requests[1]["pageIndex"].asInt(), 2);
    dispatch(OpenKeypanelEditorViewAction{100});
    EXPECT_EQ(window->displayMode(), PortEditorDisplayMode::KEYPANEL_MODE);
}

// Form factor -> keys collected and the grid they are laid out in.
TEST_F(PortWindowTest, DeviceViewCollectsTheKeysOfEachFormFactor)
{
    // A port layout and the device view expected from it. The rows and columns are those of one
    // screen, and a view that does not page has a screen count of 0.
    struct Case {
        const char* name;
        PortSpec spec;
        int keyPanel;
        std::vector<std::pair<int, int>> keys; // (page, key index) in order, abbreviated: first and last
        int count;
        int rows;
        int columns;
        int screens;
    };
    // The keys taken depend on the model, not on the page size: a 32-key panel takes 16 keys from
    // each of two pages although a page holds 32. The desktop panel starts at key 8 and ends at
    // key 15 of the next page, 16 keys in all. The mobile app shows 3 x 3 = 9 keys a screen, so
    // its 20 keys need three screens of 9, 9 and 2.
    const std::vector<Case> cases = {
        {"16-key panel on a page of 32", {1, 2, 32, Model::Panel16, 16, 2}, 0, {{0, 0}, {0, 15}}, 16, 1, 16, 0},
        {"32-key panel", {1, 2, 32, Model::Panel32, 16, 2}, 0, {{0, 0}, {1, 15}}, 32, 2, 16, 0},
        {"desktop panel", {1, 2, 16, Model::Desktop, 8, 2}, 0, {{0, 8}, {1, 15}}, 16, 2, 8, 0},
        {"2x2 beltpack", {1, 1, 12, Model::Beltpack2x2, 4, 1}, 0, {{0, 0}, {0, 3}}, 4, 2, 2, 0},
        {"1x4 beltpack", {1, 1, 12, Model::Beltpack1x4, 4, 1}, 0, {{0, 0}, {0, 3}}, 4, 1, 4, 0},
        {"mobile app", {1, 2, 10, Model::Mobile, 10, 2}, 0, {{0, 0}, {1, 9}}, 20, 3, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto port = makePort(c.spec);
        // Nothing is detached between the cases, so each window needs an id of its own, from 100
        // to 105.
        const int widgetId = 100 + static_cast<int>(&c - cases.data());
        auto window = makeWindow(widgetId, port, 0, c.keyPanel, PortEditorDisplayMode::DEVICE_VIEW_MODE);
        dispatch(DisplayModeChangedAction{widgetId});
        auto view = window->panelModeViewModel();
        const auto& keys = view->allKeyPanelKeys()->list();
        ASSERT_EQ(keys.size(), c.count);
        // Compared by address: the view refers to the port's own key objects, so a selection or an
        // edit made in one is seen in the other.
        EXPECT_EQ(keys.first().data(), key(port, c.keys[0].first, c.keys[0].second));
        EXPECT_EQ(keys.last().data(), key(port, c.keys[1].first, c.keys[1].second));
        EXPECT_EQ(view->visibleRows(), c.rows);
        EXPECT_EQ(view->visibleColumns(), c.columns);
        EXPECT_EQ(view->screenCount(), c.screens);
        EXPECT_EQ(view->keyPanelRows()->list().size(), c.rows);
        // The first row is full unless the view has fewer keys than columns; the 2x2 beltpack
        // gives min(2, 4) = 2.
        EXPECT_EQ(view->keyPanelRows()->list().first()->keyPanelKeys()->list().size(),
                  std::min(c.columns, c.count));
        EXPECT_EQ(view->widgetId(), widgetId);
    }
}

// Rows and views are counted over the whole context, so rows left behind by a rebuild show up as 6
// instead of 3, even when the window no longer refers to them.
TEST_F(PortWindowTest, PagingTheMobileViewAndRebuildingReleaseTheRowsBuiltBefore)
{
    auto port = makePort({1, 2, 10, Model::Mobile, 10, 2});
    auto window = makeWindow(100, port, 0, 0, PortEditorDisplayMode::DEVICE_VIEW_MODE);
    dispatch(OnDeviceViewAction{100});
    auto rowCount = [&] { return context.findAll<KeyPanelRow>([](KeyPanelRow*) { return true; }).size(); };
    auto viewCount = [&] { return context.findAll<PanelModeViewModel>([](PanelModeViewModel*) { return true; }).size(); };
    EXPECT_EQ(rowCount(), 3);
    // Screen 2 starts at key 2 x 9 = 18 of the 20. Page 0 supplies the first ten, so keys 18 and
    // 19 are keys 8 and 9 of page 1.
    dispatch(ChangeScreenAction{100, 2});
    auto view = window->panelModeViewModel();
    EXPECT_EQ(view->screenIndex(), 2);
    const auto& rows = view->keyPanelRows()->list();
    ASSERT_EQ(rows.size(), 3);
    ASSERT_EQ(rows[0]->keyPanelKeys()->list().size(), 2);
    EXPECT_EQ(rows[0]->keyPanelKeys()->list().at(0).data(), key(port, 1, 8));
    EXPECT_EQ(rows[0]->keyPanelKeys()->list().at(1).data(), key(port, 1, 9));
    // The last screen keeps its three rows even when there are no keys to fill them, so the grid
    // has the same height on every screen.
    EXPECT_TRUE(rows[1]->keyPanelKeys()->list().isEmpty());
    EXPECT_EQ(rowCount(), 3);
    dispatch(OnDeviceViewAction{100});
    dispatch(OnDeviceViewAction{100});
    EXPECT_EQ(rowCount(), 3);
    EXPECT_EQ(viewCount(), 1);
}

// A rebuild alone does not close the inspector: it stays open while its key is among the keys
// shown. Keypanel 1 shows page 1, where key 3 of page 0 is missing, and only then does it close.
TEST_F(PortWindowTest, ARebuildClosesTheInspectorOfAKeyNoLongerShown)
{
    auto port = makePort({1, 2, 16, Model::Panel16, 16, 2});
    auto window = makeWindow(100, port, 0, 0, PortEditorDisplayMode::DEVICE_VIEW_MODE);
    dispatch(OnDeviceViewAction{100});
    dispatch(OpenKeyInspectorAction{100, true, key(port, 0, 3)->id(), QUuid()});
    EXPECT_TRUE(window->panelModeViewModel()->isInspectorOpen());
    dispatch(OnDeviceViewAction{100});
    EXPECT_TRUE(window->panelModeViewModel()->isInspectorOpen());
    dispatch(SetActiveKeypanelAction{1, 1, 100});
    EXPECT_FALSE(window->panelModeViewModel()->isInspectorOpen());
}

// No form factor matches model 0, so no new view is built and the window keeps the very same view
// object.
TEST_F(PortWindowTest, AnUnsupportedModelKeepsThePreviousDeviceView)
{
    auto port = makePort({1, 1, 16, 0, 16, 1});
    auto window = makeWindow(100, port, 0, 0, PortEditorDisplayMode::DEVICE_VIEW_MODE);
    const auto before = window->panelModeViewModel();
    dispatch(OnDeviceViewAction{100});
    EXPECT_EQ(window->panelModeViewModel(), before);
}

// The window starts with page 0 and keypanel 2, which do not belong together. The device view
// follows the keypanel, so the page becomes 2.
TEST_F(PortWindowTest, OpeningTheDeviceViewChoosesThePageOfTheActiveKeypanel)
{
    auto port = makePort({4, 3, 16, Model::Panel16, 16, 3});
    auto window = makeWindow(100, port, 0, 2);
    dispatch(OpenDeviceViewAction{100});
    EXPECT_EQ(window->displayMode(), PortEditorDisplayMode::DEVICE_VIEW_MODE);
    EXPECT_EQ(window->activeSetupPageIndex(), 2);
}

TEST_F(PortWindowTest, InspectorOpensOnTheFirstTalkLevelAndClosesToEmptyEntities)
{
    auto port = makePort({1, 1, 16, Model::Panel16, 16, 1});
    auto window = makeWindow(100, port, 0, 0, PortEditorDisplayMode::DEVICE_VIEW_MODE);
    dispatch(OnDeviceViewAction{100});
    // A selection on another key, used to tell the two ways of opening apart: it survives opening
    // without an assignment id and is cleared when an assignment is named.
    auto other = key(port, 0, 9)->talkAssignments()->list().at(1);
    other->setIsSelected(true);
    auto* k = key(port, 0, 3);
    // With a null assignment id the inspector falls back to the first talk level of the key.
    dispatch(OpenKeyInspectorAction{100, true, k->id(), QUuid()});
    auto view = window->panelModeViewModel();
    EXPECT_TRUE(k->isSelected());
    EXPECT_EQ(view->inspectorKey().data(), k);
    EXPECT_EQ(view->inspectorKeyAssignment(), k->talkAssignments()->list().at(0));
    EXPECT_TRUE(view->isInspectorOpen());
    EXPECT_TRUE(other->isSelected());

    const auto chosen = k->listenAssignments()->list().at(0);
    dispatch(OpenQuickEditAction{chosen->id(), true});
    EXPECT_TRUE(chosen->isEditOpen());
    dispatch(OpenKeyInspectorAction{100, true, k->id(), chosen->id()});
    EXPECT_FALSE(other->isSelected());
    EXPECT_EQ(view->inspectorKeyAssignment(), chosen);

    // Closing also ends the quick edit of the assignment. The view then holds empty entities that
    // are not registered, so its pointers can still be followed, while the key stays selected in
    // the editor.
    dispatch(OpenKeyInspectorAction{100, false, k->id(), chosen->id()});
    EXPECT_FALSE(view->isInspectorOpen());
    EXPECT_FALSE(chosen->isEditOpen());
    EXPECT_NE(view->inspectorKey().data(), k);
    EXPECT_FALSE(registered(context, view->inspectorKey()));
    EXPECT_FALSE(registered(context, view->inspectorKeyAssignment()));
    EXPECT_TRUE(k->isSelected());
}

// Ten actions, five requests. Keypanel -1, port 0 and the unknown window 8 are dropped without a
// request. Changes for port 5 are sent although just port 12 was made, so they do not depend on a
// loaded port.
TEST_F(PortWindowTest, PageAssignmentRestrictionShownAndHiddenRequests)
{
    auto port = makePort({12});
    makeWindow(7, port);
    dispatch(ChangeSetupPageAssignmentAction{2, -1, 5});
    dispatch(ChangeSetupPageAssignmentAction{0, 3, 5});
    dispatch(ChangeSetupPageAssignmentAction{-1, 3, 5});
    dispatch(ChangeSetupPageAssignmentAction{0, 3, 0});
    dispatch(ChangeSetupPageRestrictAction{true, 5});
    dispatch(ChangeSetupPageRestrictAction{true, 0});
    dispatch(OnShownAction{7});
    dispatch(OnShownAction{8});
    // Takes a port number, unlike the shown action above, which takes a widget id: 12 becomes
    // index 11.
    dispatch(OnHiddenAction{12});
    dispatch(OnHiddenAction{0});
    ASSERT_EQ(requestTypes(), (std::vector<int>{Request::PortChange, Request::PortChange, Request::PortChange,
                                                Request::Port, Request::Unsubscribe}));
    const auto info = [&](int i) { return requests[i]["port"]["keyPanelInfo"][0]; };
    EXPECT_EQ(requests[0]["port"]["portIndex"].asInt(), 4);
    EXPECT_EQ(info(0)["keypanelIndex"].asInt(), 2);
    // Page -1 is not sent as it stands but as 15.
    EXPECT_EQ(info(0)["setupPageIndex"].asInt(), 15);
    EXPECT_EQ(info(1)["keypanelIndex"].asInt(), 0);
    EXPECT_EQ(info(1)["setupPageIndex"].asInt(), 3);
    EXPECT_EQ(requests[2]["port"]["portIndex"].asInt(), 4);
    EXPECT_EQ(requests[3]["portIndex"].asInt(), 11);
    EXPECT_EQ(requests[3]["requestId"].asInt(), 7);
    EXPECT_EQ(requests[4]["index"].asInt(), 11);
}
