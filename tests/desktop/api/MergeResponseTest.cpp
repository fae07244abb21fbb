/*
 * Sends messages of type 111 and checks the merge dialogs, the change marks on entities and the
 * counters taken from the statistics. Marks for a port that an editor has loaded are expected on
 * its entities at once; for other ports and pages they are kept in the merge tree, and two handler
 * methods overlay them after loading. The fixture builds its resources directly instead of
 * receiving them, so its helpers take numbers from 1 while the JSON counts from 0. Messages in one
 * test share a context, and whether loadPort() runs before or after the merge decides which path
 * is tested.
 */
#include "../HandlerFixture.h"

#include <QStringList>

#include <string>

using namespace zorvan_desktopclient;

namespace {

// Wraps JSON members, given without braces, in a message with result 3. statistics must be a
// complete object, unlike body, and an empty body also drops the comma so that the JSON stays
// valid. No requestId is included, so a test that needs one, or another result, writes out its
// message itself.
std::string merge(const std::string& body, const std::string& statistics = R"({"pendingChangeCount":0})")
{
    return R"({"messageType":111,"result":3,"changeStatistics":)" + statistics + (body.empty() ? "" : ",") + body + "}";
}

// Returns one complete object; callers join several with commas. The index is zero-based:
// counter(0, 4, 2) puts 2 changes on the port that resourceAt(0, 5) finds.
std::string counter(int type, int index, int count, int matrix = 0)
{
    return R"({"resourceAddress":{"matrixIndex":)" + std::to_string(matrix) + R"(,"resourceType":)" + std::to_string(type)
        + R"(,"resourceIndex":)" + std::to_string(index) + R"(},"pendingChangeCount":)" + std::to_string(count) + "}";
}

} // namespace

class MergeResponseTest : public HandlerFixture {
protected:
    MergeResponseTest()
    {
        setConnection(IntercomConnectionState::CONNECTED);
        // The port indexes named by the merges below stay under this count.
        active()->setPortCount(8);
        active()->setPartyLineCount(4);
        active()->setIfbCount(4);
        active()->setSpecialListCount(4);
        active()->setAssignmentGroupCount(4);
        active()->setIfbSpecialListCount(4);
        active()->setGpiOutputCount(4);
        for (int number = 1; number <= 8; ++number)
            add(0, number);
        // Each of these roles gets one resource, number 1, which the JSON addresses as index 0.
        // Role 13 is left out; the test that needs an assignment group builds it itself.
        for (int role : {1, 2, 3, 14})
            add(role, 1);
        add(6, 1);
    }

    // Builds a resource together with its own matrix entity and a row in the application state,
    // because rowOf() can find a count only through such a row. number is stored as given and
    // counts from 1.
    QSharedPointer<KeyAssignmentResource> add(int role, int number, int matrix = 0)
    {
        auto resource = context.build<KeyAssignmentResource>();
        resource->setRole(role);
        resource->setKeyAssignmentIndex(number);
        auto matrixResource = context.build<MatrixResource>();
        matrixResource->setMatrixIndex(matrix);
        resource->setMatrixResource(matrixResource);
        auto item = context.build<IntercomManagerItemViewModel>();
        item->setKeyAssignmentResource(resource);
        alias<ApplicationState>("appState")->intercomManagerItemViewModels()->append(item);
        return resource;
    }
    // Does not compare the matrix, so it is unambiguous only while a role and number occur on a
    // single matrix, as they do in this fixture.
    KeyAssignmentResource* resourceAt(int role, int number) const
    {
        return context.find<KeyAssignmentResource>(
            [=](KeyAssignmentResource* r) { return r->role() == role && r->keyAssignmentIndex() == number; });
    }
    IntercomManagerItemViewModel* rowOf(int role, int number) const
    {
        // Dereferences the lookup result, so role and number must name a resource that add() has
        // built.
        const QUuid id = resourceAt(role, number)->id();
        return context.find<IntercomManagerItemViewModel>(
            [id](IntercomManagerItemViewModel* i) { return i->keyAssignmentResourceId() == id; });
    }
    // A port loaded in a keypanel editor: one keypanel (index 0) and page 0
    // with keys 0 to 2, key 2 holding a listen assignment at level 0.
    QSharedPointer<Port> loadPort(int number)
    {
        // number has to be one of the ports 1 to 8 added by the constructor, since its resource is
        // dereferenced for the port detail.
        auto port = context.build<Port>();
        port->setPortIndex(number);
        port->setPortDetail(context.getSharedPointerById<KeyAssignmentResource>(resourceAt(0, number)->id()));
        auto page = context.build<SetupPage>();
        page->setSetupPageIndex(0);
        for (int index = 0; index < 3; ++index) {
            auto key = context.build<KeyPanelKey>();
            key->setKeyIndex(index);
            // Gives a merge that names key 2 with rx level 0 an existing level to mark. The other
            // keys start without levels.
            if (index == 2) {
                auto level = context.build<KeyAssignment>();
                level->setLevelIndex(0);
                key->listenAssignments()->append(level);
                key->listenAssignments()->updateSync();
            }
            page->keyPanelKeys()->append(key);
        }
        page->keyPanelKeys()->updateSync();
        port->setupPages()->append(page);
        port->setupPages()->updateSync();
        auto keyPanel = context.build<KeyPanel>();
        keyPanel->setKeyPanelIndex(0);
        port->keyPanels()->append(keyPanel);
        port->keyPanels()->updateSync();
        auto editor = context.build<PortEditorViewModel>();
        // Making the port and page active in an editor is what lets a merge find them as loaded.
        // Only the port is returned; tests reach its page through setupPages().
        editor->setActivePort(port);
        editor->setActiveSetupPage(page);
        return port;
    }
    MergeFileChangeModel* tree() const { return alias<MergeFileChangeModel>("mergeFileChangeModel"); }
    // Counts entities in the context and not entries in a list, so it also notices objects that
    // were taken out of their list but never removed.
    template <typename T>
    int countOf() const
    {
        return context.findAll<T>([](T*) { return true; }).size();
    }
};

// Results 1 and 2 leave the progress dialog open, and the others here close it. Of those, 4 raises
// the capacity warning, 0 and 5 to 8 the incompatibility error, and 9, 10 and 23 neither. Result 3
// is covered by the other tests.
TEST_F(MergeResponseTest, ResultsDriveTheMergeDialogs)
{
    struct Case {
        int result;
        bool progress;
        bool incompatible;
        bool capacity;
    };
    const Case cases[] = {{0, false, true, false},  {1, true, false, false},  {2, true, false, false},
                          {4, false, false, true},  {5, false, true, false},  {6, false, true, false},
                          {7, false, true, false},  {8, false, true, false},  {9, false, false, false},
                          {10, false, false, false}, {23, false, false, false}};
    for (const auto& c : cases) {
        // Adds the result code to a failure message, since all cases share the same expectations.
        SCOPED_TRACE(c.result);
        // The cases share one visual state, so each starts with progress shown and both error
        // dialogs hidden. Otherwise a dialog opened by result 0 would still be visible for result
        // 1.
        vs()->setIsMergeFileProgressDialogVisible(true);
        vs()->setIsFileIncompatibilityErrorDialogVisible(false);
        vs()->setIsFileMergeResourceCapacityWarningDialogVisible(false);
        ASSERT_TRUE(receive(R"({"messageType":111,"result":)" + std::to_string(c.result) + "}"));
        EXPECT_EQ(vs()->isMergeFileProgressDialogVisible(), c.progress);
        EXPECT_EQ(vs()->isFileIncompatibilityErrorDialogVisible(), c.incompatible);
        EXPECT_EQ(vs()->isFileMergeResourceCapacityWarningDialogVisible(), c.capacity);
    }
}

namespace {

// A Qt message handler is a plain function pointer and cannot capture a test's local variables, so
// the lines are collected in a static list. It outlives a test and must be cleared before each
// recording.
QStringList& mergeLog()
{
    static QStringList lines;
    return lines;
}

// While installed, this receives the Qt messages of the whole process and does not pass them on to
// the previous handler.
void recordMergeLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    mergeLog() << message;
}

} // namespace

// The bridge marks the pending edits again after a refused apply with an
// answer of the merge's form that answers no merge of this client: no file
// was merged, and a merge under way keeps its progress dialog until its own
// answer.
TEST_F(MergeResponseTest, EditsMarkedAgainAfterARefusalAreNoFileMerge)
{
    auto* fileMode = alias<FileModeModel>("fileModeModel");
    fileMode->setMergeSoureFilePath(QStringLiteral("/tmp/other.korb"));
    // Sets up a merge under way with id 7. The first message below has no requestId, the second
    // has 7, and that is how the two are told apart.
    fileMode->setMergeRequestId(7);
    vs()->setIsMergeFileProgressDialogVisible(true);
    mergeLog().clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordMergeLog);
    // The outcome is stored and asserted only after the handler is restored. A failing ASSERT_TRUE
    // returns from the test at once and would leave the recorder installed for later tests.
    const bool marked =
        receive(merge(R"("portChanges":[{"portIndex":4,"toneEnabled":{"isEnabled":true,"isSet":true}}])",
                      R"({"pendingChangeCount":1})"));
    qInstallMessageHandler(previous);
    ASSERT_TRUE(marked);
    const QString log = mergeLog().join('\n');
    EXPECT_FALSE(log.contains(QStringLiteral("File Merge Complete"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("pending edits marked again"))) << log.toStdString();
    EXPECT_TRUE(vs()->isMergeFileProgressDialogVisible()) << "the merge under way is not over";
    // The edits are marked all the same.
    ASSERT_EQ(tree()->mergePortChangeModels()->list().size(), 1);
    EXPECT_EQ(app()->pendingChangesCount(), 1);

    // Drops the lines of the first message, so that the completion text found below can come only
    // from the second.
    mergeLog().clear();
    qInstallMessageHandler(recordMergeLog);
    const bool merged =
        receive(R"({"messageType":111,"result":3,"requestId":7,"changeStatistics":{"pendingChangeCount":2}})");
    qInstallMessageHandler(previous);
    ASSERT_TRUE(merged);
    EXPECT_TRUE(mergeLog().join('\n').contains(QStringLiteral("File Merge Complete")));
    EXPECT_FALSE(vs()->isMergeFileProgressDialogVisible()) << "closed by the merge's own answer";
    // The total is replaced and not added up: 1 from the first message, then 2 and not 3.
    EXPECT_EQ(app()->pendingChangesCount(), 2);
}

// Here the merge comes first and the port is loaded afterwards, so the marks have to wait in the
// tree. Port index 4 occurs twice in the message and must still give a single entry.
TEST_F(MergeResponseTest, PortsNoEditorLoadedAreKeptAndOverlaidWhenLoaded)
{
    ASSERT_TRUE(receive(merge(R"("portChanges":[)"
                              R"({"portIndex":4,"keyLabels":{"isEnabled":true,"isSet":true},"priorityCallVolumeGain":3,)"
                              R"("keyPanelInfo":[{"keypanelIndex":0},{"keypanelIndex":2}]},)"
                              R"({"portIndex":4,"doNotInterrupt":{"isEnabled":true,"isSet":false},"keyPanelInfo":[{"keypanelIndex":5}]}])",
                              R"({"pendingChangeCount":6,"resourceChanges":[)" + counter(0, 4, 2) + "]}")));
    ASSERT_EQ(tree()->mergePortChangeModels()->list().size(), 1);
    // Holds its own shared pointer, so the entry can still be read here after later messages
    // change the list.
    auto entry = tree()->mergePortChangeModels()->list().at(0);
    // The port index is shifted to a number, 4 to 5, but keypanel indexes are kept as sent:
    // keypanel 2 stays 2 below.
    EXPECT_EQ(entry->portIndex(), 5);
    EXPECT_TRUE(entry->keyLabelsEnabled_changed());
    EXPECT_TRUE(entry->priorityCallVolumeLevel_changed());
    EXPECT_TRUE(entry->doNotInterruptEnabled_changed());  // the second occurrence adds flags...
    EXPECT_FALSE(entry->setupPageRestrictEnabled_changed());
    ASSERT_EQ(entry->mergePortKeypanelChangeModels()->list().size(), 2);  // ...but no keypanels
    EXPECT_EQ(entry->mergePortKeypanelChangeModels()->list().at(1)->keypanelIndex(), 2);
    EXPECT_TRUE(entry->mergePortKeypanelChangeModels()->list().at(1)->changedSetupPage());
    EXPECT_EQ(app()->pendingChangesCount(), 6);

    auto port = loadPort(5);
    // Called explicitly, because the port came after the merge and its marks have to be overlaid
    // from the kept entry.
    handler->UpdatePortChangeIndicatorsWithMergeChanges(*port);
    EXPECT_TRUE(port->keyLabelsEnabled_changed());
    EXPECT_TRUE(port->doNotInterruptEnabled_changed());
    // Neither occurrence of the port names force tones, so the overlay must not mark them.
    EXPECT_FALSE(port->forceTonesEnabled_changed());
    // The loaded port has keypanel 0 only, so the kept mark for keypanel 2 finds no counterpart
    // here.
    EXPECT_TRUE(port->keyPanels()->list().at(0)->changedSetupPage());

    // A second merge first drops every entry of the first.
    const QUuid firstId = entry->id();
    // Ids are taken before the next merge, because they are needed to ask the context about
    // entities that should be gone by then.
    const QUuid keyPanelId = entry->mergePortKeypanelChangeModels()->list().at(0)->id();
    ASSERT_TRUE(receive(merge(R"("portChanges":[{"portIndex":6,"toneEnabled":{"isEnabled":true,"isSet":true}}])")));
    ASSERT_EQ(tree()->mergePortChangeModels()->list().size(), 1);
    // The new entry is port index 6, stored as 7. Port 5 still sits in an editor, but that does
    // not make port 7 loaded.
    EXPECT_EQ(tree()->mergePortChangeModels()->list().at(0)->portIndex(), 7);
    EXPECT_FALSE(context.contains(firstId));
    EXPECT_FALSE(context.contains(keyPanelId));
}

TEST_F(MergeResponseTest, LoadedPortTakesTheMarksAndItsCounterAtOnce)
{
    // Loading before the merge is the point of this test: the marks go straight to the entities
    // and both tree lists stay empty.
    auto port = loadPort(3);
    ASSERT_TRUE(receive(merge(R"("portChanges":[{"portIndex":2,"setupPageRestrict":{"isEnabled":true,"isSet":true},)"
                              R"("keyPanelInfo":[{"keypanelIndex":0,"setupPageIndex":0}]}],)"
                              R"("pageChanges":[{"portIndex":2,"setupPageIndex":0,"key":[{"keyIndex":2,"label":"CAM",)"
                              R"("rxAssignments":[{"levelIndex":0,"matrixIndex":0,"resourceType":1,"resourceIndex":0}]}]}])",
                              R"({"pendingChangeCount":4,"resourceChanges":[)" + counter(0, 2, 3) + "]}")));
    EXPECT_TRUE(tree()->mergePortChangeModels()->list().isEmpty());
    EXPECT_TRUE(tree()->mergePortSetupChangeModels()->list().isEmpty());
    // The merged value itself is written, not just its change mark.
    EXPECT_TRUE(port->setupPageRestrictEnabled());
    EXPECT_TRUE(port->setupPageRestrictEnabled_changed());
    EXPECT_TRUE(port->setupPageRestrictEnabled_visible());
    // The port takes its own counter of 3 and not the application's total of 4.
    EXPECT_EQ(port->pendingChangesCount(), 3);
    auto keyPanel = port->keyPanels()->list().at(0);
    EXPECT_TRUE(keyPanel->changedSetupPage());
    // The keypanel must point to the very page the port already owns, so the addresses are
    // compared; a copy would miss later edits to that page.
    EXPECT_EQ(keyPanel->setupPage().data(), port->setupPages()->list().at(0).data());
    auto key = port->setupPages()->list().at(0)->keyPanelKeys()->list().at(2);
    EXPECT_EQ(key->label(), "CAM");
    EXPECT_TRUE(key->label_changed());
    EXPECT_TRUE(key->listenAssignments_changed());
    // The merged key has rxAssignments but no txAssignments, so only the listen side is marked.
    EXPECT_FALSE(key->talkAssignments_changed());
    // This is the level 0 entity built by loadPort(). The merge marks it and resolves resource
    // type 1, index 0 to the party line added by the fixture.
    auto level = key->listenAssignments()->list().at(0);
    EXPECT_TRUE(level->assignmentChanged());
    EXPECT_EQ(level->keyAssignmentResource()->role(), 1);
}

// The statistics hold no page counters, so the counts expected here can come only from the merged
// keys themselves.
TEST_F(MergeResponseTest, PagesNoEditorLoadedAreKeptWithTheirRealCount)
{
    ASSERT_TRUE(receive(merge(
        R"("pageChanges":[{"portIndex":1,"setupPageIndex":3,"key":[{"keyIndex":0,"label":"A","rxLatchDisabled":true},)"
        R"({"keyIndex":1,"txAssignments":[{"levelIndex":1},{"levelIndex":2}]}]},)"
        R"({"portIndex":1,"setupPageIndex":3,"key":[{"keyIndex":4,"txKeyRestricted":true}]}])")));
    ASSERT_EQ(tree()->mergePortSetupChangeModels()->list().size(), 1);
    auto entry = tree()->mergePortSetupChangeModels()->list().at(0);
    EXPECT_EQ(entry->portIndex(), 2);
    ASSERT_EQ(entry->mergeSetupPageChangeModels()->list().size(), 2);  // one per merged entry
    auto page = entry->mergeSetupPageChangeModels()->list().at(0);
    EXPECT_EQ(page->setupPageIndex(), 3);
    // Counts keys and not single changes. Key 0 has a new label and a latch flag but counts once;
    // with key 1 the first entry comes to 2.
    EXPECT_EQ(page->pendingChangeCount(), 2);
    auto first = page->mergeKeyPanelKeyChangeModels()->list().at(0);
    EXPECT_TRUE(first->label_changed());
    EXPECT_TRUE(first->isListenLatchDisabled_changed());
    EXPECT_FALSE(first->listenAssignments_changed());  // no rx assignments
    auto second = page->mergeKeyPanelKeyChangeModels()->list().at(1);
    EXPECT_TRUE(second->talkAssignments_changed());
    ASSERT_EQ(second->tempTalkKeys()->list().size(), 2);
    // Assignment levels keep the index from the message, without the shift that port numbers get.
    EXPECT_EQ(second->tempTalkKeys()->list().at(1)->levelIndex(), 2);

    // Loading the page overlays the keys of both entries and counts all three.
    auto port = loadPort(2);
    auto loadedPage = port->setupPages()->list().at(0);
    // loadPort() creates page 0, while the kept entries belong to page 3; the indexes have to
    // agree for the overlay to find them.
    loadedPage->setSetupPageIndex(3);
    // Key 4 is not among the three keys of the loaded page, so it is built separately and passed
    // in. Only the second entry names it, so its mark shows that the search does not stop at the
    // first.
    auto key = context.build<KeyPanelKey>();
    key->setKeyIndex(4);
    handler->UpdateSetupPageChangeIndicatorsWithMergeChanges(*port, *loadedPage, *key);
    EXPECT_TRUE(key->isTalkKeyRestricted_changed());
    // 2 keys from the first entry and 1 from the second give 3, although only one key was passed
    // to the call.
    EXPECT_EQ(loadedPage->pendingChangesCount(), 3);
}

TEST_F(MergeResponseTest, AppliedOrClearedChangesEndTheMergeMarks)
{
    // Ports 5 and 6 get marks and port 5 also gets a page, so clearing port 5 has to reach both
    // lists of the tree and leave port 6 alone.
    const std::string body = R"("portChanges":[{"portIndex":4,"keyLabels":{"isEnabled":true,"isSet":true}},)"
                             R"({"portIndex":5,"keyLabels":{"isEnabled":true,"isSet":true}}],)"
                             R"("pageChanges":[{"portIndex":4,"setupPageIndex":0,"key":[{"keyIndex":0,"label":"A"}]}])";
    ASSERT_TRUE(receive(merge(body)));
    ASSERT_EQ(tree()->mergePortChangeModels()->list().size(), 2);
    // Clearing port 5's changes ends its marks only.
    ASSERT_TRUE(receive(R"({"messageType":43,"type":3,"status":1,"resource":[{"matrixIndex":0,"resourceType":0,"resourceIndex":4}],)"
                        R"("changeStatistics":{"pendingChangeCount":1}})"));
    ASSERT_EQ(tree()->mergePortChangeModels()->list().size(), 1);
    EXPECT_EQ(tree()->mergePortChangeModels()->list().at(0)->portIndex(), 6);
    EXPECT_TRUE(tree()->mergePortSetupChangeModels()->list().isEmpty());
    // Empty lists are not enough: the entry and the keys nested under its pages must leave the
    // context as well.
    EXPECT_EQ(countOf<MergePortSetupChangeModel>(), 0);
    EXPECT_EQ(countOf<MergeKeyPanelKeyChangeModel>(), 0);

    // Applying everything ends the rest.
    ASSERT_TRUE(receive(R"({"messageType":43,"type":0,"status":1,"changeStatistics":{"pendingChangeCount":0}})"));
    // This message names no resource, and the mark of port 6 ends all the same.
    EXPECT_TRUE(tree()->mergePortChangeModels()->list().isEmpty());
    EXPECT_EQ(countOf<MergePortChangeModel>(), 0);
}

// One message touches every kind of list at once, with a different counter for each resource that
// has one, so a count that lands on the wrong model can be noticed.
TEST_F(MergeResponseTest, ResourcesAndListsTakeMarksAndCounters)
{
    // Port 5 is loaded so that its counter has two places to reach: the port and its row.
    auto shownPort = loadPort(5);
    // The fixture adds no resource of role 13, so the group is built here. It has no row either;
    // its count is read from the group itself.
    auto group = context.build<AssignmentGroupResource>();
    group->setKeyAssignmentIndex(1);
    group->setRole(13);
    // The property editor shows port 7, which the merge does not name.
    auto* properties = context.find<PropertyEditorViewModel>([](PropertyEditorViewModel*) { return true; });
    ASSERT_NE(properties, nullptr);
    properties->setResource(context.getSharedPointerById<KeyAssignmentResource>(resourceAt(0, 7)->id()));
    // The first entry is port index 4, which is number 5. The entries of types 7 and 4 match no
    // resource in the fixture, and the message must still be accepted.
    ASSERT_TRUE(receive(merge(
        R"("resourceChanges":[{"resourceType":0,"resourceIndex":4,"matrixIndex":0,"alphas":{"alpha6":"CAM5"}},)"
        R"({"resourceType":7,"resourceIndex":0,"matrixIndex":0,"alphas":{"alpha6":"MTX"}},)"
        R"({"resourceType":4,"resourceIndex":0,"matrixIndex":0,"alphas":{"alpha6":"GPO"}}],)"
        R"("partyLineChanges":[{"index":0,"memberList":[{"index":1,"member":true,"plt":true}]}],)"
        R"("ifbChanges":[{"index":0,"outputGain":-6,"dimLevel":2,"remoteTally":{"isEnabled":true,"isSet":true}}],)"
        R"("slChanges":[{"index":0,"portMembers":[{"index":2,"member":true}],)"
        R"("relays":[{"index":4,"relayMatrixIndex":0,"relayResourceType":4,"relayResourceIndex":0}]}],)"
        R"("ifbslChanges":[{"index":0,"ifbml":[{"index":0,"member":true}],"listenSourceIndex":3}],)"
        R"("agChanges":[{"index":0,"memberOnlyScrollEnabled":true,"memberList":[{"matrixIndex":0,"resourceType":0,"resourceIndex":0}]}])",
        R"({"pendingChangeCount":12,"nameEditorChangeCount":2,"resourceChanges":[)" + counter(0, 4, 2) + ","
            + counter(2, 0, 5) + "," + counter(13, 0, 1) + R"(],"resourceTypeChanges":[)"
            + R"({"resourceType":0,"pendingChangeCount":1},{"resourceType":12,"pendingChangeCount":9},)"
            + R"({"resourceType":4,"pendingChangeCount":1}]})")));
    // Names of port 5: marks, the loaded port's counter, the row's count from
    // the statistics (after the constant 1 of the resource step).
    EXPECT_TRUE(resourceAt(0, 5)->alpha_6_changed());
    EXPECT_EQ(shownPort->pendingChangesCount(), 2);
    EXPECT_EQ(rowOf(0, 5)->changeCount(), 2);
    // A party line without a counter gets 0 and its resource.
    auto* partyLine = context.find<PartyLineModel>([](PartyLineModel* m) { return m->resourceIndex() == 1; });
    ASSERT_NE(partyLine, nullptr);
    EXPECT_EQ(partyLine->resourceDetail()->role(), 1);
    EXPECT_TRUE(partyLine->permanentMemberLists()->list().at(0)->isTalker_changed());
    // The IFB: output gain without output port marks it; the counter.
    auto* ifb = context.find<IfbModel>([](IfbModel* m) { return m->resourceIndex() == 1; });
    ASSERT_NE(ifb, nullptr);
    EXPECT_EQ(ifb->outputGain(), -6);
    EXPECT_TRUE(ifb->isOutputGain_changed());
    EXPECT_TRUE(ifb->isDimLevel_changed());
    // The message has an output gain but no output port, so only the gain is marked.
    EXPECT_FALSE(ifb->isOutputPort_changed());
    EXPECT_TRUE(ifb->remoteTally()->isRemoteTally_changed());
    // Taken from counter(2, 0, 5), the entry for resource type 2 at index 0.
    EXPECT_EQ(ifb->pendingChangesCount(), 5);
    // The IFB's output gain count is its output port's (it has none here),
    // never the count of the port the property editor shows.
    EXPECT_EQ(rowOf(0, 7)->changeCount(), 0);
    // The special list: member marked, invalid relay slot ignored, no counter.
    auto* specialList = context.find<SpecialListModel>([](SpecialListModel* m) { return m->resourceIndex() == 1; });
    ASSERT_NE(specialList, nullptr);
    // Membership is marked twice, on the list as a whole and on the member named in the message.
    EXPECT_TRUE(specialList->isMemberList_changed());
    EXPECT_TRUE(specialList->memberLists()->list().at(0)->hasChanged());
    EXPECT_FALSE(specialList->isRelayIndex4_changed());
    // The IFB special list: member and listen source.
    auto* ifbList = context.find<IFBSpecialListModel>([](IFBSpecialListModel* m) { return m->resourceIndex() == 1; });
    ASSERT_NE(ifbList, nullptr);
    EXPECT_TRUE(ifbList->memberLists()->list().at(0)->hasChanged());
    // listenSourceIndex 3 is resolved to the port resource with number 4.
    EXPECT_EQ(ifbList->listenSource()->keyAssignmentIndex(), 4);
    // The assignment group: members-only mark and both counts.
    auto* agrp = context.find<AssignmentGroupModel>([](AssignmentGroupModel* m) { return m->resourceIndex() == 1; });
    ASSERT_NE(agrp, nullptr);
    // The scroll mark and its value sit on the resource, while the members belong to the model.
    // The same counter of 1 has to reach both objects.
    EXPECT_TRUE(group->isScrollMembersOnlySet_changed());
    EXPECT_TRUE(group->isScrollMembersOnlySet());
    EXPECT_EQ(agrp->pendingChangesCount(), 1);
    EXPECT_EQ(group->changeCount(), 1);
    // Names editor counters; type 12 ignored.
    EXPECT_EQ(app()->resourcePendingChangesCount(), 2);
    // The per-type counters feed separate totals: type 0 goes here and type 4 to the next one.
    // They are independent of nameEditorChangeCount, which is 2.
    EXPECT_EQ(app()->ppNamePendingChangeCount(), 1);
    EXPECT_EQ(app()->ryNamePendingChangeCount(), 1);
    EXPECT_EQ(app()->pendingChangesCount(), 12);
}

// A special list missing from the statistics keeps its old count, whereas an IFB or party line
// without a counter is set to 0.
TEST_F(MergeResponseTest, SpecialListWithoutCounterKeepsItsCount)
{
    // Creates the list without any relay or count, so that the merge below meets an existing
    // model.
    ASSERT_TRUE(receive(R"({"messageType":60,"slml":{"index":0}})"));
    auto* specialList = context.find<SpecialListModel>([](SpecialListModel* m) { return m->resourceIndex() == 1; });
    // A value other than 0 is needed, because a count wrongly reset to 0 would otherwise look the
    // same as one left alone.
    specialList->setPendingChangesCount(4);
    ASSERT_TRUE(receive(merge(R"("slChanges":[{"index":0,"relays":[{"index":1,"relayMatrixIndex":0,"relayResourceType":4,"relayResourceIndex":0}]}])")));
    EXPECT_EQ(specialList->pendingChangesCount(), 4);
    // Relay slots are zero-based in the message and numbered from 1 in the model, so index 1 marks
    // relay 2.
    EXPECT_TRUE(specialList->isRelayIndex2_changed());
    EXPECT_EQ(specialList->resourceDetail()->role(), 3);
}
