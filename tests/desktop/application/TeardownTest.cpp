// Leaving an intercom: its entities go, the singletons are emptied, the
// editors' view models stay with new empty contents.

#include "AppFixture.h"

#include <QSignalSpy>

using namespace zorvan_desktopclient;

namespace {

// Accepts every candidate, so it returns whichever T the context finds first. It suits types of
// which the tests need just one, such as the frame set-up view model; the caller has to check for
// null when none is registered.
template <typename T>
T* first(velmoclient::EntityContext& context)
{
    return context.find<T>([](T*) { return true; });
}

} // namespace

// Each test fills part of the client's state by hand, calls disconnectFromIntercom() on the
// handler and compares what is left. Two questions are kept apart throughout: whether an entity is
// still registered in the context, and whether a list still refers to it.
class TeardownTest : public AppFixture {
protected:
    // Writes the connected state straight into the models, without a real connection. The values
    // are chosen to differ from those expected after leaving, for example 64 ports against 0, so a
    // field that teardown forgets shows up as a failure.
    void connectIntercom()
    {
        app()->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
        active()->setDeviceName(QStringLiteral("MAIN"));
        active()->setConnectionString(QStringLiteral("10.0.0.8"));
        active()->setIntercomType(IntercomDeviceType::HALVO);
        active()->setIntercomStatus(IntercomStatusState::CONNECTED);
        active()->setPortCount(64);
        active()->setFrameCount(3);
        active()->setIpPartner(QStringLiteral("10.0.0.9"));
        auto* settings = alias<ApplicationSettings>("applicationSettings");
        // The preferred length and the one in force differ on purpose: ALPHA_6 here and ALPHA_8U
        // on the next line. Only then does finding ALPHA_6 after the disconnect prove that the
        // preference was put back.
        settings->setPreferredAlphaLength(AlphaFormat::ALPHA_6);
        app()->setApplicationAlphaLength(AlphaFormat::ALPHA_8U);
        // The expected state after teardown is true, so this flag has to start as false.
        app()->setShowSecondaryDescriptions(false);
        app()->setPendingChangesCount(4);
        app()->setPpNamePendingChangeCount(2);
        app()->setAgrpNamePendingChangeCount(1);
        auto* user = alias<UserModel>("currentUser");
        user->setUsername(QStringLiteral("admin"));
        user->setPassword(QStringLiteral("secret"));
        // File mode is switched on together with the connection, so one disconnect has to clear
        // both.
        fileMode()->setIsInFileMode(true);
        fileMode()->setFileModeFilePath(QStringLiteral("/tmp/a.korb"));
        fileMode()->setIsFileSaveCompleted(true);
    }
};

// Covers the whole teardown in one pass: the values of the singletons, the registered entities,
// the lists that referred to them and the view models that have to survive.
TEST_F(TeardownTest, EmptiesTheIntercomAndKeepsTheSingletons)
{
    connectIntercom();
    // The set-up view model is looked up, not built, because it has to be the one that the handler
    // empties. Everything below dereferences it, hence the assertion.
    auto* setup = first<IntercomFrameSetupViewModel>(context);
    ASSERT_NE(setup, nullptr);
    QList<QUuid> frames;
    for (int i = 0; i < 3; ++i) {
        auto frame = context.build<IntercomFrameModel>();
        // Each frame goes into two lists, the application state's and the set-up view model's.
        // Emptying one of them would leave the other still holding the frames.
        state()->intercomFrameModels()->append(frame);
        setup->intercomFrameModels()->append(frame);
        // Only the ids are kept, since the shared pointer ends with the loop body; the registry is
        // asked for them after the disconnect.
        frames << frame->getId();
    }
    auto redundant = context.build<RedundantFrameModel>();
    setup->redundantFrameModels()->append(redundant);
    // An unregistered frame model in the set-up's own list goes too.
    setup->intercomFrameModels()->append(IntercomFrameModel::build());

    auto name = context.build<NameModel>();
    state()->nameModels()->append(name);
    auto matrix = context.build<MatrixResource>();
    state()->matrixResources()->append(matrix);
    auto item = context.build<IntercomManagerItemViewModel>();
    // The id is taken before the disconnect, so the later check doesn't depend on what the item
    // refers to by then.
    const QUuid itemResource = item->keyAssignmentResource()->getId();
    // Registers the item's own resource explicitly, so there is something in the context that has
    // to go along with the item.
    context.attach(item->keyAssignmentResource());
    state()->intercomManagerItemViewModels()->append(item);
    // This keypanel is registered but put in no list, so emptying the lists alone wouldn't remove
    // it. The key assignment resource built below is in the same position.
    auto keyPanel = context.build<KeyPanel>();
    auto firmware = context.build<KeyPanelFirmware>();
    state()->keyPanelFirmwares()->append(firmware);
    auto assignment = context.build<KeyAssignmentResource>();
    auto editor = context.build<PortEditorViewModel>();
    // The widget id has to survive the disconnect, while the display mode and page index set next
    // have to fall back to their initial values.
    editor->setWidgetId(100);
    editor->setDisplayMode(PortEditorDisplayMode::DEVICE_VIEW_MODE);
    editor->setActiveSetupPageIndex(2);
    // The test keeps its own pointer to this port until the end. The old object therefore stays
    // alive, and a replacement can't turn up at the same address and be mistaken for it.
    auto oldPort = context.build<Port>();
    editor->setActivePort(oldPort);
    state()->portEditorViewModels()->append(editor);
    auto* pl = first<PartyLineEditorViewModel>(context);
    pl->setPermanentTalkersCount(5);
    // The value and its changed flag are set separately, and both have to be cleared; a flag left
    // behind would mark an edit that no longer exists.
    pl->setPermanentTalkersCount_changed(true);
    auto* properties = first<PropertyEditorViewModel>(context);
    properties->setTargetObjectType(PropertyEditorViewModelTargetObjectType::RESOURCE);
    auto* configuration = alias<IntercomConfigurationModel>("intercomConfigurationModel");
    configuration->setTestResult(ConfigurationChangeResult::SUCCESS);
    // Delivers whatever the set-up has queued before the counts are taken, so that late events
    // aren't mixed up with the effects of the disconnect.
    QCoreApplication::processEvents();

    // Counts the singletons beforehand rather than assuming a number; the same sum is compared at
    // the end.
    const int aliasesBefore = registered<ApplicationModel>() + registered<IntercomDevice>() + registered<VisualStateModel>();
    handler->disconnectFromIntercom();
    QCoreApplication::processEvents();

    EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::DISCONNECTED);
    // The complete list is compared, so a second request or one of another type fails as well as a
    // missing one.
    EXPECT_EQ(requestTypes(), std::vector<int>{IntercomDisconnectRequest});
    EXPECT_EQ(active()->deviceName(), QString());
    EXPECT_EQ(active()->connectionString(), QString());
    EXPECT_EQ(active()->ipPartner(), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(active()->intercomType(), IntercomDeviceType::UNKNOWN);
    EXPECT_EQ(active()->intercomStatus(), IntercomStatusState::UNKNOWN);
    EXPECT_EQ(active()->portCount(), 0);
    EXPECT_EQ(active()->frameCount(), 0);
    // The intercom's forced alpha length gives way to the preferred one.
    EXPECT_EQ(app()->applicationAlphaLength(), AlphaFormat::ALPHA_6);
    EXPECT_TRUE(app()->showSecondaryDescriptions());
    EXPECT_EQ(alias<UserModel>("currentUser")->username(), QString());
    EXPECT_EQ(alias<UserModel>("currentUser")->password(), QString());
    EXPECT_EQ(app()->pendingChangesCount(), 0);
    EXPECT_EQ(app()->ppNamePendingChangeCount(), 0);
    EXPECT_EQ(app()->agrpNamePendingChangeCount(), 0);
    EXPECT_FALSE(fileMode()->isInFileMode());
    EXPECT_EQ(fileMode()->fileModeFilePath(), QString());
    EXPECT_FALSE(fileMode()->isFileSaveCompleted());
    EXPECT_EQ(configuration->testResult(), ConfigurationChangeResult::UNKNOWN);

    for (const QUuid& id : frames)
        EXPECT_FALSE(context.contains(id));
    // The local pointers keep these objects readable after the disconnect. What is checked is that
    // the registry has let go of them, not that they are destroyed.
    EXPECT_FALSE(context.contains(redundant->getId()));
    EXPECT_EQ(setup->intercomFrameModels()->list().size(), 0);
    EXPECT_EQ(setup->redundantFrameModels()->list().size(), 0);
    EXPECT_EQ(state()->intercomFrameModels()->list().size(), 0);
    EXPECT_FALSE(context.contains(name->getId()));
    EXPECT_EQ(state()->nameModels()->list().size(), 0);
    EXPECT_FALSE(context.contains(matrix->getId()));
    EXPECT_EQ(state()->matrixResources()->list().size(), 0);
    EXPECT_FALSE(context.contains(item->getId()));
    EXPECT_FALSE(context.contains(itemResource));
    EXPECT_EQ(state()->intercomManagerItemViewModels()->list().size(), 0);
    EXPECT_FALSE(context.contains(keyPanel->getId()));
    EXPECT_FALSE(context.contains(firmware->getId()));
    EXPECT_EQ(state()->keyPanelFirmwares()->list().size(), 0);
    // Counting by type covers both the item's resource and the free-standing one, which is in no
    // list.
    EXPECT_EQ(registered<KeyAssignmentResource>(), 0);

    // The port editor keeps its widget with new, empty, unregistered contents.
    EXPECT_TRUE(context.contains(editor->getId()));
    EXPECT_EQ(editor->widgetId(), 100);
    // The new port has to be a different object, not the old one with its fields cleared.
    EXPECT_NE(editor->activePort(), oldPort);
    EXPECT_FALSE(context.contains(editor->activePort()->getId()));
    EXPECT_FALSE(context.contains(editor->activeSetupPage()->getId()));
    EXPECT_EQ(editor->displayMode(), PortEditorDisplayMode::KEYPANEL_MODE);
    // With no page or keypanel selected both indexes are -1, because 0 would already name the
    // first one. The page index was 2 before.
    EXPECT_EQ(editor->activeSetupPageIndex(), -1);
    EXPECT_EQ(editor->activeKeyPanelIndex(), -1);
    EXPECT_EQ(state()->portEditorViewModels()->list().size(), 1);

    EXPECT_EQ(pl->permanentTalkersCount(), 0);
    EXPECT_FALSE(pl->permanentTalkersCount_changed());
    EXPECT_EQ(properties->targetObjectType(), PropertyEditorViewModelTargetObjectType::NONE);
    EXPECT_EQ(registered<ApplicationModel>() + registered<IntercomDevice>() + registered<VisualStateModel>(), aliasesBefore);
    EXPECT_NE(alias<ApplicationState>("appState"), nullptr);
}

// What the ports, pages and keypanels were built of goes with them; kept,
// every session would leave a few hundred of them behind.
TEST_F(TeardownTest, LeavesNoKeysAssignmentsGainsOrSearchEntriesBehind)
{
    connectIntercom();
    auto editor = context.build<PortEditorViewModel>();
    state()->portEditorViewModels()->append(editor);
    // The key belongs to no keypanel here; besides the registry, only the search entry and the
    // local pointer refer to it.
    auto key = context.build<KeyPanelKey>();
    auto assignment = context.build<KeyAssignment>();
    key->talkAssignments()->append(assignment);
    auto gain = context.build<GainModel>();
    key->setGainModel(gain);
    auto activity = context.build<KeyActivity>();
    key->setKeyActivity(activity);
    auto search = context.build<PageSearchViewModel>();
    search->setKeyPanelKey(key);
    search->setKeyAssignment(assignment);
    editor->pageSearchViewModels()->append(search);
    // Linked to nothing at all, so it can only be found through the registry.
    auto device = context.build<PanelDevice>();

    handler->disconnectFromIntercom();
    QCoreApplication::processEvents();

    EXPECT_EQ(editor->pageSearchViewModels()->list().size(), 0);
    // The editor itself stays registered although its search entries are gone.
    EXPECT_TRUE(context.contains(editor->getId()));
    EXPECT_EQ(registered<PageSearchViewModel>(), 0);
    EXPECT_EQ(registered<KeyPanelKey>(), 0);
    EXPECT_EQ(registered<KeyAssignment>(), 0);
    EXPECT_EQ(registered<GainModel>(), 0);
    EXPECT_EQ(registered<KeyActivity>(), 0);
    EXPECT_EQ(registered<PanelDevice>(), 0);
    // Nothing of the registry holds them any more.
    QWeakPointer<KeyPanelKey> gone = key;
    // The search entry refers to the key too, so both pointers have to be dropped before the weak
    // pointer can tell whether anything else still holds it.
    key.reset();
    search.reset();
    EXPECT_TRUE(gone.isNull());
}

// Leaving without a connection still has to clear leftovers and send the request, but mustn't
// announce a status that hasn't changed.
TEST_F(TeardownTest, WhileDisconnectedStillEmptiesWithoutAStatusChange)
{
    active()->setDeviceName(QStringLiteral("MAIN"));
    app()->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
    // The spy is created after the status has been set, so a signal from that assignment isn't
    // counted.
    QSignalSpy statusChanges(app(), &ApplicationModel::intercomConnectionStatusChanged);

    handler->disconnectFromIntercom();

    EXPECT_EQ(statusChanges.count(), 0);
    EXPECT_EQ(active()->deviceName(), QString());
    EXPECT_EQ(requestTypes(), std::vector<int>{IntercomDisconnectRequest});
}

// The review tree has two branches: port changes holding keypanel changes, and set-up changes
// holding pages, keys and talk keys. Both are filled down to their last level, so that a teardown
// that clears only the top lists is noticed.
TEST_F(TeardownTest, LeavesTheMergeReviewTreeEmpty)
{
    auto* merge = alias<MergeFileChangeModel>("mergeFileChangeModel");
    auto port = context.build<MergePortChangeModel>();
    auto portKeypanel = context.build<MergePortKeypanelChangeModel>();
    port->mergePortKeypanelChangeModels()->append(portKeypanel);
    merge->mergePortChangeModels()->append(port);
    auto setup = context.build<MergePortSetupChangeModel>();
    auto page = context.build<MergeSetupPageChangeModel>();
    auto key = context.build<MergeKeyPanelKeyChangeModel>();
    key->tempTalkKeys()->append(context.build<MergeKeyAssignmentChangeModel>());
    page->mergeKeyPanelKeyChangeModels()->append(key);
    setup->mergeSetupPageChangeModels()->append(page);
    merge->mergePortSetupChangeModels()->append(setup);

    handler->disconnectFromIntercom();

    EXPECT_FALSE(context.contains(port->getId()));
    EXPECT_FALSE(context.contains(portKeypanel->getId()));
    EXPECT_EQ(merge->mergePortChangeModels()->list().size(), 0);
    // The local pointers to key, page and set-up give access to each level even when its parent no
    // longer lists it, so every list is checked on its own.
    EXPECT_EQ(key->tempTalkKeys()->list().size(), 0);
    EXPECT_EQ(page->mergeKeyPanelKeyChangeModels()->list().size(), 0);
    EXPECT_EQ(setup->mergeSetupPageChangeModels()->list().size(), 0);
    // The set-up entries themselves stay in their (now empty) form.
    EXPECT_EQ(merge->mergePortSetupChangeModels()->list().size(), 1);
}
