// The Properties dock: a port's option changed and sent to the intercom,
// and read back.

#include "Scenario.h"

#include "AllEntities.h"
#include "ClientSession.h"
#include "app/Zorvan_desktopApplication.h"

#include <velmoclient/EntityContext.h>

#include <QQuickItem>

using namespace acceptance;

namespace {

class Properties : public Scenario {};

} // namespace

TEST_F(Properties, ChangesAPortOptionAndSendsIt)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item manager = dock(QStringLiteral("Intercom Manager"));
    Item properties = dock(QStringLiteral("Properties"));
    click(shown(QStringLiteral("QX05"), manager));
    Item option = shown(QStringLiteral("Do Not Interrupt"), properties);
    Item box = shown(QStringLiteral("toggleCheckBox"), option);
    // The simulated intercom's port 5 has it on; the page may draw its
    // defaults for a moment before the port's answer is there.
    const bool before = true;
    ASSERT_TRUE(waitUntil([&] { return box && box->property("checked").toBool() == before; }));
    EXPECT_EQ(pendingChanges(), QStringLiteral("0"));
    // The priority call volume's level reads whole on its box.
    Item level = shown(QStringLiteral("priorityLevelBox"), properties);
    auto* face = level->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(face);
    EXPECT_TRUE(waitUntil([&] { return shownText(face).endsWith(QStringLiteral(" dB")); })) << shownText(face).toStdString();
    EXPECT_FALSE(face->property("truncated").toBool()) << shownText(face).toStdString();

    click(box);
    EXPECT_TRUE(waitUntil([&] { return pendingChanges() == QStringLiteral("1"); })) << pendingChanges().toStdString();
    EXPECT_TRUE(waitUntil([&] { return box && box->property("checked").toBool() != before; }));
    step(QStringLiteral("changed"));

    // F10 sends every pending change.
    key(Qt::Key_F10);
    EXPECT_TRUE(waitUntil([&] { return pendingChanges() == QStringLiteral("0"); })) << pendingChanges().toStdString();
    step(QStringLiteral("sent"));

    // Read back as the user does: another port, then this one again.
    click(shown(QStringLiteral("QX07"), manager));
    shown(QStringLiteral("QX07Desc"), properties);
    click(shown(QStringLiteral("QX05"), manager));
    shown(QStringLiteral("QX05Desc"), properties);
    box = shown(QStringLiteral("toggleCheckBox"), shown(QStringLiteral("Do Not Interrupt"), properties));
    EXPECT_TRUE(waitUntil([&] { return box && box->property("checked").toBool() != before; }));
    step(QStringLiteral("read-back"));

    // And as the bridge answered it: each connection to the simulated
    // intercom gets one of its own, so the client's copy of the answer is
    // what there is to compare.
    // (The property editor asks for the port again as it is selected.)
    zorvan_desktopclient::Port* port = nullptr;
    EXPECT_TRUE(waitUntil([&] {
        port = e2e::application().entityContext()->find<zorvan_desktopclient::Port>(
            [](zorvan_desktopclient::Port* p) { return p->portIndex() == 5; });
        return port != nullptr && port->doNotInterruptEnabled() != before && !port->doNotInterruptEnabled_changed();
    })) << (port ? "the bridge's copy still has the old value" : "no port 5 in the client");
}

// The Properties dock's name fields and descriptions, and the intercom's own
// names, keep what the user types to their lengths and characters and say,
// below the fields, what they left out.
TEST_F(Properties, ItsNameAndDescriptionFieldsSayWhatTheyLeftOut)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item manager = dock(QStringLiteral("Intercom Manager"));
    Item properties = dock(QStringLiteral("Properties"));
    click(shown(QStringLiteral("QX05"), manager));

    // The names of every length: the 4-character one takes the keyboard.
    click(shown(QStringLiteral("nameBox"), properties));
    Item names = shown(QStringLiteral("alpha_4"));
    ASSERT_TRUE(waitUntil([&] { return names && names->hasActiveFocus(); }));
    type(QStringLiteral("CAMERALONG"));
    EXPECT_EQ(shownText(names), QStringLiteral("CAME"));
    Item popup = dialogAround(names);
    expectShown(shown(QStringLiteral("Name 4: Cut to 4 characters"), popup), popup);
    expectNoTextOverlap(popup);
    step(QStringLiteral("names"));
    key(Qt::Key_Escape);
    gone(popup);

    // A description: the note stays after the field has sent what it kept.
    click(shown(QStringLiteral("QX05Desc"), properties));
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("Stage left \u00e9 camera platform and riser"));
    key(Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("1"); })) << pendingChanges().toStdString();
    const QList<QQuickItem*> notes = allShown(QStringLiteral("entryNoteLine"), properties);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(shownText(notes.first()).startsWith(QStringLiteral("Description 1: "))) << shownText(notes.first()).toStdString();
    expectShown(notes.first(), properties);
    expectNoTextOverlap(properties);
    step(QStringLiteral("description"));
    key(Qt::Key_F10);
    ASSERT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("0"); })) << pendingChanges().toStdString();
    disconnectIntercom();

    // The intercom's own names, on the simulated intercom that can be renamed.
    connectThroughDialog(QStringLiteral("mockdata-tarn"));
    Item rename = configurationWindow(QStringLiteral("Edit Intercom Name"), QStringLiteral("CHANGE INTERCOM NAME"));
    click(shown(QStringLiteral("alpha6Input"), rename));
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("H\u00c4LLWAY"));
    EXPECT_EQ(shownText(shown(QStringLiteral("alpha6Input"), rename)), QStringLiteral("HLLWAY"));
    expectShown(shown(QStringLiteral("Name 6: Left out: \u00c4"), rename), rename);
    expectNoTextOverlap(rename);
    step(QStringLiteral("intercom-name"));
    click(button(QStringLiteral("Cancel"), rename));
    gone(rename);
}

// Each port's name popup starts with that port's names and no note of the
// port before, and takes every key typed into it.
TEST_F(Properties, EachPortsNamePopupTakesWhatIsTyped)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item manager = dock(QStringLiteral("Intercom Manager"));
    Item properties = dock(QStringLiteral("Properties"));
    const struct {
        QString port;
        QString typed;
        QString kept;
    } renames[] = {
        {QStringLiteral("QX05"), QStringLiteral("CAMERALONG"), QStringLiteral("CAME")},
        {QStringLiteral("QX06"), QStringLiteral("DESK"), QStringLiteral("DESK")},
        {QStringLiteral("QX07"), QStringLiteral("STAGE"), QStringLiteral("STAG")},
    };
    int pending = 0;
    for (const auto& rename : renames) {
        SCOPED_TRACE(rename.port.toStdString());
        click(shown(rename.port, manager));
        shown(rename.port + QStringLiteral("Desc"), properties);
        click(shown(QStringLiteral("nameBox"), properties));
        Item name4 = shown(QStringLiteral("alpha_4"));
        ASSERT_TRUE(waitUntil([&] { return name4 && name4->hasActiveFocus(); }));
        Item popup = dialogAround(name4);
        // This port's own name, selected, and no note.
        EXPECT_EQ(shownText(name4), rename.port);
        EXPECT_TRUE(allShown(QStringLiteral("entryNoteLine"), popup).isEmpty()) << shownTexts(popup).join(", ").toStdString();
        type(rename.typed);
        EXPECT_EQ(shownText(name4), rename.kept);
        step(QStringLiteral("typed-") + rename.port);
        key(Qt::Key_Return);
        gone(popup);
        // The name of every length followed the 4-character one.
        pending += 4;
        EXPECT_TRUE(waitUntil([&] { return pendingChanges() == QString::number(pending); }))
            << pendingChanges().toStdString();
        expectShown(shown(rename.kept, shown(QStringLiteral("imResourceList"), manager)), manager);
    }
}
