/*
 * Checks how messages about party lines, special lists and assignment groups build their models
 * and change members, marks, counters and editor selections. The constructor places the resources
 * in the registry, and the messages then refer to them by address, with indexes one below the
 * resource numbers. Updates (62, 60, 83) write live state without marks. Full responses (59, 82)
 * fill the models, and in these tests an id of 5 or 9 also makes a list the editor's active one,
 * while -1 does not. Change responses (76, 78, 85) mark what they name and distribute the
 * counters.
 */
#include "../HandlerFixture.h"

#include <string>

using namespace zorvan_desktopclient;

namespace {

// Yields one member of a JSON object without surrounding braces, so the caller has to place it
// after a comma and close the object. total is the count of the whole configuration; counters is
// finished JSON from counter(), and an empty string gives an empty array.
std::string statistics(int total, const std::string& counters = std::string())
{
    return R"("changeStatistics":{"pendingChangeCount":)" + std::to_string(total) + R"(,"resourceChanges":[)" + counters
        + "]}";
}

std::string counter(int type, int index, int count, int matrix = 0)
{
    return R"({"resourceAddress":{"matrixIndex":)" + std::to_string(matrix) + R"(,"resourceType":)" + std::to_string(type)
        + R"(,"resourceIndex":)" + std::to_string(index) + R"(},"pendingChangeCount":)" + std::to_string(count) + "}";
}

} // namespace

// Resources built straight into the registry: ports 1 to 4, party lines,
// special lists, a relay, a remote port, the empty-assignment placeholder and
// assignment groups, with intercom manager rows for the lists.
class ListChangesTest : public HandlerFixture {
protected:
    // The connection comes first because list messages are dropped in any other state tried here.
    // Port 1 exists in matrix 0 and in matrix 2, so a lookup that ignores the matrix can find the
    // wrong one.
    ListChangesTest()
    {
        setConnection(IntercomConnectionState::CONNECTED);
        for (int number = 1; number <= 4; ++number)
            add(0, number);
        add(0, 1, 2);  // port 1 of matrix 2
        add(6, 1);     // the empty assignment
        add(4, 1);     // relay 1
        for (int number = 1; number <= 3; ++number) {
            row(add(1, number));
            row(add(3, number));
            // Groups use their own resource type, and unlike party lines and special lists they
            // get no manager row and no matrix resource here.
            auto group = context.build<AssignmentGroupResource>();
            group->setKeyAssignmentIndex(number);
            group->setRole(13);
        }
    }

    // Creates a resource together with a matrix resource of its own. The number counts from 1, so
    // add(0, 1, 2) answers to the message address matrix 2, type 0, index 0. Several callers drop
    // the result and the tests still find the resource, because the context keeps what it builds.
    QSharedPointer<KeyAssignmentResource> add(int role, int number, int matrix = 0)
    {
        auto resource = context.build<KeyAssignmentResource>();
        resource->setRole(role);
        resource->setKeyAssignmentIndex(number);
        auto matrixResource = context.build<MatrixResource>();
        matrixResource->setMatrixIndex(matrix);
        resource->setMatrixResource(matrixResource);
        return resource;
    }
    // The row is tied to its resource, whose id is what rowOf later searches for.
    void row(const QSharedPointer<KeyAssignmentResource>& resource)
    {
        auto item = context.build<IntercomManagerItemViewModel>();
        item->setKeyAssignmentResource(resource);
        alias<ApplicationState>("appState")->intercomManagerItemViewModels()->append(item);
    }
    // Role and number are compared before the matrix resource is read. That order matters for the
    // group resources, which are built without setting one. The matrix defaults to 0, so the port
    // of matrix 2 has to be asked for explicitly.
    KeyAssignmentResource* resourceAt(int role, int number, int matrix = 0) const
    {
        return context.find<KeyAssignmentResource>([=](KeyAssignmentResource* r) {
            return r->role() == role && r->keyAssignmentIndex() == number && r->matrixResource()->matrixIndex() == matrix;
        });
    }
    // The resource has to exist in matrix 0, since its id is read without a check. Only party
    // lines and special lists have rows in this fixture.
    IntercomManagerItemViewModel* rowOf(int role, int number) const
    {
        const QUuid id = resourceAt(role, number)->id();
        return context.find<IntercomManagerItemViewModel>(
            [id](IntercomManagerItemViewModel* i) { return i->keyAssignmentResourceId() == id; });
    }
    // Takes the list number, one above the message index: {"index":0} makes list 1. A null result
    // means that no model was built, which the test for dropped messages relies on.
    template <typename Model>
    Model* list(int number) const
    {
        return context.find<Model>([number](Model* m) { return m->resourceIndex() == number; });
    }
    // Accepts the first object of the type, so it assumes that a single editor of each kind is
    // registered.
    template <typename Editor>
    Editor* editor() const
    {
        return context.find<Editor>([](Editor*) { return true; });
    }
    // Lookups return raw pointers, while setters such as setActivePL are given shared ones. The
    // existing shared pointer is fetched by id, because wrapping the raw pointer in a new one
    // would create a second owner and delete the object twice.
    template <typename Model>
    QSharedPointer<Model> shared(Model* model) const
    {
        return context.getSharedPointerById<Model>(model->id());
    }
    // Member numbers (`resourceIndex`) of a member list, in order.
    template <typename List>
    static std::vector<int> numbers(const List* members)
    {
        // Equal numbers are kept, so a group holding port 1 of two matrices gives 1 twice.
        std::vector<int> result;
        for (const auto& m : members->list())
            result.push_back(m->resourceIndex());
        return result;
    }
};

// ---------------------------------------------------------------------------
// Party lines

TEST_F(ListChangesTest, PartyLineUpdateBuildsModelMembersAndCountsWithoutMarks)
{
    // The three entries cover a talker, a port that is no member in spite of its listen flag, and
    // a member with both flags. The transient entry has no flags at all and is still expected in
    // its list.
    ASSERT_TRUE(receive(R"({"messageType":62,"pl":{"index":1,"localTally":{"isEnabled":true,"isSet":true},)"
                        R"("memberList":[{"index":0,"member":true,"plt":true},{"index":1,"member":false,"pll":true},)"
                        R"({"index":2,"member":true,"pll":true,"plt":true}],"transientMemberList":[{"index":3}]}})"));
    auto* model = list<PartyLineModel>(2);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(context.contains(model->talliesId()));
    EXPECT_TRUE(model->tallies()->isLocalTallySet());
    EXPECT_FALSE(model->tallies()->isLocalTally_changed());
    EXPECT_EQ(model->resourceDetail()->keyAssignmentIndex(), 0);  // left to the caller
    // Members of a party line carry the index from the message, here 0 and 2, while their resource
    // detail has the number 1 above it. Members of special lists and groups show the number
    // itself, so expected values cannot be copied between these tests.
    EXPECT_EQ(numbers(model->permanentMemberLists()), (std::vector<int>{0, 2}));
    auto first = model->permanentMemberLists()->list().at(0);
    EXPECT_EQ(first->memberDetail()->keyAssignmentIndex(), 1);
    EXPECT_EQ(first->memberDetail()->matrixResource()->matrixIndex(), 0);
    EXPECT_TRUE(first->isTalker());
    EXPECT_FALSE(first->isTalker_changed());
    EXPECT_FALSE(first->hasChanged());
    EXPECT_EQ(numbers(model->transientMemberLists()), std::vector<int>{3});
    EXPECT_FALSE(model->isPermanentMemberList_changed());

    auto* plEditor = editor<PartyLineEditorViewModel>();
    // Ports 1 and 3 talk and only port 3 listens. The listen flag of port 2 does not count,
    // because it is no member. The editor holds these counts although the test sets no active
    // party line.
    EXPECT_EQ(plEditor->permanentTalkersCount(), 2);
    EXPECT_EQ(plEditor->permanentListenersCount(), 1);
    EXPECT_FALSE(plEditor->permanentTalkersCount_changed());
}

TEST_F(ListChangesTest, ListUpdatesAndFullResponsesAreDroppedUnlessConnected)
{
    // CONNECTING is not enough. Each message is still received successfully, so the proof lies in
    // the missing models.
    setConnection(IntercomConnectionState::CONNECTING);
    ASSERT_TRUE(receive(R"({"messageType":62,"pl":{"index":0,"memberList":[{"index":0,"member":true}]}})"));
    ASSERT_TRUE(receive(R"({"messageType":60,"slml":{"index":0,"portMembers":[{"index":0,"member":true}]}})"));
    ASSERT_TRUE(receive(R"({"messageType":59,"responseId":5,"slml":[{"index":0}]})"));
    ASSERT_TRUE(receive(R"({"messageType":83,"assignmentGroup":{"index":0}})"));
    ASSERT_TRUE(receive(R"({"messageType":82,"requestId":9,"assignmentGroup":[{"index":0}]})"));
    EXPECT_EQ(list<PartyLineModel>(1), nullptr);
    EXPECT_EQ(list<SpecialListModel>(1), nullptr);
    EXPECT_EQ(list<AssignmentGroupModel>(1), nullptr);
}

TEST_F(ListChangesTest, PartyLineKnownMembersFollowTheirKeys)
{
    ASSERT_TRUE(receive(R"({"messageType":62,"pl":{"index":0,)"
                        R"("memberList":[{"index":0,"member":true,"plt":true},{"index":1,"member":true,"pll":true}],)"
                        R"("transientMemberList":[{"index":2,"plt":true},{"index":3,"pll":true}]}})"));
    auto* model = list<PartyLineModel>(1);
    ASSERT_NE(model, nullptr);
    // The id is read while the member still exists, so that the registry can be asked for it after
    // the removal.
    const QUuid removedId = model->permanentMemberLists()->list().at(1)->id();
    // A missing key changes nothing, so member 0 keeps its talk flag. A permanent member leaves by
    // "member":false. A transient one leaves when no flag remains: index 2 had only talk and loses
    // it, while index 3 gains talk and stays.
    ASSERT_TRUE(receive(R"({"messageType":62,"pl":{"index":0,"memberList":[{"index":0},{"index":1,"member":false}],)"
                        R"("transientMemberList":[{"index":2,"plt":false},{"index":3,"plt":true}]}})"));
    EXPECT_EQ(numbers(model->permanentMemberLists()), std::vector<int>{0});
    EXPECT_TRUE(model->permanentMemberLists()->list().at(0)->isTalker());  // absent keys leave it
    EXPECT_FALSE(context.contains(removedId));
    EXPECT_EQ(numbers(model->transientMemberLists()), std::vector<int>{3});
}

TEST_F(ListChangesTest, PartyLineChangeResponseMarksAndCountsTheNamedPartyLine)
{
    auto* plEditor = editor<PartyLineEditorViewModel>();
    ASSERT_TRUE(receive(R"({"messageType":62,"pl":{"index":0,"memberList":[{"index":3,"member":true}]}})"));
    auto* active = list<PartyLineModel>(1);
    // Message 62 leaves the resource detail to the caller, so the test links the model to its
    // resource itself.
    active->setResourceDetail(shared(resourceAt(1, 1)));
    plEditor->setActivePL(shared(active));
    const QUuid selected = active->permanentMemberLists()->list().at(0)->memberDetailId();
    plEditor->setSelectedResource(selected);

    ASSERT_TRUE(receive(R"({"messageType":76,"pl":{"index":1,"localTally":{"isEnabled":true,"isSet":false},)"
                        R"("memberList":[{"index":2,"member":true,"pll":true}]},)"
                        + statistics(9, counter(1, 1, 4)) + "}"));
    auto* answered = list<PartyLineModel>(2);
    ASSERT_NE(answered, nullptr);
    EXPECT_EQ(answered->pendingChangesCount(), 4);
    EXPECT_EQ(active->pendingChangesCount(), 0);
    EXPECT_EQ(app()->pendingChangesCount(), 9);
    EXPECT_EQ(rowOf(1, 2)->changeCount(), 4);
    EXPECT_EQ(rowOf(1, 1)->changeCount(), 0);
    EXPECT_TRUE(answered->isPermanentMemberList_changed());
    EXPECT_TRUE(answered->tallies()->isLocalTally_changed());
    // Only localTally and pll are in the message, so the remote tally and the talk flag stay
    // unmarked.
    EXPECT_FALSE(answered->tallies()->isRemoteTally_changed());
    auto member = answered->permanentMemberLists()->list().at(0);
    EXPECT_TRUE(member->isListener_changed());
    EXPECT_FALSE(member->isTalker_changed());
    EXPECT_TRUE(member->hasChanged());
    // The editor shows another party line: its selection stays.
    EXPECT_EQ(plEditor->selectedResource(), selected);
    // The count is marked even though another party line is shown.
    EXPECT_TRUE(plEditor->permanentListenersCount_changed());
}

TEST_F(ListChangesTest, PartyLineChangeResponseSelectsTheChangedMemberOfTheActivePartyLine)
{
    auto* plEditor = editor<PartyLineEditorViewModel>();
    ASSERT_TRUE(receive(R"({"messageType":62,"pl":{"index":0,"memberList":[{"index":0,"member":true},)"
                        R"({"index":1,"member":true}]}})"));
    auto* active = list<PartyLineModel>(1);
    plEditor->setActivePL(shared(active));
    auto old = active->permanentMemberLists()->list().at(0);
    // The old selection is set on the member and in the editor, because the answer has to clear
    // the first and replace the second.
    old->setIsSelected(true);
    plEditor->setSelectedResource(old->memberDetailId());

    // The entry has no member key, which is enough for a port that is already a member: only its
    // talk flag changes.
    ASSERT_TRUE(receive(R"({"messageType":76,"pl":{"index":0,"memberList":[{"index":1,"plt":true}]},)"
                        + statistics(2, counter(1, 0, 2)) + "}"));
    auto changed = active->permanentMemberLists()->list().at(1);
    EXPECT_FALSE(old->isSelected());
    // The editor's selection holds the id of the port resource and not that of the member object.
    EXPECT_EQ(plEditor->selectedResource(), changed->memberDetailId());
    EXPECT_EQ(active->pendingChangesCount(), 2);

    // An empty member list changes no selection.
    ASSERT_TRUE(receive(R"({"messageType":76,"pl":{"index":0},)" + statistics(2, counter(1, 0, 2)) + "}"));
    EXPECT_EQ(plEditor->selectedResource(), changed->memberDetailId());
}

// The bridge answers a port that joins or leaves with all its flags: the
// new member shows as the listener it now is, its talk flag unmarked, and a
// removed member goes.
TEST_F(ListChangesTest, PartyLineChangeResponseWithAMembersFlagsShowsItAsItIs)
{
    auto* plEditor = editor<PartyLineEditorViewModel>();
    ASSERT_TRUE(receive(R"({"messageType":62,"pl":{"index":0,"memberList":[{"index":0,"member":true,"plt":true}]}})"));
    auto* line = list<PartyLineModel>(1);
    plEditor->setActivePL(shared(line));

    // The talk flag is present but false, which is what a new member has anyway. It stays
    // unmarked, so the presence of a key alone does not mark a flag of a party line member.
    ASSERT_TRUE(receive(R"({"messageType":76,"pl":{"index":0,"memberList":[{"index":2,"member":true,"plt":false,)"
                        R"("pll":true}]},)" + statistics(1, counter(1, 0, 1)) + "}"));
    ASSERT_EQ(numbers(line->permanentMemberLists()), (std::vector<int>{0, 2}));
    auto added = line->permanentMemberLists()->list().at(1);
    EXPECT_TRUE(added->isListener());
    EXPECT_TRUE(added->isListener_changed());
    EXPECT_FALSE(added->isTalker());
    EXPECT_FALSE(added->isTalker_changed());
    EXPECT_TRUE(added->hasChanged());
    EXPECT_EQ(plEditor->permanentListenersCount(), 1);
    EXPECT_TRUE(plEditor->permanentListenersCount_changed());
    EXPECT_EQ(line->pendingChangesCount(), 1);

    // Port 1 was the only talker, so its removal has to bring the talker count from 1 to 0.
    ASSERT_TRUE(receive(R"({"messageType":76,"pl":{"index":0,"memberList":[{"index":0,"member":false,"plt":false,)"
                        R"("pll":false}]},)" + statistics(2, counter(1, 0, 2)) + "}"));
    EXPECT_EQ(numbers(line->permanentMemberLists()), std::vector<int>{2});
    EXPECT_EQ(plEditor->permanentTalkersCount(), 0);
    // The removed member can no longer carry a mark, so the removal shows on the list as a whole.
    EXPECT_TRUE(line->isPermanentMemberList_changed());
}

// Indexes 40 and 41 stand for ports 41 and 42, which have no resource. The model is built all the
// same and only the members are left out.
TEST_F(ListChangesTest, PartyLineMemberWithoutPortResourceIsSkipped)
{
    ASSERT_TRUE(receive(R"({"messageType":62,"pl":{"index":0,"memberList":[{"index":40,"member":true}],)"
                        R"("transientMemberList":[{"index":41,"pll":true}]}})"));
    auto* model = list<PartyLineModel>(1);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->permanentMemberLists()->list().isEmpty());
    EXPECT_TRUE(model->transientMemberLists()->list().isEmpty());
}

// ---------------------------------------------------------------------------
// Special lists

TEST_F(ListChangesTest, SpecialListResponseFillsTheEditorsList)
{
    auto* slEditor = editor<SpecialListEditorViewModel>();
    // A random id makes the later null check meaningful: the response has to clear a selection
    // that was really there.
    slEditor->setSelectedResource(QUuid::createUuid());
    // List 1 names relay 1 and relay 9, of which only the first has a resource. List 2 sends an
    // empty relay array, and index 7 asks for list 8, for which there is no resource.
    ASSERT_TRUE(receive(R"({"messageType":59,"responseId":5,"slml":[)"
                        R"({"index":0,"portMembers":[{"index":0,"member":true},{"index":1,"member":false}],)"
                        R"("relays":[{"index":0,"relayMatrixIndex":0,"relayResourceType":4,"relayResourceIndex":0},)"
                        R"({"index":1,"relayMatrixIndex":0,"relayResourceType":4,"relayResourceIndex":8}]},)"
                        R"({"index":1,"portMembers":[{"index":2,"member":true}],"relays":[]},)"
                        R"({"index":7,"portMembers":[{"index":2,"member":true}]}]})"));
    auto* first = list<SpecialListModel>(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->resourceDetail()->role(), 3);
    EXPECT_EQ(numbers(first->memberLists()), (std::vector<int>{1}));  // a port named as no member is not one
    // Relay support follows from the entries: list 1 has some, and list 2, with an empty array,
    // has none. The entry with index 0 fills relayIndex1.
    EXPECT_TRUE(first->isRelaySupported());
    EXPECT_EQ(first->relayIndex1()->role(), 4);
    EXPECT_EQ(first->relayIndex2()->role(), 0);  // its resource is missing: slot kept
    auto* second = list<SpecialListModel>(2);
    EXPECT_FALSE(second->isRelaySupported());
    // No resource for list 8: its model exists with its number only.
    auto* missing = list<SpecialListModel>(8);
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->memberLists()->list().isEmpty());
    // The last list with a resource is the editor's.
    EXPECT_EQ(slEditor->activeSL().data(), second);
    EXPECT_TRUE(slEditor->selectedResource().isNull());
    // Role 6 is the empty assignment that the constructor registered.
    EXPECT_EQ(slEditor->nullAssignmentResource()->role(), 6);

    // A second response deselects the members it names, keeps the others,
    // and takes out a member it names as no member (a removal not yet sent).
    ASSERT_TRUE(receive(R"({"messageType":59,"responseId":-1,"slml":[{"index":0,"portMembers":[{"index":0,"member":true},)"
                        R"({"index":1,"member":true},{"index":2,"member":true}]}]})"));
    ASSERT_EQ(numbers(first->memberLists()), (std::vector<int>{1, 2, 3}));
    for (const auto& member : first->memberLists()->list())
        member->setIsSelected(true);
    const QUuid removedId = first->memberLists()->list().at(2)->id();
    ASSERT_TRUE(receive(R"({"messageType":59,"responseId":-1,"slml":[{"index":0,"portMembers":[{"index":0,"member":true},)"
                        R"({"index":2,"member":false}]}]})"));
    // Indexes 0 and 2 were named: member 1 loses its selection and member 3 disappears from the
    // registry, while member 2, which the message leaves out, stays selected.
    EXPECT_EQ(numbers(first->memberLists()), (std::vector<int>{1, 2}));
    EXPECT_FALSE(context.contains(removedId));
    EXPECT_FALSE(first->memberLists()->list().at(0)->isSelected());
    EXPECT_TRUE(first->memberLists()->list().at(1)->isSelected());
    // The responses with id -1 filled list 1 but left list 2 active.
    EXPECT_EQ(slEditor->activeSL().data(), second);
}

TEST_F(ListChangesTest, SpecialListUpdateAddsAndRemovesByMemberFlag)
{
    ASSERT_TRUE(receive(R"({"messageType":59,"responseId":-1,"slml":[{"index":0,"portMembers":[{"index":0,"member":true},)"
                        R"({"index":1,"member":true}]}]})"));
    auto* model = list<SpecialListModel>(1);
    const QUuid removedId = model->memberLists()->list().at(0)->id();
    // The four ports cover each case: false removes port 1, true keeps the known port 2, a missing
    // flag does not add port 3, and true adds port 4. The relay with index 4 comes before the one
    // with index 3 and must not prevent it from being applied.
    ASSERT_TRUE(receive(R"({"messageType":60,"slml":{"index":0,"portMembers":[{"index":0,"member":false},)"
                        R"({"index":1,"member":true},{"index":2},{"index":3,"member":true}],)"
                        R"("relays":[{"index":4,"relayMatrixIndex":0,"relayResourceType":4,"relayResourceIndex":0},)"
                        R"({"index":3,"relayMatrixIndex":0,"relayResourceType":4,"relayResourceIndex":0}]}})"));
    EXPECT_EQ(numbers(model->memberLists()), (std::vector<int>{2, 4}));
    EXPECT_FALSE(context.contains(removedId));
    EXPECT_EQ(model->relayIndex4()->role(), 4);
    // The members did change, but an update reports live state and so leaves no mark.
    EXPECT_FALSE(model->isMemberList_changed());
}

TEST_F(ListChangesTest, SpecialListChangeResponseMarksTheNamedListNotTheActiveOne)
{
    auto* slEditor = editor<SpecialListEditorViewModel>();
    // Id 5 makes list 1 the active one, and the next response loads list 2 with -1 without taking
    // its place.
    ASSERT_TRUE(receive(R"({"messageType":59,"responseId":5,"slml":[{"index":0,"portMembers":[{"index":0,"member":true}]}]})"));
    ASSERT_TRUE(receive(R"({"messageType":59,"responseId":-1,"slml":[{"index":1,"portMembers":[{"index":1,"member":true}]}]})"));
    auto* active = list<SpecialListModel>(1);
    auto* named = list<SpecialListModel>(2);
    ASSERT_EQ(slEditor->activeSL().data(), active);

    // Relay entries 0 and 3 mark slots 1 and 4. Slot 2 is not named and stays unmarked.
    ASSERT_TRUE(receive(R"({"messageType":78,"slml":{"index":1,"portMembers":[{"index":1,"member":true},)"
                        R"({"index":2,"member":true}],"relays":[)"
                        R"({"index":0,"relayMatrixIndex":0,"relayResourceType":4,"relayResourceIndex":0},)"
                        R"({"index":3,"relayMatrixIndex":0,"relayResourceType":4,"relayResourceIndex":0},)"
                        R"({"index":6,"relayMatrixIndex":0,"relayResourceType":4,"relayResourceIndex":0}]},)"
                        + statistics(11, counter(3, 1, 5)) + "}"));
    EXPECT_TRUE(named->isMemberList_changed());
    EXPECT_TRUE(named->isRelayIndex1_changed());
    EXPECT_FALSE(named->isRelayIndex2_changed());
    EXPECT_TRUE(named->isRelayIndex4_changed());
    EXPECT_EQ(numbers(named->memberLists()), (std::vector<int>{2, 3}));
    // Port 2 was a member before and is sent with the same flag, yet it is marked like the new
    // port 3. For special lists, being named in a change response is enough.
    for (const auto& member : named->memberLists()->list())
        EXPECT_TRUE(member->hasChanged());
    // The 5 goes to the model and row of list 2, and the 11 to the configuration. List 1 is active
    // but gets neither.
    EXPECT_EQ(named->pendingChangesCount(), 5);
    EXPECT_EQ(rowOf(3, 2)->changeCount(), 5);
    EXPECT_EQ(app()->pendingChangesCount(), 11);
    EXPECT_FALSE(active->isMemberList_changed());
    EXPECT_FALSE(active->isRelayIndex1_changed());
    EXPECT_EQ(active->pendingChangesCount(), 0);
    EXPECT_EQ(rowOf(3, 1)->changeCount(), 0);
    // The changed list is not the one shown, so nothing is selected for it.
    EXPECT_TRUE(slEditor->selectedResource().isNull());

    // On the active list the first changed member is selected.
    ASSERT_TRUE(receive(R"({"messageType":78,"slml":{"index":0,"portMembers":[{"index":0,"member":true}]},)"
                        + statistics(12, counter(3, 0, 1)) + "}"));
    // The selection is the id of the port resource, here port 1 of matrix 0.
    EXPECT_EQ(slEditor->selectedResource(), resourceAt(0, 1)->id());
    EXPECT_EQ(active->pendingChangesCount(), 1);
}

// ---------------------------------------------------------------------------
// Assignment groups

TEST_F(ListChangesTest, AssignmentGroupResponseFillsTheEditorsGroup)
{
    auto* agEditor = editor<AssignmentGroupEditorViewModel>();
    // Groups name their members by matrix, type and index. The first entry carries a delete flag
    // and is still expected as a member, so a full response does not act on that flag. The last
    // one, type 2, index 5, has no resource.
    ASSERT_TRUE(receive(R"({"messageType":82,"requestId":9,"assignmentGroup":[{"index":0,"memberList":[)"
                        R"({"matrixIndex":0,"resourceType":0,"resourceIndex":0,"delete":true},)"
                        R"({"matrixIndex":2,"resourceType":0,"resourceIndex":0},)"
                        R"({"matrixIndex":0,"resourceType":3,"resourceIndex":0},)"
                        R"({"matrixIndex":0,"resourceType":2,"resourceIndex":5}]},{"index":6}]})"));
    auto* group = list<AssignmentGroupModel>(1);
    ASSERT_NE(group, nullptr);
    // Two members that differ only in matrix or type are distinct; the one
    // without a resource is left out.
    ASSERT_EQ(numbers(group->memberLists()), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(group->memberLists()->list().at(1)->memberDetail()->matrixResource()->matrixIndex(), 2);
    EXPECT_EQ(group->memberLists()->list().at(2)->memberDetail()->role(), 3);
    EXPECT_EQ(group->resourceDetail()->keyAssignmentIndex(), 1);
    // The scroll option was not in the message, so it is neither enabled nor set. The second
    // response below names it and turns both on.
    EXPECT_FALSE(group->resourceDetail()->isScrollMembersOnlyEnabled());
    EXPECT_FALSE(group->resourceDetail()->isScrollMembersOnlySet());
    ASSERT_NE(list<AssignmentGroupModel>(7), nullptr);  // no resource: model only
    EXPECT_EQ(agEditor->activeAGRP().data(), group);
    EXPECT_EQ(agEditor->nullAssignmentResource()->role(), 6);

    // With -1 the known group is updated in place; group still points to the same model
    // afterwards.
    ASSERT_TRUE(receive(R"({"messageType":82,"requestId":-1,"assignmentGroup":[{"index":0,"memberOnlyScrollEnabled":true}]})"));
    EXPECT_TRUE(group->resourceDetail()->isScrollMembersOnlyEnabled());
    EXPECT_TRUE(group->resourceDetail()->isScrollMembersOnlySet());
}

TEST_F(ListChangesTest, AssignmentGroupUpdateAddsAndDeletesByAddress)
{
    ASSERT_TRUE(receive(R"({"messageType":82,"requestId":-1,"assignmentGroup":[{"index":0,"memberOnlyScrollEnabled":true,)"
                        R"("memberList":[{"matrixIndex":0,"resourceType":0,"resourceIndex":0}]}]})"));
    auto* group = list<AssignmentGroupModel>(1);
    // Both deletes miss: port 1 of matrix 2 and port 2 are not members. Only the third entry has
    // an effect and adds port 3 to the existing port 1.
    ASSERT_TRUE(receive(R"({"messageType":83,"assignmentGroup":{"index":0,"memberList":[)"
                        R"({"matrixIndex":2,"resourceType":0,"resourceIndex":0,"delete":true},)"
                        R"({"matrixIndex":0,"resourceType":0,"resourceIndex":1,"delete":true},)"
                        R"({"matrixIndex":0,"resourceType":0,"resourceIndex":2}]}})"));
    // The delete of the matrix 2 port does not touch the local port 1.
    ASSERT_EQ(numbers(group->memberLists()), (std::vector<int>{1, 3}));
    EXPECT_TRUE(group->resourceDetail()->isScrollMembersOnlySet());  // absent: left
    ASSERT_TRUE(receive(R"({"messageType":83,"assignmentGroup":{"index":0,"memberList":[)"
                        R"({"matrixIndex":0,"resourceType":0,"resourceIndex":0,"delete":true}]}})"));
    EXPECT_EQ(numbers(group->memberLists()), std::vector<int>{3});
}

TEST_F(ListChangesTest, AssignmentGroupChangeResponseMarksTheNamedGroup)
{
    auto* agEditor = editor<AssignmentGroupEditorViewModel>();
    // Group 2 is loaded first with -1, so that group 1, requested with 9, is the active one when
    // the change for group 2 arrives.
    ASSERT_TRUE(receive(R"({"messageType":82,"requestId":-1,"assignmentGroup":[{"index":1}]})"));
    ASSERT_TRUE(receive(R"({"messageType":82,"requestId":9,"assignmentGroup":[{"index":0}]})"));
    auto* active = list<AssignmentGroupModel>(1);
    auto* named = list<AssignmentGroupModel>(2);

    ASSERT_TRUE(receive(R"({"messageType":85,"assignmentGroup":{"index":1,"memberOnlyScrollEnabled":false,"memberList":[)"
                        R"({"matrixIndex":0,"resourceType":1,"resourceIndex":0}]},)"
                        + statistics(6, counter(13, 1, 2)) + "}"));
    EXPECT_TRUE(named->isMemberList_changed());
    ASSERT_EQ(named->memberLists()->list().size(), 1);
    EXPECT_TRUE(named->memberLists()->list().at(0)->hasChanged());
    // The option is sent as false and is marked all the same, since naming it at all changes it
    // from not set to set.
    EXPECT_TRUE(named->resourceDetail()->isScrollMembersOnlySet_changed());
    EXPECT_EQ(named->pendingChangesCount(), 2);
    // Groups have no manager row here, so their count is checked on the resource as well as on the
    // model. The 6 is the total of the configuration.
    EXPECT_EQ(named->resourceDetail()->changeCount(), 2);
    EXPECT_EQ(app()->pendingChangesCount(), 6);
    EXPECT_FALSE(active->isMemberList_changed());
    EXPECT_EQ(active->resourceDetail()->changeCount(), 0);
    EXPECT_TRUE(agEditor->selectedResource().isNull());

    // A change without members on the active group: no member mark, no selection.
    ASSERT_TRUE(receive(R"({"messageType":85,"assignmentGroup":{"index":0},)" + statistics(7, counter(13, 0, 1)) + "}"));
    EXPECT_FALSE(active->isMemberList_changed());
    // The counter is taken over even when the change names no members.
    EXPECT_EQ(active->pendingChangesCount(), 1);
    EXPECT_TRUE(agEditor->selectedResource().isNull());

    ASSERT_TRUE(receive(R"({"messageType":85,"assignmentGroup":{"index":0,"memberList":[)"
                        R"({"matrixIndex":2,"resourceType":0,"resourceIndex":0}]},)"
                        + statistics(8, counter(13, 0, 2)) + "}"));
    // The member is port 1 of matrix 2. A selection found by type and number alone could end up on
    // the local port 1, so the matrix has to be part of the lookup.
    EXPECT_EQ(agEditor->selectedResource(), resourceAt(0, 1, 2)->id());
}
