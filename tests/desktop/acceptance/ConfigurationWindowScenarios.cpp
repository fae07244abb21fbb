// The configuration windows on a simulated intercom as a new user meets
// them: a port allocation whose every warning can be dealt with in the
// window, the size wizard showing each frame's own port count, and the
// resizing test and the options saying what the intercom does not report.

#include "Scenario.h"

#include <QQuickItem>

using namespace acceptance;

namespace {

class ConfigurationWindows : public Scenario {};

} // namespace

TEST_F(ConfigurationWindows, PortsOfUnknownTypeTakeATypeAndThePortAllocationIsApplied)
{
    // Eight frames of eight ports; ports 19 and 20 (frame 3) are of unknown type.
    connectThroughDialog(QStringLiteral("mockdata-halvo"));
    Item allocation = configurationWindow(QStringLiteral("Port Allocation"), QStringLiteral("PORT ALLOCATION"));
    Item apply = shown(QStringLiteral("applyButton"), allocation);

    // Apply is grey, and the window says what holds it back and what to do.
    Item why = shown(QStringLiteral("applyBlockedText"), allocation);
    EXPECT_EQ(shownText(why), QStringLiteral("Apply is disabled until the warnings on Frame 3 are resolved. "
                                             "Ports 19, 20 have an unknown type: choose one under TYPE."));
    expectShown(why, allocation);
    EXPECT_FALSE(apply->isEnabled());
    expectNoTextOverlap(allocation);
    step(QStringLiteral("why-disabled"));

    click(button(QStringLiteral("Frame 3"), shown(QStringLiteral("warningChips"), allocation)));
    Item list = shown(QStringLiteral("portAllocationList"), allocation);
    Item row = shown(QStringLiteral("portRow19"), list);
    Item type = shown(QStringLiteral("typeText"), row);
    EXPECT_EQ(shownText(type), QStringLiteral("UNKNOWN"));

    // The type menu opens; Escape closes the menu and leaves the dialog.
    click(type);
    Item menu = shown(QStringLiteral("typeMenu"));
    expectShown(entryUnder(type, QStringLiteral("QUENZA")));
    step(QStringLiteral("type-menu"));
    key(Qt::Key_Escape);
    gone(menu);
    expectShown(shown(QStringLiteral("portRow19"), list), allocation);
    EXPECT_EQ(shownText(shown(QStringLiteral("typeText"), shown(QStringLiteral("portRow19"), list))), QStringLiteral("UNKNOWN"));

    // Both ports become QUENZA ports: by mouse, then by keys in the menu.
    click(type);
    click(entryUnder(type, QStringLiteral("QUENZA")));
    EXPECT_TRUE(waitUntil([&] { return shownText(shown(QStringLiteral("typeText"), shown(QStringLiteral("portRow19"), list))) == QStringLiteral("QUENZA"); }));
    Item row20 = shown(QStringLiteral("portRow20"), list);
    click(shown(QStringLiteral("typeText"), row20));
    menu = shown(QStringLiteral("typeMenu"));
    // The menu opens on the first type, QUENZA for these frames.
    key(Qt::Key_Return);
    gone(menu);
    EXPECT_TRUE(waitUntil([&] { return shownText(shown(QStringLiteral("typeText"), shown(QStringLiteral("portRow20"), list))) == QStringLiteral("QUENZA"); }));

    // A QUENZA port's channel is its port number, shown and not offered.
    Item fixed = shown(QStringLiteral("fixedChannel"), shown(QStringLiteral("portRow20"), list));
    EXPECT_EQ(shownText(fixed), QStringLiteral("20"));
    gone(QStringLiteral("channelDropdown"), shown(QStringLiteral("portRow20"), list));

    // No warning holds Apply back any more.
    ASSERT_TRUE(waitUntil([&] { return apply && apply->isEnabled(); })) << shownText(why).toStdString();
    gone(QStringLiteral("warningChips"), allocation);
    expectNoTextOverlap(allocation);
    step(QStringLiteral("resolved"));

    // The channel of a 2-wire port (frame 2) is chosen from its list;
    // Escape closes that list alone too.
    click(shown(QStringLiteral("frameSelector"), allocation));
    click(firstShown(QStringLiteral("Frame 2")));
    list = shown(QStringLiteral("portAllocationList"), allocation);
    Item channel = shown(QStringLiteral("channelDropdown"), shown(QStringLiteral("portRow11"), list));
    click(channel);
    Item chA = entryUnder(channel, QStringLiteral("CH A"));
    expectShown(chA);
    step(QStringLiteral("channel-list"));
    key(Qt::Key_Escape);
    gone(chA);
    expectShown(shown(QStringLiteral("portRow11"), list), allocation);
    click(channel);
    click(entryUnder(channel, QStringLiteral("CH A")));
    EXPECT_TRUE(waitUntil([&] { return shownTexts(shown(QStringLiteral("channelDropdown"), shown(QStringLiteral("portRow11"), list))).contains(QStringLiteral("CH A")); }));
    ASSERT_TRUE(waitUntil([&] { return apply && apply->isEnabled(); })) << shownText(why).toStdString();

    // Applied: the window closes and the simulation says what it did with it.
    click(apply);
    gone(allocation);
    Item message = shown(QStringLiteral("messageText"));
    EXPECT_TRUE(shownText(message).contains(QStringLiteral("port allocation"))) << shownText(message).toStdString();
    Item told = dialogAround(message);
    expectNoTextOverlap(told);
    step(QStringLiteral("applied"));
    click(button(QStringLiteral("Close"), told));
    gone(told);
}

TEST_F(ConfigurationWindows, TheSizeWizardShowsEachFramesOwnPortCount)
{
    connectThroughDialog(QStringLiteral("mockdata-halvo"));
    Item configuration = configurationWindow(QStringLiteral("Size and Options"), QStringLiteral("INTERCOM CONFIGURATION (LOCAL)"));

    // The options the intercom reports are shown; one it does not is said
    // to be unknown, never an empty box.
    click(shown(QStringLiteral("optionsTab"), configuration));
    Item priority = shown(QStringLiteral("choice_setMaximumIfbPriority"), configuration);
    const QStringList priorities{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                 QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                                 QStringLiteral("not known")};
    QStringList shownPriority = shownTexts(priority);
    shownPriority.removeAll(QStringLiteral("\u25be"));
    ASSERT_EQ(shownPriority.size(), 1) << shownPriority.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(priorities.contains(shownPriority.first())) << shownPriority.first().toStdString();
    expectNoTextOverlap(configuration);
    step(QStringLiteral("options"));
    click(shown(QStringLiteral("configurationTab"), configuration));

    Item rows = sizeWizardFrames(configuration, QStringLiteral("HALVO"));
    Item size = dialog(QStringLiteral("INTERCOM SIZE"));

    // Every frame's box shows its 8 ports.
    const QList<QQuickItem*> choices = allShown(QStringLiteral("portsChoice"), rows);
    ASSERT_FALSE(choices.isEmpty());
    for (QQuickItem* choice : choices)
        EXPECT_TRUE(shownTexts(choice).contains(QStringLiteral("8"))) << shownTexts(choice).join(QLatin1Char('|')).toStdString();
    shown(QStringLiteral("1 - 8"), rows);
    expectNoTextOverlap(size);
    step(QStringLiteral("frames"));

    // The first frame grows to 16; its own 8 stays a choice.
    Item first = firstShown(QStringLiteral("portsChoice"), rows);
    click(first);
    click(entryUnder(first, QStringLiteral("16")));
    shown(QStringLiteral("1 - 16"), rows);
    shown(QStringLiteral("17 - 24"), rows);
    // By keys: Up from 16 reaches it, Return takes it.
    first = firstShown(QStringLiteral("portsChoice"), rows);
    click(first);
    Item eight = entryUnder(first, QStringLiteral("8"));
    expectShown(eight);
    key(Qt::Key_Up);
    step(QStringLiteral("own-size-offered"));
    key(Qt::Key_Return);
    gone(eight);
    shown(QStringLiteral("1 - 8"), rows);
    shown(QStringLiteral("9 - 16"), rows);
    click(button(QStringLiteral("Cancel"), size));
    gone(size);
    click(button(QStringLiteral("Cancel"), configuration));
    gone(configuration);
}

TEST_F(ConfigurationWindows, TheResizingTestSaysWhichFiguresAreNotKnownAndApplySaysWhatItWaitsFor)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item configuration = configurationWindow(QStringLiteral("Size and Options"), QStringLiteral("INTERCOM CONFIGURATION (LOCAL)"));

    // A grey Apply says why.
    Item apply = shown(QStringLiteral("applyButton"), configuration);
    EXPECT_FALSE(apply->isEnabled());
    Item why = shown(QStringLiteral("applyBlockedText"), configuration);
    EXPECT_EQ(shownText(why), QStringLiteral("Apply is enabled once Test has passed."));
    expectShown(why, configuration);
    // The simulated intercom sizes nothing: its memory use is not known,
    // rather than shown as 0 %.
    EXPECT_EQ(allShown(QStringLiteral("not known"), configuration).size(), 2) << shownTexts(configuration).join(QLatin1Char('|')).toStdString();
    gone(QStringLiteral("0%"), configuration);
    expectNoTextOverlap(configuration);
    step(QStringLiteral("before-test"));

    Item results = testedAs(configuration, QStringLiteral("INTERCOM RESIZING TEST RESULTS"), QStringLiteral("The Intercom may be resized."));
    Item unknown = shown(QStringLiteral("figuresUnknownText"), results);
    expectShown(unknown, results);
    gone(QStringLiteral("memoryPanels"), results);
    gone(QStringLiteral("0 kB"), results);
    expectNoTextOverlap(results);
    step(QStringLiteral("tested"));
    click(button(QStringLiteral("Close"), results));
    gone(results);

    // Tested: Apply can be chosen, and nothing says it is held back.
    ASSERT_TRUE(waitUntil([&] { return apply && apply->isEnabled(); }));
    gone(why);
    step(QStringLiteral("apply-offered"));
    click(button(QStringLiteral("Cancel"), configuration));
    gone(configuration);
}

// The frame set-up after a reconnect names the frames it swaps, edits an
// address in its own row, and Escape closes it also after its Licensing
// window was closed.
TEST_F(ConfigurationWindows, TheFrameSetupAfterAReconnectNamesItsFramesAndKeepsEscape)
{
    connectThroughDialog(QStringLiteral("mockdata-halvo"));
    disconnectIntercom();
    connectThroughDialog(QStringLiteral("mockdata-halvo"));

    Item setup = configurationWindow(QStringLiteral("Frame Mapping"), QStringLiteral("FRAME SETUP / MAPPING"));
    Item core = shown(QStringLiteral("coreFrameList"), setup);
    EXPECT_TRUE(waitUntil([&] { return shownTexts(shown(QStringLiteral("coreSwap"), setup)).contains(QStringLiteral("Swap Frame 1")); }))
        << shownTexts(shown(QStringLiteral("coreSwap"), setup)).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shownTexts(shown(QStringLiteral("redundantSwap"), setup)).contains(QStringLiteral("Swap Frame A")))
        << shownTexts(shown(QStringLiteral("redundantSwap"), setup)).join(QLatin1Char('|')).toStdString();
    step(QStringLiteral("after-reconnect"));

    // The address field opens over the row it edits, the next row left readable.
    Item edited = firstShown(QStringLiteral("127.0.0.2  \u270e"), core);
    Item next = firstShown(QStringLiteral("127.0.0.3  \u270e"), core);
    click(edited);
    Item field = shown(QStringLiteral("ipAddressField"));
    expectShown(field);
    const QRectF fieldRect = shownRect(field);
    EXPECT_TRUE(fieldRect.intersects(shownRect(edited))) << describe(field).toStdString();
    expectSideBySide(field, next);
    step(QStringLiteral("address-field"));
    key(Qt::Key_Escape);
    gone(field);
    expectShown(setup);

    // Licensing, closed by its button: Escape still closes the frame set-up.
    click(button(QStringLiteral("Licenses"), setup));
    expectDialogOnScreen(QStringLiteral("FRAME LICENSING OVERVIEW"));
    Item licensing = dialog(QStringLiteral("FRAME LICENSING OVERVIEW"));
    step(QStringLiteral("licensing"));
    click(button(QStringLiteral("Close"), licensing));
    gone(licensing);
    key(Qt::Key_Escape);
    gone(setup);
    step(QStringLiteral("closed-by-escape"));
}
