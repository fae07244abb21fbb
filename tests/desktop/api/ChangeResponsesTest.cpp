/*
 * Feeds the client JSON answers of message type 43 and checks their effect on the models: which
 * change marks and counters are reset, which stay, and which requests follow. In an answer, type
 * selects what was applied or cleared, status the outcome, resource the entries concerned, and
 * changeStatistics the counts still pending. The tests set marks on models built in the shared
 * context, pass an answer to receive and then read the models and the recorded requests. Indices
 * in the answers count from 0, while the models' port and party line numbers count from 1.
 */
#include "../HandlerFixture.h"

#include <string>

using namespace zorvan_desktopclient;

namespace {

// Message numbers that the tests look for among the requests recorded after an answer.
constexpr int ChangeRequest = 27;
constexpr int UnsubscribeRequest = 17;
constexpr int SaveFileRequest = 108;

// The resources text is pasted between the brackets, so it is either empty or one or more JSON
// objects already joined by commas. Statistics must be a complete JSON object. Left at its default
// it reports nothing pending, and an answer that is accepted then sets the header's count to 0.
std::string changeResponse(int type, int status, const std::string& resources = std::string(),
                           const std::string& statistics = R"({"pendingChangeCount":0})")
{
    return R"({"messageType":43,"type":)" + std::to_string(type) + R"(,"status":)" + std::to_string(status)
        + R"(,"resource":[)" + resources + R"(],"changeStatistics":)" + statistics + "}";
}

// The index counts from 0: portAddress(0) names the port that pendingPort(1) builds.
std::string portAddress(int index)
{
    return R"({"matrixIndex":0,"resourceType":0,"resourceIndex":)" + std::to_string(index) + "}";
}

} // namespace

class ChangeResponseTest : public HandlerFixture {
protected:
    // Connected from the start, because without an open file an answer is not acted on while the
    // connection is closing, as GuardAndPreview shows.
    ChangeResponseTest() { setConnection(IntercomConnectionState::CONNECTED); }

    // A port with pending changes, one page with a changed key, and a keypanel
    // showing a changed page.
    QSharedPointer<Port> pendingPort(int number)
    {
        auto port = context.build<Port>();
        port->setPortIndex(number);
        port->setPendingChangesCount(3);
        port->setKeyLabelsEnabled_changed(true);
        auto detail = context.build<KeyAssignmentResource>();
        detail->setKeyAssignmentIndex(number);
        detail->setAlpha_4_changed(true);
        detail->setIsScrollMembersOnlySet_changed(true);
        port->setPortDetail(detail);
        auto page = context.build<SetupPage>();
        page->setPendingChangesCount(1);
        auto key = context.build<KeyPanelKey>();
        key->setLabel_changed(true);
        page->keyPanelKeys()->append(key);
        port->setupPages()->append(page);
        auto keyPanel = context.build<KeyPanel>();
        keyPanel->setChangedSetupPage(true);
        port->keyPanels()->append(keyPanel);
        return port;
    }

    // Being an editor's active port is what makes a port count as shown when everything is
    // applied.
    void openInEditor(const QSharedPointer<Port>& port)
    {
        auto editor = context.build<PortEditorViewModel>();
        editor->setActivePort(port);
    }
};

TEST_F(ChangeResponseTest, ApplyAllKeepsShownPortsAndDropsHiddenOnes)
{
    auto shown = pendingPort(1);
    openInEditor(shown);
    auto hidden = pendingPort(5);
    const QUuid hiddenId = hidden->id();
    // A keypanel editor asked for port 5 twice; it shows it no more.
    api.GetPortByIndex(4, 100);
    // The second call opens a second subscription for the same port, so two unsubscribe requests
    // must follow below. Index 4 is port 5 counted from 0.
    api.GetPortByIndex(4, 100);
    // Drops the requests made by the set-up, so that what remains below was caused by the answer.
    requests.clear();
    app()->setPendingChangesCount(7);
    // Type 0 applies everything, so the answer names no resources and still reaches both ports.
    ASSERT_TRUE(receive(changeResponse(0, 1)));

    EXPECT_EQ(shown->pendingChangesCount(), 0);
    EXPECT_FALSE(shown->keyLabelsEnabled_changed());
    EXPECT_FALSE(shown->keyPanels()->list().at(0)->changedSetupPage());
    EXPECT_FALSE(shown->setupPages()->list().at(0)->keyPanelKeys()->list().at(0)->label_changed());
    EXPECT_EQ(shown->setupPages()->list().at(0)->pendingChangesCount(), 0);
    EXPECT_FALSE(shown->portDetail()->alpha_4_changed());
    EXPECT_FALSE(shown->portDetail()->isScrollMembersOnlySet_changed());
    EXPECT_TRUE(context.contains(shown->id()));

    // The local pointer still keeps the port itself alive, so this tells only that the context has
    // let it go.
    EXPECT_FALSE(context.contains(hiddenId));
    // Every subscription a window still held of it ends.
    ASSERT_EQ(requestTypes(), (std::vector<int>{UnsubscribeRequest, UnsubscribeRequest}));
    EXPECT_EQ(requests[0]["index"].asInt(), 4);
    EXPECT_EQ(requests[1]["index"].asInt(), 4);
    EXPECT_EQ(app()->pendingChangesCount(), 0);
}

// The header counts what the bridge still holds after an apply: All Changes
// leaves set-up edits (a frame mapping) pending, a set-up apply leaves none.
TEST_F(ChangeResponseTest, AnAppliedAnswerGivesTheHeaderWhatIsStillPending)
{
    // The header starts at 7 in each case. With type 2, status 1 and 2 remaining it must show 2;
    // with type 0 and status 2 the answer's 0 is ignored and 7 stays.
    const struct {
        int type;
        int status;
        int remaining;
        int shown;
    } cases[] = {
        {0, 1, 1, 1},  // a frame mapping edit All Changes does not apply
        {14, 1, 0, 0},
        {8, 1, 0, 0},
        {2, 1, 2, 2},
        {0, 2, 0, 7},  // refused: the count stays
    };
    for (const auto& c : cases) {
        // Set again on each pass, or the count left by the case before could pass for this one's
        // result.
        app()->setPendingChangesCount(7);
        ASSERT_TRUE(receive(changeResponse(c.type, c.status, std::string(),
                                           R"({"pendingChangeCount":)" + std::to_string(c.remaining) + "}")));
        EXPECT_EQ(app()->pendingChangesCount(), c.shown) << c.type << "/" << c.status;
    }
}

TEST_F(ChangeResponseTest, FailedApplyKeepsMarksAndSavesNothing)
{
    struct Case {
        int type;
        bool success;
    };
    // With a file open, a successful apply is followed by a save request, which makes a wrongly
    // saved failure visible.
    alias<FileModeModel>("fileModeModel")->setIsInFileMode(true);
    // Status is 2 for the failures and 1 for the success. {0, false} must leave the mark and send
    // no save, while {0, true} must remove the mark and end with a save request.
    for (const Case& c : {Case{0, false}, Case{2, false}, Case{0, true}}) {
        requests.clear();
        // A new port on each pass, so that the marks are set whatever the previous answer did.
        auto port = pendingPort(1);
        openInEditor(port);
        ASSERT_TRUE(receive(changeResponse(c.type, c.success ? 1 : 2, portAddress(0))));
        EXPECT_EQ(port->keyLabelsEnabled_changed(), !c.success) << c.type;
        // The check for an empty list comes first, as back() on an empty vector is undefined. The
        // save has to be the last request sent.
        const bool saved = !requests.empty() && requests.back()["messageType"].asInt() == SaveFileRequest;
        EXPECT_EQ(saved, c.success) << c.type;
    }
}

// A refused set-up apply is told: the dialog that sent it has closed.
TEST_F(ChangeResponseTest, ARefusedSetUpApplyIsTold)
{
    auto* vs = alias<VisualStateModel>("vsModel");
    const struct {
        int type;
        int status;
        const char* text;
    } cases[] = {
        {8, 2, "The intercom configuration was not applied; its changes are still pending."},
        {10, 2, "The intercom name was not applied; its change is still pending."},
        {12, 2, "The port allocation was not applied; its changes are still pending."},
        {14, 2, "The frame mapping was not applied; its changes are still pending."},
        {8, 1, ""},  // applied
        {9, 2, ""},  // a clear
        {2, 2, ""},  // a resource apply: the marks stay, as before
    };
    for (const auto& c : cases) {
        // Window and text are reset, so a message from the case before cannot be taken for this
        // one's.
        vs->setIsBridgeMessageWindowVisible(false);
        vs->setBridgeMessageText(QString());
        ASSERT_TRUE(receive(changeResponse(c.type, c.status)));
        // An empty expected text stands for no message at all, so the window must then stay
        // hidden.
        EXPECT_EQ(vs->isBridgeMessageWindowVisible(), c.text[0] != '\0') << c.type << "/" << c.status;
        EXPECT_EQ(vs->bridgeMessageText(), QString::fromLatin1(c.text)) << c.type << "/" << c.status;
    }
    // The bridge's own words, already shown, are kept.
    vs->setBridgeMessageText(QStringLiteral("Changes not applied: NAK."));
    // Text and visibility are set together: the message of a refused type 12 would otherwise take
    // the place of this text.
    vs->setIsBridgeMessageWindowVisible(true);
    ASSERT_TRUE(receive(changeResponse(12, 2)));
    EXPECT_EQ(vs->bridgeMessageText(), QStringLiteral("Changes not applied: NAK."));
}

TEST_F(ChangeResponseTest, PortApplyClearsNamedPortsAndTakesRemainingCount)
{
    auto first = pendingPort(1);
    auto second = pendingPort(2);
    auto untouched = pendingPort(3);
    // This item shares the first port's detail, so its own counter of 2 has to go when that port
    // is applied.
    auto item = context.build<IntercomManagerItemViewModel>();
    item->setKeyAssignmentResource(first->portDetail());
    item->setChangeCount(2);
    alias<ApplicationState>("appState")->intercomManagerItemViewModels()->append(item);
    // The answer names indices 0 and 1, which are ports 1 and 2; port 3 is left out and must keep
    // its count and marks.
    ASSERT_TRUE(receive(changeResponse(2, 1, portAddress(0) + "," + portAddress(1), R"({"pendingChangeCount":4})")));
    EXPECT_EQ(first->pendingChangesCount(), 0);
    EXPECT_EQ(second->pendingChangesCount(), 0);
    EXPECT_EQ(untouched->pendingChangesCount(), 3);
    EXPECT_FALSE(first->portDetail()->alpha_4_changed());
    // The port clear keeps the members-only mark; only clearing all drops it.
    EXPECT_TRUE(first->portDetail()->isScrollMembersOnlySet_changed());
    EXPECT_EQ(item->changeCount(), 0);
    // The figure comes from the answer's statistics and is not summed over the ports, where the
    // untouched one still counts 3.
    EXPECT_EQ(app()->pendingChangesCount(), 4);
    // No file is open here, so the apply is not followed by a save.
    EXPECT_TRUE(requests.empty());
}

TEST_F(ChangeResponseTest, CountersReachTheirEntitiesForEveryType)
{
    auto port = pendingPort(3);
    // The answer names no resources but carries counters. The entry of resource type 0 and index 2
    // is port 3, which goes from 3 to 5. The next entry has the same index but resource type 1, so
    // a lookup by index alone would leave 6 on the port. The entry of type 4 sets
    // ryNamePendingChangeCount to 2.
    ASSERT_TRUE(receive(changeResponse(
        12, 1, "",
        R"({"pendingChangeCount":9,"resourceChanges":[)"
        R"({"resourceAddress":{"matrixIndex":0,"resourceType":0,"resourceIndex":2},"pendingChangeCount":5},)"
        R"({"resourceAddress":{"matrixIndex":0,"resourceType":1,"resourceIndex":2},"pendingChangeCount":6},)"
        R"({"resourceAddress":{"matrixIndex":0,"resourceType":4,"resourceIndex":0},"pendingChangeCount":2}]})")));
    EXPECT_EQ(port->pendingChangesCount(), 5);
    EXPECT_EQ(app()->ryNamePendingChangeCount(), 2);
}

TEST_F(ChangeResponseTest, FrameMappingAndConfigurationClears)
{
    auto* setup = alias<IntercomFrameSetupViewModel>("intercomFrameSetupVm");
    auto* configuration = alias<IntercomConfigurationModel>("intercomConfigurationModel");
    setup->setRedundancyMode_changed(true);
    configuration->setIsKeysPerPort_changed(true);
    configuration->setIsGenerateIndefinitePartyLineTallies_changed(true);
    // A value other than 0, so that the reset by the clear can be seen.
    configuration->setKeysPerPort(24);

    // Failed applies leave the marks; clears take them off whatever the status.
    ASSERT_TRUE(receive(changeResponse(14, 2)));
    ASSERT_TRUE(receive(changeResponse(8, 2)));
    EXPECT_TRUE(setup->redundancyMode_changed());
    EXPECT_TRUE(configuration->isKeysPerPort_changed());
    // Types 15 and 9 are the clears that belong to the applies 14 and 8. They carry the same
    // status 2 as the applies above, so the type alone makes the difference.
    ASSERT_TRUE(receive(changeResponse(15, 2)));
    ASSERT_TRUE(receive(changeResponse(9, 2)));
    EXPECT_FALSE(setup->redundancyMode_changed());
    EXPECT_FALSE(configuration->isKeysPerPort_changed());
    EXPECT_FALSE(configuration->isGenerateIndefinitePartyLineTallies_changed());
    // The clear resets the value as well as its mark, from 24 to 0.
    EXPECT_EQ(configuration->keysPerPort(), 0);

    // On an open file a successful apply takes the marks off as live does;
    // the file is written by the next save, not by these applies.
    alias<FileModeModel>("fileModeModel")->setIsInFileMode(true);
    // Emptied so that the final check covers just the two applies on the open file.
    requests.clear();
    setup->setRedundancyMode_changed(true);
    configuration->setIsPartyLineCount_changed(true);
    configuration->setHasConfigurationChanged(true);
    ASSERT_TRUE(receive(changeResponse(14, 1)));
    ASSERT_TRUE(receive(changeResponse(8, 1)));
    EXPECT_FALSE(setup->redundancyMode_changed());
    EXPECT_FALSE(configuration->isPartyLineCount_changed());
    EXPECT_FALSE(configuration->hasConfigurationChanged());
    EXPECT_TRUE(requests.empty());
}

TEST_F(ChangeResponseTest, GuardAndPreview)
{
    auto port = pendingPort(1);
    openInEditor(port);
    // The answer is still received without error while the connection is closing, but the port's
    // count stays at 3.
    setConnection(IntercomConnectionState::DISCONNECTING);
    ASSERT_TRUE(receive(changeResponse(1, 1)));
    EXPECT_EQ(port->pendingChangesCount(), 3);
    // The connection state is unchanged; the open file alone makes the same answer take effect.
    alias<FileModeModel>("fileModeModel")->setIsInFileMode(true);
    ASSERT_TRUE(receive(changeResponse(1, 1)));
    EXPECT_EQ(port->pendingChangesCount(), 0);

    // A list of changes is answered with one change request of type 0, the apply of everything.
    ASSERT_TRUE(receive(R"({"messageType":26,"changes":{"change":[{"message":"Port 1 key 3"}]}})"));
    ASSERT_EQ(requestTypes(), std::vector<int>{ChangeRequest});
    EXPECT_EQ(requests[0]["type"].asInt(), 0);
    requests.clear();
    // Without a connection and without a change list no request follows, although file mode is
    // still on.
    setConnection(IntercomConnectionState::DISCONNECTED);
    ASSERT_TRUE(receive(R"({"messageType":26})"));
    EXPECT_TRUE(requests.empty());
}

TEST_F(ChangeResponseTest, ListClearsTakeTheMarksOffTheListsTheAnswerNames)
{
    // The predicate accepts the first editor found: the test uses the one that the context already
    // holds and does not build its own.
    auto* editor = context.find<PartyLineEditorViewModel>([](PartyLineEditorViewModel*) { return true; });
    ASSERT_NE(editor, nullptr);
    // Builds a party line with marks on the line itself, on its detail and on one permanent
    // member, so that each level can be checked separately.
    auto pendingLine = [&](int number) {
        auto line = context.build<PartyLineModel>();
        line->setResourceIndex(number);
        line->setPendingChangesCount(2);
        line->setIsPermanentMemberList_changed(true);
        auto detail = context.build<KeyAssignmentResource>();
        detail->setAlpha_6_changed(true);
        detail->setTrunkedAlpha_6_changed(true);
        detail->setIsLatchSet_changed(true);
        line->setResourceDetail(detail);
        auto member = context.build<PartyLineMember>();
        member->setHasChanged(true);
        member->setIsTalker_changed(true);
        line->permanentMemberLists()->append(member);
        return line;
    };
    auto shown = pendingLine(8);
    auto named = pendingLine(6);
    editor->setActivePL(shown);
    editor->setPermanentTalkersCount_changed(true);
    alias<AlphaChangeViewModel>("alphaChangeVm")->setInputAlpha_4_changed(true);
    alias<AlphaChangeViewModel>("alphaChangeVm")->setAlpha_4_changed(true);

    // Apply of party line 6 (API 5) while the editor shows party line 8.
    ASSERT_TRUE(receive(changeResponse(2, 1, R"({"matrixIndex":0,"resourceType":1,"resourceIndex":5})",
                                       R"({"pendingChangeCount":4})")));
    EXPECT_EQ(named->pendingChangesCount(), 0);
    EXPECT_FALSE(named->isPermanentMemberList_changed());
    EXPECT_FALSE(named->resourceDetail()->alpha_6_changed());
    EXPECT_FALSE(named->resourceDetail()->isLatchSet_changed());
    // Trunking is not active: the trunked names keep their marks.
    EXPECT_TRUE(named->resourceDetail()->trunkedAlpha_6_changed());
    EXPECT_FALSE(named->permanentMemberLists()->list().at(0)->hasChanged());
    EXPECT_FALSE(named->permanentMemberLists()->list().at(0)->isTalker_changed());
    // The list the editor shows keeps its marks, and so do the editor's.
    EXPECT_EQ(shown->pendingChangesCount(), 2);
    EXPECT_TRUE(shown->isPermanentMemberList_changed());
    EXPECT_TRUE(editor->permanentTalkersCount_changed());
    // The name entry marks go too, although the answer names a line that the editor does not show.
    EXPECT_FALSE(alias<AlphaChangeViewModel>("alphaChangeVm")->inputAlpha_4_changed());
    EXPECT_FALSE(alias<AlphaChangeViewModel>("alphaChangeVm")->alpha_4_changed());
    EXPECT_EQ(app()->pendingChangesCount(), 4);

    // A clear of the shown list takes the editor's marks too; trunking active, the trunked names.
    active()->setIsTrunkingActive(true);
    ASSERT_TRUE(receive(changeResponse(3, 0, R"({"matrixIndex":0,"resourceType":1,"resourceIndex":7})")));
    EXPECT_EQ(shown->pendingChangesCount(), 0);
    EXPECT_FALSE(editor->permanentTalkersCount_changed());
    EXPECT_FALSE(shown->resourceDetail()->trunkedAlpha_6_changed());
    EXPECT_EQ(app()->pendingChangesCount(), 0);
}

TEST_F(ChangeResponseTest, AnswerWithoutStatisticsKeepsTheLastFigures)
{
    app()->setPendingChangesCount(6);
    // Written out in full because changeResponse adds a changeStatistics object to what it builds.
    // Missing statistics must not be read as zero pending changes.
    ASSERT_TRUE(receive(R"({"messageType":43,"type":3,"status":1,"resource":[{"matrixIndex":0,"resourceType":1,"resourceIndex":0}]})"));
    EXPECT_EQ(app()->pendingChangesCount(), 6);
}

TEST_F(ChangeResponseTest, NamesClearTakesEveryNameMarkOffAndTheCountersFromTheAnswer)
{
    // This resource and the input below belong to no port or line, and the answer names neither,
    // so the clear must find them by itself.
    auto resource = context.build<KeyAssignmentResource>();
    resource->setAlpha_8_changed(true);
    resource->setIsLatchSet_changed(true);
    auto input = context.build<InputAlphaResource>();
    input->setAlpha_4_changed(true);
    app()->setIsoNamePendingChangeCount(5);
    // The entry of resource type 0 sets ppNamePendingChangeCount to 2 and that of type 1 sets
    // plNamePendingChangeCount to 0. The 9 given for type 6 must not reach
    // isoNamePendingChangeCount, which keeps its 5. nameEditorChangeCount goes to
    // resourcePendingChangesCount.
    ASSERT_TRUE(receive(changeResponse(4, 1, "",
                                       R"({"pendingChangeCount":3,"nameEditorChangeCount":1,"resourceTypeChanges":[)"
                                       R"({"resourceType":0,"pendingChangeCount":2},{"resourceType":1,"pendingChangeCount":0},)"
                                       R"({"resourceType":6,"pendingChangeCount":9}]})")));
    EXPECT_FALSE(resource->alpha_8_changed());
    // A latch setting is not a name, so its mark outlasts this clear.
    EXPECT_TRUE(resource->isLatchSet_changed());
    EXPECT_FALSE(input->alpha_4_changed());
    EXPECT_EQ(app()->pendingChangesCount(), 3);
    EXPECT_EQ(app()->resourcePendingChangesCount(), 1);
    EXPECT_EQ(app()->ppNamePendingChangeCount(), 2);
    EXPECT_EQ(app()->plNamePendingChangeCount(), 0);
    EXPECT_EQ(app()->isoNamePendingChangeCount(), 5);
}

// The counts read back after a refusal (a clear of no resources): the pending
// count and the ports' counts are the bridge's again, no mark is taken off.
TEST_F(ChangeResponseTest, AClearOfNoResourcesReadsTheCountsBack)
{
    auto port = pendingPort(2);
    // Both counts are put to 0 while the marks stay set, so the 2 read back can come only from the
    // answer.
    port->setPendingChangesCount(0);
    app()->setPendingChangesCount(0);
    // The resource list is empty, so no port is cleared; port 2 appears just in the counters, as
    // index 1.
    ASSERT_TRUE(receive(changeResponse(3, 0, "",
                                       R"({"pendingChangeCount":2,"resourceChanges":[)"
                                       R"({"resourceAddress":)" + portAddress(1) + R"(,"pendingChangeCount":2}]})")));
    EXPECT_EQ(app()->pendingChangesCount(), 2);
    EXPECT_EQ(port->pendingChangesCount(), 2);
    EXPECT_TRUE(port->keyLabelsEnabled_changed());
}
