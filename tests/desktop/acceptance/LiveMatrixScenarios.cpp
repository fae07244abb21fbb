// The client on a live intercom: the test matrix on loopback, which answers
// one request after another, reads a port's keys only once the bridge asks
// for them, asks for a login, refuses an apply when told to, and can be lost
// and come back. What the user does and reads, the matrix holds.

#include "Scenario.h"

#include "ClientSession.h"
#include "TestMatrix.h"

#include "api/BrimbleApiClient.h"
#include "messages/Messages.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <atomic>
#include <memory>

using namespace acceptance;
using OrvelTest::TestKeyLevel;
using OrvelTest::TestMatrix;
using OrvelTest::TestMatrixConfiguration;

namespace {

QString portName(int port)
{
    return QStringLiteral("TP%1").arg(port + 1, 2, 10, QLatin1Char('0'));
}

QString partyLineName(int line)
{
    return QStringLiteral("PL%1").arg(line + 1, 2, 10, QLatin1Char('0'));
}

// Eight ports with a 16-key panel each; four party lines, the first with
// TP01 talking and listening and TP02 listening only; two IFBs and two
// special lists; TP01's first key talks to PL01.
TestMatrixConfiguration smallIntercom()
{
    TestMatrixConfiguration c;
    for (int port = 0; port < 8; ++port)
        c.ports.push_back({portName(port).toStdString()});
    for (int line = 0; line < 4; ++line)
        c.partyLines.push_back({partyLineName(line).toStdString(), {}});
    c.partyLines[0].members = {{0, {true, true}}, {1, {false, true}}};
    // IF01 takes its programme from TP03 and goes out on TP04; SL01 holds TP01.
    c.ifbs = {{"IF01", 2, 3}, {"IF02"}};
    c.specialLists = {{"SL01", {0}}, {"SL02", {}}};
    c.keys.push_back({0, 0, true, 0, TestKeyLevel::PartyLine(0)});
    // Still one answer after another, but a connect's 200-odd answers no
    // longer add 4 s of pure waiting to each scenario.
    c.answerDelay = std::chrono::milliseconds(5);
    return c;
}

class LiveMatrix : public Scenario {
protected:
    void SetUp() override
    {
        Scenario::SetUp();
        // The client warns of updates for ports that no editor shows yet.
        allowWarning(QStringLiteral("PortUpdateAction Find() Failed!"));
        matrix = std::make_unique<TestMatrix>(smallIntercom());
    }
    void TearDown() override
    {
        // Every answer of the matrix was one the bridge could read.
        const QString log = e2e::bridgeLog();
        EXPECT_FALSE(log.contains(QLatin1String("Deserialization failed")))
            << log.section(QLatin1String("Deserialization failed"), 1, 1).left(300).toStdString();
        Scenario::TearDown();
        matrix.reset();
    }

    // The login dialog the matrix asks for, filled in and confirmed.
    static void logIn()
    {
        Item login = dialog(QStringLiteral("LOG IN TO INTERCOM: TEST"));
        click(shown(QStringLiteral("userField"), login));
        key(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("operator"));
        click(shown(QStringLiteral("passwordField"), login));
        type(QStringLiteral("secret"));
        click(button(QStringLiteral("connectButton"), login));
        gone(login);
    }

    // Connected live, port 5's do-not-interrupt switched on in the Properties
    // dock: one pending change. Returns the Properties dock.
    Item connectedWithAnEdit()
    {
        connectLive();
        Item properties = dock(QStringLiteral("Properties"));
        click(managerRow(portName(4)));
        Item box = doNotInterruptBox(properties);
        if (!waitUntil([&] { return box && !box->property("checked").toBool(); }))
            throw NotShown("port 5's do-not-interrupt box never shows it off");
        click(box);
        if (!waitUntil([] { return pendingChanges() == QStringLiteral("1"); }))
            throw NotShown(QStringLiteral("the header counts %1 pending changes, not 1").arg(pendingChanges()).toStdString());
        return properties;
    }

    // The matrix back: the notice of its return closed, the port's
    // do-not-interrupt edit still shown pending in the Properties dock.
    static void expectEditPendingAfterTheReturn(QQuickItem* properties)
    {
        // A notice shown with the return is drawn once its window is mapped.
        settle();
        if (!allShown(QStringLiteral("RECONNECTION SUCCESSFUL")).isEmpty()) {
            Item back = dialog(QStringLiteral("RECONNECTION SUCCESSFUL"));
            expectNoTextOverlap(back);
            click(button(QStringLiteral("Close"), back));
            gone(back);
        }
        Item box = doNotInterruptBox(properties);
        EXPECT_TRUE(waitUntil([&] { return box && box->property("checked").toBool() && marked(box); }, 5s))
            << "the edit is no longer pending";
    }

    // The matrix chosen in the connect dialog, logged in to.
    void connectLive()
    {
        connectFromRecent(QStringLiteral("127.0.0.1:%1").arg(matrix->GetEndpoint().port));
        logIn();
        waitConnected();
    }

    // The connect button's recent intercoms (right click), the first row.
    static void reconnectFromRecent()
    {
        rightClick(shown(QStringLiteral("connectButton"), header()));
        Item list = shown(QStringLiteral("recentIntercomsList"));
        QList<QQuickItem*> rows;
        ASSERT_TRUE(waitUntil([&] {
            rows.clear();
            walk(list, [&](QObject* o) {
                auto* item = qobject_cast<QQuickItem*>(o);
                if (item && item->property("entry").isValid() && whyNotShown(item).isEmpty())
                    rows << item;
                return Visit::Descend;
            });
            return !rows.isEmpty();
        })) << "no recent intercom listed";
        click(rows.first());
    }

    // The editor that shows the port.
    static Item editorOf(const QString& port, int page = 1)
    {
        return dock(port + QStringLiteral(" : Page ") + QString::number(page));
    }

    // The talk blocks of the key grid in reading order: the top talk level of
    // every key, left to right, then the next level.
    static QList<QQuickItem*> talkBlocks(QQuickItem* editor)
    {
        QList<QQuickItem*> blocks = allShown(QStringLiteral("talkBlock"), shown(QStringLiteral("kpLiveData"), editor));
        std::stable_sort(blocks.begin(), blocks.end(), [](QQuickItem* a, QQuickItem* b) {
            const QRectF ra = shownRect(a);
            const QRectF rb = shownRect(b);
            return qFuzzyCompare(ra.top() + 1, rb.top() + 1) ? ra.left() < rb.left() : ra.top() < rb.top();
        });
        return blocks;
    }
    static QString nameOn(QQuickItem* block) { return shownTexts(block).value(0); }

    // The nearest ancestor of `item` that holds a shown `objectName`.
    static QQuickItem* around(QQuickItem* item, const QString& objectName)
    {
        for (QQuickItem* up = item ? item->parentItem() : nullptr; up != nullptr; up = up->parentItem())
            if (allShown(objectName, up).size() == 1)
                return up;
        return nullptr;
    }

    // The Intercom Manager's row of a resource.
    static QQuickItem* managerRow(const QString& name)
    {
        Item manager = dock(QStringLiteral("Intercom Manager"));
        Item cell = shown(name, shown(QStringLiteral("imResourceList"), manager));
        // Cell, the row's cells, the row.
        return cell && cell->parentItem() ? cell->parentItem()->parentItem() : nullptr;
    }

    // A member's talk or listen button in the party-line editor.
    static QQuickItem* memberFlag(QQuickItem* editor, const QString& member, bool talk)
    {
        Item block = shown(member, shown(QStringLiteral("memberList"), editor));
        QQuickItem* row = around(block, QStringLiteral("talkButton"));
        return row ? shown(talk ? QStringLiteral("talkButton") : QStringLiteral("listenButton"), row).data() : nullptr;
    }
    static QColor colourOf(QQuickItem* item) { return item ? item->property("color").value<QColor>() : QColor(); }

    // The names editor's count of pending changes, as its header shows it.
    static QString namesCount(QQuickItem* names)
    {
        return shownTexts(shown(QStringLiteral("namesPendingChanges"), names)).value(0);
    }
    static QString namesControl(QQuickItem* names)
    {
        return shownTexts(shown(QStringLiteral("namesPendingChanges"), names)).join(QLatin1Char(' '));
    }

    // The names table's cell that shows `text`, drawn in the colour of pending changes.
    static bool namePending(QQuickItem* names, const QString& text)
    {
        QQuickItem* cell = firstShown(text, names);
        // The count shows in that colour while there are changes.
        QQuickItem* count = nullptr;
        walk(shown(QStringLiteral("namesPendingChanges"), names), [&](QObject* o) {
            auto* item = qobject_cast<QQuickItem*>(o);
            if (item && item->inherits("QQuickText") && whyNotShown(item).isEmpty()) {
                count = item;
                return Visit::Found;
            }
            return Visit::Descend;
        });
        return cell && count && colourOf(cell) == colourOf(count);
    }

    std::unique_ptr<TestMatrix> matrix;
};

} // namespace

// The product's main task on a live intercom: a party line dragged onto a
// key of a port the editor opens, sent with F10; after a disconnect and a
// new connection the editor reads it back, and the matrix holds it.
TEST_F(LiveMatrix, AssignsAKeyAndReadsItBackAfterAReconnect)
{
    connectLive();
    // The start layout's editor shows the first port once connected, its
    // first key talking to PL01 as the matrix holds it.
    EXPECT_TRUE(waitUntil([] { return !allShown(portName(0) + QStringLiteral(" : Page 1")).isEmpty(); }))
        << "the keypanel editor does not show " << portName(0).toStdString();
    if (!allShown(portName(0) + QStringLiteral(" : Page 1")).isEmpty()) {
        Item first = editorOf(portName(0));
        EXPECT_TRUE(waitUntil([&] { return nameOn(talkBlocks(first).value(0)) == partyLineName(0); }))
            << shownTexts(first).join(QLatin1Char('|')).toStdString();
    }
    step(QStringLiteral("online"));
    Item manager = dock(QStringLiteral("Intercom Manager"));
    Item list = shown(QStringLiteral("imResourceList"), manager);
    doubleClick(shown(portName(1), list));
    Item editor = editorOf(portName(1));
    ASSERT_TRUE(waitUntil([&] { return talkBlocks(editor).size() >= 8; }))
        << "the editor shows no keys of the port: " << shownTexts(editor).join(QLatin1Char('|')).toStdString();
    expectNoTextOverlap(editor);
    step(QStringLiteral("port-opened"));

    click(shown(QStringLiteral("Search Name or Description"), manager));
    type(partyLineName(2));
    Item target = talkBlocks(editor).value(0);
    ASSERT_TRUE(target);
    drag(shown(partyLineName(2), list), target);
    EXPECT_TRUE(waitUntil([&] { return nameOn(talkBlocks(editor).value(0)) == partyLineName(2); }));
    EXPECT_TRUE(waitUntil([&] { return marked(talkBlocks(editor).value(0)); }, 5s));
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("1"); })) << pendingChanges().toStdString();
    step(QStringLiteral("dropped"));

    key(Qt::Key_F10);
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("0"); })) << pendingChanges().toStdString();
    EXPECT_TRUE(waitUntil([&] { return !marked(talkBlocks(editor).value(0)); }));
    EXPECT_TRUE(matrix->WaitUntil([&] { return matrix->KeyLevel(1, 0, true, 0) == TestKeyLevel::PartyLine(2); }))
        << "the matrix does not hold the key";
    step(QStringLiteral("sent"));

    disconnectIntercom();
    step(QStringLiteral("disconnected"));
    reconnectFromRecent();
    // The matrix asks for a login again on a new connection.
    logIn();
    waitConnected();
    step(QStringLiteral("reconnected"));

    manager = dock(QStringLiteral("Intercom Manager"));
    list = shown(QStringLiteral("imResourceList"), manager);
    // The search may have kept its text: its clear button gives all rows back.
    if (!allShown(QStringLiteral("clearText"), manager).isEmpty())
        click(shown(QStringLiteral("clearText"), manager));
    doubleClick(shown(portName(1), list));
    editor = editorOf(portName(1));
    EXPECT_TRUE(waitUntil([&] { return nameOn(talkBlocks(editor).value(0)) == partyLineName(2); }))
        << shownTexts(editor).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(waitUntil([&] { return !marked(talkBlocks(editor).value(0)); }, 5s)) << "sent, not pending";
    expectNoTextOverlap(editor);
    step(QStringLiteral("read-back"));
}

// A refused apply: every edit stays marked in the editor that shows it (the
// names editor's table and count, the party-line editor's flag, the Intercom
// Manager's dot, the property editor's box), and SEND ALL sends them again.
TEST_F(LiveMatrix, ARefusedApplyLeavesEveryEditPendingAndSendAllSendsIt)
{
    connectLive();
    matrix->RefuseNextApplies(1);

    // TP02 made a talker of PL01 in the party-line editor.
    click(shown(QStringLiteral("plToggle"), header()));
    Item lines = dock(QStringLiteral("PL Editor"));
    QQuickItem* talk = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (talk = memberFlag(lines, portName(1), true)) != nullptr; }));
    const QColor off = colourOf(talk);
    const QColor on = colourOf(memberFlag(lines, portName(0), true));
    ASSERT_NE(off, on);
    click(talk);
    EXPECT_TRUE(waitUntil([&] { return colourOf(memberFlag(lines, portName(1), true)) == on; }));
    EXPECT_TRUE(waitUntil([&] { return marked(memberFlag(lines, portName(1), true)); }, 5s));
    EXPECT_FALSE(marked(memberFlag(lines, portName(1), false))) << "the listen flag was not edited";

    // TP05's do-not-interrupt in the Properties dock.
    Item properties = dock(QStringLiteral("Properties"));
    click(managerRow(portName(4)));
    Item box = doNotInterruptBox(properties);
    ASSERT_TRUE(waitUntil([&] { return box && !box->property("checked").toBool(); }));
    click(box);
    EXPECT_TRUE(waitUntil([&] { return box && box->property("checked").toBool() && marked(box); }));

    // A port renamed in the names editor (a window of its own, over the docks).
    click(shown(QStringLiteral("namesToggle"), header()));
    Item names = dock(QStringLiteral("Names Editor"));
    doubleClick(firstShown(portName(2), names));
    Item popup = dialog(QStringLiteral("EDIT NAMES"));
    Item field = shown(QStringLiteral("name4"), popup);
    ASSERT_TRUE(waitUntil([&] { return field && field->hasActiveFocus(); }));
    type(QStringLiteral("REN3"));
    key(Qt::Key_Return);
    gone(popup);
    ASSERT_TRUE(waitUntil([&] { return namePending(names, QStringLiteral("REN3")); }));
    const QString renames = namesCount(names);
    EXPECT_NE(renames, QStringLiteral("0"));

    const QString all = pendingChanges();
    EXPECT_TRUE(waitUntil([&] { return marked(managerRow(portName(4))) && marked(managerRow(QStringLiteral("REN3"))); }))
        << "no pending dot in the Intercom Manager";
    step(QStringLiteral("edited"));

    // SEND ALL; the intercom refuses.
    click(button(QStringLiteral("updateAllButton"), header()));
    Item error = dialog(QStringLiteral("INTERCOM ERROR"));
    expectNoTextOverlap(error);
    step(QStringLiteral("refused"));
    click(button(QStringLiteral("Close"), error));
    gone(error);

    // Every edit is shown pending again, as before the apply.
    EXPECT_TRUE(waitUntil([&] { return pendingChanges() == all; })) << pendingChanges().toStdString();
    EXPECT_TRUE(waitUntil([&] { return namesCount(names) == renames; })) << namesControl(names).toStdString();
    EXPECT_TRUE(allShown(QStringLiteral("NO CHANGES"), names).isEmpty()) << namesControl(names).toStdString();
    EXPECT_TRUE(namePending(names, QStringLiteral("REN3"))) << "the refused name is not marked";
    EXPECT_EQ(colourOf(memberFlag(lines, portName(1), true)), on) << "the refused flag is not shown";
    EXPECT_TRUE(waitUntil([&] { return marked(memberFlag(lines, portName(1), true)); }, 5s)) << "the refused flag is not marked";
    EXPECT_FALSE(marked(memberFlag(lines, portName(1), false))) << "marked wider than the edit: the listen flag";
    EXPECT_TRUE(waitUntil([&] { return marked(managerRow(portName(4))); }, 5s)) << "no pending dot on " << portName(4).toStdString();
    EXPECT_TRUE(waitUntil([&] { return marked(managerRow(QStringLiteral("REN3"))); }, 5s)) << "no pending dot on REN3";
    // The names editor emptied the Properties dock when it took the focus;
    // TP05 chosen again in the Intercom Manager shows there.
    click(managerRow(portName(4)));
    if (waitUntil([&] { return !allShown(QStringLiteral("Do Not Interrupt"), properties).isEmpty(); }, 5s)) {
        box = doNotInterruptBox(properties);
        EXPECT_TRUE(waitUntil([&] { return box && box->property("checked").toBool() && marked(box); }, 5s))
            << "the property editor shows no pending option";
    } else {
        ADD_FAILURE() << "the property editor shows nothing of " << portName(4).toStdString() << ": "
                      << shownTexts(properties).join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(matrix->Activations(), 0);
    step(QStringLiteral("pending-again"));

    // SEND ALL again: the intercom takes them.
    click(button(QStringLiteral("updateAllButton"), header()));
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("0"); })) << pendingChanges().toStdString();
    EXPECT_TRUE(matrix->WaitUntil([&] {
        return matrix->Name(0, 2) == "REN3" && matrix->PartyLineMember(0, 1) == std::make_pair(true, true)
               && matrix->DoNotInterrupt(4);
    })) << "the matrix holds " << matrix->Name(0, 2) << ", talk " << matrix->PartyLineMember(0, 1).first << ", DNI "
        << matrix->DoNotInterrupt(4);
    EXPECT_TRUE(waitUntil([&] { return !namePending(names, QStringLiteral("REN3")); }));
    EXPECT_TRUE(waitUntil([&] { return !marked(memberFlag(lines, portName(1), true)); }));
    step(QStringLiteral("sent"));
}

// The matrix gone for 20 s and back with the same structure: the session
// goes on without a login or a "configuration changed", the edits pending.
TEST_F(LiveMatrix, AMatrixLostAndBackKeepsTheSessionAndItsEdits)
{
    // The client's notices of the loss and the return.
    allowWarning(QStringLiteral("Lost connection to intercom"));
    allowWarning(QStringLiteral("Reconnected to intercom"));
    Item properties = connectedWithAnEdit();
    step(QStringLiteral("edited"));

    const int logins = matrix->Logins();
    bool askedToLogIn = false;
    bool structureChanged = false;
    auto watch = [&] {
        askedToLogIn = askedToLogIn || !allShown(QStringLiteral("LOG IN TO INTERCOM: TEST")).isEmpty();
        structureChanged = structureChanged || !allShown(QStringLiteral("INTERCOM CONFIGURATION CHANGED")).isEmpty()
                           || !allShown(QStringLiteral("Intercom Configuration Changed")).isEmpty();
    };
    matrix->Lose();
    QElapsedTimer lost;
    lost.start();
    // The header shows the intercom lost, while it is.
    EXPECT_TRUE(waitUntil([&] {
        watch();
        return allShown(QStringLiteral("ONLINE"), header()).isEmpty();
    })) << shownTexts(header()).join(QLatin1Char('|')).toStdString();
    step(QStringLiteral("lost"));
    waitUntil([&] {
        watch();
        return lost.elapsed() >= 20000;
    }, 40s);
    matrix->Return();
    EXPECT_TRUE(waitUntil([&] {
        watch();
        return !allShown(QStringLiteral("ONLINE"), header()).isEmpty();
    }, 30s)) << shownTexts(header()).join(QLatin1Char('|')).toStdString();
    // A few more answers' time, for a late dialog.
    waitUntil([&] {
        watch();
        return false;
    }, 5s);
    step(QStringLiteral("back"));
    EXPECT_FALSE(askedToLogIn) << "the login was asked again";
    EXPECT_FALSE(structureChanged) << "the returning matrix was reported as a changed configuration";
    EXPECT_GT(matrix->Logins(), logins) << "the bridge did not log in again with what it kept";
    EXPECT_EQ(pendingChanges(), QStringLiteral("1"));
    expectEditPendingAfterTheReturn(properties);
    EXPECT_TRUE(waitUntil([&] { return marked(managerRow(portName(4))); }, 5s));

    key(Qt::Key_F10);
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("0"); })) << pendingChanges().toStdString();
    EXPECT_TRUE(matrix->WaitUntil([&] { return matrix->DoNotInterrupt(4); })) << "the matrix does not hold it";
    step(QStringLiteral("sent"));
}

// The matrix lost while the user types into a description: the window that
// tells of the loss opens by itself and takes none of the keys typed on,
// Return, Enter, Escape, Space and Tab among them, so the pending edit stays;
// the matrix back, the edits are still pending.
TEST_F(LiveMatrix, KeysTypedAsTheMatrixGoesDiscardNothing)
{
    allowWarning(QStringLiteral("Lost connection to intercom"));
    allowWarning(QStringLiteral("Reconnected to intercom"));
    Item properties = connectedWithAnEdit();
    // The keyboard in the port's first description, typing.
    click(shown(QStringLiteral("description1"), properties));
    type(QStringLiteral("Stage"));

    matrix->Lose();
    expectDialogOnScreen(QStringLiteral("CONNECTION TO INTERCOM LOST"));
    Item lostWindow = dialog(QStringLiteral("CONNECTION TO INTERCOM LOST"));
    expectShown(shown(QStringLiteral("Discard changes & Close connection"), lostWindow), lostWindow);
    // The window takes the keyboard: the description typed so far is kept
    // as an edit of its own.
    ASSERT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("2"); })) << pendingChanges().toStdString();
    step(QStringLiteral("lost"));
    type(QStringLiteral(" Left"));
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Space})
        key(k);
    settle();
    expectShown(lostWindow);
    expectShown(shown(QStringLiteral("Discard changes & Close connection"), lostWindow), lostWindow);
    EXPECT_EQ(pendingChanges(), QStringLiteral("2"));
    step(QStringLiteral("keys-typed"));

    matrix->Return();
    gone(lostWindow, 60s);
    EXPECT_TRUE(waitUntil([&] { return !allShown(QStringLiteral("ONLINE"), header()).isEmpty(); }, 30s))
        << shownTexts(header()).join(QLatin1Char('|')).toStdString();
    expectEditPendingAfterTheReturn(properties);
    EXPECT_EQ(pendingChanges(), QStringLiteral("2"));
    step(QStringLiteral("back"));
}

// A member made talk-only (its listen flag off) in the party-line editor: the
// matrix holds it so, and the editor reads it back so.
TEST_F(LiveMatrix, ATalkOnlyPartyLineEditReachesTheMatrixAndReadsBack)
{
    connectLive();
    click(shown(QStringLiteral("plToggle"), header()));
    Item lines = dock(QStringLiteral("PL Editor"));
    QQuickItem* listen = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (listen = memberFlag(lines, portName(0), false)) != nullptr; }));
    const QColor on = colourOf(listen);
    const QColor off = colourOf(memberFlag(lines, portName(1), true));
    ASSERT_NE(on, off);
    click(listen);
    EXPECT_TRUE(waitUntil([&] { return colourOf(memberFlag(lines, portName(0), false)) == off; }));
    EXPECT_TRUE(waitUntil([&] { return marked(memberFlag(lines, portName(0), false)); }, 5s));
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("1"); })) << pendingChanges().toStdString();
    step(QStringLiteral("talk-only"));

    click(shown(QStringLiteral("SEND"), lines));
    shown(QStringLiteral("NO CHANGES"), lines);
    EXPECT_TRUE(matrix->WaitUntil([&] { return matrix->PartyLineMember(0, 0) == std::make_pair(true, false); }))
        << "the matrix holds talk " << matrix->PartyLineMember(0, 0).first << ", listen "
        << matrix->PartyLineMember(0, 0).second;
    step(QStringLiteral("sent"));

    // Read back: the next party line, then this one again (the editor asks
    // the bridge for it).
    auto shownList = [&] { return shownText(shown(QStringLiteral("selectorIndex"), lines)); };
    click(shown(QStringLiteral("\u25b4"), lines));
    EXPECT_TRUE(waitUntil([&] { return shownList() == QStringLiteral("2"); })) << shownList().toStdString();
    click(shown(QStringLiteral("\u25be"), lines));
    EXPECT_TRUE(waitUntil([&] { return shownList() == QStringLiteral("1"); })) << shownList().toStdString();
    EXPECT_TRUE(waitUntil([&] {
        return colourOf(memberFlag(lines, portName(0), false)) == off && colourOf(memberFlag(lines, portName(0), true)) == on
               && !marked(memberFlag(lines, portName(0), false));
    })) << "read back otherwise";
    expectNoTextOverlap(lines);
    step(QStringLiteral("read-back"));
}

// A port added to a party line by its typed name is one edit: the header
// counts one, the new member is shown listening as the matrix will hold it,
// and SEND makes it a member on the matrix.
TEST_F(LiveMatrix, AMemberAddedToAPartyLineIsOneEditAndShowsItsFlags)
{
    connectLive();
    click(shown(QStringLiteral("plToggle"), header()));
    Item lines = dock(QStringLiteral("PL Editor"));
    QQuickItem* listening = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (listening = memberFlag(lines, portName(1), false)) != nullptr; }));
    const QColor on = colourOf(listening);
    const QColor off = colourOf(memberFlag(lines, portName(1), true));
    ASSERT_NE(on, off);

    click(shown(QStringLiteral("addBlock"), lines));
    Item field = shown(QStringLiteral("quickSearchField"));
    type(portName(2));
    expectShown(field);
    key(Qt::Key_Return);
    gone(field);
    EXPECT_TRUE(waitUntil([&] { return !allShown(portName(2), shown(QStringLiteral("memberList"), lines)).isEmpty(); }));
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("1"); })) << pendingChanges().toStdString();
    EXPECT_TRUE(waitUntil([&] { return colourOf(memberFlag(lines, portName(2), false)) == on; }, 5s))
        << "the new member is not shown listening";
    expectNoTextOverlap(lines);
    step(QStringLiteral("added"));

    click(shown(QStringLiteral("SEND"), lines));
    shown(QStringLiteral("NO CHANGES"), lines);
    EXPECT_TRUE(matrix->WaitUntil([&] { return matrix->PartyLineMember(0, 2).second; }))
        << "the matrix holds talk " << matrix->PartyLineMember(0, 2).first << ", listen "
        << matrix->PartyLineMember(0, 2).second;
    const auto held = matrix->PartyLineMember(0, 2);
    EXPECT_TRUE(waitUntil([&] {
        return colourOf(memberFlag(lines, portName(2), false)) == on
               && colourOf(memberFlag(lines, portName(2), true)) == (held.first ? on : off);
    })) << "the editor shows other flags than the matrix holds";
    step(QStringLiteral("sent"));
}

// The party-line editor left open on PL01 while the Properties dock moves on
// to other resources: a change made at the matrix (TP05 joins the line, TP02
// leaves it) is then shown in the editor, which the bridge still reads for it.
TEST_F(LiveMatrix, APartyLineEditorLeftOpenShowsAChangeMadeAtTheMatrix)
{
    connectLive();
    Item properties = dock(QStringLiteral("Properties"));
    // PL01 chosen in the Intercom Manager, then opened in its editor.
    click(managerRow(partyLineName(0)));
    EXPECT_TRUE(waitUntil([&] { return !allShown(partyLineName(0), properties).isEmpty(); }))
        << shownTexts(properties).join(QLatin1Char('|')).toStdString();
    doubleClick(managerRow(partyLineName(0)));
    Item lines = dock(QStringLiteral("PL Editor"));
    const auto isMember = [&](int port) {
        return !allShown(portName(port), shown(QStringLiteral("memberList"), lines)).isEmpty();
    };
    ASSERT_TRUE(waitUntil([&] { return isMember(0) && isMember(1); })) << "PL01's members are not shown";
    // Both windows' reads of the line have gone to the matrix.
    const auto readsOfTheLine = [&] {
        int count = 0;
        for (const auto& r : matrix->Fake().Requests())
            count += r.type == 143 && r.body.size() >= 2 && r.body[0] == 0 && r.body[1] == 0 ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(waitUntil([&] { return readsOfTheLine() >= 2; }));
    step(QStringLiteral("line-open"));

    // The Properties dock moves on: TP05, whose options show once the matrix
    // has answered what was asked before them, then IF01.
    click(managerRow(portName(4)));
    doNotInterruptBox(properties);
    click(managerRow(QStringLiteral("IF01")));
    EXPECT_TRUE(waitUntil([&] { return !allShown(QStringLiteral("IF01"), properties).isEmpty(); }))
        << shownTexts(properties).join(QLatin1Char('|')).toStdString();
    step(QStringLiteral("properties-moved-on"));

    matrix->SetPartyLineMember(0, 4, true, true);
    matrix->SetPartyLineMember(0, 1, false, false);
    EXPECT_TRUE(waitUntil([&] { return isMember(4) && !isMember(1); }, 20s))
        << "the editor shows " << shownTexts(shown(QStringLiteral("memberList"), lines)).join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(marked(shown(QStringLiteral("memberList"), lines))) << "a change at the matrix is no edit";
    EXPECT_EQ(pendingChanges(), QStringLiteral("0"));
    expectNoTextOverlap(lines);
    step(QStringLiteral("matrix-change-shown"));
}

// A port added to a special list, and an IFB's output chosen by typing, each
// sent from its editor: the matrix holds them, and each editor reads them
// back after showing another list.
TEST_F(LiveMatrix, ASpecialListMemberAndAnIfbOutputAreSentAndReadBack)
{
    connectLive();
    // Read back: the editor shows its next list, then this one again.
    const auto readBack = [](QQuickItem* editor) {
        const auto shownList = [&] { return shownText(shown(QStringLiteral("selectorIndex"), editor)); };
        click(shown(QStringLiteral("\u25b4"), editor));
        EXPECT_TRUE(waitUntil([&] { return shownList() == QStringLiteral("2"); })) << shownList().toStdString();
        click(shown(QStringLiteral("\u25be"), editor));
        EXPECT_TRUE(waitUntil([&] { return shownList() == QStringLiteral("1"); })) << shownList().toStdString();
    };

    click(shown(QStringLiteral("slToggle"), header()));
    Item lists = dock(QStringLiteral("SL Editor"));
    const auto listed = [&](const QString& name) {
        return !allShown(name, shown(QStringLiteral("memberList"), lists)).isEmpty();
    };
    ASSERT_TRUE(waitUntil([&] { return listed(portName(0)); })) << "SL01 does not show TP01";
    click(shown(QStringLiteral("addBlock"), lists));
    Item field = shown(QStringLiteral("quickSearchField"));
    type(portName(2));
    expectShown(field);
    key(Qt::Key_Return);
    gone(field);
    EXPECT_TRUE(waitUntil([&] { return listed(portName(2)); }));
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("1"); })) << pendingChanges().toStdString();
    step(QStringLiteral("member-added"));
    click(shown(QStringLiteral("SEND"), lists));
    shown(QStringLiteral("NO CHANGES"), lists);
    EXPECT_TRUE(matrix->WaitUntil([&] { return matrix->SpecialListMember(0, 2); })) << "the matrix does not hold TP03";
    EXPECT_TRUE(matrix->SpecialListMember(0, 0)) << "TP01 stays";
    readBack(lists);
    EXPECT_TRUE(waitUntil([&] { return listed(portName(0)) && listed(portName(2)); })) << "SL01 is not read back";
    expectNoTextOverlap(lists);
    step(QStringLiteral("member-read-back"));

    click(shown(QStringLiteral("ifbToggle"), header()));
    Item ifbs = dock(QStringLiteral("IFB Editor"));
    Item output = shown(QStringLiteral("ifbBlock2"), ifbs);
    ASSERT_TRUE(waitUntil([&] { return !allShown(portName(3), output).isEmpty(); })) << "IF01 does not go out on TP04";
    click(output);
    field = shown(QStringLiteral("quickSearchField"));
    type(portName(5));
    key(Qt::Key_Return);
    gone(field);
    EXPECT_TRUE(waitUntil([&] { return !allShown(portName(5), shown(QStringLiteral("ifbBlock2"), ifbs)).isEmpty(); }));
    EXPECT_TRUE(waitUntil([&] { return marked(shown(QStringLiteral("ifbBlock2"), ifbs)); }, 5s));
    step(QStringLiteral("output-chosen"));
    click(shown(QStringLiteral("SEND"), ifbs));
    shown(QStringLiteral("NO CHANGES"), ifbs);
    EXPECT_TRUE(matrix->WaitUntil([&] { return matrix->IFBPorts(0) == std::make_pair(uint16_t(2), uint16_t(5)); }))
        << "the matrix holds IF01 from " << matrix->IFBPorts(0).first << " to " << matrix->IFBPorts(0).second;
    readBack(ifbs);
    EXPECT_TRUE(waitUntil([&] {
        Item block = shown(QStringLiteral("ifbBlock2"), ifbs);
        return !allShown(portName(5), block).isEmpty() && !marked(block);
    })) << "IF01's output is not read back";
    EXPECT_TRUE(waitUntil([&] { return !allShown(portName(2), shown(QStringLiteral("ifbBlock0"), ifbs)).isEmpty(); }))
        << "IF01's programme input changed";
    expectNoTextOverlap(ifbs);
    step(QStringLiteral("output-read-back"));
}

// Another client of the same bridge (a plain API client with a session of
// its own on the matrix) makes TP02 a talker of PL01 and applies it: the
// party-line editor shows TP02 talking, as the matrix now has it.
TEST_F(LiveMatrix, AnEditAppliedByAnotherClientIsShownInTheEditor)
{
    connectLive();
    click(shown(QStringLiteral("plToggle"), header()));
    Item lines = dock(QStringLiteral("PL Editor"));
    QQuickItem* talk = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (talk = memberFlag(lines, portName(1), true)) != nullptr; }));
    const QColor off = colourOf(talk);
    const QColor on = colourOf(memberFlag(lines, portName(0), true));
    ASSERT_NE(off, on);
    step(QStringLiteral("line-shown"));

    zorvan_desktopclient::BrimbleApiClient other;
    std::atomic<int> intercomStatus{-1};
    std::atomic<int> loginStatus{-1};
    std::atomic<bool> bridgeOpen{false};
    QObject::connect(&other, &zorvan_desktopclient::BrimbleApiClient::bridgeConnectionStatusChanged, &other,
                     [&](const auto& action) { bridgeOpen = action.connected; });
    QObject::connect(&other, &zorvan_desktopclient::BrimbleApiClient::intercomConnectionResponseReceived, &other,
                     [&](const auto& action) {
                         if (action.message)
                             intercomStatus = static_cast<int>(action.message->GetStatus());
                     });
    QObject::connect(&other, &zorvan_desktopclient::BrimbleApiClient::intercomLoginResponseReceived, &other,
                     [&](const auto& action) {
                         if (action.message)
                             loginStatus = static_cast<int>(action.message->GetLoginStatus());
                     });
    other.Open(("127.0.0.1:" + std::to_string(e2e::bridgePort())));
    ASSERT_TRUE(waitUntil([&] { return bridgeOpen.load(); })) << "the other client is not connected to the bridge";
    other.IntercomConnect("127.0.0.1:" + std::to_string(matrix->GetEndpoint().port));
    ASSERT_TRUE(waitUntil([&] { return intercomStatus == static_cast<int>(BrimbleAPI::IntercomStatus::InsecureAuthNeeded); }))
        << "the other client's intercom status " << intercomStatus;
    other.UnsecureLoginToIntercom("127.0.0.1", "operator", "secret");
    ASSERT_TRUE(waitUntil([&] { return loginStatus == static_cast<int>(BrimbleAPI::AuthStatus::LoggedIn); }))
        << "the other client's login " << loginStatus;
    EXPECT_EQ(matrix->Clients(), 2);
    other.RequestPartyLine(0, 2);
    other.RequestPartyLineIsTalker(0, 1, true);
    other.ApplyAllChanges();
    EXPECT_TRUE(matrix->WaitUntil([&] { return matrix->PartyLineMember(0, 1) == std::make_pair(true, true); }))
        << "the other client's edit did not reach the matrix";

    EXPECT_TRUE(waitUntil([&] { return colourOf(memberFlag(lines, portName(1), true)) == on; }, 20s))
        << "the editor does not show TP02 talking";
    EXPECT_FALSE(marked(memberFlag(lines, portName(1), true))) << "another client's edit is no edit of this one";
    EXPECT_EQ(pendingChanges(), QStringLiteral("0"));
    step(QStringLiteral("other-clients-edit-shown"));
    other.Close();
}

