/*
 * Checks which handlers an action reaches, in what order, and what happens when a handler is
 * absent, registers another, dispatches again or throws. A test calls a method on an object such
 * as AppActions or UserActions, which passes an action value through the ActionDispatcher to the
 * registered handlers. The handlers append a line to one QStringList owned by the test, so
 * comparing that list checks both delivery and order. Qt's log output is collected separately,
 * through a file-wide pointer that a MessageCapture sets while it lives.
 */
#include "actions/ActionObjects.h"
#include "actions/ActionValues.h"

#include <velmoclient/ActionDispatcher.h>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zorvan_desktopclient;
using velmoclient::ActionDispatcher;
using velmoclient::ActionHandler;

namespace {

// Qt's message handler is a plain function without a context argument, so the target list has to
// be reachable from file scope. Null means that no capture is active.
QStringList* capturedMessages = nullptr;

void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (capturedMessages)
        *capturedMessages << message;
}

// Collects every Qt message while it lives.
class MessageCapture {
public:
    // The handler is installed before the pointer is set; a message arriving in between meets the
    // null check and is dropped. Only one capture may live at a time, since a second would take
    // over the pointer and clear it on destruction.
    MessageCapture() : previous_(qInstallMessageHandler(&captureMessage)) { capturedMessages = &messages; }
    ~MessageCapture()
    {
        // The former handler goes back first, so later messages take their usual route and do not
        // end in captureMessage with a null list.
        qInstallMessageHandler(previous_);
        capturedMessages = nullptr;
    }
    QStringList messages;

private:
    QtMessageHandler previous_;
};

// Stand-ins for the two handlers of the application settings, registered in
// the order start-up registers the real ones.
class ApplicationSide : public ActionHandler<SaveApplicationSettingsAction> {
public:
    explicit ApplicationSide(QStringList& calls) : calls(calls) {}
    void process(const SaveApplicationSettingsAction& a) const override
    {
        // The bool is formatted as a number, so a length of 8 with the flag set gives "application
        // 8 1".
        calls << QStringLiteral("application %1 %2").arg(a.preferredAlphaLength).arg(a.forceUpperCaseAlphasAscii);
    }
    // A reference, because process() is const and could not append to a list held by value.
    QStringList& calls;
};

class ResourceFinderSide : public ActionHandler<SaveApplicationSettingsAction> {
public:
    explicit ResourceFinderSide(QStringList& calls) : calls(calls) {}
    void process(const SaveApplicationSettingsAction& a) const override
    {
        calls << QStringLiteral("finder %1 %2").arg(a.preferredAlphaLength).arg(a.forceUpperCaseAlphasAscii);
    }
    QStringList& calls;
};

// One object handles two action types, and a single registerHandler call covers both. The name
// tells several instances apart in the shared list.
class WindowHandler : public ActionHandler<ShowAppAboutWindowAction>, public ActionHandler<PanelViewAction> {
public:
    WindowHandler(QStringList& calls, QString name) : calls(calls), name(std::move(name)) {}
    void process(const ShowAppAboutWindowAction& a) const override { calls << name + (a.bShow ? " show" : " hide"); }
    void process(const PanelViewAction& a) const override { calls << name + QStringLiteral(" panel %1").arg(a.widgetId); }
    QStringList& calls;
    QString name;
};

} // namespace

TEST(ActionDispatch, ValuesWithoutHandlerReachNobodyQuietly)
{
    MessageCapture capture;
    QStringList calls;
    ActionDispatcher dispatcher;
    ApplicationSide settings(calls);
    dispatcher.registerHandler(&settings);
    AppActions app(&dispatcher);
    WorkspaceActions workspaces(&dispatcher);
    // Repeating the calls covers the first dispatch of a type as well as later ones. The one
    // registered handler listens to another type, so the dispatcher is not simply empty.
    for (int round = 0; round < 3; ++round) {
        app.panelView(5);
        app.panelView(-1);
        workspaces.workspaceSettingsChanged();
    }
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(capture.messages.isEmpty()) << capture.messages.join('\n').toStdString();

    // Without a dispatcher (after shut-down) a call is dropped, not a crash.
    AppActions orphan(nullptr);
    orphan.showAppAboutWindow(true);
}

TEST(ActionDispatch, SettingsReachTheApplicationFirstAndTheResourceFinderSecond)
{
    QStringList calls;
    ActionDispatcher dispatcher;
    ApplicationSide application(calls);
    ResourceFinderSide finder(calls);
    dispatcher.registerHandler(&application);
    dispatcher.registerHandler(&finder);
    UserActions user(&dispatcher);
    user.saveApplicationSettings(8, true, false, true, false);
    user.saveApplicationSettings(4, false, false, false, false);
    // Both handlers finish the first save before the second begins, and registration order decides
    // who comes first within each.
    EXPECT_EQ((QStringList{"application 8 1", "finder 8 1", "application 4 0", "finder 4 0"}), calls);
}

TEST(ActionDispatch, AHandlerRegisteredLateIsCalledForTypesDispatchedBefore)
{
    QStringList calls;
    ActionDispatcher dispatcher;
    WindowHandler early(calls, QStringLiteral("early"));
    WindowHandler late(calls, QStringLiteral("late"));
    dispatcher.registerHandler(&early);
    AppActions app(&dispatcher);
    app.showAppAboutWindow(true);
    app.panelView(3);
    dispatcher.registerHandler(&late);
    app.showAppAboutWindow(false);
    app.panelView(4);
    // The first show and panel 3 reach only "early". After the second registration both types
    // reach "early" and then "late".
    EXPECT_EQ((QStringList{"early show", "early panel 3", "early hide", "late hide", "early panel 4", "late panel 4"}),
              calls);
}

// A handler that dispatches the same type again during that type's first
// dispatch sees every handler of it, not just those reached so far.
TEST(ActionDispatch, NestedDispatchDuringTheFirstDispatchSeesTheWholeList)
{
    QStringList calls;
    ActionDispatcher dispatcher;
    AppActions app(&dispatcher);

    class Reopener : public ActionHandler<ShowAppAboutWindowAction> {
    public:
        Reopener(QStringList& calls, const AppActions& app) : calls(calls), app(app) {}
        void process(const ShowAppAboutWindowAction& a) const override
        {
            calls << (a.bShow ? "reopener show" : "reopener hide");
            // Only a hide dispatches again. The nested show skips this branch, which ends the
            // recursion.
            if (!a.bShow)
                app.showAppAboutWindow(true);
        }
        QStringList& calls;
        const AppActions& app;
    } reopener(calls, app);
    WindowHandler after(calls, QStringLiteral("after"));
    dispatcher.registerHandler(&reopener);
    dispatcher.registerHandler(&after);

    app.showAppAboutWindow(false);
    // The hide reaches the reopener, whose nested show runs through both handlers before it
    // returns. Only then does the outer hide go on to "after", so "after show" precedes "after
    // hide".
    EXPECT_EQ((QStringList{"reopener hide", "reopener show", "after show", "after hide"}), calls);
}

// A registration during a dispatch leaves the running dispatch as it began;
// the next dispatch includes the new handler.
TEST(ActionDispatch, RegistrationDuringTheFirstDispatch)
{
    QStringList calls;
    ActionDispatcher dispatcher;
    WindowHandler added(calls, QStringLiteral("added"));

    class Registrar : public ActionHandler<PanelViewAction> {
    public:
        Registrar(QStringList& calls, ActionDispatcher& dispatcher, WindowHandler& added)
            : calls(calls), dispatcher(dispatcher), added(added)
        {
        }
        void process(const PanelViewAction& a) const override
        {
            calls << QStringLiteral("registrar %1").arg(a.widgetId);
            // Registers once only, so the dispatch of panel 2 does not add the same handler again.
            if (!done) {
                done = true;
                dispatcher.registerHandler(&added);
            }
        }
        QStringList& calls;
        ActionDispatcher& dispatcher;
        WindowHandler& added;
        // Mutable because process() is const.
        mutable bool done = false;
    } registrar(calls, dispatcher, added);
    WindowHandler last(calls, QStringLiteral("last"));
    dispatcher.registerHandler(&registrar);
    dispatcher.registerHandler(&last);

    AppActions app(&dispatcher);
    app.panelView(1);
    app.panelView(2);
    // There is no "added panel 1": the handler joined while panel 1 was being dispatched. For
    // panel 2 it comes last, behind the handlers registered earlier.
    EXPECT_EQ((QStringList{"registrar 1", "last panel 1", "registrar 2", "last panel 2", "added panel 2"}), calls);
}

// A failing handler never unwinds into the caller (QML); the action is dropped
// with a warning that names its type and never its fields.
TEST(ActionDispatch, AThrowingHandlerIsLoggedAndTheActionDropped)
{
    const QString password = QStringLiteral("s3cret-Pa55");
    QStringList calls;
    ActionDispatcher dispatcher;

    class Refuser : public ActionHandler<IntercomLoginAction>, public ActionHandler<IntercomConnectAction> {
    public:
        explicit Refuser(QStringList& calls) : calls(calls) {}
        void process(const IntercomLoginAction& a) const override
        {
            calls << QStringLiteral("refuser login");
            // An empty user name throws an int, which a catch for std::exception would miss; the
            // other login throws a standard exception. The two calls below cover both kinds.
            if (a.username.isEmpty())
                throw 42;
            throw std::runtime_error("login refused");
        }
        void process(const IntercomConnectAction& a) const override { calls << "connect " + a.connectionString; }
        QStringList& calls;
    } refuser(calls);
    class After : public ActionHandler<IntercomLoginAction> {
    public:
        explicit After(QStringList& calls) : calls(calls) {}
        void process(const IntercomLoginAction&) const override { calls << QStringLiteral("after login"); }
        QStringList& calls;
    } after(calls);
    dispatcher.registerHandler(&refuser);
    dispatcher.registerHandler(&after);

    MessageCapture capture;
    UserActions user(&dispatcher);
    EXPECT_NO_THROW(user.intercomLogin(QStringLiteral("operator"), password));
    EXPECT_NO_THROW(user.intercomLogin(QString(), password));
    user.intercomConnect(QStringLiteral("10.0.0.5"));
    // "after login" is absent because a throw ends the dispatch before the next handler. The
    // connect line shows that the dispatcher and the same handler still work after two failures.
    EXPECT_EQ((QStringList{"refuser login", "refuser login", "connect 10.0.0.5"}), calls);
    // One warning for each failed login, and none for the connect that succeeded.
    ASSERT_EQ(2, capture.messages.size());
    for (const QString& message : capture.messages) {
        EXPECT_TRUE(message.contains(QStringLiteral("IntercomLoginAction"))) << message.toStdString();
        EXPECT_FALSE(message.contains(password));
    }
}
