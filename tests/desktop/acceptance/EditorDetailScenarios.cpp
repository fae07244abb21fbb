// Details of the editors a user reads and types into: the port selector's
// input names and the colour its search field turns, a port pasted into an
// IFB's blocks, and the intercom's own name shown as the intercom has it,
// with a note where a name field kept less than was typed.

#include "Scenario.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include <map>

using namespace acceptance;

namespace {

class EditorDetails : public Scenario {};

// The colour most of the item's top edge is drawn in: a border's colour.
QColor borderColourOf(QQuickItem* item)
{
    settle();
    const QImage picture = item->window()->grabWindow().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = item->window()->devicePixelRatio();
    const QRectF rect = shownRect(item);
    const int y = qRound(rect.top() * ratio);
    std::map<QRgb, int> counts;
    for (int x = qRound((rect.left() + 4) * ratio); x < qRound((rect.right() - 4) * ratio); ++x)
        ++counts[picture.pixel(x, y)];
    QRgb best = 0;
    int most = 0;
    for (const auto& [rgb, count] : counts) {
        if (count > most) {
            best = rgb;
            most = count;
        }
    }
    return most > 0 ? QColor(best) : QColor();
}

// The texts of a row of a list, from one of its cells.
QStringList portRowTexts(QQuickItem* cell)
{
    return shownTexts(cell->parentItem());
}

// A point of a key block outside its name: a click there selects the block
// instead of opening the quick search.
QPointF offTheName(QQuickItem* block)
{
    return QPointF(block->width() / 2, block->height() - 4);
}

// The entry of the context menu that shows `text` (a tool bar may show the
// same word).
Item menuEntry(const QString& text)
{
    Item found;
    waitUntil([&] {
        for (QQuickItem* item : allShown(text)) {
            if (QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String("ContextMenuItem")))
                found = item;
        }
        return !found.isNull();
    });
    if (found.isNull())
        throw NotShown("no menu entry " + text.toStdString());
    return found;
}

QString ifbBlockName(QQuickItem* block)
{
    return shownTexts(block).value(0);
}

} // namespace

// The port selector lists each port's input name where the intercom has
// them, and its search field's border tells how many ports the search
// leaves: several, one (taken by Enter), none.
TEST_F(EditorDetails, PortSelectorShowsInputNamesAndColoursItsSearchByWhatItFinds)
{
    connectThroughDialog(QStringLiteral("mockdata-ialpha"));
    Item editor = dock(QStringLiteral("QX01 : Page 1"));
    // The port button names the shown port's input name under "INPUT", its
    // last text.
    const QStringList button = shownTexts(shown(QStringLiteral("portNumber"), editor)->parentItem()->parentItem());
    ASSERT_TRUE(button.contains(QStringLiteral("INPUT"))) << button.join(QStringLiteral(", ")).toStdString();
    const QString input = button.value(button.size() - 1);
    ASSERT_FALSE(input.isEmpty());
    ASSERT_NE(input, QStringLiteral("-"));
    ASSERT_NE(input, QStringLiteral("QX01"));

    click(shown(QStringLiteral("portNumber"), editor));
    Item field = shown(QStringLiteral("portSearchField"));
    Item popup = dialogAround(field);
    Item list = shown(QStringLiteral("portList"), popup);
    // Every column's header lies inside the popup.
    for (const char* column : {"Port", "Name", "Input", "Description 1"})
        expectShown(shown(QString::fromLatin1(column), popup), popup);
    // The shown port's row: number, name, input name, description.
    const QStringList first = portRowTexts(shown(QStringLiteral("QX01"), list));
    EXPECT_EQ(first.value(2), input) << first.join(QStringLiteral(", ")).toStdString();
    const QStringList fifth = portRowTexts(shown(QStringLiteral("QX05"), list));
    EXPECT_FALSE(fifth.value(2).isEmpty()) << fifth.join(QStringLiteral(", ")).toStdString();
    EXPECT_NE(fifth.value(2), input);
    expectNoTextOverlap(popup);
    Item border = shown(QStringLiteral("portSearchBorder"), popup);
    EXPECT_EQ(borderColourOf(border), QColor(QStringLiteral("#f9af3c"))) << "several ports: the selection border colour";
    step(QStringLiteral("all-ports"));

    type(QStringLiteral("QX05"));
    EXPECT_TRUE(waitUntil([&] { return borderColourOf(border) == QColor(QStringLiteral("#1c8b8b")); }))
        << "one port: the selection-on colour, not " << borderColourOf(border).name().toStdString();
    step(QStringLiteral("one-port"));

    type(QStringLiteral("ZZ"));
    EXPECT_TRUE(waitUntil([&] { return borderColourOf(border) == QColor(QStringLiteral("#8f4d43")); }))
        << "no port: the warning colour, not " << borderColourOf(border).name().toStdString();
    step(QStringLiteral("no-port"));

    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    EXPECT_TRUE(waitUntil([&] { return borderColourOf(border) == QColor(QStringLiteral("#1c8b8b")); }));
    key(Qt::Key_Return);
    gone(field);
    dock(QStringLiteral("QX05 : Page 1"));
    step(QStringLiteral("opened"));
}

// A port copied from one block of an IFB goes into another by Ctrl+V, and
// by the block's own Paste after the block was cleared.
TEST_F(EditorDetails, IfbBlocksTakeAPastedPort)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    click(shown(QStringLiteral("ifbToggle"), header()));
    Item editor = dock(QStringLiteral("IFB Editor"));
    Item input = shown(QStringLiteral("ifbBlock0"), editor);
    Item output = shown(QStringLiteral("ifbBlock2"), editor);
    // IFB 1 takes its programme from the eleventh port.
    EXPECT_TRUE(waitUntil([&] { return ifbBlockName(input) == QStringLiteral("QX11"); })) << ifbBlockName(input).toStdString();
    const QString out = ifbBlockName(output);
    ASSERT_FALSE(out.isEmpty());
    ASSERT_NE(out, QStringLiteral("QX11"));
    step(QStringLiteral("ifb"));

    click(input, offTheName(input));
    key(Qt::Key_C, Qt::ControlModifier);
    click(output, offTheName(output));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return ifbBlockName(output) == QStringLiteral("QX11"); })) << ifbBlockName(output).toStdString();
    expectShown(shown(QStringLiteral("changeMark"), output), editor);
    step(QStringLiteral("pasted-by-keys"));

    click(input, offTheName(input));
    key(Qt::Key_Delete);
    EXPECT_TRUE(waitUntil([&] { return ifbBlockName(input) != QStringLiteral("QX11"); })) << ifbBlockName(input).toStdString();
    step(QStringLiteral("cleared"));
    rightClick(input, offTheName(input));
    click(menuEntry(QStringLiteral("Paste")));
    EXPECT_TRUE(waitUntil([&] { return ifbBlockName(input) == QStringLiteral("QX11"); })) << ifbBlockName(input).toStdString();
    step(QStringLiteral("pasted-by-menu"));
}

// The simulated intercom names its matrix "MTX01" in every size: the header
// shows it whole in the four-character view, and so does the name dialog.
TEST_F(EditorDetails, IntercomNameIsShownAsTheIntercomHasIt)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    EXPECT_TRUE(waitUntil([] { return statusValue(QStringLiteral("intercomField")) == QStringLiteral("MTX01"); }))
        << statusValue(QStringLiteral("intercomField")).toStdString();
    step(QStringLiteral("header"));

    openConfigurationEntry(QStringLiteral("Edit Intercom Name"));
    Item nameDialog = dialog(QStringLiteral("CHANGE INTERCOM NAME"));
    Item four = shown(QStringLiteral("alpha4Input"), nameDialog);
    EXPECT_TRUE(waitUntil([&] { return shownText(four) == QStringLiteral("MTX01"); })) << shownText(four).toStdString();
    EXPECT_EQ(shownText(shown(QStringLiteral("alpha6Input"), nameDialog)), QStringLiteral("MTX01"));
    step(QStringLiteral("name-dialog"));
    click(shown(QStringLiteral("Cancel"), nameDialog));
    gone(nameDialog);
}

// What the user types into a name field is kept to its length and
// characters, and the field says what it left out.
TEST_F(EditorDetails, NameFieldSaysWhatItLeftOutOfWhatWasTyped)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    click(shown(QStringLiteral("NAMES"), header()));
    Item names = dock(QStringLiteral("Names Editor"));
    doubleClick(firstShown(QStringLiteral("QX01"), names));
    Item popup = dialog(QStringLiteral("EDIT NAMES"));
    Item six = shown(QStringLiteral("name6"), popup);
    click(six);
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("CAMERALONG12"));
    EXPECT_TRUE(waitUntil([&] { return shownText(six) == QStringLiteral("CAMERA"); })) << shownText(six).toStdString();
    Item note = shown(QStringLiteral("Name 6: Cut to 6 characters"));
    expectShown(note, popup);
    step(QStringLiteral("cut"));

    // Typed over the whole text: a new entry, with a note of its own.
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("C\u00c4M1"));
    EXPECT_TRUE(waitUntil([&] { return shownText(six) == QStringLiteral("CM1"); })) << shownText(six).toStdString();
    expectShown(shown(QStringLiteral("Name 6: Left out: \u00c4")), popup);
    EXPECT_TRUE(allShown(QStringLiteral("Name 6: Cut to 6 characters")).isEmpty());
    step(QStringLiteral("left-out"));

    // The note stays once the field is left; a clean name typed over the
    // text leaves none.
    key(Qt::Key_Tab);
    expectShown(shown(QStringLiteral("Name 6: Left out: \u00c4")), popup);
    click(six);
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("QX1"));
    gone(QStringLiteral("Name 6: Left out: \u00c4"));
    click(button(QStringLiteral("Close"), popup));
    gone(popup);
    step(QStringLiteral("closed"));
}

// While the keypanel editors are hidden as a group, a party line member
// opens no new editor (its menu entry is disabled, Ctrl+Shift+G does
// nothing); with the editors shown again the entry is enabled.
TEST_F(EditorDetails, HiddenKeypanelEditorsOpenNoNewEditorFromAMemberList)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = dock(QStringLiteral("QX01 : Page 1"));
    click(shown(QStringLiteral("keypanelToggle"), header()));
    gone(editor);
    click(shown(QStringLiteral("plToggle"), header()));
    Item pl = dock(QStringLiteral("PL Editor"));
    Item members = shown(QStringLiteral("memberList"), pl);
    Item member = shown(QStringLiteral("QX01"), members);
    step(QStringLiteral("hidden"));

    // The row's own menu: a right click in the row beside its blocks.
    QQuickItem* content = members->property("contentItem").value<QQuickItem*>();
    QQuickItem* row = member;
    while (row->parentItem() != nullptr && row->parentItem() != content)
        row = row->parentItem();
    ASSERT_EQ(row->parentItem(), content);
    rightClick(row, QPointF(row->width() / 2, 2));
    Item entry = menuEntry(QStringLiteral("Open QX01 in new editor"));
    EXPECT_FALSE(entry->isEnabled()) << "the editors are hidden";
    step(QStringLiteral("menu-while-hidden"));
    key(Qt::Key_Escape);
    gone(entry);
    click(row, QPointF(row->width() / 2, 2));
    key(Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(waitUntil([] { return !allShown(QStringLiteral("QX01 : Page 1")).isEmpty(); }, 3s))
        << "an editor opened while the others are hidden";

    click(shown(QStringLiteral("keypanelToggle"), header()));
    dock(QStringLiteral("QX01 : Page 1"));
    rightClick(row, QPointF(row->width() / 2, 2));
    entry = menuEntry(QStringLiteral("Open QX01 in new editor"));
    EXPECT_TRUE(entry->isEnabled()) << "the editors are shown";
    step(QStringLiteral("menu-while-shown"));
    key(Qt::Key_Escape);
    gone(entry);
}
