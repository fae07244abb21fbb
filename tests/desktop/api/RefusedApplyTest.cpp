#include "../HandlerFixture.h"

#include <functional>
#include <string>

// An apply the live matrix refuses after the bridge answered it: the answer
// takes the marks off, the refusal follows, and the bridge then sends the
// connection's pending edits as a merge's answer. Each place that showed an
// edit pending before the apply shows it pending again; an apply that is not
// refused leaves it unmarked.

using namespace zorvan_desktopclient;

namespace {

std::string pendingCounter(int type, int index, int count)
{
    return R"({"resourceAddress":{"matrixIndex":0,"resourceType":)" + std::to_string(type) + R"(,"resourceIndex":)"
        + std::to_string(index) + R"(},"pendingChangeCount":)" + std::to_string(count) + "}";
}

// The statistics of one pending edit of (type, index); names count for the
// names editor.
std::string oneEditStatistics(int type, int index, bool name)
{
    return R"("changeStatistics":{"pendingChangeCount":1,"nameEditorChangeCount":)" + std::string(name ? "1" : "0")
        + R"(,"resourceChanges":[)" + pendingCounter(type, index, 1) + R"(],"resourceTypeChanges":[{"resourceType":)"
        + std::to_string(type) + R"(,"pendingChangeCount":)" + std::string(name ? "1" : "0") + "}]}";
}

const char* const kAppliedAll = R"({"messageType":43,"type":0,"status":1,"changeStatistics":{"pendingChangeCount":0}})";
const char* const kRefused =
    R"({"messageType":14,"status":3,"errorMessage":"Changes not applied: NAK. The edits are pending again."})";
// The answer to the count read-back a refusal sends.
const char* const kCountsReadBack =
    R"({"messageType":43,"type":3,"status":1,"changeStatistics":{"pendingChangeCount":1,"nameEditorChangeCount":0}})";

} // namespace

// Ports 1 to 4 with Intercom Manager rows; port 3 loaded and shown in the
// Properties dock; party line 1 (port 1 a member) shown in its editor.
class RefusedApplyTest : public HandlerFixture {
public:
    RefusedApplyTest()
    {
        setConnection(IntercomConnectionState::CONNECTED);
        active()->setPortCount(8);
        active()->setPartyLineCount(4);
        for (int number = 1; number <= 4; ++number)
            add(0, number);
        add(1, 1);
        auto port = context.build<Port>();
        port->setPortIndex(3);
        port->setPortDetail(shared(resourceAt(0, 3)));
        auto* properties = context.find<PropertyEditorViewModel>([](PropertyEditorViewModel*) { return true; });
        properties->setResource(shared(resourceAt(0, 3)));
        receive(R"({"messageType":62,"pl":{"index":0,"memberList":[{"index":0,"member":true}]}})");
        auto* line = partyLine();
        line->setResourceDetail(shared(resourceAt(1, 1)));
        context.find<PartyLineEditorViewModel>([](PartyLineEditorViewModel*) { return true; })
            ->setActivePL(context.getSharedPointerById<PartyLineModel>(line->id()));
    }

    void add(int role, int number)
    {
        auto resource = context.build<KeyAssignmentResource>();
        resource->setRole(role);
        resource->setKeyAssignmentIndex(number);
        auto matrix = context.build<MatrixResource>();
        matrix->setMatrixIndex(0);
        resource->setMatrixResource(matrix);
        auto item = context.build<IntercomManagerItemViewModel>();
        item->setKeyAssignmentResource(resource);
        alias<ApplicationState>("appState")->intercomManagerItemViewModels()->append(item);
    }
    template <typename T>
    QSharedPointer<T> shared(T* entity) const
    {
        return context.getSharedPointerById<T>(entity->id());
    }
    KeyAssignmentResource* resourceAt(int role, int number) const
    {
        return context.find<KeyAssignmentResource>(
            [=](KeyAssignmentResource* r) { return r->role() == role && r->keyAssignmentIndex() == number; });
    }
    int rowCount(int role, int number) const
    {
        const QUuid id = resourceAt(role, number)->id();
        auto* item = context.find<IntercomManagerItemViewModel>(
            [id](IntercomManagerItemViewModel* i) { return i->keyAssignmentResourceId() == id; });
        return item ? item->changeCount() : -1;
    }
    Port* port() const
    {
        return context.find<Port>([](Port* p) { return p->portIndex() == 3; });
    }
    PartyLineModel* partyLine() const
    {
        return context.find<PartyLineModel>([](PartyLineModel* m) { return m->resourceIndex() == 1; });
    }
    PartyLineMember* member(int apiIndex) const
    {
        for (const auto& m : partyLine()->permanentMemberLists()->list())
            if (m && m->resourceIndex() == apiIndex)
                return m.data();
        return nullptr;
    }
    ApplicationModel* application() const { return app(); }
};

namespace {

// One kind of edit: the bridge's answer to it, the same edit as the pending
// edits sent after a refusal, and what each place shows of it.
struct EditKind {
    const char* name;
    std::string answer;
    std::string pendingEdits;
    // Every place that shows the edit, and whether it shows it pending.
    std::function<std::vector<std::pair<std::string, bool>>(const RefusedApplyTest&)> places;
};

} // namespace

class RefusedApplyKinds : public RefusedApplyTest, public ::testing::WithParamInterface<EditKind> {
protected:
    void expectShown(bool pending, const char* when)
    {
        SCOPED_TRACE(when);
        for (const auto& [place, shown] : GetParam().places(*this))
            EXPECT_EQ(shown, pending) << place;
        EXPECT_EQ(app()->pendingChangesCount(), pending ? 1 : 0);
    }
};

TEST_P(RefusedApplyKinds, ARefusedApplyMarksTheEditPendingAgainAndAnAcceptedOneDoesNot)
{
    ASSERT_TRUE(receive(GetParam().answer));
    expectShown(true, "edited");
    ASSERT_TRUE(receive(kAppliedAll));
    expectShown(false, "applied");

    requests.clear();
    ASSERT_TRUE(receive(kRefused));
    ASSERT_EQ(requestTypes().size(), 1u) << "the counts are read back";
    ASSERT_TRUE(receive(GetParam().pendingEdits));
    expectShown(true, "refused");
    ASSERT_TRUE(receive(kCountsReadBack));
    expectShown(true, "counts read back");

    // SEND ALL again, and nothing refuses it.
    ASSERT_TRUE(receive(kAppliedAll));
    expectShown(false, "applied again");
}

INSTANTIATE_TEST_SUITE_P(
    Edits, RefusedApplyKinds,
    ::testing::Values(
        EditKind{"name",
                 R"({"messageType":49,"result":1,"resourceChange":[{"resource":{"resourceType":0,"resourceIndex":1,)"
                 R"("matrixIndex":0,"alphas":{"alpha4":"NEW2"}},"pendingChangeCount":1}],)" + oneEditStatistics(0, 1, true) + "}",
                 R"({"messageType":111,"result":3,"resourceChanges":[{"resourceType":0,"resourceIndex":1,)"
                 R"("matrixIndex":0,"alphas":{"alpha4":"NEW2"}}],)" + oneEditStatistics(0, 1, true) + "}",
                 [](const RefusedApplyTest& k) {
                     auto* name = k.resourceAt(0, 2);
                     return std::vector<std::pair<std::string, bool>>{
                         {"the names editor's mark", name->alpha_4_changed() && name->alpha_4() == "NEW2"},
                         {"the Intercom Manager's dot", k.rowCount(0, 2) == 1},
                         {"the names editor's count", k.application()->resourcePendingChangesCount() == 1},
                         {"the port names' count", k.application()->ppNamePendingChangeCount() == 1}};
                 }},
        EditKind{"party line flag",
                 R"({"messageType":76,"pl":{"index":0,"memberList":[{"index":0,"plt":true}]},)" + oneEditStatistics(1, 0, false)
                     + "}",
                 R"({"messageType":111,"result":3,"partyLineChanges":[{"index":0,"memberList":[{"index":0,"plt":true}]}],)"
                     + oneEditStatistics(1, 0, false) + "}",
                 [](const RefusedApplyTest& k) {
                     auto* member = k.member(0);
                     return std::vector<std::pair<std::string, bool>>{
                         {"the party line editor's talk mark", member && member->isTalker() && member->isTalker_changed()},
                         {"the party line's count", k.partyLine()->pendingChangesCount() == 1},
                         {"the Intercom Manager's dot", k.rowCount(1, 1) == 1}};
                 }},
        EditKind{"port option",
                 R"({"messageType":51,"result":1,"port":{"portIndex":2,"doNotInterrupt":{"isEnabled":true,"isSet":true}},)"
                     + oneEditStatistics(0, 2, false) + "}",
                 R"({"messageType":111,"result":3,"portChanges":[{"portIndex":2,)"
                 R"("doNotInterrupt":{"isEnabled":true,"isSet":true}}],)" + oneEditStatistics(0, 2, false) + "}",
                 [](const RefusedApplyTest& k) {
                     auto* port = k.port();
                     return std::vector<std::pair<std::string, bool>>{
                         {"the property editor's mark",
                          port && port->doNotInterruptEnabled() && port->doNotInterruptEnabled_changed()},
                         {"the port's count", port && port->pendingChangesCount() == 1},
                         {"the Intercom Manager's dot", k.rowCount(0, 3) == 1}};
                 }},
        EditKind{"list member",
                 R"({"messageType":76,"pl":{"index":0,"memberList":[{"index":3,"member":true,"pll":true}]},)"
                     + oneEditStatistics(1, 0, false) + "}",
                 R"({"messageType":111,"result":3,"partyLineChanges":[{"index":0,)"
                 R"("memberList":[{"index":3,"member":true,"pll":true}]}],)" + oneEditStatistics(1, 0, false) + "}",
                 [](const RefusedApplyTest& k) {
                     auto* member = k.member(3);
                     return std::vector<std::pair<std::string, bool>>{
                         {"the new member's mark", member && member->hasChanged()},
                         {"the new member's listen mark", member && member->isListener() && member->isListener_changed()},
                         {"the member list's mark", k.partyLine()->isPermanentMemberList_changed()},
                         {"the Intercom Manager's dot", k.rowCount(1, 1) == 1}};
                 }}),
    [](const ::testing::TestParamInfo<EditKind>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });
