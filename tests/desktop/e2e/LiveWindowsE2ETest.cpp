// Several windows of the client on one live intercom (the test matrix on
// loopback): each window's requests keep what it shows up to date, whatever
// the other windows let go. A change made at the matrix while the party-line
// editor shows the line reaches the editor after the Properties dock has
// moved on from that line.

#include "ClientSession.h"
#include "TestMatrix.h"

#include "AllEntities.h"
#include "app/Zorvan_desktopApplication.h"

#include <velmoclient/EntityContext.h>

#include <gtest/gtest.h>

#include <algorithm>

using namespace zorvan_desktopclient;
using OrvelTest::TestMatrix;
using OrvelTest::TestMatrixConfiguration;

namespace {

velmoclient::EntityContext& registry() { return *e2e::application().entityContext(); }

KeyAssignmentResource* resourceOf(int role, int number)
{
    return registry().find<KeyAssignmentResource>([=](KeyAssignmentResource* r) {
        return r->role() == role && r->keyAssignmentIndex() == number && r->matrixResource()->matrixIndex() == 0;
    });
}

// The party-line editor's members of its line, by port number; empty unless
// it shows `line`.
std::vector<int> editorMembers(int line)
{
    std::vector<int> members;
    auto* editor = registry().find<PartyLineEditorViewModel>([](PartyLineEditorViewModel*) { return true; });
    if (editor == nullptr || editor->activePL()->resourceIndex() != line)
        return members;
    for (const auto& member : editor->activePL()->permanentMemberLists()->list())
        if (member)
            members.push_back(member->memberDetail()->keyAssignmentIndex());
    std::sort(members.begin(), members.end());
    return members;
}

std::string describe(const std::vector<int>& members)
{
    std::string text;
    for (int m : members)
        text += std::to_string(m) + " ";
    return text;
}

std::string logs()
{
    return (e2e::clientLog().right(3000) + QStringLiteral("\nBRIDGE\n") + e2e::bridgeLog().right(5000)).toStdString();
}

TestMatrixConfiguration eightPorts()
{
    TestMatrixConfiguration c;
    for (int port = 0; port < 8; ++port)
        c.ports.push_back({"TP0" + std::to_string(port + 1)});
    for (int line = 0; line < 4; ++line)
        c.partyLines.push_back({"PL0" + std::to_string(line + 1), {}});
    c.partyLines[0].members = {{0, {true, true}}, {1, {false, true}}};
    c.ifbs = {{"IFB1", 2, 3}, {"IFB2"}};
    c.answerDelay = std::chrono::milliseconds(5);
    return c;
}

void select(KeyAssignmentResource* resource)
{
    ASSERT_NE(resource, nullptr);
    e2e::run(QStringLiteral("propertyEditorActions.setKeyAssignmentResourceSelectedObject('%1')")
                 .arg(resource->id().toString()));
}

} // namespace

TEST(LiveWindows, APartyLineEditorStaysUpToDateAfterThePropertiesDockMovesOn)
{
    TestMatrix matrix(eightPorts());
    ASSERT_TRUE(e2e::waitForBridge()) << e2e::clientLog().toStdString();
    e2e::run(QStringLiteral("userActions.intercomConnect('127.0.0.1:%1')").arg(matrix.GetEndpoint().port));
    ASSERT_TRUE(e2e::waitFor([] { return e2e::value(QStringLiteral("activeIntercom"), "intercomStatus").toInt() == 2; }))
        << logs();
    e2e::run(QStringLiteral("userActions.intercomLogin('operator', 'secret')"));
    ASSERT_TRUE(e2e::waitFor([] { return e2e::value(QStringLiteral("appModel"), "intercomConnectionStatus").toInt() == 2; }))
        << logs();
    ASSERT_TRUE(e2e::waitFor([] { return resourceOf(0, 8) && resourceOf(1, 1) && resourceOf(2, 1); }))
        << "no names\n" << logs();
    // The start layout settles first: the connection's dialog closes and the
    // keypanel editor's port shows in the Properties dock.
    ASSERT_TRUE(e2e::waitFor([] {
        const auto* editor = registry().find<PropertyEditorViewModel>([](PropertyEditorViewModel*) { return true; });
        return !e2e::value(QStringLiteral("vsModel"), "isIntercomConnectSuccessWindowVisible").toBool() && editor
            && editor->isOpen() && editor->resource()->role() == 0;
    })) << logs();

    // Party line 1 in the Properties dock, then in its editor.
    select(resourceOf(1, 1));
    e2e::run(QStringLiteral("partyLineEditorActions.viewPartyLine(1, 2)"));
    ASSERT_TRUE(e2e::waitFor([] { return editorMembers(1) == std::vector<int>{1, 2}; }))
        << describe(editorMembers(1)) << "\n" << logs();
    // Each window's read of the line has gone to the matrix (a new
    // subscription's reads go ahead of what waits in the bridge's queue).
    constexpr uint16_t kPartyLineRead = 143;
    ASSERT_TRUE(matrix.Fake().WaitFor([&](const std::vector<OrvelTest::ReceivedRequest>& requests) {
        return std::count_if(requests.begin(), requests.end(), [&](const OrvelTest::ReceivedRequest& r) {
                   return r.type == kPartyLineRead && r.body.size() >= 2 && r.body[0] == 0 && r.body[1] == 0;
               }) >= 2;
    }, std::chrono::seconds(30))) << logs();

    // The Properties dock moves on to a port and an IFB. Once it shows the
    // IFB's ports, the matrix (one answer after another) has answered the
    // line's reads above: only a later read of the line can tell of the
    // change below.
    select(resourceOf(0, 5));
    select(resourceOf(2, 1));
    ASSERT_TRUE(e2e::waitFor([] {
        return registry().find<IfbModel>([](IfbModel* ifb) {
            return ifb->resourceIndex() == 1 && ifb->inputPort() && ifb->inputPort()->keyAssignmentIndex() == 3;
        }) != nullptr;
    })) << "the IFB's ports are not shown\n" << logs();

    // At the matrix, TP05 joins the line and TP02 leaves it.
    matrix.SetPartyLineMember(0, 4, true, true);
    matrix.SetPartyLineMember(0, 1, false, false);
    EXPECT_TRUE(e2e::waitFor([] { return editorMembers(1) == std::vector<int>{1, 5}; }, std::chrono::seconds(20)))
        << "the editor shows " << describe(editorMembers(1)) << "\n" << logs();
    e2e::screenshot(QStringLiteral("e2e-live-windows-editor-up-to-date"));
}
