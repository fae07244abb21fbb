// The main task with the keyboard alone, from launch: no mouse event at all.
// The keys go where a user sends them, Tab by Tab with the focus mark in
// sight, and each item reached is checked to be drawn with its mark.

#include "ClientSession.h"
#include "Scenario.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <functional>

using namespace acceptance;

namespace {

std::string keyboardAt()
{
    return describe(keyboardItem()).toStdString();
}

// The item with the keyboard is `name` (object name or text), or lies in it.
bool keyboardOn(const QString& name)
{
    for (QQuickItem* item = keyboardItem(); item != nullptr; item = item->parentItem()) {
        if (item->objectName() == name || shownText(item) == name)
            return true;
    }
    return false;
}

// Tab (Shift+Tab with `backward`) until the keyboard is on `name`, as a
// user presses it watching the mark move, at most `most` times; the item
// reached, once its focus mark is drawn.
Item tabTo(const QString& name, bool backward = false, int most = 60)
{
    for (int i = 0; i < most && !keyboardOn(name); ++i) {
        QQuickItem* before = keyboardItem();
        key(backward ? Qt::Key_Backtab : Qt::Key_Tab, backward ? Qt::ShiftModifier : Qt::NoModifier);
        waitUntil([&] { return keyboardItem() != before; }, 2s);
    }
    if (!keyboardOn(name))
        throw NotShown("Tab never reached " + name.toStdString() + "; the keyboard is at " + keyboardAt());
    Item reached = keyboardItem();
    settle();
    return reached;
}

// The focus mark drawn on (or just around) the item with the keyboard: in
// it, or beside it over it.
void expectMarked(QQuickItem* focused)
{
    QQuickItem* mark = nullptr;
    const QPointF middle = shownRect(focused).center();
    walk(focused->parentItem() ? focused->parentItem() : focused, [&](QObject* object) {
        auto* item = qobject_cast<QQuickItem*>(object);
        if (item == nullptr || !item->isVisible())
            return Visit::Skip;
        if (item->objectName() == QStringLiteral("focusMark") && shownRect(item).contains(middle))
            mark = item;
        return mark ? Visit::Found : Visit::Descend;
    });
    ASSERT_TRUE(mark) << "no focus mark on " << describe(focused).toStdString();
    expectShown(mark);
}

// The editor's talk blocks in reading order: the top level's from key 1 on.
QList<QQuickItem*> talkBlocks(QQuickItem* editor)
{
    QList<QQuickItem*> blocks = allShown(QStringLiteral("talkBlock"), editor);
    std::stable_sort(blocks.begin(), blocks.end(), [](QQuickItem* a, QQuickItem* b) {
        const QRectF ra = shownRect(a);
        const QRectF rb = shownRect(b);
        return qAbs(ra.top() - rb.top()) < 1 ? ra.left() < rb.left() : ra.top() < rb.top();
    });
    return blocks;
}

// A file chooser titled `title` takes a name typed into its name field,
// which has the keyboard as it opens, and Return; until it has closed.
void chooseByName(const QString& title, const QString& name)
{
    Item chooser = dialog(title);
    EXPECT_TRUE(waitUntil([] { return keyboardOn(QStringLiteral("chosenNameField")); })) << keyboardAt();
    type(name);
    key(Qt::Key_Return);
    gone(chooser);
}

class KeyboardAlone : public Scenario {};

} // namespace

TEST_F(KeyboardAlone, ConnectsAssignsSavesReopensAndRenames)
{
    // The header's CONNECT is reached by Tab from launch.
    Item connectButton = tabTo(QStringLiteral("connectButton"));
    expectMarked(connectButton);
    step(QStringLiteral("connect-reached"));
    key(Qt::Key_Return);
    dialog(QStringLiteral("Available Intercoms"));
    tabTo(QStringLiteral("manualButton"));
    key(Qt::Key_Return);
    dialog(QStringLiteral("Connect To Intercom"));
    tabTo(QStringLiteral("dnsRadio"));
    key(Qt::Key_Space);
    EXPECT_TRUE(waitUntil([] { return keyboardOn(QStringLiteral("dnsField")); })) << keyboardAt();
    type(QStringLiteral("mockdata-halvo"));
    step(QStringLiteral("name-typed"));
    key(Qt::Key_Return);
    waitConnected();
    step(QStringLiteral("connected"));

    // F12: the Intercom Manager takes what is typed; Down and Return open
    // the port found in the keypanel editor.
    key(Qt::Key_F12);
    Item manager = dock(QStringLiteral("Intercom Manager"));
    EXPECT_TRUE(waitUntil([] { return keyboardOn(QStringLiteral("imSearchField")); })) << keyboardAt();
    type(QStringLiteral("N005"));
    Item list = shown(QStringLiteral("imResourceList"), manager);
    EXPECT_TRUE(waitUntil([&] { return allShown(QStringLiteral("N001"), list).isEmpty(); })) << "the search filters nothing";
    key(Qt::Key_Down);
    Item row = keyboardItem();
    EXPECT_TRUE(row && !allShown(QStringLiteral("N005"), row).isEmpty()) << "Down went to " << keyboardAt();
    expectMarked(row);
    step(QStringLiteral("row-reached"));
    key(Qt::Key_Return);
    Item editor = dock(QStringLiteral("N005 : Page 1"));
    step(QStringLiteral("port-opened"));

    // F2: a key of the editor; Return and a name assign it, Right moves on
    // (opening nothing) and assigns the next; Ctrl+C copies the key framed,
    // Right and Ctrl+V paste it onto the next.
    key(Qt::Key_F2);
    QList<QQuickItem*> blocks = talkBlocks(editor);
    ASSERT_GE(blocks.size(), 4);
    EXPECT_TRUE(waitUntil([&] { return blocks[0]->hasActiveFocus(); })) << keyboardAt();
    auto assign = [](const QString& name) {
        key(Qt::Key_Return);
        Item field = shown(QStringLiteral("quickSearchField"));
        EXPECT_TRUE(waitUntil([&] { return field && field->hasActiveFocus(); })) << keyboardAt();
        type(name);
        key(Qt::Key_Return);
        gone(field);
    };
    auto nameOn = [](QQuickItem* block) { return block ? block->property("keyText").toString() : QString(); };
    assign(QStringLiteral("PL08"));
    EXPECT_TRUE(waitUntil([&] { return nameOn(blocks[0]) == QStringLiteral("PL08"); })) << nameOn(blocks[0]).toStdString();
    key(Qt::Key_Right);
    EXPECT_TRUE(waitUntil([&] { return blocks[1]->hasActiveFocus(); })) << keyboardAt();
    assign(QStringLiteral("IF09"));
    EXPECT_TRUE(waitUntil([&] { return nameOn(blocks[1]) == QStringLiteral("IF09"); })) << nameOn(blocks[1]).toStdString();
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_Right);
    EXPECT_TRUE(waitUntil([&] { return blocks[2]->hasActiveFocus(); })) << keyboardAt();
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return nameOn(blocks[2]) == QStringLiteral("IF09"); })) << "pasted " << nameOn(blocks[2]).toStdString();
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("3"); })) << pendingChanges().toStdString();
    expectNoTextOverlap(editor);
    step(QStringLiteral("keys-assigned"));

    // F10 sends all.
    key(Qt::Key_F10);
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("0"); })) << pendingChanges().toStdString();
    step(QStringLiteral("sent"));

    // Ctrl+S saves the intercom to a new file, named by typing; Return stays online.
    key(Qt::Key_S, Qt::ControlModifier);
    chooseByName(QStringLiteral("Save As"), QStringLiteral("keyboard show"));
    const QString file = e2e::home() + QStringLiteral("/Documents/Orvel/Intercom Files/keyboard show.korb");
    Item question = dialog(QStringLiteral("SAVE INTERCOM AS FILE"));
    EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
    key(Qt::Key_Return);
    gone(question);
    step(QStringLiteral("saved"));

    // Disconnect: F12 to the first dock, Shift+Tab back to the header's
    // ONLINE, Return, the dialog's Disconnect.
    key(Qt::Key_F12);
    EXPECT_TRUE(waitUntil([] { return keyboardOn(QStringLiteral("intercomManager")); })) << keyboardAt();
    Item online = tabTo(QStringLiteral("connectButton"), true);
    expectMarked(online);
    EXPECT_EQ(shownText(shown(QStringLiteral("ONLINE"), header())), QStringLiteral("ONLINE"));
    step(QStringLiteral("online-reached"));
    key(Qt::Key_Return);
    Item info = dialog(QStringLiteral("INTERCOM INFO"));
    tabTo(QStringLiteral("disconnectButton"));
    key(Qt::Key_Return);
    gone(info);
    shown(QStringLiteral("CONNECT"), header());
    step(QStringLiteral("disconnected"));
    // Alt+Down on CONNECT lists the intercoms connected to before; Escape closes it.
    tabTo(QStringLiteral("connectButton"), true);
    key(Qt::Key_Down, Qt::AltModifier);
    expectShown(shown(QStringLiteral("Clear History")));
    step(QStringLiteral("recent-intercoms"));
    key(Qt::Key_Escape);
    gone(QStringLiteral("Clear History"));

    // Ctrl+O opens the file by its name.
    key(Qt::Key_O, Qt::ControlModifier);
    chooseByName(QStringLiteral("Open File"), QStringLiteral("keyboard show"));
    gone(dialog(QStringLiteral("Load File")));
    EXPECT_EQ(statusValue(QStringLiteral("fileNameField")), QStringLiteral("keyboard show.korb"));
    step(QStringLiteral("file-opened"));

    // Shift+F2: the names table of the ports; Tab reaches its cells, Right
    // the 4-character name, Return the popup, a name and Return rename it.
    key(Qt::Key_F2, Qt::ShiftModifier);
    Item names = dock(QStringLiteral("Names Editor"));
    Item table = shown(QStringLiteral("nameTable"), names);
    EXPECT_TRUE(waitUntil([&] { return table->hasActiveFocus(); })) << keyboardAt();
    expectMarked(table);
    key(Qt::Key_Tab);
    key(Qt::Key_Right);
    // The mark is drawn in the cell of the first port's 4-character name.
    EXPECT_TRUE(waitUntil([&] {
        QQuickItem* cell = nullptr;
        walk(table, [&](QObject* object) {
            auto* item = qobject_cast<QQuickItem*>(object);
            if (item && item->objectName() == QStringLiteral("focusMark") && item->isVisible())
                cell = item->parentItem() ? item->parentItem()->parentItem() : nullptr;
            return cell ? Visit::Found : Visit::Descend;
        });
        return cell && shownTexts(cell) == QStringList{QStringLiteral("N001")} && shownRect(cell).width() == 60;
    })) << "the keyboard's cell is not the first port's 4-character name";
    step(QStringLiteral("cell-reached"));
    key(Qt::Key_Return);
    Item popup = dialog(QStringLiteral("EDIT NAMES"));
    type(QStringLiteral("CAM1"));
    step(QStringLiteral("name-typed-in-popup"));
    key(Qt::Key_Return);
    gone(popup);
    EXPECT_TRUE(waitUntil([&] { return !allShown(QStringLiteral("CAM1"), table).isEmpty(); })) << "the table does not show the new name";
    EXPECT_TRUE(waitUntil([&] { return table->hasActiveFocus(); })) << "the popup left the keyboard at " << keyboardAt();
    step(QStringLiteral("renamed"));

    // Ctrl+S writes it into the file; opened again, the file holds it.
    const QDateTime before = QFileInfo(file).lastModified();
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return QFileInfo(file).lastModified() != before; })) << "the file was not written again";
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("0"); })) << pendingChanges().toStdString();
    key(Qt::Key_O, Qt::ControlModifier);
    chooseByName(QStringLiteral("Open File"), QStringLiteral("keyboard show"));
    gone(dialog(QStringLiteral("Load File")));
    key(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(waitUntil([] { return keyboardOn(QStringLiteral("imSearchField")); })) << keyboardAt();
    type(QStringLiteral("CAM1"));
    expectShown(firstShown(QStringLiteral("CAM1"), shown(QStringLiteral("imResourceList"), dock(QStringLiteral("Intercom Manager")))));
    step(QStringLiteral("reopened"));
}

// The main menu opens by Alt alone, by the Menu key and by Return on its
// button, with its first entry lit for the arrows; Escape closes it and the
// keyboard is where it was; the arrows and Return choose an entry.
TEST_F(KeyboardAlone, TheMainMenuOpensByItsKeysAndTheArrowsChooseAnEntry)
{
    connectByKeys(QStringLiteral("mockdata"));
    key(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(waitUntil([] { return keyboardOn(QStringLiteral("imSearchField")); })) << keyboardAt();
    struct Opener {
        const char* way;
        std::function<void()> open;
        const char* keyboardAfter;
    };
    const Opener openers[] = {
        {"Alt", [] { key(Qt::Key_Alt); }, "imSearchField"},
        {"the Menu key", [] { key(Qt::Key_Menu); }, "imSearchField"},
        {"Return on its button",
         [] {
             tabTo(QStringLiteral("mainHamburgerMenuButton"), true);
             key(Qt::Key_Return);
         },
         "mainHamburgerMenuButton"},
    };
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.way);
        opener.open();
        // (Its Settings entry stands for the menu.)
        Item menu = shown(QStringLiteral("settingsItem"));
        EXPECT_TRUE(waitUntil([] { return litMenuEntry() == QStringLiteral("File"); })) << "lit: " << litMenuEntry().toStdString();
        step(QStringLiteral("opened-by-") + QString::fromLatin1(opener.way).section(QLatin1Char(' '), -2).replace(QLatin1Char(' '), QLatin1Char('-')));
        key(Qt::Key_Escape);
        gone(menu);
        EXPECT_TRUE(waitUntil([&] { return keyboardOn(QString::fromLatin1(opener.keyboardAfter)); })) << keyboardAt();
    }

    // The workspaces menu by its button: the keyboard on its first entry,
    // Tab on through its entries, Escape closes it.
    tabTo(QStringLiteral("workspacesButton"));
    key(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([] { return keyboardOn(QStringLiteral("autoSavedEntry")); })) << keyboardAt();
    expectMarked(keyboardItem());
    Item saveAs = tabTo(QStringLiteral("saveAsEntry"));
    expectMarked(saveAs);
    step(QStringLiteral("workspaces-menu"));
    key(Qt::Key_Escape);
    gone(QStringLiteral("saveAsEntry"));
    EXPECT_TRUE(waitUntil([] { return keyboardOn(QStringLiteral("workspacesButton")); })) << keyboardAt();

    // Alt, Down to View, Right into it, Down to the Names Editor, Return.
    key(Qt::Key_Alt);
    shown(QStringLiteral("settingsItem"));
    downToMenuEntry(QStringLiteral("View"));
    key(Qt::Key_Right);
    EXPECT_TRUE(waitUntil([] { return litMenuEntry() == QStringLiteral("Intercom Manager"); })) << "lit: " << litMenuEntry().toStdString();
    downToMenuEntry(QStringLiteral("Names Editor"));
    step(QStringLiteral("names-entry-lit"));
    key(Qt::Key_Return);
    gone(QStringLiteral("settingsItem"));
    expectShown(dock(QStringLiteral("Names Editor")));
    step(QStringLiteral("names-editor"));
}
