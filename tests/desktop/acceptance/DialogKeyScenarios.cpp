// Dialogs by the keyboard: Return takes a dialog's default button and
// Escape its cancel, also after a dialog that opened over it has closed; a
// warning before the intercom is reconfigured holds the keyboard on Cancel,
// and a window that opens by itself takes no key meant for another.

#include "Scenario.h"

#include "ClientSession.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>

using namespace acceptance;

namespace {

class DialogKeys : public Scenario {};

// The intercom's 4-character name typed over in its dialog.
void renameTo(QQuickItem* dialog, const QString& name)
{
    Item field = shown(QStringLiteral("alpha4Input"), dialog);
    ASSERT_TRUE(waitUntil([&] { return field && !shownText(field).isEmpty(); }));
    click(field);
    key(Qt::Key_A, Qt::ControlModifier);
    type(name);
    key(Qt::Key_Tab);
}

} // namespace

// The warning before a configuration is applied opens with Cancel holding
// the keyboard: Return there cancels and nothing is applied; Tab reaches the
// change itself, and Return on it applies.
TEST_F(DialogKeys, TheApplyWarningOpensOnCancel)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item configuration = configurationWindow(QStringLiteral("Size and Options"), QStringLiteral("INTERCOM CONFIGURATION (LOCAL)"));
    Item count = partyLineCountTyped(configuration, QStringLiteral("10"), QStringLiteral("20"));
    Item results = testedAs(configuration, QStringLiteral("INTERCOM RESIZING TEST RESULTS"), QStringLiteral("The Intercom may be resized."));
    click(button(QStringLiteral("Close"), results));
    gone(results);

    Item apply = shown(QStringLiteral("applyButton"), configuration);
    ASSERT_TRUE(waitUntil([&] { return apply && apply->isEnabled(); }));
    click(apply);
    expectDialogOnScreen(QStringLiteral("Warning"));
    Item warning = dialog(QStringLiteral("Warning"));
    expectShown(shown(QStringLiteral("Changing these settings will reconfigure the online Intercom setup and reboot! "
                                     "This will interrupt the Intercom function."), warning), warning);
    Item cancel = shown(QStringLiteral("cancelButton"), warning);
    EXPECT_TRUE(waitUntil([&] { return cancel && cancel->hasActiveFocus(); })) << "the keyboard is not on Cancel";
    step(QStringLiteral("asked"));
    key(Qt::Key_Return);
    gone(warning);
    // Not applied: the window stays, the count still marked as a change.
    expectShown(configuration);
    EXPECT_EQ(shownText(count), QStringLiteral("20"));
    EXPECT_TRUE(marked(count));
    step(QStringLiteral("cancelled"));

    click(apply);
    changeSettingsByKeys();
    // Applied: the configuration window closes, and the simulated
    // intercom's answer is told.
    gone(configuration);
    expectDialogOnScreen(QStringLiteral("NOTICE"));
    step(QStringLiteral("applied"));
    key(Qt::Key_Escape);
    gone(QStringLiteral("NOTICE"));
    EXPECT_EQ(pendingChanges(), QStringLiteral("0"));
}

// After a live intercom was saved to a file: Return takes OK with the choice
// made, Escape leaves the choice untaken.
TEST_F(DialogKeys, ReturnTakesTheChoiceAfterALiveIntercomWasSaved)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    const QString folder = QDir(e2e::home()).filePath(QStringLiteral("Documents/Orvel/Intercom Files"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("keys.korb"));
    // Start state, not what is tested: saved by the client's own save action.
    e2e::run(QStringLiteral("fileIOActions.saveFile('%1')").arg(path));
    ASSERT_TRUE(waitUntil([&] { return QFile(path).size() > 0; })) << e2e::clientLog().right(3000).toStdString();

    Item choice = dialog(QStringLiteral("SAVE INTERCOM AS FILE"));
    expectDialogOnScreen(QStringLiteral("SAVE INTERCOM AS FILE"));
    click(shown(QStringLiteral("Switch to File Mode (offline editing)"), choice));
    step(QStringLiteral("chosen"));
    key(Qt::Key_Return);
    gone(choice);
    // OK with "Switch to File Mode": the file is opened offline.
    expectDialogOnScreen(QStringLiteral("LOAD FILE"));
    expectShown(shown(QStringLiteral("File successfully loaded."), dialog(QStringLiteral("LOAD FILE"))));
    Item fileName = shown(QStringLiteral("fileNameField"), header());
    EXPECT_TRUE(waitUntil([&] { return shownTexts(fileName).value(1) == QStringLiteral("keys.korb"); }))
        << shownTexts(fileName).join('|').toStdString();
    // The load dialog closes itself; the editor shows the file's keys.
    gone(QStringLiteral("File successfully loaded."));
    Item editor = dock(QStringLiteral("QX01 : Page 1"));
    Item keys = shown(QStringLiteral("kpLiveData"), editor);
    expectShown(firstShown(QStringLiteral("talkBlock"), keys), editor);
    step(QStringLiteral("offline"));
}

// The intercom's name dialog after the notice its Apply brought: Escape
// still cancels it.
TEST_F(DialogKeys, EscapeCancelsTheIntercomNameAfterItsNotice)
{
    connectThroughDialog(QStringLiteral("mockdata-tarn"));
    Item rename = configurationWindow(QStringLiteral("Edit Intercom Name"), QStringLiteral("CHANGE INTERCOM NAME"));
    renameTo(rename, QStringLiteral("HALL"));
    click(button(QStringLiteral("Apply"), rename));
    expectDialogOnScreen(QStringLiteral("NOTICE"));
    Item notice = dialog(QStringLiteral("NOTICE"));
    step(QStringLiteral("notice"));
    click(button(QStringLiteral("Close"), notice));
    gone(notice);
    expectShown(rename);
    step(QStringLiteral("back"));
    key(Qt::Key_Escape);
    gone(rename);

    // Opened again: the notice came by itself, so a Return as it comes
    // leaves it shown; Tab puts the keyboard on its Close, and Return
    // closes it. Escape then cancels the name.
    rename = configurationWindow(QStringLiteral("Edit Intercom Name"), QStringLiteral("CHANGE INTERCOM NAME"));
    renameTo(rename, QStringLiteral("DOOR"));
    click(button(QStringLiteral("Apply"), rename));
    expectDialogOnScreen(QStringLiteral("NOTICE"));
    notice = dialog(QStringLiteral("NOTICE"));
    key(Qt::Key_Return);
    expectShown(notice);
    key(Qt::Key_Tab);
    key(Qt::Key_Return);
    gone(notice);
    key(Qt::Key_Escape);
    gone(rename);
    step(QStringLiteral("cancelled"));
}
