// The property editor against the real bridge's "mockdata" intercom: a port
// is selected, one of its options and its 6-character name are changed (the
// name through the names popup's calls), the changes are applied, and the
// bridge's own data is read back.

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

    // Apply: what the client's apply of port 2 sends.
    e2e::application().apiClient()->ApplyChanges(BrimbleAPI::ResourceType::PointToPoint, {1});
    ASSERT_TRUE(e2e::waitFor([port] { return !port->alpha_6_changed(); })) << e2e::clientLog().toStdString();

    // Read back: the bridge's resource list and a fresh port answer hold both.
    port->setAlpha_6(QString());
    e2e::application().apiClient()->RequestKeyAssignmentResourceList();
    ASSERT_TRUE(e2e::waitFor([] { return localPort(2) && localPort(2)->alpha_6() == "E2E-P2"; }))
        << e2e::clientLog().toStdString();
    e2e::run(QStringLiteral("propertyEditorActions.clearKeyAssignmentResourceSelectedObject()"));
    e2e::run(QStringLiteral("propertyEditorActions.setKeyAssignmentResourceSelectedObject(%1)")
                 .arg(quoted(localPort(2)->getId())));
    ASSERT_TRUE(e2e::waitFor([tone] {
        return editor()->port()->portIndex() == 2 && editor()->port()->forceTonesEnabled() != tone;
    })) << e2e::clientLog().toStdString();
    EXPECT_FALSE(editor()->port()->forceTonesEnabled_changed());
}
