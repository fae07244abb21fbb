#pragma once

// One scenario of the acceptance suite: the real client (its start-up and
// MainWindow.qml) on an X display of its own against a real orvelbridge, in
// a process and HOME of its own. While it runs, every QML warning or error
// is collected, and the scenario fails at its end with them. Each step
// leaves a picture of the whole screen in
// <build>/screenshots/acceptance/<scenario>/<NN>-<step>.png.

#include "User.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

namespace acceptance {

class Scenario : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A picture of the screen as the user sees it after this step.
    void step(const QString& name);

    // ---- start states, reached as a user reaches them ----

    // The header's connect button, the available intercoms' "Enter IP
    // address manually", "DNS", the name typed, Connect; waits until the
    // header shows it online and the success dialog has closed itself.
    void connectThroughDialog(const QString& name);
    // The same by the keyboard alone: Tab to the header's CONNECT, Return,
    // Tab to "Enter IP address manually", Return, Tab to "DNS", Space, the
    // name typed, Return.
    void connectByKeys(const QString& name);
    // The intercom at `address` (an address and port, as a live intercom on
    // loopback is reached) chosen as one connected to before: the header's
    // CONNECT, "Enter IP address manually", the recent-intercoms button
    // beside the address field, its row there, Connect; returns once the
    // dialog has closed (a live intercom asks for a login next). The dialog's
    // fields take no port; its recent intercoms do: the history entry, named
    // `name`, is the start state, written when there is none.
    void connectFromRecent(const QString& address, const QString& name = QStringLiteral("TEST"));

    // What the header's status strip shows: the value under a field's label,
    // by the field's name ("intercomField", "portsField").
    static QString statusValue(const QString& field);
    // The header's count of pending changes.
    static QString pendingChanges();
    // A port chosen in the Intercom Manager, its first description replaced
    // in the Properties dock by typing (Ctrl+A, the text, Tab); waits until
    // the header counts one pending change.
    static void describePort(const QString& port, const QString& description, const QString& text);

    // The QML warnings and errors so far.
    const QStringList& qmlMessages() const;
    // A warning the program logs by design in this scenario (a refused
    // file): messages that start so are no fault, and one must come.
    void expectWarning(const QString& start);
    // A warning the program may log in this scenario (a lost intercom's
    // notice): messages that start so are no fault; none need come.
    void allowWarning(const QString& start);

private:
    QElapsedTimer clock_;
    int steps_ = 0;
    QString folder_;
};

} // namespace acceptance
