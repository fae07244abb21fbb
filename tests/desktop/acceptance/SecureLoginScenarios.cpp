// The secure login on a live intercom, as a user does it: the test matrix on
// loopback, which asks for the user name first and then for the digest of the
// password, chosen by its address and port in the connect dialog; lost and
// back, it asks for the password again; a login whose answer never comes
// ends in the failure window.

#include "Scenario.h"

#include "ClientSession.h"
#include "TestMatrix.h"

#include <QElapsedTimer>
#include <QQuickItem>

#include <memory>

using namespace acceptance;
using OrvelTest::TestMatrix;
using OrvelTest::TestMatrixConfiguration;

namespace {

QString portName(int port)
{
    return QStringLiteral("TP%1").arg(port + 1, 2, 10, QLatin1Char('0'));
}

TestMatrixConfiguration secureIntercom()
{
    TestMatrixConfiguration c;
    for (int port = 0; port < 8; ++port)
        c.ports.push_back({portName(port).toStdString()});
    c.partyLines = {{"PL01", {}}, {"PL02", {}}};
    c.secureLogin = true;
    c.answerDelay = std::chrono::milliseconds(5);
    return c;
}

class SecureLogin : public Scenario {
protected:
    void SetUp() override
    {
        Scenario::SetUp();
        // The client warns of updates for ports that no editor shows yet.
        allowWarning(QStringLiteral("PortUpdateAction Find() Failed!"));
        matrix = std::make_unique<TestMatrix>(secureIntercom());
        address = QStringLiteral("127.0.0.1:%1").arg(matrix->GetEndpoint().port);
    }
    void TearDown() override
    {
        Scenario::TearDown();
        matrix.reset();
    }

    // The login dialog by the keyboard alone: the user name field has it,
    // Tab to the password, Return.
    static Item typeLogin()
    {
        Item login = dialog(QStringLiteral("LOG IN TO INTERCOM: TEST"));
        Item user = shown(QStringLiteral("userField"), login);
        EXPECT_TRUE(waitUntil([&] { return user && user->hasActiveFocus(); })) << "the user name field has no keyboard";
        type(QStringLiteral("operator"));
        key(Qt::Key_Tab);
        Item password = shown(QStringLiteral("passwordField"), login);
        EXPECT_TRUE(waitUntil([&] { return password && password->hasActiveFocus(); }))
            << "Tab does not reach the password";
        type(QStringLiteral("secret"));
        return login;
    }

    std::unique_ptr<TestMatrix> matrix;
    QString address;
};

} // namespace

TEST_F(SecureLogin, LogsInToAMatrixChosenByAddressAndPort)
{
    connectFromRecent(address);
    Item login = typeLogin();
    expectNoTextOverlap(login);
    step(QStringLiteral("login-typed"));
    key(Qt::Key_Return);
    gone(login);
    waitConnected();
    EXPECT_EQ(matrix->Logins(), 1);
    // The session may ask for the token more than once; one token served.
    EXPECT_EQ(matrix->TokensIssued(), 1);
    EXPECT_EQ(statusValue(QStringLiteral("intercomField")), QStringLiteral("TEST"));
    step(QStringLiteral("online"));
}

// The bridge keeps no password: the matrix back after a loss asks for it
// again, the user name filled; logged in, the session goes on with its edit.
TEST_F(SecureLogin, AMatrixLostAndBackAsksForThePasswordAgainAndKeepsTheEdits)
{
    allowWarning(QStringLiteral("Lost connection to intercom"));
    allowWarning(QStringLiteral("Reconnected to intercom"));
    connectFromRecent(address);
    Item login = dialog(QStringLiteral("LOG IN TO INTERCOM: TEST"));
    click(shown(QStringLiteral("userField"), login));
    type(QStringLiteral("operator"));
    click(shown(QStringLiteral("passwordField"), login));
    type(QStringLiteral("secret"));
    click(button(QStringLiteral("connectButton"), login));
    gone(login);
    waitConnected();

    Item properties = dock(QStringLiteral("Properties"));
    click(shown(portName(4), dock(QStringLiteral("Intercom Manager"))));
    Item box = doNotInterruptBox(properties);
    ASSERT_TRUE(waitUntil([&] { return box && !box->property("checked").toBool(); }));
    click(box);
    ASSERT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("1"); })) << pendingChanges().toStdString();
    step(QStringLiteral("edited"));

    matrix->Lose();
    Item lost = dialog(QStringLiteral("CONNECTION TO INTERCOM LOST"));
    expectNoTextOverlap(lost);
    step(QStringLiteral("lost"));
    matrix->Return();

    Item again = dialog(QStringLiteral("LOG IN TO INTERCOM: TEST"));
    gone(lost);
    EXPECT_EQ(shownText(shown(QStringLiteral("userField"), again)), QStringLiteral("operator"));
    Item notice = shown(QStringLiteral("loginAgainNotice"), again);
    EXPECT_TRUE(shownText(notice).contains(QStringLiteral("back"))) << shownText(notice).toStdString();
    EXPECT_TRUE(shownText(notice).contains(QStringLiteral("(1)"))) << shownText(notice).toStdString();
    expectShown(notice, again);
    expectNoTextOverlap(again);
    step(QStringLiteral("asked-again"));
    // The keyboard is on the password.
    Item password = shown(QStringLiteral("passwordField"), again);
    EXPECT_TRUE(waitUntil([&] { return password && password->hasActiveFocus(); }));
    type(QStringLiteral("secret"));
    key(Qt::Key_Return);
    gone(again);

    shown(QStringLiteral("ONLINE"), header());
    EXPECT_EQ(matrix->Logins(), 2);
    // A notice shown with the return is drawn once its window is mapped.
    settle();
    if (!allShown(QStringLiteral("RECONNECTION SUCCESSFUL")).isEmpty()) {
        Item back = dialog(QStringLiteral("RECONNECTION SUCCESSFUL"));
        click(button(QStringLiteral("Close"), back));
        gone(back);
    }
    EXPECT_EQ(pendingChanges(), QStringLiteral("1"));
    box = doNotInterruptBox(properties);
    EXPECT_TRUE(waitUntil([&] { return box && box->property("checked").toBool() && marked(box); }, 5s))
        << "the edit is no longer pending";
    step(QStringLiteral("back"));

    key(Qt::Key_F10);
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("0"); })) << pendingChanges().toStdString();
    EXPECT_TRUE(waitUntil([&] { return matrix->DoNotInterrupt(4); })) << "the matrix does not hold it";
    step(QStringLiteral("sent"));
}

// The answer to the login never arrives: Connect waits and says so, and the
// connect time-out ends the attempt in the failure window, which says why; a
// new attempt logs in.
TEST_F(SecureLogin, ALoginWithoutAnAnswerEndsInTheFailureWindow)
{
    expectWarning(QStringLiteral("Unable to connect to intercom"));
    matrix->LoseLoginAnswers(1);
    connectFromRecent(address);
    Item login = typeLogin();
    key(Qt::Key_Return);
    Item waiting = shown(QStringLiteral("Logging in..."), login);
    expectShown(waiting, login);
    Item connect = shown(QStringLiteral("connectButton"), login);
    EXPECT_FALSE(connect && connect->isEnabled()) << "Connect does not wait";
    // Waited for with the program running: it sends the login once the
    // tokens' answer is in.
    ASSERT_TRUE(waitUntil([&] { return matrix->Logins() == 1; }))
        << "the login never reached the matrix:\n" << e2e::clientLog().right(3000).toStdString();
    // Another Return while it waits starts nothing.
    key(Qt::Key_Return);
    step(QStringLiteral("waiting"));

    Item failure = dialog(QStringLiteral("THE CONNECTION WAS NOT SUCCESSFUL"), 60s);
    gone(login);
    expectShown(shown(QStringLiteral("No answer from the intercom to the login"), failure), failure);
    expectShown(shown(address, failure), failure);
    // The Return while it waited sent no second login.
    EXPECT_EQ(matrix->Logins(), 1);
    expectNoTextOverlap(failure);
    step(QStringLiteral("failure"));
    click(shown(QStringLiteral("Close"), failure));
    gone(failure);
    expectShown(shown(QStringLiteral("CONNECT"), header()), header());

    connectFromRecent(address);
    login = typeLogin();
    key(Qt::Key_Return);
    gone(login);
    waitConnected();
    EXPECT_EQ(matrix->Logins(), 2);
    step(QStringLiteral("online"));
}
