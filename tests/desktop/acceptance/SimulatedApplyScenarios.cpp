// What a simulated intercom keeps, as a user trying it meets it: a frame
// mapping edited, tested and applied, and an intercom configuration applied,
// are answered; the user is told that the simulation keeps neither, nothing
// stays pending, and the windows show the simulation's own values again.

#include "Scenario.h"

#include <QQuickItem>

using namespace acceptance;

namespace {

class SimulatedApply : public Scenario {
protected:
    // The bridge's message window: its text starts with `start`; closed.
    void toldAndClosed(const QString& start, const QString& stepName)
    {
        expectDialogOnScreen(QStringLiteral("INTERCOM ERROR"));
        Item told = dialog(QStringLiteral("INTERCOM ERROR"));
        Item text = shown(QStringLiteral("messageText"), told);
        expectShown(text, told);
        EXPECT_TRUE(shownText(text).startsWith(start)) << shownText(text).toStdString();
        expectNoTextOverlap(told);
        step(stepName);
        click(button(QStringLiteral("Close"), told));
        gone(told);
    }
};

} // namespace

TEST_F(SimulatedApply, AFrameMappingIsTestedAppliedAndTheSimulationsOwnShownAgain)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    openConfigurationEntry(QStringLiteral("Frame Mapping"));
    expectDialogOnScreen(QStringLiteral("FRAME SETUP / MAPPING"));
    Item setup = dialog(QStringLiteral("FRAME SETUP / MAPPING"));
    Item redundant = shown(QStringLiteral("redundantFrameList"), setup);

    click(shown(QStringLiteral("127.0.0.100  \u270e"), redundant));
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("127.0.0.101"));
    key(Qt::Key_Return);
    shown(QStringLiteral("127.0.0.101  \u270e"), redundant);
    expectShown(shown(QStringLiteral("addressChangeMark"), redundant), redundant);
    step(QStringLiteral("edited"));

    click(button(QStringLiteral("Test"), setup));
    expectDialogOnScreen(QStringLiteral("FRAME SETUP VALIDITY TEST"));
    Item test = dialog(QStringLiteral("FRAME SETUP VALIDITY TEST"));
    Item result = shown(QStringLiteral("resultText"), test);
    EXPECT_TRUE(waitUntil([&] { return result && shownText(result) == QStringLiteral("The Frame Mapping is valid."); }))
        << shownText(result).toStdString();
    step(QStringLiteral("tested"));
    click(button(QStringLiteral("Close"), test));
    gone(test);

    Item apply = shown(QStringLiteral("applyButton"), setup);
    ASSERT_TRUE(waitUntil([&] { return apply && apply->isEnabled(); }));
    click(apply);
    expectDialogOnScreen(QStringLiteral("APPLY SETTINGS"));
    Item confirmation = dialog(QStringLiteral("APPLY SETTINGS"));
    click(shown(QStringLiteral("confirmApplyButton"), confirmation));
    gone(setup);

    toldAndClosed(QStringLiteral("Changes applied, but the simulated intercom keeps no frame mapping"),
                  QStringLiteral("told"));
    EXPECT_EQ(pendingChanges(), QStringLiteral("0"));

    // Opened again: the simulation's own address, with no mark.
    openConfigurationEntry(QStringLiteral("Frame Mapping"));
    expectDialogOnScreen(QStringLiteral("FRAME SETUP / MAPPING"));
    setup = dialog(QStringLiteral("FRAME SETUP / MAPPING"));
    redundant = shown(QStringLiteral("redundantFrameList"), setup);
    expectShown(shown(QStringLiteral("127.0.0.100  \u270e"), redundant), redundant);
    EXPECT_TRUE(allShown(QStringLiteral("127.0.0.101  \u270e"), redundant).isEmpty());
    EXPECT_TRUE(allShown(QStringLiteral("addressChangeMark"), redundant).isEmpty());
    step(QStringLiteral("read-back"));
    key(Qt::Key_Escape);
    gone(setup);
}

TEST_F(SimulatedApply, AnIntercomConfigurationApplyTellsWhatWasNotKeptAndLeavesNoMark)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    openConfigurationEntry(QStringLiteral("Size and Options"));
    expectDialogOnScreen(QStringLiteral("INTERCOM CONFIGURATION (LOCAL)"));
    Item configuration = dialog(QStringLiteral("INTERCOM CONFIGURATION (LOCAL)"));
    Item partyLines = shown(QStringLiteral("count_partyLineCount"), configuration);
    ASSERT_TRUE(waitUntil([&] { return partyLines && shownText(partyLines) == QStringLiteral("10"); }));
    click(partyLines);
    type(QStringLiteral("20"));
    key(Qt::Key_Tab);
    EXPECT_EQ(shownText(partyLines), QStringLiteral("20"));
    expectShown(shown(QStringLiteral("changeMark"), configuration), configuration);
    step(QStringLiteral("edited"));

    click(button(QStringLiteral("Test"), configuration));
    Item results = dialog(QStringLiteral("INTERCOM RESIZING TEST RESULTS"));
    Item result = shown(QStringLiteral("resultText"), results);
    EXPECT_TRUE(waitUntil([&] { return result && shownText(result) == QStringLiteral("The Intercom may be resized."); }))
        << shownText(result).toStdString();
    step(QStringLiteral("tested"));
    click(button(QStringLiteral("Close"), results));
    gone(results);
    Item apply = shown(QStringLiteral("applyButton"), configuration);
    ASSERT_TRUE(waitUntil([&] { return apply && apply->isEnabled(); }));
    click(apply);
    expectDialogOnScreen(QStringLiteral("APPLY SETTINGS"));
    Item confirm = shown(QStringLiteral("confirmApplyButton"), dialog(QStringLiteral("APPLY SETTINGS")));
    click(confirm);
    gone(configuration);

    toldAndClosed(QStringLiteral("Changes applied, but the simulated intercom keeps no intercom configuration"),
                  QStringLiteral("told"));
    EXPECT_EQ(pendingChanges(), QStringLiteral("0"));

    // Opened again: the simulation's count, and no change mark anywhere.
    openConfigurationEntry(QStringLiteral("Size and Options"));
    expectDialogOnScreen(QStringLiteral("INTERCOM CONFIGURATION (LOCAL)"));
    configuration = dialog(QStringLiteral("INTERCOM CONFIGURATION (LOCAL)"));
    partyLines = shown(QStringLiteral("count_partyLineCount"), configuration);
    EXPECT_TRUE(waitUntil([&] { return partyLines && shownText(partyLines) == QStringLiteral("10"); }))
        << shownText(partyLines).toStdString();
    EXPECT_TRUE(allShown(QStringLiteral("changeMark"), configuration).isEmpty());
    step(QStringLiteral("read-back"));
    key(Qt::Key_Escape);
    gone(configuration);
    EXPECT_EQ(pendingChanges(), QStringLiteral("0"));
}
