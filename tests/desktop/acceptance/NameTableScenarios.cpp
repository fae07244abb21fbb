// The names editor in a user's hands: the editor maximised with Alt+M, a
// name changed in the edit-name popup with Tab through all its fields and
// sent with the header's SEND, the search narrowing the table, a check box selected by a click and toggled
// with Space, and the names exported to a workbook that, changed outside the
// program, is imported back.

#include "ClientSession.h"
#include "Scenario.h"

#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>

using namespace acceptance;

namespace {

class NamesEditorInUse : public Scenario {
protected:
    // The editor from the header's toggle, maximised as Alt+M does it from
    // a cell of the table.
    Item openMaximised()
    {
        click(shown(QStringLiteral("namesToggle"), header()));
        Item names = dock(QStringLiteral("Names Editor"));
        click(firstShown(QStringLiteral("QX01"), names));
        key(Qt::Key_M, Qt::AltModifier);
        EXPECT_TRUE(waitUntil([&] { return names && names->window() && names->window()->width() > 1200; }))
            << "Alt+M did not maximise the names editor";
        return names;
    }
    // The object name of the popup's field that has the keyboard.
    static QString focusedField(QQuickItem* popup)
    {
        QQuickItem* item = popup && popup->window() ? popup->window()->activeFocusItem() : nullptr;
        for (; item != nullptr && item != popup; item = item->parentItem()) {
            if (!item->objectName().isEmpty() && item->objectName() != QStringLiteral("descriptionField"))
                return item->objectName();
        }
        return QString();
    }
    // Types a name into the open file chooser and takes it.
    static void choose(const QString& title, const QString& name, const QString& acceptText)
    {
        Item chooser = dialog(title);
        click(shown(QStringLiteral("chosenNameField"), chooser));
        type(name);
        click(shown(acceptText, chooser));
        gone(chooser);
    }
};

} // namespace

TEST_F(NamesEditorInUse, RenamesThroughThePopupWithTabThroughEveryFieldAndSends)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item names = openMaximised();
    // The header's pending changes: the list editors' control.
    Item pending = shown(QStringLiteral("namesPendingChanges"), names);
    expectShown(shown(QStringLiteral("NO CHANGES"), pending), names);
    step(QStringLiteral("maximised"));

    doubleClick(firstShown(QStringLiteral("QX02"), names));
    Item popup = dialog(QStringLiteral("EDIT NAMES"));
    ASSERT_TRUE(waitUntil([&] { return focusedField(popup) == QStringLiteral("name4"); })) << focusedField(popup).toStdString();
    type(QStringLiteral("TAB2"));
    // Tab goes through every field and button once and comes back.
    QStringList order;
    for (int i = 0; i < 20 && (order.isEmpty() || order.last() != QStringLiteral("name4")); ++i) {
        key(Qt::Key_Tab);
        const QString before = order.isEmpty() ? QStringLiteral("name4") : order.last();
        waitUntil([&] { return focusedField(popup) != before; }, std::chrono::milliseconds(2000));
        order << focusedField(popup);
    }
    const QString joined = order.join(QLatin1Char(','));
    for (const QString& field : {QStringLiteral("name6"), QStringLiteral("name8"), QStringLiteral("description1"),
                                 QStringLiteral("clearChangesButton"), QStringLiteral("previousButton"),
                                 QStringLiteral("nextButton"), QStringLiteral("closeButton")})
        EXPECT_EQ(order.count(field), 1) << field.toStdString() << " in " << joined.toStdString();
    if (!allShown(QStringLiteral("description2"), popup).isEmpty()) {
        EXPECT_EQ(order.count(QStringLiteral("description2")), 1) << joined.toStdString();
    }
    EXPECT_TRUE(order.indexOf(QStringLiteral("name8")) < order.indexOf(QStringLiteral("description1"))
                && order.indexOf(QStringLiteral("description1")) < order.indexOf(QStringLiteral("closeButton")))
        << joined.toStdString();
    EXPECT_EQ(order.last(), QStringLiteral("name4")) << joined.toStdString();
    step(QStringLiteral("popup"));
    click(shown(QStringLiteral("closeButton"), popup));
    gone(popup);

    expectShown(firstShown(QStringLiteral("TAB2"), names), names);
    expectShown(shown(QStringLiteral("RESET"), pending), names);
    click(shown(QStringLiteral("SEND"), pending));
    shown(QStringLiteral("NO CHANGES"), pending);
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("0"); })) << pendingChanges().toStdString();
    // Read back: the Intercom Manager lists the port by its new name.
    expectShown(shown(QStringLiteral("TAB2"), shown(QStringLiteral("imResourceList"), dock(QStringLiteral("Intercom Manager")))));
    step(QStringLiteral("sent"));
}

// Past the first screen: the wheel and the arrow keys move the rows drawn,
// and the rows drawn are the ports that follow, laid out as the first ones.
TEST_F(NamesEditorInUse, TheWheelAndTheArrowKeysScrollPastTheFirstScreen)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item names = openMaximised();
    Item table = shown(QStringLiteral("nameTable"), names);
    // The simulated intercom's 64 ports do not fit in one screen; the last
    // one is TIE8.
    ASSERT_TRUE(allShown(QStringLiteral("TIE8"), table).isEmpty());

    wheel(table, 40);
    expectShown(firstShown(QStringLiteral("TIE8"), table), names);
    expectShown(firstShown(QStringLiteral("QX40Desc"), table), names);
    EXPECT_TRUE(waitUntil([&] { return allShown(QStringLiteral("QX01"), table).isEmpty(); }));
    expectNoTextOverlap(table);
    step(QStringLiteral("wheel-down"));
    wheel(table, -40);
    expectShown(firstShown(QStringLiteral("QX01"), table), names);
    EXPECT_TRUE(waitUntil([&] { return allShown(QStringLiteral("TIE8"), table).isEmpty(); }));

    // From port 1's name, down the rows one key at a time past the screen's end.
    click(firstShown(QStringLiteral("QX01"), table));
    for (int i = 0; i < 45; ++i)
        key(Qt::Key_Down);
    expectShown(firstShown(QStringLiteral("VRX2Desc"), table), names);
    EXPECT_TRUE(waitUntil([&] { return allShown(QStringLiteral("QX01"), table).isEmpty(); }));
    expectNoTextOverlap(table);
    step(QStringLiteral("keys-down"));
    // The current cell is the one the keys reached: Return edits port 46.
    key(Qt::Key_Return);
    Item popup = dialog(QStringLiteral("EDIT NAMES"));
    expectShown(shown(QStringLiteral("PP 046"), popup));
    click(shown(QStringLiteral("closeButton"), popup));
    gone(popup);
    for (int i = 0; i < 45; ++i)
        key(Qt::Key_Up);
    expectShown(firstShown(QStringLiteral("QX01"), table), names);
    step(QStringLiteral("keys-up"));
}

// The search field narrows the table to the matching ports, the rows below
// the last match drawn blank, and a port renamed after one search is found
// by its new name at the next.
TEST_F(NamesEditorInUse, TheSearchShowsTheMatchesAndFindsAPortRenamedSinceTheLastSearch)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item names = openMaximised();
    Item table = shown(QStringLiteral("nameTable"), names);
    Item search = shown(QStringLiteral("searchInput"), names);
    click(search);
    type(QStringLiteral("QX1"));
    expectShown(firstShown(QStringLiteral("QX19"), table), names);
    EXPECT_TRUE(waitUntil([&] { return allShown(QStringLiteral("QX01"), table).isEmpty(); }));
    // The ports drawn, by their names (each shown in every name length).
    const auto drawnRows = [&] {
        QStringList rows;
        for (const QString& text : shownTexts(table)) {
            if (text.size() == 4 && text.startsWith(QLatin1String("QX")))
                rows << text;
        }
        rows.removeDuplicates();
        return rows;
    };
    EXPECT_EQ(drawnRows(), (QStringList{"QX10", "QX11", "QX12", "QX13", "QX14", "QX15", "QX16", "QX17", "QX18", "QX19"}));
    expectNoTextOverlap(table);
    step(QStringLiteral("narrowed"));
    type(QStringLiteral("2"));
    EXPECT_TRUE(waitUntil([&] { return drawnRows() == QStringList{"QX12"}; })) << drawnRows().join(',').toStdString();
    step(QStringLiteral("one-match"));

    doubleClick(firstShown(QStringLiteral("QX12"), table));
    Item popup = dialog(QStringLiteral("EDIT NAMES"));
    type(QStringLiteral("ZED9"));
    click(shown(QStringLiteral("closeButton"), popup));
    gone(popup);
    expectShown(firstShown(QStringLiteral("ZED9"), table), names);
    click(search);
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Backspace);
    type(QStringLiteral("ZED"));
    expectShown(firstShown(QStringLiteral("ZED9"), table), names);
    EXPECT_TRUE(waitUntil([&] { return drawnRows().isEmpty(); })) << drawnRows().join(',').toStdString();
    step(QStringLiteral("renamed-found"));
}

TEST_F(NamesEditorInUse, ACheckBoxClickSelectsItAndSpaceTogglesIt)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item names = openMaximised();
    Item table = shown(QStringLiteral("nameTable"), names);
    // Port 3's local scroll enable, drawn as a box that is ticked or not.
    Item box = shown(QStringLiteral("scrollEnable_13_2"), table);
    auto ticked = [&] { return box && shownTexts(box).value(0) == QStringLiteral("\u2611"); };
    const bool before = ticked();
    click(box);
    // A click is a selection: the box keeps its state.
    waitUntil([] { return false; }, std::chrono::milliseconds(150));
    EXPECT_EQ(ticked(), before);
    EXPECT_EQ(pendingChanges(), QStringLiteral("0"));
    key(Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] { return ticked() != before; }));
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("1"); })) << pendingChanges().toStdString();
    step(QStringLiteral("toggled"));
}

TEST_F(NamesEditorInUse, ExportsTheNamesAndImportsAChangedWorkbook)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item names = openMaximised();
    click(shown(QStringLiteral("Import/Export"), names));
    click(shown(QStringLiteral("Export all as .XLSX format")));
    choose(QStringLiteral("Save Excel Workbook As"), QStringLiteral("roundtrip"), QStringLiteral("Save"));
    // The progress window closes by itself once the workbook is written.
    Item result = dialog(QStringLiteral("XLSX FILE EXPORT RESULT"));
    gone(QStringLiteral("Exporting to XLSX..."));
    EXPECT_EQ(shownText(shown(QStringLiteral("resultIcon"), result)), QStringLiteral("\u2714"));
    step(QStringLiteral("exported"));
    click(shown(QStringLiteral("Close"), result));
    gone(result);

    const QString workbook = e2e::home() + QStringLiteral("/Documents/roundtrip.xlsx");
    ASSERT_GT(QFileInfo(workbook).size(), 0);
    ASSERT_TRUE(replaceInWorkbook(workbook, QStringLiteral("QX03"), QStringLiteral("IMP3")));

    click(shown(QStringLiteral("Import/Export"), names));
    click(shown(QStringLiteral("Import .XLSX file")));
    choose(QStringLiteral("Select an Excel Workbook"), QStringLiteral("roundtrip.xlsx"), QStringLiteral("Open"));
    expectShown(firstShown(QStringLiteral("IMP3"), names), names);
    EXPECT_TRUE(waitUntil([] { return pendingChanges() != QStringLiteral("0"); })) << pendingChanges().toStdString();
    step(QStringLiteral("imported"));
}
