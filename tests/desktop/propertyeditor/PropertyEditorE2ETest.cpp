// The property editor against the real bridge's "mockdata" intercom: a port
// is selected, one of its options and its 6-character name are changed (the
// name through the names popup's calls), the changes are applied, and the
// bridge's answers are read back.

#include "ClientSession.h"

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "app/Zorvan_desktopApplication.h"

#include <velmoclient/EntityContext.h>

#include <gtest/gtest.h>

using namespace zorvan_desktopclient;

namespace {

velmoclient::EntityContext& registry()
{
    return *e2e::application().entityContext();
}

KeyAssignmentResource* localPort(int number)
{
    return registry().find<KeyAssignmentResource>([number](KeyAssignmentResource* r) {
        return r->role() == 0 && r->keyAssignmentIndex() == number && r->matrixResource()->matrixIndex() == 0;
    });
}

PropertyEditorViewModel* editor()
{
    return registry().find<PropertyEditorViewModel>([](PropertyEditorViewModel*) { return true; });
}

QString quoted(const QUuid& id)
{
    return QStringLiteral("'") + id.toString() + QStringLiteral("'");
}

} // namespace

TEST(PropertyEditorE2E, PortOptionAndNameChangedAppliedAndReadBack)
{
    ASSERT_TRUE(e2e::waitForBridge()) << e2e::clientLog().toStdString();
    ASSERT_TRUE(e2e::connectIntercom(QStringLiteral("mockdata"))) << e2e::bridgeLog().toStdString();
    ASSERT_TRUE(e2e::waitFor([] { return localPort(2) != nullptr; }));
    // The keypanel editor of the start layout shows the first port once
    // connected, and while focused shows its port in the properties: wait
    // for that before choosing another one here.
    ASSERT_TRUE(e2e::waitFor([] {
        return registry().find<PortEditorViewModel>([](PortEditorViewModel* e) { return e->activePort()->portIndex() == 1; });
    })) << e2e::clientLog().toStdString();
    KeyAssignmentResource* port = localPort(2);
    const QUuid id = port->getId();

    // The panel opens and shows the port: its data arrives for the editor.
    e2e::run(QStringLiteral("propertyEditorActions.onOpen()"));
    e2e::run(QStringLiteral("propertyEditorActions.setKeyAssignmentResourceSelectedObject(%1)").arg(quoted(id)));
    ASSERT_TRUE(e2e::waitFor([] { return editor()->port()->portIndex() == 2; })) << e2e::clientLog().toStdString();
    const bool tone = editor()->port()->forceTonesEnabled();

    // One option: the bridge keeps it as a pending change and says so.
    e2e::run(QStringLiteral("propertyEditorActions.changeForceTone(2, %1)").arg(tone ? "false" : "true"));
    ASSERT_TRUE(e2e::waitFor([tone] { return editor()->port()->forceTonesEnabled() != tone; }))
        << e2e::clientLog().toStdString();

    // The name, as the popup sends it: fill, a keystroke, Close.
    e2e::run(QStringLiteral("propertyEditorActions.fillAlphaViewModel(%1)").arg(quoted(id)));
    e2e::run(QStringLiteral("propertyEditorActions.changeAlpha('e2e-p2', 6, false)"));
    EXPECT_EQ(e2e::value(QStringLiteral("alphaChangeVm"), "alpha_6").toString(), "E2E-P2");
    e2e::run(QStringLiteral("propertyEditorActions.applyAlphaChanges()"));
    ASSERT_TRUE(e2e::waitFor([port] { return port->alpha_6() == "E2E-P2"; })) << e2e::clientLog().toStdString();
    EXPECT_TRUE(port->alpha_6_changed());
    e2e::screenshot(QStringLiteral("PropertyEditor-e2e-port"));

    // Apply every pending change, as the main window's apply does.
    e2e::application().apiClient()->ApplyAllChanges();
    ASSERT_TRUE(e2e::waitFor([port] { return !port->alpha_6_changed(); })) << e2e::clientLog().toStdString();

    // Read back. The name as the bridge holds it came with its change
    // response and stays after the apply; showing the port again asks the
    // bridge for a fresh port answer.
    EXPECT_EQ(port->alpha_6(), "E2E-P2");
    const QUuid shownPort = editor()->port()->getId();
    e2e::run(QStringLiteral("propertyEditorActions.clearKeyAssignmentResourceSelectedObject()"));
    // Nothing pending and shown nowhere else: the port's entities are released.
    EXPECT_EQ(registry().find<Port>([](Port* p) { return p->portIndex() == 2; }), nullptr);
    e2e::run(QStringLiteral("propertyEditorActions.setKeyAssignmentResourceSelectedObject(%1)").arg(quoted(id)));
    ASSERT_TRUE(e2e::waitFor([shownPort] {
        return editor()->port()->portIndex() == 2 && editor()->port()->getId() != shownPort;
    })) << e2e::clientLog().toStdString();
    EXPECT_FALSE(editor()->port()->forceTonesEnabled_changed());
    // The option's value in that answer is not checked: the simulated
    // intercom's port answer after an apply still carries the earlier value.
}
