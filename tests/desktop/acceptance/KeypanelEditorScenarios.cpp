// The keypanel editor in the main window: a port opened in it by each of
// the ways a user has, its keys drawn inside the editor's dock.

#include "Scenario.h"

#include <QQuickItem>

using namespace acceptance;

namespace {

class KeypanelEditor : public Scenario {
protected:
    // The editor that shows the port: its title is the port's name and page.
    static Item editorOf(const QString& portName, int page = 1)
    {
        return dock(portName + QStringLiteral(" : Page ") + QString::number(page));
    }

    // The key grid's sixteen keys are drawn inside the editor, side by side:
    // their numbers, listen and talk blocks.
    static void expectKeysDrawn(QQuickItem* editor)
    {
        Item grid = shown(QStringLiteral("kpLiveData"), editor);
        expectShown(grid, editor);
        Item first = shown(QStringLiteral("1"), grid);
        Item second = shown(QStringLiteral("2"), grid);
        expectShown(first, editor);
        expectSideBySide(first, second);
        const QList<QQuickItem*> talk = allShown(QStringLiteral("talkBlock"), grid);
        const QList<QQuickItem*> listen = allShown(QStringLiteral("listenBlock"), grid);
        EXPECT_GE(talk.size(), 8);
        EXPECT_GE(listen.size(), 8);
        for (QQuickItem* block : talk.mid(0, 4) + listen.mid(0, 4))
            expectShown(block, editor);
        expectSideBySide(talk.value(0), talk.value(1));
        expectNoTextOverlap(editor);
    }
};

} // namespace

TEST_F(KeypanelEditor, OpensAPortByDoubleClickOnItsRow)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item manager = dock(QStringLiteral("Intercom Manager"));
    // The editor of the start layout shows the first port once connected.
    Item editor = editorOf(QStringLiteral("QX01"));
    expectKeysDrawn(editor);
    expectSideBySide(manager, editor);
    step(QStringLiteral("connected"));

    doubleClick(shown(QStringLiteral("QX05"), shown(QStringLiteral("imResourceList"), manager)));
    editor = editorOf(QStringLiteral("QX05"));
    expectKeysDrawn(editor);
    expectSideBySide(manager, editor);
    step(QStringLiteral("opened"));
}

// The Intercom Manager's row menu goes to a port in the focused editor or
// opens it in an editor of its own, tabbed with the others; F2 walks the
// editors; the header's "+" adds an empty editor, in which the port selector
// (Ctrl+L) opens a port by its typed name.
TEST_F(KeypanelEditor, OpensPortsByTheRowMenuTheHeaderAndThePortSelector)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item manager = dock(QStringLiteral("Intercom Manager"));
    Item list = shown(QStringLiteral("imResourceList"), manager);
    editorOf(QStringLiteral("QX01"));

    rightClick(shown(QStringLiteral("QX07"), list));
    click(shown(QStringLiteral("Go to QX07")));
    Item seventh = editorOf(QStringLiteral("QX07"));
    expectKeysDrawn(seventh);
    step(QStringLiteral("go-to"));

    rightClick(shown(QStringLiteral("QX09"), list));
    click(shown(QStringLiteral("Open QX09 in new editor")));
    Item ninth = editorOf(QStringLiteral("QX09"));
    expectKeysDrawn(ninth);
    // A tab beside the first editor: the one shown is the new one.
    expectShown(shown(QStringLiteral("QX07 : Page 1")));
    EXPECT_FALSE(whyNotShown(seventh).isEmpty()) << "both editors drawn at once";
    expectSideBySide(manager, ninth);
    step(QStringLiteral("new-editor"));

    // F2 brings the other editor to the front.
    key(Qt::Key_F2);
    EXPECT_TRUE(waitUntil([&] { return whyNotShown(seventh).isEmpty() && !whyNotShown(ninth).isEmpty(); }));
    expectKeysDrawn(seventh);
    step(QStringLiteral("f2"));

    // "+" adds an editor without a port.
    click(button(QStringLiteral("+"), header()));
    Item empty = dock(QStringLiteral("Keypanel Editor"));
    expectShown(shown(QStringLiteral("landingPage"), empty), empty);
    step(QStringLiteral("added"));
    key(Qt::Key_L, Qt::ControlModifier);
    Item field = shown(QStringLiteral("portSearchField"));
    EXPECT_TRUE(waitUntil([&] { return field->hasActiveFocus(); }));
    type(QStringLiteral("QX11"));
    step(QStringLiteral("port-selector"));
    key(Qt::Key_Return);
    Item eleventh = editorOf(QStringLiteral("QX11"));
    expectKeysDrawn(eleventh);
    step(QStringLiteral("selected"));
}
