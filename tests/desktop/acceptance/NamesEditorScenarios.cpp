// The names editor: a port renamed in its table and sent, read back in the
// table and in the Intercom Manager.

#include "Scenario.h"

#include "AllEntities.h"
#include "ClientSession.h"
#include "app/Zorvan_desktopApplication.h"

#include <velmoclient/EntityContext.h>

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

using namespace acceptance;

namespace {

class NamesEditor : public Scenario {};

} // namespace

TEST_F(NamesEditor, RenamesAPortAndSendsIt)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    click(shown(QStringLiteral("NAMES"), header()));
    Item names = dock(QStringLiteral("Names Editor"));
    step(QStringLiteral("opened"));

    // Port 1's 4-character name: the first of its names in the table.
    doubleClick(firstShown(QStringLiteral("QX01"), names));
    expectDialogOnScreen(QStringLiteral("EDIT NAMES"));
    Item popup = dialog(QStringLiteral("EDIT NAMES"));
    Item field = shown(QStringLiteral("name4"), popup);
    // The field takes the keyboard as the popup opens (its cursor drawn).
    ASSERT_TRUE(waitUntil([&] { return field && field->hasActiveFocus(); }))
        << "the keyboard is with " << describe(mainWindow()->activeFocusItem()).toStdString() << " in the main window and "
        << (field ? describe(field->window()->activeFocusItem()).toStdString() : std::string("nothing")) << " in the popup's; "
        << (QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->title().toStdString() : std::string("no window"))
        << " is active";
    step(QStringLiteral("edit-names"));
    // The field's text is selected as it opens: typing replaces it.
    type(QStringLiteral("GUI1"));
    key(Qt::Key_Return);
    gone(popup);
    Item renamed = firstShown(QStringLiteral("GUI1"), names);
    expectShown(renamed, names);
    // Names of the other lengths follow the 4-character one: a change each.
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("4"); })) << pendingChanges().toStdString();
    step(QStringLiteral("renamed"));

    // F10 where the user is typing sends it.
    key(Qt::Key_F10);
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("0"); })) << pendingChanges().toStdString();
    step(QStringLiteral("sent"));

    // Read back: the names table and the Intercom Manager's list show it.
    expectShown(firstShown(QStringLiteral("GUI1"), names), names);
    Item manager = dock(QStringLiteral("Intercom Manager"));
    expectShown(shown(QStringLiteral("GUI1"), shown(QStringLiteral("imResourceList"), manager)), manager);
    EXPECT_TRUE(allShown(QStringLiteral("QX01"), manager).isEmpty());
    // And as the bridge answered it (the client's copy of its answer: each
    // connection to the simulated intercom has one of its own).
    zorvan_desktopclient::KeyAssignmentResource* port = nullptr;
    EXPECT_TRUE(waitUntil([&] {
        port = e2e::application().entityContext()->find<zorvan_desktopclient::KeyAssignmentResource>(
            [](zorvan_desktopclient::KeyAssignmentResource* r) { return r->role() == 0 && r->keyAssignmentIndex() == 1; });
        return port != nullptr && port->alpha_4() == QStringLiteral("GUI1") && !port->alpha_4_changed();
    })) << (port ? port->alpha_4().toStdString() : std::string("no port 1 in the client"));
}
