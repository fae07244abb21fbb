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
