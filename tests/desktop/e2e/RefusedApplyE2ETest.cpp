// A live intercom that refuses an apply: the real bridge program talking to
// the fake matrix on loopback, the client logged in as a user does. Every
// edit the apply took the marks off is shown pending again afterwards, with
// its value, in each place that showed it before the apply.

#include "ClientSession.h"
#include "LiveMatrixScripts.h"

#include "AllEntities.h"
#include "app/Zorvan_desktopApplication.h"

#include <velmoclient/EntityContext.h>

#include <gtest/gtest.h>

using namespace zorvan_desktopclient;

namespace {

int connectionStatus() { return e2e::value(QStringLiteral("appModel"), "intercomConnectionStatus").toInt(); }
int pendingChanges() { return e2e::value(QStringLiteral("appModel"), "pendingChangesCount").toInt(); }

velmoclient::EntityContext& registry() { return *e2e::application().entityContext(); }

KeyAssignmentResource* resourceOf(int role, int number)
{
    return registry().find<KeyAssignmentResource>([=](KeyAssignmentResource* r) {
        return r->role() == role && r->keyAssignmentIndex() == number && r->matrixResource()->matrixIndex() == 0;
    });
}

// The Intercom Manager's row of a resource: its change count is the dot.
IntercomManagerItemViewModel* rowOf(int role, int number)
{
    const KeyAssignmentResource* resource = resourceOf(role, number);
    if (resource == nullptr)
        return nullptr;
    const QUuid id = resource->id();
    return registry().find<IntercomManagerItemViewModel>(
        [id](IntercomManagerItemViewModel* i) { return i->keyAssignmentResourceId() == id; });
}

Port* portAt(int number)
{
    return registry().find<Port>([number](Port* p) { return p->portIndex() == number; });
}

PartyLineMember* memberOf(int line, int portNumber)
{
    auto* editor = registry().find<PartyLineEditorViewModel>([](PartyLineEditorViewModel*) { return true; });
    if (editor == nullptr || editor->activePL()->resourceIndex() != line)
        return nullptr;
    for (const auto& member : editor->activePL()->permanentMemberLists()->list())
        if (member && member->memberDetail()->keyAssignmentIndex() == portNumber)
            return member.data();
    return nullptr;
}

std::string logs()
{
    return (e2e::clientLog().right(3000) + QStringLiteral("\nBRIDGE\n") + e2e::bridgeLog().right(4000)).toStdString();
}

// What one place shows of the three edits.
struct Shown {
    bool name;        // port 2's name, marked in the names editor
    bool nameRow;     // port 2's Intercom Manager dot
    int namesCount;   // the names editor's count
    bool option;      // port 5's Do Not Interrupt, marked in the property editor
    bool member;      // port 3, a member of party line 1 in its editor, marked
};

Shown shown()
{
    Shown s{};
    const KeyAssignmentResource* name = resourceOf(0, 2);
    s.name = name && name->alpha_4() == QStringLiteral("NEW2") && name->alpha_4_changed();
    const IntercomManagerItemViewModel* row = rowOf(0, 2);
    s.nameRow = row && row->changeCount() > 0;
    s.namesCount = e2e::value(QStringLiteral("appModel"), "resourcePendingChangesCount").toInt();
    const Port* port = portAt(5);
    s.option = port && port->doNotInterruptEnabled() && port->doNotInterruptEnabled_changed();
    const PartyLineMember* member = memberOf(1, 3);
    s.member = member && member->hasChanged();
    return s;
}

std::string describe()
{
    const Shown s = shown();
    return "name " + std::to_string(s.name) + ", row " + std::to_string(s.nameRow) + ", names count "
        + std::to_string(s.namesCount) + ", option " + std::to_string(s.option) + ", member " + std::to_string(s.member)
        + ", pending " + std::to_string(pendingChanges());
}

} // namespace

TEST(RefusedApply, EveryEditIsMarkedPendingAgainInItsEditor)
{
    OrvelTest::FakeMatrix matrix;
    OrvelTest::ScriptSmallLiveMatrix(matrix);
    // Its exclusive control refuses every apply.
    matrix.OnRequest(OrvelTest::kExclusiveRequest,
                     [](const OrvelTest::ReceivedRequest& r) { return OrvelTest::Replies{OrvelTest::AnswerTo(r, {}, true)}; });
    ASSERT_TRUE(e2e::waitForBridge()) << e2e::clientLog().toStdString();
    e2e::run(QStringLiteral("userActions.intercomConnect('127.0.0.1:%1')").arg(matrix.GetEndpoint().port));
    ASSERT_TRUE(e2e::waitFor([] { return e2e::value(QStringLiteral("activeIntercom"), "intercomStatus").toInt() == 2; }))
        << logs();
    e2e::run(QStringLiteral("userActions.intercomLogin('operator', 'secret')"));
    ASSERT_TRUE(e2e::waitFor([] { return connectionStatus() == 2; })) << logs();
    ASSERT_TRUE(e2e::waitFor([] { return resourceOf(0, 8) && resourceOf(1, 1); })) << "no names\n" << logs();
    // The user starts once the connection's dialog has closed itself: its
    // close focuses the keypanel editor, which shows its port in the
    // Properties dock. Edits made behind the dialog would have port 5 taken
    // from that dock as it closes, on a slow machine after the apply.
    ASSERT_TRUE(e2e::waitFor([] {
        const auto* editor = registry().find<PropertyEditorViewModel>([](PropertyEditorViewModel*) { return true; });
        return !e2e::value(QStringLiteral("vsModel"), "isIntercomConnectSuccessWindowVisible").toBool() && editor
            && editor->resource()->role() == 0 && editor->resource()->keyAssignmentIndex() == 1;
    })) << "the keypanel editor's port 1 is not shown in the Properties dock\n" << logs();

    // Party line 1 in its editor, port 3 added to it; then port 5 in the
    // Properties dock (the party line editor shows its line there when the
    // line changes, which would take port 5's place).
    e2e::run(QStringLiteral("partyLineEditorActions.viewPartyLine(1, 2)"));
    ASSERT_TRUE(e2e::waitFor([] {
        auto* editor = registry().find<PartyLineEditorViewModel>([](PartyLineEditorViewModel*) { return true; });
        return editor && editor->activePL()->resourceIndex() == 1;
    })) << "party line 1 not read\n" << logs();
    // The user adds the member once the line's members are drawn, i.e. once
    // the matrix's read of the line has reached the client (an edit made in
    // the instant that read arrives is the model tests' case).
    ASSERT_TRUE(e2e::waitFor([] { return e2e::bridgeLog().contains(QLatin1String("Sending PartyLineUpdate {Index=0}")); }))
        << "party line 1's members not read\n" << logs();
    e2e::run(QStringLiteral("partyLineEditorActions.addPartyLineMember('%1')").arg(resourceOf(0, 3)->id().toString()));
    ASSERT_TRUE(e2e::waitFor([] { return shown().member; })) << logs();
    e2e::run(QStringLiteral("propertyEditorActions.setKeyAssignmentResourceSelectedObject('%1')")
                 .arg(resourceOf(0, 5)->id().toString()));
    ASSERT_TRUE(e2e::waitFor([] { return portAt(5) != nullptr; })) << "port 5 not read\n" << logs();
    e2e::run(QStringLiteral("propertyEditorActions.changeDoNotInterrupt(5, true)"));

    // A name, in the names editor's pop-up.
    const NameModel* row = nullptr;
    ASSERT_TRUE(e2e::waitFor([&] {
        row = registry().find<NameModel>([](NameModel* n) {
            const auto resource = n->intercomManagerItemViewModel()->keyAssignmentResource();
            return resource->role() == 0 && resource->keyAssignmentIndex() == 2;
        });
        return row != nullptr;
    })) << "no names row of port 2";
    const QString name = row->getId().toString();
    e2e::run(QStringLiteral("nameEditorActions.fillNameChangeViewModel('%1')").arg(name));
    e2e::run(QStringLiteral("nameEditorActions.updatePopupModelName('NEW2', 0, 0)"));
    e2e::run(QStringLiteral("nameEditorActions.applyResourceNameChange('%1', false)").arg(name));
    ASSERT_TRUE(e2e::waitFor([] {
        const Shown s = shown();
        return s.name && s.nameRow && s.namesCount > 0 && s.option && s.member;
    }, std::chrono::seconds(20))) << "the edits are not all marked: " << describe() << "\n" << logs();
    const int edits = pendingChanges();
    const int names = shown().namesCount;
    ASSERT_GE(edits, 3);
    e2e::screenshot(QStringLiteral("e2e-refused-apply-edited"));

    // SEND ALL: the apply's answer takes the marks off, then the matrix refuses.
    e2e::run(QStringLiteral("appActions.applyAllChanges()"));
    ASSERT_TRUE(e2e::waitFor([] {
        return e2e::value(QStringLiteral("vsModel"), "bridgeMessageText").toString().startsWith(
            QStringLiteral("Changes not applied: "));
    })) << logs();
    EXPECT_TRUE(e2e::value(QStringLiteral("vsModel"), "bridgeMessageText")
                    .toString()
                    .endsWith(QStringLiteral("The edits are pending again.")));
    // Each place shows its edit pending again, with the edited value.
    const bool again = e2e::waitFor([&] {
        const Shown s = shown();
        return s.name && s.nameRow && s.namesCount == names && s.option && s.member && pendingChanges() == edits;
    }, std::chrono::seconds(15));
    e2e::screenshot(QStringLiteral("e2e-refused-apply-refused"));
    const Shown s = shown();
    EXPECT_TRUE(again) << describe() << "\n" << logs();
    EXPECT_TRUE(s.name) << "the names editor shows the refused name pending";
    EXPECT_TRUE(s.nameRow) << "the Intercom Manager's pending dot";
    EXPECT_EQ(s.namesCount, names) << "the names editor's count";
    EXPECT_TRUE(s.option) << "the property editor's mark";
    EXPECT_TRUE(s.member) << "the party line editor's mark";
    EXPECT_EQ(pendingChanges(), edits) << logs();

    // The matrix takes the next apply: SEND ALL leaves nothing marked.
    matrix.OnRequest(OrvelTest::kExclusiveRequest,
                     [](const OrvelTest::ReceivedRequest& r) { return OrvelTest::Replies{OrvelTest::AnswerTo(r)}; });
    e2e::run(QStringLiteral("appActions.applyAllChanges()"));
    EXPECT_TRUE(e2e::waitFor([] {
        const Shown s = shown();
        return pendingChanges() == 0 && !s.nameRow && s.namesCount == 0 && !s.member && portAt(5)
            && !portAt(5)->doNotInterruptEnabled_changed() && !resourceOf(0, 2)->alpha_4_changed();
    }, std::chrono::seconds(15))) << describe() << "\n" << logs();
}
