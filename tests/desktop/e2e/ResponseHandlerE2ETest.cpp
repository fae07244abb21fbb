// The response handler against the real bridge and its simulated intercom:
// the client's requests go out through its API client, and the answers land
// in the entities the documents show.

#include "ClientSession.h"

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "app/Zorvan_desktopApplication.h"

#include "messages/ZorvanMessage.h"
#include "messages/data/KeyAssignment.h"

#include <velmoclient/EntityContext.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace zorvan_desktopclient;

namespace {

velmoclient::EntityContext& context()
{
    return *e2e::application().entityContext();
}

BrimbleApiClient& api()
{
    return *e2e::application().apiClient();
}

Port* port(int number)
{
    return context().find<Port>([number](Port* p) { return p->portIndex() == number; });
}

} // namespace

TEST(ResponseHandler, ConnectOpenAPortEditAKeyApplyAndClear)
{
    ASSERT_TRUE(e2e::waitForBridge()) << e2e::clientLog().toStdString();
    std::vector<BrimbleAPI::MessageTypes> sent;
    api().setRequestObserver([&](const BrimbleMessages::ZorvanMessage& m) { sent.push_back(m.GetMessageType()); });
    struct StopObserving {
        ~StopObserving() { api().setRequestObserver(nullptr); }
    } stopObserving;
    auto sentCount = [&](BrimbleAPI::MessageTypes type) { return std::count(sent.begin(), sent.end(), type); };
    api().IntercomConnect("mockdata");
    auto* app = context().getByAlias<ApplicationModel>("appModel");
    auto* active = context().getByAlias<IntercomDevice>("activeIntercom");
    ASSERT_TRUE(e2e::waitFor([&] { return app->intercomConnectionStatus() == IntercomConnectionState::CONNECTED; }))
        << e2e::clientLog().toStdString();
    ASSERT_TRUE(e2e::waitFor([&] { return active->portCount() > 0; }));
    // The connected answer makes the handler ask for the matrices and colours itself.
    ASSERT_TRUE(e2e::waitFor([&] { return sentCount(BrimbleAPI::MessageTypes::ColorsRequest) == 1; }));
    EXPECT_EQ(sentCount(BrimbleAPI::MessageTypes::MatrixListRequest), 1);

    // The lists: every port of the simulation has its resource.
    api().RequestMatrixList();
    api().RequestKeyAssignmentResourceList();
    const int ports = active->portCount();
    auto portResources = [&] {
        return context().findAll<KeyAssignmentResource>([](KeyAssignmentResource* r) {
            return r->role() == 0 && r->matrixResource()->matrixIndex() == 0 && r->isAssignable();
        }).size();
    };
    ASSERT_TRUE(e2e::waitFor([&] { return static_cast<int>(portResources()) >= ports; }))
        << portResources() << " of " << ports;

    // Names and party lines as the simulation defines them: 64 ports named
    // QX01-QX40, PKL1-4, VRX1-4, TARN, ...; ten party lines.
    EXPECT_EQ(ports, 64);
    const auto local = [&](int role, int number) {
        return context().find<KeyAssignmentResource>([&](KeyAssignmentResource* r) {
            return r->role() == role && r->keyAssignmentIndex() == number && r->matrixResource()->matrixIndex() == 0;
        });
    };
    const std::pair<int, const char*> names[] = {{1, "QX01"}, {40, "QX40"}, {41, "PKL1"}, {45, "VRX1"}, {49, "TARN"}};
    for (const auto& [number, name] : names) {
        auto* resource = local(0, number);
        ASSERT_NE(resource, nullptr) << number;
        EXPECT_EQ(resource->alpha_8(), QLatin1String(name)) << number;
    }
    EXPECT_EQ(active->partyLineCount(), 10);
    EXPECT_NE(local(1, 10), nullptr);
    EXPECT_EQ(local(1, 11), nullptr);

    // Open port 0 in an editor and read its first page.
    auto editor = context().build<PortEditorViewModel>();
    editor->setWidgetId(100);
    editor->setActiveSetupPageIndex(-1);
    editor->setActiveKeyPanelIndex(-1);
    api().GetPortByIndex(0, 100);
    ASSERT_TRUE(e2e::waitFor([&] { return port(1) != nullptr && port(1)->setupPages()->list().size() > 0; }));
    api().GetSetupPageByIndex(0, 0, 100);
    auto keys = [&] { return port(1)->setupPages()->list().at(0)->keyPanelKeys(); };
    ASSERT_TRUE(e2e::waitFor([&] { return keys()->list().size() > 1; }));

    // Assign party line 1 to the talk side of key 1; the confirmed edit marks it.
    BrimbleMessages::Data::KeyAssignment assignment;
    assignment.SetLevelIndex(0);
    assignment.SetMatrixIndex(0);
    assignment.SetResourceType(BrimbleAPI::ResourceType(1));
    assignment.SetResourceIndex(0);
    api().RequestKeyChange(assignment, 0, 0, 1, BrimbleAPI::KeyAssignmentLevelDirection(0));
    auto key = keys()->list().at(1);
    ASSERT_TRUE(e2e::waitFor([&] { return key->talkAssignments_changed(); })) << e2e::clientLog().toStdString();
    auto talk = key->talkAssignments()->list().at(0);
    EXPECT_EQ(talk->keyAssignmentResource()->role(), 1);
    EXPECT_EQ(talk->keyAssignmentResource()->keyAssignmentIndex(), 1);
    EXPECT_GT(app->pendingChangesCount(), 0);
    EXPECT_GT(port(1)->pendingChangesCount(), 0);

    api().PreviewChanges();
    api().ApplyAllChanges();
    ASSERT_TRUE(e2e::waitFor([&] { return app->pendingChangesCount() == 0 && !key->talkAssignments_changed(); }))
        << e2e::clientLog().toStdString();
    EXPECT_EQ(talk->keyAssignmentResource()->role(), 1);

    // A second edit, cleared: the marks go and the key reads back as applied.
    BrimbleMessages::Data::KeyAssignment other = assignment;
    other.SetResourceIndex(1);
    api().RequestKeyChange(other, 0, 0, 1, BrimbleAPI::KeyAssignmentLevelDirection(0));
    ASSERT_TRUE(e2e::waitFor([&] { return key->talkAssignments_changed(); }));
    api().ClearChanges();
    ASSERT_TRUE(e2e::waitFor([&] { return app->pendingChangesCount() == 0; }));
    api().GetSetupPageByIndex(0, 0, 100);
    ASSERT_TRUE(e2e::waitFor([&] {
        return key->talkAssignments()->list().at(0)->keyAssignmentResource()->keyAssignmentIndex() == 1;
    }));
    EXPECT_FALSE(e2e::clientLog().contains("Action dropped"));
}
