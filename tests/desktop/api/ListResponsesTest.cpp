/*
 * Feeds JSON answers for IFBs, IFB special lists and party lines through receive() and checks the
 * models, editors and rows that result. The fixture first connects, then delivers two matrices and
 * a resource list, because the expected ids are looked up among those resources. Messages within
 * one test work on the same entity context, so later expectations depend on what earlier messages
 * left behind. The JSON carries zero-based indexes while most entities number from 1; the lookup
 * helpers take the zero-based form and shift it.
 */
#include "../HandlerFixture.h"

#include <string>

using namespace zorvan_desktopclient;

namespace {

// Returns a key with its value but no enclosing braces, so the caller supplies the comma before it
// and the brace that ends the message. statistics(5, 2, 2, 1) gives a total of 5 and one counter
// of 1 for type 2, index 2. Total and counter are independent, which lets a test tell the
// application's count from a model's count.
std::string statistics(int total, int type, int index, int count)
{
    return R"("changeStatistics":{"pendingChangeCount":)" + std::to_string(total)
        + R"(,"resourceChanges":[{"resourceAddress":{"matrixIndex":0,"resourceType":)" + std::to_string(type)
        + R"(,"resourceIndex":)" + std::to_string(index) + R"(},"pendingChangeCount":)" + std::to_string(count) + "}]}";
}

} // namespace

// Ports 0 to 7 on matrix 0 (port 9 on matrix 1 only), IFBs 2 and 4, IFB
// special list 0, party line 0 and the NULL assignment (special function 0).
class ListResponsesTest : public HandlerFixture {
protected:
    // Runs anew for each test, so no test sees another's entities. The matrices are sent before
    // the resources that refer to them by matrixIndex.
    ListResponsesTest()
    {
        setConnection(IntercomConnectionState::CONNECTED);
        receive(R"({"messageType":39,"matrix":[{"matrixIndex":0},{"matrixIndex":1}]})");
        // The fixed entries carry no trailing comma because each port added by the loop starts
        // with its own.
        std::string resources = R"({"resourceType":6,"resourceIndex":0,"matrixIndex":0},)"
                                R"({"resourceType":2,"resourceIndex":2,"matrixIndex":0},{"resourceType":2,"resourceIndex":4,"matrixIndex":0},)"
                                R"({"resourceType":14,"resourceIndex":0,"matrixIndex":0},{"resourceType":1,"resourceIndex":0,"matrixIndex":0},)"
                                R"({"resourceType":0,"resourceIndex":9,"matrixIndex":1})";
        for (int port = 0; port < 8; ++port)
            resources += R"(,{"resourceType":0,"resourceIndex":)" + std::to_string(port) + R"(,"matrixIndex":0})";
        receive(R"({"messageType":2,"resource":[)" + resources + "]}");
        // Starts the test body with an empty list, without entries left by the set-up messages.
        requests.clear();
    }

    template <typename Model>
    Model* list(int apiIndex) const
    {
        // A model stores the API index plus 1, so list<IfbModel>(2) looks for resourceIndex 3. The
        // result is null when no such model was built, which the tests use to prove that nothing
        // was created.
        return context.find<Model>([apiIndex](Model* m) { return m->resourceIndex() == apiIndex + 1; });
    }
    // Looks on matrix 0 only: resource(0, 9) finds nothing although port 9 exists on matrix 1. The
    // matrix is read last, and only for resources whose role and number already match.
    KeyAssignmentResource* resource(int role, int apiIndex) const
    {
        return context.find<KeyAssignmentResource>([=](KeyAssignmentResource* r) {
            return r->role() == role && r->keyAssignmentIndex() == apiIndex + 1 && r->matrixResource()->matrixIndex() == 0;
        });
    }
    KeyAssignmentResource* nullAssignment() const { return resource(6, 0); }
    IntercomManagerItemViewModel* rowOf(int role, int apiIndex) const
    {
        // The resource must exist, since the lookup result is dereferenced at once. Rows are then
        // matched by resource id and not by position.
        const QUuid id = resource(role, apiIndex)->id();
        return context.find<IntercomManagerItemViewModel>(
            [id](IntercomManagerItemViewModel* i) { return i->keyAssignmentResourceId() == id; });
    }
    // The predicate accepts whatever it is given, so this relies on the context holding a single
    // IFB editor.
    IFBEditorViewModel* ifbEditor() const { return context.find<IFBEditorViewModel>([](IFBEditorViewModel*) { return true; }); }
};

// IFB 2 comes first and IFB 4 last in one message, so the editor check can tell the last entry
// from the first.
TEST_F(ListResponsesTest, IfbResponseBuildsOnceLinksPortsAndShowsTheLastInTheEditor)
{
    ASSERT_TRUE(receive(R"({"messageType":55,"responseId":3,"ifbs":[)"
                        R"({"index":2,"inputPort":7,"listenPort":9,"remoteTally":{"isEnabled":true,"isSet":false}},)"
                        R"({"index":4,"dimLevel":-6,"outputGain":3}]})"));
    auto* ifb = list<IfbModel>(2);
    ASSERT_NE(ifb, nullptr);
    EXPECT_EQ(ifb->inputPortId(), resource(0, 7)->id());
    // Port 9 exists only on matrix 1: the NULL assignment.
    EXPECT_EQ(ifb->listenPortId(), nullAssignment()->id());
    // The listen source counts as set even though its port resolved to the NULL assignment.
    EXPECT_TRUE(ifb->isListenSource_set());
    EXPECT_TRUE(ifb->remoteTally()->isRemoteTallyEnabled());
    EXPECT_FALSE(ifb->remoteTally()->isRemoteTallySet());
    EXPECT_EQ(ifb->resourceDetailId(), resource(2, 2)->id());
    // A list response reports state and not an edit, so it raises no change mark.
    EXPECT_FALSE(ifb->isInputPort_changed());
    EXPECT_EQ(ifbEditor()->activeIfbId(), list<IfbModel>(4)->id());

    // A second response reuses the entity and its tallies; responseId 1 leaves the editor.
    const QUuid tally = ifb->remoteTallyId();
    ASSERT_TRUE(receive(R"({"messageType":55,"responseId":1,"ifbs":[{"index":2,"dimLevel":4}]})"));
    // Comparing pointers proves that the same model was updated; an equal index would also fit a
    // rebuilt one.
    EXPECT_EQ(list<IfbModel>(2), ifb);
    EXPECT_EQ(ifb->remoteTallyId(), tally);
    EXPECT_EQ(ifb->dimLevel(), 4);
    EXPECT_EQ(ifbEditor()->activeIfbId(), list<IfbModel>(4)->id());
}

// Answers to an edit carry a result, the new values and counters. The first one is refused with
// result 2, the later ones are accepted with result 1.
TEST_F(ListResponsesTest, IfbChangeResponseMarksAndCounts)
{
    receive(R"({"messageType":55,"responseId":1,"ifbs":[{"index":2,"outputPort":3}]})");
    auto* ifb = list<IfbModel>(2);
    ASSERT_NE(ifb, nullptr);
    // A refused edit changes nothing.
    ASSERT_TRUE(receive(R"({"messageType":68,"result":2,"ifb":{"index":2,"dimLevel":9},)" + statistics(5, 2, 2, 1) + "}"));
    // The refused message offered dimLevel 9 and a total of 5. Both values stay at 0, so its
    // statistics are ignored along with its edit.
    EXPECT_EQ(ifb->dimLevel(), 0);
    EXPECT_EQ(app()->pendingChangesCount(), 0);

    // Output gain alone marks the gain; with the output port only the port is
    // marked. The output port's row takes its count; the row of what the
    // property editor shows (another port) does not.
    auto* properties = context.find<PropertyEditorViewModel>([](PropertyEditorViewModel*) { return true; });
    ASSERT_NE(properties, nullptr);
    // Shows port index 6 while the IFB's output port is index 3 from the first message, so a count
    // written to the wrong row would be noticed.
    properties->setResource(context.getSharedPointerById<KeyAssignmentResource>(resource(0, 6)->id()));
    ASSERT_TRUE(receive(R"({"messageType":68,"result":1,"ifb":{"index":2,"outputGain":-3},"pendingOutputPortChangeCount":2,)"
                        R"("pendingOutputPortGainChangeCount":1,)" + statistics(5, 2, 2, 1) + "}"));
    EXPECT_EQ(ifb->outputGain(), -3);
    // Both rows are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(rowOf(0, 3) && rowOf(0, 6));
    EXPECT_EQ(rowOf(0, 3)->changeCount(), 2);
    EXPECT_EQ(rowOf(0, 6)->changeCount(), 0);
    EXPECT_TRUE(ifb->isOutputGain_changed());
    EXPECT_FALSE(ifb->isOutputPort_changed());
    EXPECT_EQ(ifb->pendingChangesCount(), 1);
    // The gain counter is 1 and the port counter 2, so swapping the two fields would fail either
    // here or at the row check.
    EXPECT_EQ(ifb->pendingOutputGainChangesCount(), 1);
    EXPECT_EQ(app()->pendingChangesCount(), 5);

    // Without this reset, the mark left by the previous edit could not be told from one set by the
    // next message.
    ifb->setIsOutputGain_changed(false);
    ASSERT_TRUE(receive(R"({"messageType":68,"result":1,"ifb":{"index":2,"outputGain":-4,"outputPort":5},)" + statistics(6, 0, 0, 0) + "}"));
    EXPECT_TRUE(ifb->isOutputPort_changed());
    EXPECT_FALSE(ifb->isOutputGain_changed());
    EXPECT_EQ(ifb->outputPortId(), resource(0, 5)->id());
    // No counter for the IFB in the statistics: 0.
    EXPECT_EQ(ifb->pendingChangesCount(), 0);
}

TEST_F(ListResponsesTest, IfbUpdateWritesValuesOnlyAndNeverCreates)
{
    // The message is accepted, as receive() returns true, yet no model appears for an IFB that no
    // list response has built.
    ASSERT_TRUE(receive(R"({"messageType":63,"ifb":{"index":4,"dimLevel":2}})"));
    EXPECT_EQ(list<IfbModel>(4), nullptr);
    // Builds the model that the next update needs as its target.
    receive(R"({"messageType":55,"responseId":1,"ifbs":[{"index":4}]})");
    ASSERT_TRUE(receive(R"({"messageType":63,"ifb":{"index":4,"dimLevel":2,"inputPort":1}})"));
    EXPECT_EQ(list<IfbModel>(4)->dimLevel(), 2);
    EXPECT_FALSE(list<IfbModel>(4)->isDimLevel_changed());
    // Not connected: dropped.
    setConnection(IntercomConnectionState::DISCONNECTING);
    // receive() returns true here as well, so only the unchanged value 2 shows that the update was
    // dropped.
    ASSERT_TRUE(receive(R"({"messageType":63,"ifb":{"index":4,"dimLevel":7}})"));
    EXPECT_EQ(list<IfbModel>(4)->dimLevel(), 2);
}

// One list goes through response, edit, update and a final response. The steps depend on their
// order, because each starts from the members and counts the previous one left.
TEST_F(ListResponsesTest, IfbSpecialListMembersEditorAndChanges)
{
    // Selected by hand so that the response's clearing of the selection can be observed.
    resource(2, 2)->setIsSelected(true);
    ASSERT_TRUE(receive(R"({"messageType":57,"responseId":4,"specialMember":[{"index":0,"listenSourceIndex":65535,)"
                        R"("ifbml":[{"index":2,"member":true},{"index":4,"member":true}]}]})"));
    auto* sl = list<IFBSpecialListModel>(0);
    ASSERT_NE(sl, nullptr);
    ASSERT_EQ(sl->memberLists()->list().size(), 2);
    // Members number from 1 like the lists: IFB indexes 2 and 4 are stored as 3 and 5, in message
    // order.
    EXPECT_EQ(sl->memberLists()->list().at(0)->resourceIndex(), 3);
    EXPECT_EQ(sl->memberLists()->list().at(1)->resourceIndex(), 5);
    EXPECT_FALSE(resource(2, 2)->isSelected());
    EXPECT_EQ(sl->listenSourceId(), nullAssignment()->id());
    EXPECT_TRUE(sl->isListenSource_set());
    auto* editor = context.find<IFBSpecialListEditorViewModel>([](IFBSpecialListEditorViewModel*) { return true; });
    EXPECT_EQ(editor->activeIfbSlId(), sl->id());
    EXPECT_EQ(editor->nullAssignmentResourceId(), nullAssignment()->id());

    // Responses only add.
    ASSERT_TRUE(receive(R"({"messageType":57,"responseId":1,"specialMember":[{"index":0,"ifbml":[{"index":4,"member":true}]}]})"));
    // Naming IFB 4 again adds no duplicate, and leaving out IFB 2 does not remove it.
    EXPECT_EQ(sl->memberLists()->list().size(), 2);

    // An edit removing IFB 2 and naming IFB 4 marks the list and moves the selection.
    const QUuid removed = sl->memberLists()->list().at(0)->id();
    ASSERT_TRUE(receive(R"({"messageType":80,"result":1,"specialMember":{"index":0,"listenSourceIndex":6,)"
                        R"("ifbml":[{"index":4,"member":true},{"index":2,"member":false}]},)" + statistics(3, 14, 0, 2) + "}"));
    ASSERT_EQ(sl->memberLists()->list().size(), 1);
    // The removed member has to leave the context too, not just the list.
    EXPECT_EQ(context.getById(removed), nullptr);
    EXPECT_TRUE(sl->isMemberList_changed());
    EXPECT_TRUE(sl->isListenSource_changed());
    EXPECT_EQ(sl->listenSourceId(), resource(0, 6)->id());
    // IFB 4 was a member already; being named in the edit is enough to mark it.
    EXPECT_TRUE(sl->memberLists()->list().at(0)->hasChanged());
    EXPECT_EQ(sl->pendingChangesCount(), 2);
    EXPECT_EQ(app()->pendingChangesCount(), 3);
    EXPECT_EQ(editor->selectedResource(), resource(2, 4)->id());

    // An update for an unknown list builds it through the membership step.
    ASSERT_TRUE(receive(R"({"messageType":61,"specialMember":{"index":3,"ifbml":[{"index":2,"member":true}]}})"));
    // The set-up has an IFB special list resource for index 0 only, so the model is built even
    // without a resource for index 3.
    ASSERT_NE(list<IFBSpecialListModel>(3), nullptr);
    EXPECT_EQ(list<IFBSpecialListModel>(3)->memberLists()->list().size(), 1);

    // A change of that list, which the editor does not show, marks and
    // counts that list and leaves the shown one and the selection alone.
    sl->setIsMemberList_changed(false);
    ASSERT_TRUE(receive(R"({"messageType":80,"result":1,"specialMember":{"index":3,"listenSourceIndex":5,)"
                        R"("remoteTally":{"isEnabled":true,"isSet":false},"ifbml":[{"index":4,"member":true}]},)"
                        + statistics(4, 14, 3, 1) + "}"));
    auto* other = list<IFBSpecialListModel>(3);
    EXPECT_TRUE(other->isMemberList_changed());
    EXPECT_TRUE(other->isListenSource_changed());
    EXPECT_TRUE(other->tallies()->isRemoteTally_changed());
    EXPECT_EQ(other->pendingChangesCount(), 1);
    // IFB 2 came with the update and sits at position 0, so the newly added IFB 4 is at position
    // 1.
    EXPECT_TRUE(other->memberLists()->list().at(1)->hasChanged());
    EXPECT_FALSE(sl->isMemberList_changed());
    EXPECT_EQ(sl->pendingChangesCount(), 2);
    EXPECT_EQ(sl->listenSourceId(), resource(0, 6)->id());
    EXPECT_EQ(editor->selectedResource(), resource(2, 4)->id());
    EXPECT_EQ(app()->pendingChangesCount(), 4);

    // A response names IFB 4 as no member (a removal not yet sent): it goes.
    ASSERT_TRUE(receive(R"({"messageType":57,"responseId":4,"specialMember":[{"index":0,)"
                        R"("ifbml":[{"index":2,"member":true},{"index":4,"member":false}]}]})"));
    // The list held only IFB 4 before, so the size is 1 both before and after. The index check
    // that follows is what proves the exchange.
    ASSERT_EQ(sl->memberLists()->list().size(), 1);
    EXPECT_EQ(sl->memberLists()->list().at(0)->resourceIndex(), 3);
}

TEST_F(ListResponsesTest, PartyLineMembersTalliesAndEditorCounts)
{
    ASSERT_TRUE(receive(R"({"messageType":53,"responseId":2,"pls":[{"index":0,"localTally":{"isEnabled":true,"isSet":true},)"
                        R"("memberList":[{"index":3,"plt":true,"pll":true},{"index":5,"pll":true}],)"
                        R"("transientMemberList":[{"index":6,"plt":true}]}]})"));
    auto* pl = list<PartyLineModel>(0);
    ASSERT_NE(pl, nullptr);
    ASSERT_EQ(pl->permanentMemberLists()->list().size(), 2);
    // Party line members keep the API port index.
    auto first = pl->permanentMemberLists()->list().at(0);
    EXPECT_EQ(first->resourceIndex(), 3);
    EXPECT_EQ(first->memberDetailId(), resource(0, 3)->id());
    EXPECT_EQ(pl->transientMemberLists()->list().size(), 1);
    EXPECT_TRUE(pl->tallies()->isLocalTallySet());
    auto* editor = context.find<PartyLineEditorViewModel>([](PartyLineEditorViewModel*) { return true; });
    EXPECT_EQ(editor->activePLId(), pl->id());
    // Only port 3 has plt, while ports 3 and 5 both have pll, hence 1 talker and 2 listeners. Port
    // 6 talks too but is transient and stays out of these counts.
    EXPECT_EQ(editor->permanentTalkersCount(), 1);
    EXPECT_EQ(editor->permanentListenersCount(), 2);

    // Member false removes; members not named stay.
    const QUuid gone = first->id();
    // A port named with member false that is not listed is not added.
    ASSERT_TRUE(receive(R"({"messageType":53,"responseId":1,"pls":[{"index":0,"memberList":[{"index":3,"member":false},)"
                        R"({"index":7,"pll":true,"member":false}]}]})"));
    // Port 3 goes, port 7 is not added and the unnamed port 5 remains: 2 - 1 = 1.
    ASSERT_EQ(pl->permanentMemberLists()->list().size(), 1);
    EXPECT_EQ(context.getById(gone), nullptr);
    // The remaining port 5 only listens, so a recount would give 0 talkers; the 1 is the earlier
    // value left standing.
    EXPECT_EQ(editor->permanentTalkersCount(), 1);  // only responses for the editor count
}
