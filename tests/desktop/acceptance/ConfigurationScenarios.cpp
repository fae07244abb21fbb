// The intercom's own set-up as a user meets it: leaving a session with
// pending changes for a file, the frame mapping's test and change marks, a
// port allocation whose Apply is held back by another frame's warnings, a
// count changed, tested and applied, the intercom's name, and the
// allocation drop-downs of channelled and cloud ports.

#include "Scenario.h"

#include <QQuickItem>
#include <QQuickWindow>

using namespace acceptance;

namespace {

class IntercomSetup : public Scenario {};

} // namespace

TEST_F(IntercomSetup, DiscardingPendingChangesBeforeAnOpenShowsTheFileDialog)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    describePort(QStringLiteral("QX05"), QStringLiteral("QX05Desc"), QStringLiteral("Stage Left"));

    // Ctrl+O with a pending change asks first.
    key(Qt::Key_O, Qt::ControlModifier);
    expectDialogOnScreen(QStringLiteral("Disconnect from the Intercom?"));
    Item warning = dialog(QStringLiteral("Disconnect from the Intercom?"));
    expectNoTextOverlap(warning);
    step(QStringLiteral("asked"));
    click(button(QStringLiteral("Discard Changes"), warning));
    gone(warning);

    // The session is left and the file dialog opens.
    expectDialogOnScreen(QStringLiteral("Open File"));
    Item opener = dialog(QStringLiteral("Open File"));
    shown(QStringLiteral("CONNECT"), header());
    EXPECT_EQ(shownText(shown(QStringLiteral("acceptButton"), opener)->childItems().value(0)), QStringLiteral("Open"));
    step(QStringLiteral("file-dialog"));
    click(button(QStringLiteral("Cancel"), opener));
    gone(opener);
}

TEST_F(IntercomSetup, TheFrameMappingMarksAnEditAndCanBeAppliedOnceItsTestPasses)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item setup = configurationWindow(QStringLiteral("Frame Mapping"), QStringLiteral("FRAME SETUP / MAPPING"));
    Item redundant = shown(QStringLiteral("redundantFrameList"), setup);

    // A new address for the redundant frame, typed into its field.
    click(shown(QStringLiteral("127.0.0.100  \u270e"), redundant));
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("127.0.0.101"));
    key(Qt::Key_Return);
    shown(QStringLiteral("127.0.0.101  \u270e"), redundant);
    Item mark = shown(QStringLiteral("addressChangeMark"), redundant);
    expectShown(mark, redundant);
    expectNoTextOverlap(setup);
    step(QStringLiteral("address-changed"));

    // The test asked for by the edit comes back while its dialog is open:
    // the result is shown with its mark, and the mapping can be applied.
    Item test = testedAs(setup, QStringLiteral("FRAME SETUP VALIDITY TEST"), QStringLiteral("The Frame Mapping is valid."));
    EXPECT_EQ(shownText(shown(QStringLiteral("resultMark"), test)), QStringLiteral("\u2713"));
    expectNoTextOverlap(test);
    step(QStringLiteral("tested"));
    click(button(QStringLiteral("Close"), test));
    gone(test);
    EXPECT_TRUE(waitUntil([&] { return shown(QStringLiteral("applyButton"), setup)->isEnabled(); }));
    click(button(QStringLiteral("Close"), setup));
    gone(setup);
}

TEST_F(IntercomSetup, PortAllocationSaysWhichFramesHoldApplyBack)
{
    // The simulated hybrid intercom's third frame has ports with warnings.
    connectThroughDialog(QStringLiteral("mockdata-hybridhalvo"));
    Item allocation = configurationWindow(QStringLiteral("Port Allocation"), QStringLiteral("PORT ALLOCATION"));
    Item apply = shown(QStringLiteral("applyButton"), allocation);
    shown(QStringLiteral("Frame 1"), shown(QStringLiteral("frameSelector"), allocation));

    // Frame 1 is shown, and nothing on it is wrong: the dialog says which
    // frame holds Apply back.
    Item why = shown(QStringLiteral("applyBlockedText"), allocation);
    EXPECT_EQ(shownText(why), QStringLiteral("Apply is disabled until the warnings on Frame 3 are resolved. "
                                             "Ports 19, 20 have an unknown type: choose one under TYPE."));
    expectShown(why, allocation);
    EXPECT_FALSE(apply->isEnabled());
    expectNoTextOverlap(allocation);
    step(QStringLiteral("why-disabled"));

    // The warning chip leads to that frame and its warnings.
    click(button(QStringLiteral("Frame 3"), shown(QStringLiteral("warningChips"), allocation)));
    shown(QStringLiteral("Frame 3"), shown(QStringLiteral("frameSelector"), allocation));
    Item list = shown(QStringLiteral("portAllocationList"), allocation);
    EXPECT_TRUE(waitUntil([&] {
        for (QQuickItem* warning : allShown(QStringLiteral("warningText"), list)) {
            if (!shownText(warning).isEmpty())
                return true;
        }
        return false;
    })) << shownTexts(list).join(QLatin1Char('|')).toStdString();
    step(QStringLiteral("frame-3"));

    // By the keyboard: Shift+Tab from the chip reaches the frame selector,
    // Space opens its list on the shown frame, Up and Return take frame 2;
    // Escape closes the list and leaves the dialog open.
    Item selector = shown(QStringLiteral("frameSelector"), allocation);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(waitUntil([&] { return selector && selector->hasActiveFocus(); }));
    key(Qt::Key_Space);
    Item frames = shown(QStringLiteral("frameSelectorList"));
    expectShown(frames);
    step(QStringLiteral("frame-list-by-keys"));
    key(Qt::Key_Up);
    key(Qt::Key_Return);
    gone(frames);
    shown(QStringLiteral("Frame 2"), selector);
    EXPECT_TRUE(waitUntil([&] { return selector && selector->hasActiveFocus(); }));
    key(Qt::Key_Space);
    frames = shown(QStringLiteral("frameSelectorList"));
    key(Qt::Key_Escape);
    gone(frames);
    expectShown(shown(QStringLiteral("Frame 2"), selector), allocation);
    expectShown(apply, allocation);

    click(button(QStringLiteral("Cancel"), allocation));
    gone(allocation);
}

TEST_F(IntercomSetup, TheResizingTestSaysItIsTestingUntilTheBridgeAnswers)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    openConfigurationEntry(QStringLiteral("Size and Options"));
    Item configuration = dialog(QStringLiteral("INTERCOM CONFIGURATION (LOCAL)"));
    // Every frame's result text from the click on, as it is about to be
    // drawn: nothing was edited, so no result is held until the bridge's.
    QStringList drawn;
    QQuickWindow* window = configuration->window();
    const auto connection = QObject::connect(window, &QQuickWindow::afterAnimating, window, [&drawn] {
        for (QQuickItem* text : allShown(QStringLiteral("resultText")))
            if (drawn.isEmpty() || drawn.last() != shownText(text))
                drawn << shownText(text);
    });
    click(button(QStringLiteral("Test"), configuration));
    Item results = dialog(QStringLiteral("INTERCOM RESIZING TEST RESULTS"));
    Item result = shown(QStringLiteral("resultText"), results);
    EXPECT_TRUE(waitUntil([&] { return result && shownText(result) == QStringLiteral("The Intercom may be resized."); }))
        << shownText(result).toStdString();
    // Until the answer's own frame.
    EXPECT_TRUE(waitUntil([&] { return drawn.value(drawn.size() - 1) == QStringLiteral("The Intercom may be resized."); }))
        << drawn.join(QLatin1Char('|')).toStdString();
    QObject::disconnect(connection);
    // The answer may come before the window's first frame; until it came,
    // the window said it was testing.
    for (const QString& text : drawn)
        EXPECT_TRUE(text == QStringLiteral("Testing the configuration...") || text == QStringLiteral("The Intercom may be resized."))
            << drawn.join(QLatin1Char('|')).toStdString();
    step(QStringLiteral("tested"));
    click(button(QStringLiteral("Close"), results));
    gone(results);
}

TEST_F(IntercomSetup, AChangedCountIsTestedAppliedAndReadBack)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item configuration = configurationWindow(QStringLiteral("Size and Options"), QStringLiteral("INTERCOM CONFIGURATION (LOCAL)"));
    Item partyLines = partyLineCountTyped(configuration, QStringLiteral("10"), QStringLiteral("20"));
    // The box's change mark sits on its corner, half outside it.
    Item mark = shown(QStringLiteral("changeMark"), configuration);
    expectShown(mark, configuration);
    EXPECT_TRUE(shownRect(mark).intersects(shownRect(partyLines)));
    EXPECT_EQ(shownText(partyLines), QStringLiteral("20"));
    expectNoTextOverlap(configuration);
    step(QStringLiteral("changed"));

    // The test passes, and then Apply can be chosen.
    Item results = testedAs(configuration, QStringLiteral("INTERCOM RESIZING TEST RESULTS"), QStringLiteral("The Intercom may be resized."));
    expectNoTextOverlap(results);
    step(QStringLiteral("tested"));
    click(button(QStringLiteral("Close"), results));
    gone(results);
    applyConfirmed(configuration);

    // The simulated intercom answers but keeps no configuration: the user is
    // told in a notice, and nothing is left pending.
    expectDialogOnScreen(QStringLiteral("NOTICE"));
    Item error = dialog(QStringLiteral("NOTICE"));
    Item text = shown(QStringLiteral("messageText"), error);
    expectShown(text, error);
    EXPECT_TRUE(shownText(text).startsWith(QStringLiteral("Changes applied, but the simulated intercom keeps no intercom configuration")))
        << shownText(text).toStdString();
    expectNoTextOverlap(error);
    step(QStringLiteral("told"));
    click(button(QStringLiteral("Close"), error));
    gone(error);
    EXPECT_EQ(pendingChanges(), QStringLiteral("0"));

    // Read back: the dialog opened again shows the simulation's own count.
    configuration = configurationWindow(QStringLiteral("Size and Options"), QStringLiteral("INTERCOM CONFIGURATION (LOCAL)"));
    partyLines = shown(QStringLiteral("count_partyLineCount"), configuration);
    EXPECT_TRUE(waitUntil([&] { return partyLines && shownText(partyLines) == QStringLiteral("10"); }))
        << shownText(partyLines).toStdString();
    step(QStringLiteral("read-back"));
    click(button(QStringLiteral("Cancel"), configuration));
    gone(configuration);
    EXPECT_EQ(pendingChanges(), QStringLiteral("0"));
}

TEST_F(IntercomSetup, TheHeaderShowsTheNameTheRenameDialogShows)
{
    // The simulated intercom that can be renamed.
    connectThroughDialog(QStringLiteral("mockdata-tarn"));
    Item rename = configurationWindow(QStringLiteral("Edit Intercom Name"), QStringLiteral("CHANGE INTERCOM NAME"));
    QStringList inputs{QStringLiteral("alpha4Input"), QStringLiteral("alpha6Input"), QStringLiteral("alpha8Input")};
    if (!allShown(QStringLiteral("alpha8UInput"), rename).isEmpty())
        inputs << QStringLiteral("alpha8UInput");
    // The header shows one of the names the dialog shows (in capitals).
    ASSERT_TRUE(waitUntil([&] { return !shownText(shown(QStringLiteral("alpha8Input"), rename)).isEmpty(); }));
    QStringList names;
    for (const QString& input : inputs)
        names << shownText(shown(input, rename)).toUpper();
    EXPECT_TRUE(names.contains(statusValue(QStringLiteral("intercomField")).toUpper()))
        << statusValue(QStringLiteral("intercomField")).toStdString() << " / " << names.join(QLatin1Char('|')).toStdString();
    expectNoTextOverlap(rename);
    step(QStringLiteral("names"));

    // Renamed in every length: the header follows at once.
    for (const QString& input : inputs) {
        click(shown(input, rename));
        key(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("HALL"));
        key(Qt::Key_Tab);
    }
    EXPECT_TRUE(waitUntil([] { return statusValue(QStringLiteral("intercomField")) == QStringLiteral("HALL"); }))
        << statusValue(QStringLiteral("intercomField")).toStdString();
    step(QStringLiteral("renamed"));

    // The simulated intercom keeps no name: Apply says so in a notice, and
    // the header shows the simulation's own name again.
    click(button(QStringLiteral("Apply"), rename));
    expectDialogOnScreen(QStringLiteral("NOTICE"));
    Item error = dialog(QStringLiteral("NOTICE"));
    Item text = shown(QStringLiteral("messageText"), error);
    EXPECT_TRUE(shownText(text).contains(QStringLiteral("keeps no intercom name"))) << shownText(text).toStdString();
    expectNoTextOverlap(error);
    step(QStringLiteral("told"));
    click(button(QStringLiteral("Close"), error));
    gone(error);
    EXPECT_TRUE(waitUntil([&] {
        return names.contains(statusValue(QStringLiteral("intercomField")).toUpper());
    })) << statusValue(QStringLiteral("intercomField")).toStdString();
    click(button(QStringLiteral("Cancel"), rename));
    gone(rename);
}

TEST_F(IntercomSetup, PortAllocationDropDownsOpenForChannelledAndCloudPorts)
{
    // Eight hardware frames and a cloud frame.
    connectThroughDialog(QStringLiteral("mockdata-hybridhalvo"));
    Item allocation = configurationWindow(QStringLiteral("Port Allocation"), QStringLiteral("PORT ALLOCATION"));
    Item list = shown(QStringLiteral("portAllocationList"), allocation);

    // Port 1 of frame 1 becomes a PELK port, which takes a channel.
    Item type = firstShown(QStringLiteral("typeText"), list);
    click(type);
    click(entryUnder(type, QStringLiteral("PELK")));
    EXPECT_TRUE(waitUntil([&] { return shownText(firstShown(QStringLiteral("typeText"), list)) == QStringLiteral("PELK"); }));
    Item channel = firstShown(QStringLiteral("channelDropdown"), list);
    ASSERT_TRUE(waitUntil([&] { return channel && channel->isEnabled(); }));
    click(channel);
    Item third = entryUnder(channel, QStringLiteral("3"));
    expectShown(third);
    step(QStringLiteral("channels"));
    click(third);
    EXPECT_TRUE(waitUntil([&] { return shownTexts(firstShown(QStringLiteral("channelDropdown"), list)).contains(QStringLiteral("3")); }))
        << shownTexts(channel).join(QLatin1Char('|')).toStdString();
    expectNoTextOverlap(allocation);
    step(QStringLiteral("channel-chosen"));

    // The cloud frame's ports choose among the cloud types.
    click(shown(QStringLiteral("frameSelector"), allocation));
    click(firstShown(QStringLiteral("Frame 9  CLOUD")));
    shown(QStringLiteral("RESERVED"), allocation);
    list = shown(QStringLiteral("portAllocationList"), allocation);
    type = firstShown(QStringLiteral("typeText"), list);
    EXPECT_EQ(shownText(type), QStringLiteral("PELK"));
    click(type);
    Item mobile = entryUnder(type, QStringLiteral("Mobile User"));
    expectShown(mobile);
    step(QStringLiteral("cloud-types"));
    click(mobile);
    EXPECT_TRUE(waitUntil([&] { return shownText(firstShown(QStringLiteral("typeText"), list)) == QStringLiteral("Mobile User"); }));
    expectNoTextOverlap(allocation);
    step(QStringLiteral("cloud-type-chosen"));

    click(button(QStringLiteral("Cancel"), allocation));
    gone(allocation);
}

TEST_F(IntercomSetup, APendingSizeIsCountedAlikeInTheFrameRowTheReviewAndTheSummary)
{
    connectThroughDialog(QStringLiteral("mockdata-trunk"));
    Item configuration = configurationWindow(QStringLiteral("Size and Options"), QStringLiteral("INTERCOM CONFIGURATION (LOCAL)"));
    Item rows = sizeWizardFrames(configuration, QStringLiteral("HALVO"));
    Item size = dialog(QStringLiteral("INTERCOM SIZE"));

    // The one frame gets 96 ports from its row's choice.
    Item ports = firstShown(QStringLiteral("portsChoice"), rows);
    click(ports);
    click(entryUnder(ports, QStringLiteral("96")));
    EXPECT_TRUE(waitUntil([&] { return shownTexts(firstShown(QStringLiteral("portsChoice"), rows)).contains(QStringLiteral("96")); }))
        << shownTexts(rows).join(QLatin1Char('|')).toStdString();
    shown(QStringLiteral("1 - 96"), rows);
    expectNoTextOverlap(size);
    step(QStringLiteral("row"));

    // The review counts what the row shows.
    click(button(QStringLiteral("Review Changes"), size));
    expectDialogOnScreen(QStringLiteral("REVIEW YOUR CHANGES"));
    Item review = dialog(QStringLiteral("REVIEW YOUR CHANGES"));
    const QStringList texts = shownTexts(review);
    const int at = texts.indexOf(QStringLiteral("PORTS"));
    ASSERT_GE(at, 0) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.mid(at).contains(QStringLiteral("96"))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.mid(at).contains(QStringLiteral("from: 64"))) << texts.join(QLatin1Char('|')).toStdString();
    expectNoTextOverlap(review);
    step(QStringLiteral("review"));
    click(button(QStringLiteral("Done"), review));
    gone(review);

    // The size change is pending: the frame row and the summary beside it
    // count the same 96 ports, the summary marked as changed, while the
    // header keeps the intercom's 64 until it is applied.
    Item frames = shown(QStringLiteral("frameList"), configuration);
    shown(QStringLiteral("1 - 96"), frames);
    Item summary = shown(QStringLiteral("portCountText"), configuration);
    EXPECT_TRUE(waitUntil([&] { return shownText(summary) == QStringLiteral("PORTS  96"); })) << shownText(summary).toStdString();
    EXPECT_EQ(shownText(shown(QStringLiteral("frameCountText"), configuration)), QStringLiteral("FRAMES  1"));
    expectShown(shown(QStringLiteral("sizeChangeMark"), configuration), configuration);
    EXPECT_EQ(statusValue(QStringLiteral("portsField")), QStringLiteral("64"));
    expectNoTextOverlap(configuration);
    step(QStringLiteral("pending-size"));

    // Cancel drops the size change: both count the intercom's 64 again.
    click(button(QStringLiteral("Cancel"), configuration));
    gone(configuration);
    configuration = configurationWindow(QStringLiteral("Size and Options"), QStringLiteral("INTERCOM CONFIGURATION (LOCAL)"));
    expectSingleFrameSize(configuration, 64);
    step(QStringLiteral("cleared"));
    click(button(QStringLiteral("Cancel"), configuration));
    gone(configuration);
}
