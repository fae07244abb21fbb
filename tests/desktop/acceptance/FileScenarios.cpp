// Intercom files: a saved file opened offline through the header's open
// button and the program's file chooser.

#include "Scenario.h"

#include "ClientSession.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

using namespace acceptance;

namespace {

class Files : public Scenario {};

// Where the file dialogs open while the user has picked no other place.
QString defaultFolder()
{
    return QDir(e2e::home()).filePath(QStringLiteral("Documents/Orvel/Intercom Files"));
}

// The talk block of the editor that shows `name` as its key's name.
QQuickItem* talkBlockNamed(QQuickItem* editor, const QString& name)
{
    for (QQuickItem* block : allShown(QStringLiteral("talkBlock"), shown(QStringLiteral("kpLiveData"), editor)))
        if (!allShown(name, block).isEmpty())
            return block;
    return nullptr;
}

// The colour most of the block is drawn in, as on screen: its key's colour.
QColor drawnColour(QQuickItem* block)
{
    QQuickWindow* window = block->window();
    window->update();
    waitUntil([] { return false; }, std::chrono::milliseconds(60));
    return commonestColour(block, window->grabWindow().convertToFormat(QImage::Format_RGB32));
}

} // namespace

TEST_F(Files, OpensASavedFileOffline)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    // Port 1's second key talks to IFB special list 1: its name on the list's colour.
    QColor online;
    {
        Item editor = dock(QStringLiteral("QX01 : Page 1"));
        QQuickItem* listKey = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (listKey = talkBlockNamed(editor, QStringLiteral("IL01"))) != nullptr; }))
            << shownTexts(editor).join(QLatin1Char('|')).toStdString();
        expectShown(listKey, editor);
        online = drawnColour(listKey);
        ASSERT_TRUE(online.isValid());
    }

    // Start state, not what is tested: the connected intercom saved to a
    // file by the client's own save action (saving through the dialog is
    // another scenario's).
    QDir().mkpath(defaultFolder());
    const QString path = QDir(defaultFolder()).filePath(QStringLiteral("acceptance.korb"));
    e2e::run(QStringLiteral("fileIOActions.saveFile('%1')").arg(path));
    ASSERT_TRUE(waitUntil([&] { return QFile(path).size() > 0; })) << e2e::clientLog().right(3000).toStdString();
    // Saved from a live intercom, the program asks whether to stay online.
    Item stay = dialog(QStringLiteral("SAVE INTERCOM AS FILE"));
    click(shown(QStringLiteral("Stay Online"), stay));
    step(QStringLiteral("saved"));
    click(shown(QStringLiteral("OK"), stay));
    gone(stay);

    disconnectIntercom();
    step(QStringLiteral("disconnected"));

    click(shown(QStringLiteral("openButton"), header()));
    Item entry = shown(QStringLiteral("acceptance.korb"));
    Item files = dialogAround(entry);
    expectShown(files);
    click(entry);
    step(QStringLiteral("open-dialog"));
    click(button(QStringLiteral("Open"), files));
    gone(files);

    expectDialogOnScreen(QStringLiteral("LOAD FILE"));
    expectShown(shown(QStringLiteral("File successfully loaded."), dialog(QStringLiteral("LOAD FILE"))));

    // Offline: the header names the file, the Intercom Manager lists its ports.
    Item fileName = shown(QStringLiteral("fileNameField"), header());
    EXPECT_EQ(shownTexts(fileName).value(1), QStringLiteral("acceptance.korb")) << shownTexts(fileName).join('|').toStdString();
    Item manager = dock(QStringLiteral("Intercom Manager"));
    Item list = shown(QStringLiteral("imResourceList"), manager);
    expectShown(shown(QStringLiteral("QX01"), list), manager);
    expectShown(shown(QStringLiteral("QX02Desc"), list), manager);
    // Changes go into the file: the send button says the client is offline,
    // never that there is nothing to send.
    expectShown(shown(QStringLiteral("OFFLINE"), header()));
    EXPECT_TRUE(allShown(QStringLiteral("NO CHANGES"), header()).isEmpty());
    expectNoTextOverlap(header());
    step(QStringLiteral("file-open"));

    // The key reads from the file as it did online: the list's name and colour.
    // The load dialog closes itself.
    gone(QStringLiteral("File successfully loaded."));
    Item editor = dock(QStringLiteral("QX01 : Page 1"));
    QQuickItem* listKey = nullptr;
    EXPECT_TRUE(waitUntil([&] { return (listKey = talkBlockNamed(editor, QStringLiteral("IL01"))) != nullptr; }))
        << "no key named IL01 offline: " << shownTexts(editor).join(QLatin1Char('|')).toStdString();
    if (listKey != nullptr) {
        expectShown(listKey, editor);
        const QColor offline = drawnColour(listKey);
        EXPECT_EQ(offline.name(), online.name()) << "the key's colour offline";
        EXPECT_NE(offline, QColor(Qt::black));
    }
    expectNoTextOverlap(editor);
    step(QStringLiteral("file-keypanel"));
}

// A file that is no intercom configuration, chosen in the open dialog: the
// error names the file and says why it was not opened.
TEST_F(Files, SaysWhyAFileWasNotOpened)
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Start state: a text file among the intercom files.
    QDir().mkpath(defaultFolder());
    QFile notes(QDir(defaultFolder()).filePath(QStringLiteral("rack-notes.korb")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("Rack 4: frames 1 and 2\n");
    notes.close();
    expectWarning(QStringLiteral("Error opening KORB file:"));
    step(QStringLiteral("started"));

    click(shown(QStringLiteral("openButton"), header()));
    Item entry = shown(QStringLiteral("rack-notes.korb"));
    Item files = dialogAround(entry);
    click(entry);
    click(button(QStringLiteral("Open"), files));
    gone(files);

    expectDialogOnScreen(QStringLiteral("LOADING ERROR"));
    Item error = dialog(QStringLiteral("LOADING ERROR"));
    Item reason = shown(QStringLiteral("It is not an intercom configuration file."), error);
    expectShown(reason, error);
    expectSideBySide(shown(QStringLiteral("resultText"), error), reason);
    expectNoTextOverlap(error);
    step(QStringLiteral("refused"));

    // Nothing was opened: closing leaves the client as it was.
    click(button(QStringLiteral("Close"), error));
    gone(error);
    shown(QStringLiteral("CONNECT"), header());
    step(QStringLiteral("closed"));
}
