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
#include <QRectF>

#include <algorithm>

using namespace acceptance;

namespace {

class NamesEditor : public Scenario {};

// The text comes to the clipboard as a user's does: typed into the names
// editor's search field, selected and copied; Escape empties the field again.
void copyThroughSearch(QQuickItem* names, const QString& text)
{
    click(shown(QStringLiteral("searchInput"), names));
    type(text);
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_Escape);
}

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

// What a name field of the edit-name popup cannot hold is left out, and the
// popup says so in words, below its fields, for as long as it shows the row:
// a name longer than the field, a letter outside ASCII in an ASCII-only
// field. Another row starts without notes.
TEST_F(NamesEditor, ThePopupSaysWhatItCutOrLeftOut)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    click(shown(QStringLiteral("NAMES"), header()));
    Item names = dock(QStringLiteral("Names Editor"));
    doubleClick(firstShown(QStringLiteral("QX01"), names));
    Item popup = dialog(QStringLiteral("EDIT NAMES"));
    Item name4 = shown(QStringLiteral("name4"), popup);
    ASSERT_TRUE(waitUntil([&] { return name4 && name4->hasActiveFocus(); }));

    key(Qt::Key_Down);
    Item name6 = shown(QStringLiteral("name6"), popup);
    ASSERT_TRUE(waitUntil([&] { return name6 && name6->hasActiveFocus(); }));
    type(QStringLiteral("CAMERALONG12"));
    EXPECT_EQ(shownText(name6), QStringLiteral("CAMERA"));
    expectShown(shown(QStringLiteral("Name 6: Cut to 6 characters"), popup), popup);
    // The field itself is marked, on its corner.
    expectShown(shown(QStringLiteral("entryNoteMark"), popup), popup);

    // Still told once the keyboard has moved on.
    key(Qt::Key_Down);
    Item name8 = shown(QStringLiteral("name8"), popup);
    ASSERT_TRUE(waitUntil([&] { return name8 && name8->hasActiveFocus(); }));
    type(QStringLiteral("C\u00c4M1"));
    EXPECT_EQ(shownText(name8), QStringLiteral("CM1"));
    Item cut = shown(QStringLiteral("Name 6: Cut to 6 characters"), popup);
    Item leftOut = shown(QStringLiteral("Name 8: Left out: \u00c4"), popup);
    expectShown(cut, popup);
    expectShown(leftOut, popup);
    expectSideBySide(cut, name8);
    expectNoTextOverlap(popup);
    step(QStringLiteral("told"));

    // The next row: nothing of this one's notes.
    key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_TRUE(waitUntil([&] { return shownText(shown(QStringLiteral("rowLabel"), popup)) == QStringLiteral("PP 002"); }));
    gone(QStringLiteral("entryNotes"), popup);
    EXPECT_TRUE(allShown(QStringLiteral("entryNoteMark"), popup).isEmpty());
    step(QStringLiteral("next-row"));
    click(button(QStringLiteral("Close"), popup));
    gone(popup);
    // What was kept is what was sent.
    expectShown(firstShown(QStringLiteral("CAMERA"), names), names);
}

// Notes below the fields make the popup taller: its tool bar stays drawn
// whole and takes clicks, however many notes there are (two in one field,
// and another field's).
TEST_F(NamesEditor, ThePopupKeepsItsButtonsBelowItsNotes)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    click(shown(QStringLiteral("NAMES"), header()));
    Item names = dock(QStringLiteral("Names Editor"));
    copyThroughSearch(names, QStringLiteral("C\u00e4MERALONG"));

    doubleClick(firstShown(QStringLiteral("QX01"), names));
    Item popup = dialog(QStringLiteral("EDIT NAMES"));
    Item name4 = shown(QStringLiteral("name4"), popup);
    ASSERT_TRUE(waitUntil([&] { return name4 && name4->hasActiveFocus(); }));
    const auto expectToolBar = [&] {
        for (const QString& text : {QStringLiteral("Clear Changes"), QStringLiteral("PREVIOUS"), QStringLiteral("NEXT"),
                                    QStringLiteral("Close")})
            expectShown(button(text, popup), popup);
        expectNoTextOverlap(popup);
    };
    expectToolBar();

    key(Qt::Key_Down);
    Item name6 = shown(QStringLiteral("name6"), popup);
    ASSERT_TRUE(waitUntil([&] { return name6 && name6->hasActiveFocus(); }));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(shownText(name6), QStringLiteral("CMERAL"));
    expectShown(shown(QStringLiteral("Name 6: Left out: \u00e4; Cut to 6 characters"), popup), popup);
    expectToolBar();
    key(Qt::Key_Down);
    type(QStringLiteral("LONGER NAME"));
    expectShown(shown(QStringLiteral("Name 8: Cut to 8 characters"), popup), popup);
    expectToolBar();
    step(QStringLiteral("noted"));

    // Its buttons work as drawn: the next row, then closed.
    click(button(QStringLiteral("NEXT"), popup));
    EXPECT_TRUE(waitUntil([&] { return shownText(shown(QStringLiteral("rowLabel"), popup)) == QStringLiteral("PP 002"); }));
    expectToolBar();
    step(QStringLiteral("next-row"));
    click(button(QStringLiteral("Close"), popup));
    gone(popup);
    expectShown(firstShown(QStringLiteral("CMERAL"), names), names);
}

// A name pasted into the names table that its field cannot hold whole is
// kept to the field and the result log says so.
TEST_F(NamesEditor, APasteIntoTheTableSaysWhatItCut)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    click(shown(QStringLiteral("NAMES"), header()));
    Item names = dock(QStringLiteral("Names Editor"));
    copyThroughSearch(names, QStringLiteral("CAMERALONG"));

    click(firstShown(QStringLiteral("QX03"), names));
    key(Qt::Key_V, Qt::ControlModifier);
    expectDialogOnScreen(QStringLiteral("IMPORT NAMES ERROR LOG"));
    Item log = dialog(QStringLiteral("IMPORT NAMES ERROR LOG"));
    const QString said = shownTexts(log).join(QLatin1Char(' '));
    EXPECT_TRUE(said.contains(QStringLiteral("Name 4"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Name was trimmed to maximum character count"))) << said.toStdString();
    expectNoTextOverlap(log);
    step(QStringLiteral("told"));
    click(button(QStringLiteral("Close"), log));
    gone(log);
    // What was kept is what was sent.
    expectShown(firstShown(QStringLiteral("CAME"), names), names);
}

namespace {

// Port `port`'s 4-character name renamed through the edit-name popup, sent with Return.
void renameIn(QQuickItem* names, const QString& port, const QString& to)
{
    doubleClick(firstShown(port, names));
    Item popup = dialog(QStringLiteral("EDIT NAMES"));
    Item name4 = shown(QStringLiteral("name4"), popup);
    ASSERT_TRUE(waitUntil([&] { return name4 && name4->hasActiveFocus(); }));
    type(to);
    key(Qt::Key_Return);
    gone(popup);
}

} // namespace

// Two ports given one name: the duplicates check finds both and marks them;
// edited from its table, the popup marks the name while it is a duplicate
// and clears the mark once it no longer is; applied, the table follows the
// bridge's duplicate state (the check keeps it current from then on).
TEST_F(NamesEditor, ADuplicateNameIsMarkedAsTheChecksFindIt)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    click(shown(QStringLiteral("NAMES"), header()));
    Item names = dock(QStringLiteral("Names Editor"));
    renameIn(names, QStringLiteral("QX02"), QStringLiteral("CM1"));
    renameIn(names, QStringLiteral("QX01"), QStringLiteral("CM1"));

    click(shown(QStringLiteral("duplicatesButton"), names));
    // (Its title is the tool bar button's text too.)
    Item duplicates = dialogAround(shown(QStringLiteral("copyDuplicatesButton")));
    // Every length of both (the other lengths followed the 4-character name).
    const QString marked = QStringLiteral("\u26a0 CM1");
    EXPECT_TRUE(waitUntil([&] { return allShown(marked, duplicates).size() == 8; }))
        << shownTexts(duplicates).join(QLatin1Char('|')).toStdString();
    step(QStringLiteral("found"));

    // Port 2's row, the second: the popup marks its duplicate name.
    QList<QQuickItem*> cells = allShown(marked, duplicates);
    ASSERT_EQ(cells.size(), 8) << shownTexts(duplicates).join(QLatin1Char('|')).toStdString();
    // The lower row's first name.
    std::sort(cells.begin(), cells.end(), [](QQuickItem* a, QQuickItem* b) {
        const QRectF ra = shownRect(a), rb = shownRect(b);
        return ra.top() != rb.top() ? ra.top() > rb.top() : ra.left() < rb.left();
    });
    doubleClick(cells.first());
    Item popup = dialog(QStringLiteral("EDIT NAMES"));
    EXPECT_EQ(shownText(shown(QStringLiteral("rowLabel"), popup)), QStringLiteral("PP 002"));
    Item name4 = shown(QStringLiteral("name4"), popup);
    ASSERT_TRUE(waitUntil([&] { return name4 && name4->hasActiveFocus(); }));
    expectShown(shown(QStringLiteral("duplicateWarning"), name4), popup);
    step(QStringLiteral("marked"));

    // No longer a duplicate: the mark goes as the field is left.
    type(QStringLiteral("CM2"));
    key(Qt::Key_Tab);
    gone(QStringLiteral("duplicateWarning"), name4);
    step(QStringLiteral("unmarked"));
    click(button(QStringLiteral("Close"), popup));
    gone(popup);

    // Applied: neither port holds a duplicate any more.
    expectShown(shown(QStringLiteral("No duplicate names"), duplicates), duplicates);
    EXPECT_TRUE(allShown(marked, duplicates).isEmpty());
    step(QStringLiteral("applied"));
}
