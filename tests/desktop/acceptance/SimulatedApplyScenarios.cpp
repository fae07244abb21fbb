// What a simulated intercom keeps, as a user trying it meets it: a frame
// mapping edited, tested and applied, an intercom configuration, a resize
// made in the size wizard and a port allocation applied are answered; the
// user is told, in a notice, that the simulation keeps none of them, nothing stays
// pending, and the windows show the simulation's own values again, also
// after SEND ALL or F10.

#include "Scenario.h"

#include <QQuickItem>

using namespace acceptance;

namespace {

class SimulatedApply : public Scenario {
protected:
    // The bridge's message window, a notice and not an error (the apply was
    // made): its text starts with `start`; closed.
    void toldAndClosed(const QString& start, const QString& stepName)
    {
        expectDialogOnScreen(QStringLiteral("NOTICE"));
        Item told = dialog(QStringLiteral("NOTICE"));
        expectShown(shown(QStringLiteral("noticeMark"), told), told);
        EXPECT_TRUE(allShown(QStringLiteral("errorMark")).isEmpty());
        EXPECT_TRUE(allShown(QStringLiteral("INTERCOM ERROR")).isEmpty());
        Item text = shown(QStringLiteral("messageText"), told);
        expectShown(text, told);
        EXPECT_TRUE(shownText(text).startsWith(start)) << shownText(text).toStdString();
        expectNoTextOverlap(told);
        step(stepName);
        click(button(QStringLiteral("Close"), told));
        gone(told);
    }

    // The frame set-up's first redundant frame given another address,
    // tested and applied; the window closes. With `f10Inside`, F10 is
    // pressed in the window after the edit: the window keeps the keyboard,
    // so nothing is sent and the edit stays marked.
    void applyRedundantAddress(const QString& from, const QString& to, bool f10Inside = false)
    {
        Item setup = configurationWindow(QStringLiteral("Frame Mapping"), QStringLiteral("FRAME SETUP / MAPPING"));
        Item redundant = shown(QStringLiteral("redundantFrameList"), setup);
        click(shown(from + QStringLiteral("  \u270e"), redundant));
        key(Qt::Key_A, Qt::ControlModifier);
        type(to);
        key(Qt::Key_Return);
        shown(to + QStringLiteral("  \u270e"), redundant);
        if (f10Inside) {
            const QString before = pendingChanges();
            key(Qt::Key_F10);
            settle();
            EXPECT_EQ(pendingChanges(), before);
            expectShown(shown(QStringLiteral("addressChangeMark"), redundant), redundant);
            expectShown(setup);
        }
        Item test = testedAs(setup, QStringLiteral("FRAME SETUP VALIDITY TEST"), QStringLiteral("The Frame Mapping is valid."));
        click(button(QStringLiteral("Close"), test));
        gone(test);
        applyConfirmed(setup);
    }

    // The frame set-up shows the simulation's own redundant address, unmarked.
    void expectOwnRedundantAddress(const QString& own, const QString& edited, const QString& stepName)
    {
        Item setup = configurationWindow(QStringLiteral("Frame Mapping"), QStringLiteral("FRAME SETUP / MAPPING"));
        Item redundant = shown(QStringLiteral("redundantFrameList"), setup);
        expectShown(shown(own + QStringLiteral("  \u270e"), redundant), redundant);
        EXPECT_TRUE(allShown(edited + QStringLiteral("  \u270e"), redundant).isEmpty());
        EXPECT_TRUE(allShown(QStringLiteral("addressChangeMark"), redundant).isEmpty());
        step(stepName);
        key(Qt::Key_Escape);
        gone(setup);
    }
};

} // namespace

TEST_F(SimulatedApply, AFrameMappingIsTestedAppliedAndTheSimulationsOwnShownAgain)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item setup = configurationWindow(QStringLiteral("Frame Mapping"), QStringLiteral("FRAME SETUP / MAPPING"));
    Item redundant = shown(QStringLiteral("redundantFrameList"), setup);

    click(shown(QStringLiteral("127.0.0.100  \u270e"), redundant));
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("127.0.0.101"));
    key(Qt::Key_Return);
    shown(QStringLiteral("127.0.0.101  \u270e"), redundant);
    expectShown(shown(QStringLiteral("addressChangeMark"), redundant), redundant);
    step(QStringLiteral("edited"));

    Item test = testedAs(setup, QStringLiteral("FRAME SETUP VALIDITY TEST"), QStringLiteral("The Frame Mapping is valid."));
    step(QStringLiteral("tested"));
    click(button(QStringLiteral("Close"), test));
    gone(test);
    applyConfirmed(setup);

    toldAndClosed(QStringLiteral("Changes applied, but the simulated intercom keeps no frame mapping"),
                  QStringLiteral("told"));
    EXPECT_EQ(pendingChanges(), QStringLiteral("0"));

    // Opened again: the simulation's own address, with no mark.
    expectOwnRedundantAddress(QStringLiteral("127.0.0.100"), QStringLiteral("127.0.0.101"), QStringLiteral("read-back"));
}

TEST_F(SimulatedApply, AnIntercomConfigurationApplyTellsWhatWasNotKeptAndLeavesNoMark)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item configuration = configurationWindow(QStringLiteral("Size and Options"), QStringLiteral("INTERCOM CONFIGURATION (LOCAL)"));
    Item partyLines = partyLineCountTyped(configuration, QStringLiteral("10"), QStringLiteral("20"));
    EXPECT_EQ(shownText(partyLines), QStringLiteral("20"));
    expectShown(shown(QStringLiteral("changeMark"), configuration), configuration);
    step(QStringLiteral("edited"));

    Item results = testedAs(configuration, QStringLiteral("INTERCOM RESIZING TEST RESULTS"), QStringLiteral("The Intercom may be resized."));
    step(QStringLiteral("tested"));
    click(button(QStringLiteral("Close"), results));
    gone(results);
    applyConfirmed(configuration);

    toldAndClosed(QStringLiteral("Changes applied, but the simulated intercom keeps no intercom configuration"),
                  QStringLiteral("told"));
    EXPECT_EQ(pendingChanges(), QStringLiteral("0"));

    // Opened again: the simulation's count, and no change mark anywhere.
    configuration = configurationWindow(QStringLiteral("Size and Options"), QStringLiteral("INTERCOM CONFIGURATION (LOCAL)"));
    partyLines = shown(QStringLiteral("count_partyLineCount"), configuration);
    EXPECT_TRUE(waitUntil([&] { return partyLines && shownText(partyLines) == QStringLiteral("10"); }))
        << shownText(partyLines).toStdString();
    EXPECT_TRUE(allShown(QStringLiteral("changeMark"), configuration).isEmpty());
    step(QStringLiteral("read-back"));
    key(Qt::Key_Escape);
    gone(configuration);
    EXPECT_EQ(pendingChanges(), QStringLiteral("0"));
}

TEST_F(SimulatedApply, AResizeFromTheSizeWizardReachesItsResultsAndIsToldNotKept)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item configuration = configurationWindow(QStringLiteral("Size and Options"), QStringLiteral("INTERCOM CONFIGURATION (LOCAL)"));

    // The options show the simulation's own highest IFB priority.
    click(shown(QStringLiteral("optionsTab"), configuration));
    Item priority = shown(QStringLiteral("choice_setMaximumIfbPriority"), configuration);
    EXPECT_TRUE(waitUntil([&] { return shownTexts(priority).contains(QStringLiteral("8")); }))
        << shownTexts(priority).join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(shownTexts(priority).contains(QStringLiteral("not known")));
    step(QStringLiteral("options"));
    click(shown(QStringLiteral("configurationTab"), configuration));

    // The wizard: the kind, then the one frame grown from 64 to 96 ports.
    Item rows = sizeWizardFrames(configuration, QStringLiteral("HALVO"));
    Item size = dialog(QStringLiteral("INTERCOM SIZE"));
    Item ports = firstShown(QStringLiteral("portsChoice"), rows);
    click(ports);
    click(entryUnder(ports, QStringLiteral("96")));
    shown(QStringLiteral("1 - 96"), rows);
    step(QStringLiteral("sized"));
    click(button(QStringLiteral("Review Changes"), size));
    Item review = dialog(QStringLiteral("REVIEW YOUR CHANGES"));
    click(button(QStringLiteral("Done"), review));
    gone(review);
    Item summary = shown(QStringLiteral("portCountText"), configuration);
    EXPECT_TRUE(waitUntil([&] { return shownText(summary) == QStringLiteral("PORTS  96"); })) << shownText(summary).toStdString();

    // Tested: the results window is reached and says what it cannot show.
    Item results = testedAs(configuration, QStringLiteral("INTERCOM RESIZING TEST RESULTS"), QStringLiteral("The Intercom may be resized."));
    expectShown(shown(QStringLiteral("figuresUnknownText"), results), results);
    gone(QStringLiteral("0 kB"), results);
    expectNoTextOverlap(results);
    step(QStringLiteral("results"));
    click(button(QStringLiteral("Close"), results));
    gone(results);

    applyConfirmed(configuration);
    toldAndClosed(QStringLiteral("Changes applied, but the simulated intercom keeps no intercom configuration"),
                  QStringLiteral("told"));
    EXPECT_EQ(pendingChanges(), QStringLiteral("0"));
    EXPECT_EQ(statusValue(QStringLiteral("portsField")), QStringLiteral("64"));

    // Opened again: the simulation's own size, with no mark.
    configuration = configurationWindow(QStringLiteral("Size and Options"), QStringLiteral("INTERCOM CONFIGURATION (LOCAL)"));
    expectSingleFrameSize(configuration, 64);
    step(QStringLiteral("read-back"));
    click(button(QStringLiteral("Cancel"), configuration));
    gone(configuration);
}

// A frame mapping the set-up window's Apply handed to the simulation, which
// kept none of it, beside a port edit that waits for SEND ALL (then F10):
// the port edit is sent, the frame mapping is never shown as kept.
TEST_F(SimulatedApply, SendAllAndF10AfterASetupApplyNotKeptShowOnlyWhatTheSimulationHolds)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    const struct {
        const char* path;
        const char* description;
        const char* address;
    } rounds[] = {{"send-all", "Stage Left", "127.0.0.101"}, {"f10", "Stage Right", "127.0.0.102"}};
    QString description = QStringLiteral("QX05Desc");
    for (const auto& round : rounds) {
        const QString path = QString::fromLatin1(round.path);
        SCOPED_TRACE(round.path);
        describePort(QStringLiteral("QX05"), description, QString::fromLatin1(round.description));
        description = QString::fromLatin1(round.description);

        applyRedundantAddress(QStringLiteral("127.0.0.100"), QString::fromLatin1(round.address),
                              path == QStringLiteral("f10"));
        toldAndClosed(QStringLiteral("Changes applied, but the simulated intercom keeps no frame mapping"),
                      path + QStringLiteral("-told"));
        // The port edit alone is still pending.
        EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("1"); })) << pendingChanges().toStdString();

        if (path == QStringLiteral("send-all"))
            click(button(QStringLiteral("updateAllButton"), header()));
        else
            key(Qt::Key_F10);
        EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("0"); })) << pendingChanges().toStdString();
        // Nothing more to tell: no window says the frame mapping was applied.
        settle();
        EXPECT_TRUE(allShown(QStringLiteral("INTERCOM ERROR")).isEmpty());
        EXPECT_TRUE(allShown(QStringLiteral("NOTICE")).isEmpty());
        step(path + QStringLiteral("-sent"));

        expectOwnRedundantAddress(QStringLiteral("127.0.0.100"), QString::fromLatin1(round.address),
                                  path + QStringLiteral("-read-back"));
        // The simulation keeps a port edit: its description reads back.
        click(shown(QStringLiteral("QX05"), dock(QStringLiteral("Intercom Manager"))));
        expectShown(shown(description, dock(QStringLiteral("Properties"))), dock(QStringLiteral("Properties")));
    }
    EXPECT_EQ(pendingChanges(), QStringLiteral("0"));
}

TEST_F(SimulatedApply, APortAllocationApplyIsToldNotKeptAndTheSimulationsTypesShownAgain)
{
    // One cloud frame of Pelk ports, none of unknown type: nothing holds Apply back.
    connectThroughDialog(QStringLiteral("mockdata-fenda"));
    Item allocation = configurationWindow(QStringLiteral("Port Allocation"), QStringLiteral("PORT ALLOCATION"));
    Item list = shown(QStringLiteral("portAllocationList"), allocation);
    Item type = firstShown(QStringLiteral("typeText"), list);
    ASSERT_TRUE(waitUntil([&] { return type && shownText(type) == QStringLiteral("PELK"); })) << shownText(type).toStdString();
    click(type);
    click(entryUnder(type, QStringLiteral("Mobile User")));
    EXPECT_TRUE(waitUntil([&] { return shownText(firstShown(QStringLiteral("typeText"), list)) == QStringLiteral("Mobile User"); }));
    Item apply = shown(QStringLiteral("applyButton"), allocation);
    ASSERT_TRUE(waitUntil([&] { return apply && apply->isEnabled(); }))
        << shownTexts(allocation).join(QLatin1Char('|')).toStdString();
    step(QStringLiteral("edited"));

    click(apply);
    gone(allocation);
    toldAndClosed(QStringLiteral("Changes applied, but the simulated intercom keeps no port allocation"),
                  QStringLiteral("told"));
    EXPECT_EQ(pendingChanges(), QStringLiteral("0"));

    // Opened again: the simulation's own type.
    allocation = configurationWindow(QStringLiteral("Port Allocation"), QStringLiteral("PORT ALLOCATION"));
    list = shown(QStringLiteral("portAllocationList"), allocation);
    EXPECT_TRUE(waitUntil([&] { return shownText(firstShown(QStringLiteral("typeText"), list)) == QStringLiteral("PELK"); }))
        << shownText(firstShown(QStringLiteral("typeText"), list)).toStdString();
    step(QStringLiteral("read-back"));
    click(button(QStringLiteral("Cancel"), allocation));
    gone(allocation);
    EXPECT_EQ(pendingChanges(), QStringLiteral("0"));
}
