// Every connection, session and notice dialog document, loaded offscreen in a
// window as the main header hosts it: the registry of the start-up singletons
// behind the entity proxies, the real application controller behind the
// action objects, and an API client that records its requests. A QML warning
// fails the test; each dialog is rendered to <build>/screenshots/dialogs/.

#include "AllEntities.h"
#include "../MainWindowStandIn.h"
#include "../RecordedHandler.h"
#include "EntityProxies.h"
#include "actions/ActionObjects.h"
#include "api/BrimbleApiClient.h"
#include "app/QmlRegistration.h"
#include "handlers/api/ApiActionHandler.h"
#include "handlers/application/ApplicationActionHandler.h"
#include "handlers/application/StartupEntities.h"
#include "messages/LoginMessages.h"
#include "messages/ZorvanMessage.h"
#include "view/SearchProxyModels.h"
#include "view/SortProxyModels.h"
#include "../Screenshot.h"

#include <velmoclient/ActionDispatcher.h>
#include <velmoclient/EntityContext.h>
#include <velmoclient/QmlEntityProxy.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>
#include <json/value.h>

#include <functional>
#include <memory>
#include <vector>

using namespace zorvan_desktopclient;

namespace {

QStringList& warnings()
{
    static QStringList list;
    return list;
}

void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings() << message;
}

struct Session;

struct Document {
    const char* name;
    // Entity state before the document loads (its flag is set by the row).
    std::function<void(Session&)> setup;
    // What the loaded document shows or does; may be empty.
    std::function<void(Session&, QObject* root)> check;
    // Properties the opener sets.
    const char* bindings = "";
};

// The connect requests the documents make (the connect itself is handled
// elsewhere).
struct ConnectRecorder : velmoclient::ActionHandler<IntercomConnectAction>,
                         velmoclient::ActionHandler<IntercomDisconnectAction> {
    void process(const IntercomConnectAction& action) const override { addresses << action.connectionString; }
    void process(const IntercomDisconnectAction&) const override { addresses << QStringLiteral("<disconnect>"); }
    mutable QStringList addresses;
};

// One client session: registry, dispatcher, controller and action objects.
struct Session {
    Session()
    {
        handler = makeRecordedHandler<ApplicationActionHandler>(context, dispatcher, api, requests);
        dispatcher.registerHandler(&connects);
        // The bridge's answers, as the program handles them.
        ActionHandlerContext answers;
        answers.entityContext = &context;
        answers.actionDispatcher = &dispatcher;
        answers.apiClient = &api;
        apiHandler = std::make_unique<ApiActionHandler>(answers);
        dispatcher.registerHandler(apiHandler.get());
    }

    template <typename T>
    T* alias(const char* name) const
    {
        return context.getByAlias<T>(QString::fromLatin1(name));
    }
    VisualStateModel* vs() const { return alias<VisualStateModel>("vsModel"); }
    ApplicationModel* app() const { return alias<ApplicationModel>("appModel"); }
    IntercomDevice* active() const { return alias<IntercomDevice>("activeIntercom"); }
    ApplicationState* state() const { return alias<ApplicationState>("appState"); }
    std::vector<int> requestTypes() const
    {
        std::vector<int> types;
        for (const auto& r : requests)
            types.push_back(r["messageType"].asInt());
        return types;
    }

    velmoclient::EntityContext context;
    velmoclient::ActionDispatcher dispatcher;
    BrimbleApiClient api;
    std::unique_ptr<ApplicationActionHandler> handler;
    std::unique_ptr<ApiActionHandler> apiHandler;
    ConnectRecorder connects;
    std::vector<Json::Value> requests;
    AppActions appActions{&dispatcher};
    UserActions userActions{&dispatcher};
    FileIOActions fileIOActions{&dispatcher};
    SpecialAssignmentActions specialAssignmentActions{&dispatcher};
};

// Declared children are found as objects; those a Repeater or a view made
// only as items under the popup's or the document's visual tree.
QQuickItem* visualChild(QQuickItem* item, const QString& name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* c : item->childItems()) {
        if (QQuickItem* found = visualChild(c, name))
            return found;
    }
    return nullptr;
}

// The window that takes the keys: a modal dialog's own window while one is
// shown (the document's window is blocked then), else the document's.
QWindow* keyWindow(QObject* root)
{
    QCoreApplication::processEvents();
    if (QWindow* modal = QGuiApplication::modalWindow())
        return modal;
    return qobject_cast<QQuickItem*>(root)->window();
}

QObject* child(QObject* root, const char* name)
{
    const QString wanted = QString::fromLatin1(name);
    if (QObject* found = root->findChild<QObject*>(wanted))
        return found;
    for (QObject* popup : root->findChildren<QObject*>()) {
        if (QQuickItem* found = visualChild(popup->property("contentItem").value<QQuickItem*>(), wanted))
            return found;
    }
    return nullptr;
}

void call(QObject* object, const char* method)
{
    ASSERT_TRUE(object);
    ASSERT_TRUE(QMetaObject::invokeMethod(object, method)) << method;
}

// A user's click at the middle of an item, and the pointer resting on it.
void clickOn(QObject* object)
{
    auto* item = qobject_cast<QQuickItem*>(object);
    ASSERT_TRUE(item && item->isVisible());
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier, at);
}

void hover(QObject* object)
{
    auto* item = qobject_cast<QQuickItem*>(object);
    ASSERT_TRUE(item);
    QTest::mouseMove(item->window(), item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

void addHistory(Session& s, const char* name, const char* address)
{
    auto entry = s.context.build<IntercomConnectionHistoryEntry>();
    entry->setIntercomName(QString::fromLatin1(name));
    entry->setConnectionString(QString::fromLatin1(address));
    s.alias<ApplicationSettings>("applicationSettings")->intercomConnectionHistoryEntrys()->append(entry);
}

void connected(Session& s)
{
    s.app()->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
    s.active()->setIntercomStatus(IntercomStatusState::CONNECTED);
    s.active()->setDeviceName(QStringLiteral("MAIN STUDIO"));
    s.active()->setConnectionString(QStringLiteral("10.0.0.8"));
}

// Connected to an intercom whose own name ("MAIN") may be changed, its
// name dialog asked for.
MatrixResource* intercomNamed(Session& s)
{
    connected(s);
    s.active()->setIsIntercomNameChangeSupported(true);
    auto own = s.context.build<MatrixResource>();
    own->setMatrixIndex(0);
    own->setAlpha_4(QStringLiteral("MAIN"));
    s.state()->matrixResources()->append(own);
    s.state()->matrixResources()->updateSync();
    s.vs()->setIsChangeIntercomNameWindowVisible(true);
    return own.data();
}

const Document documents[] = {
    {"ConnectToIntercomDialog",
     [](Session& s) {
         s.vs()->setIsIntercomConnectWindowVisible(true);
         s.app()->setConnectionString(QStringLiteral("intercom.studio.lan"));
         s.app()->setIsDNS(true);
     },
     [](Session& s, QObject* root) {
         // A remembered host name selects the DNS input and fills it.
         EXPECT_TRUE(root->property("dnsSelected").toBool());
         EXPECT_EQ(child(root, "dnsField")->property("text").toString(), QStringLiteral("intercom.studio.lan"));
         EXPECT_TRUE(child(root, "ipField")->property("text").toString().isEmpty());
         EXPECT_TRUE(child(root, "connectButton")->property("enabled").toBool());
         // Return in the focused field connects once and closes the dialog.
         QMetaObject::invokeMethod(child(root, "dnsField"), "forceActiveFocus");
         QTest::keyClick(keyWindow(root), Qt::Key_Return);
         EXPECT_EQ(s.connects.addresses, QStringList{QStringLiteral("intercom.studio.lan")});
         EXPECT_FALSE(s.vs()->isIntercomConnectWindowVisible());
         EXPECT_EQ(s.app()->connectionString(), QStringLiteral("intercom.studio.lan"));
         EXPECT_TRUE(s.app()->isDNS());
     }},
    {"ConnectToIntercomDialog_InvalidAddress",
     [](Session& s) {
         s.vs()->setIsIntercomConnectWindowVisible(true);
         s.app()->setConnectionString(QStringLiteral("224.1.1.1"));
     },
     [](Session& s, QObject* root) {
         EXPECT_TRUE(root->property("ipSelected").toBool());
         EXPECT_FALSE(child(root, "connectButton")->property("enabled").toBool());
         // Return with an invalid address does nothing.
         call(root, "connect");
         EXPECT_TRUE(s.vs()->isIntercomConnectWindowVisible());
     }},
    {"ConnectToIntercomDialog_Recent",
     [](Session& s) {
         s.vs()->setIsIntercomConnectWindowVisible(true);
         addHistory(s, "STUDIO A", "10.0.0.1");
         addHistory(s, "STUDIO B", "matrix-02");
         addHistory(s, "STUDIO C", "10.0.0.3");
     },
     [](Session& s, QObject* root) {
         auto* settings = s.alias<ApplicationSettings>("applicationSettings");
         QObject* popup = child(root, "recentIntercomsPopup");
         ASSERT_TRUE(popup);
         // The Recent button opens the history popup and is shown checked
         // and disabled while it is open.
         QObject* button = child(root, "recentButton");
         clickOn(button);
         QTRY_VERIFY(popup->property("opened").toBool());
         EXPECT_TRUE(button->property("checked").toBool());
         EXPECT_FALSE(button->property("enabled").toBool());
         QObject* list = child(root, "recentIntercomsList");
         QTRY_COMPARE(list->property("count").toInt(), 3);

         // Choosing a host name selects DNS, fills its field and gives it the keyboard.
         auto rows = [&] {
             QList<QQuickItem*> found;
             auto* content = list->property("contentItem").value<QQuickItem*>();
             for (QQuickItem* row : content->childItems()) {
                 if (row->property("entry").isValid())
                     found << row;
             }
             std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
             return found;
         };
         QQuickItem* hostRow = nullptr;
         for (QQuickItem* row : rows()) {
             if (row->property("entry").value<QObject*>()->property("connectionString").toString() == QLatin1String("matrix-02"))
                 hostRow = row;
         }
         ASSERT_TRUE(hostRow);
         // The list is scrolled to the row, as a user scrolls to it in the
         // dialog's window.
         QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, rows().indexOf(hostRow)), Q_ARG(int, 2));
         QTest::qWait(20);
         clickOn(hostRow);
         QTRY_VERIFY(!popup->property("opened").toBool());
         EXPECT_TRUE(root->property("dnsSelected").toBool());
         EXPECT_EQ(child(root, "dnsField")->property("text").toString(), QStringLiteral("matrix-02"));
         QTRY_VERIFY(child(root, "dnsField")->property("activeFocus").toBool());

         // "IP" gives the keyboard to the address field, "DNS" back to the name field.
         clickOn(child(root, "ipRadio"));
         EXPECT_TRUE(root->property("ipSelected").toBool());
         QTRY_VERIFY(child(root, "ipField")->property("activeFocus").toBool());
         clickOn(child(root, "dnsRadio"));
         QTRY_VERIFY(child(root, "dnsField")->property("activeFocus").toBool());

         // A row's delete button removes that intercom from the history.
         clickOn(button);
         QTRY_VERIFY(popup->property("opened").toBool());
         QTRY_COMPARE(rows().size(), 3);
         QQuickItem* first = rows().first();
         const QString removed = first->property("entry").value<QObject*>()->property("connectionString").toString();
         hover(first);
         QQuickItem* remove = nullptr;
         for (QQuickItem* c : first->childItems()) {
             if (c->property("toolTipText").toString() == QLatin1String("Removes intercom connection from history"))
                 remove = c;
         }
         ASSERT_TRUE(remove);
         QTRY_VERIFY(remove->isVisible());
         clickOn(remove);
         QTRY_COMPARE(settings->intercomConnectionHistoryEntrys()->rowCount(), 2);
         for (const auto& entry : settings->intercomConnectionHistoryEntrys()->list())
             EXPECT_NE(entry->connectionString(), removed);
         QTRY_COMPARE(list->property("count").toInt(), 2);

         // "Clear History" empties it.
         clickOn(child(root, "clearHistoryButton"));
         QTRY_COMPARE(settings->intercomConnectionHistoryEntrys()->rowCount(), 0);
         QTRY_COMPARE(list->property("count").toInt(), 0);
     }},
    {"ConnectingDialog", [](Session& s) {
         s.vs()->setIsIntercomConnectingWindowVisible(true);
         s.active()->setConnectionString(QStringLiteral("10.0.0.8"));
     },
     [](Session&, QObject* root) { EXPECT_EQ(child(root, "address")->property("text").toString(), QStringLiteral("10.0.0.8")); }},
    {"ConnectionSuccessfulDialog",
     [](Session& s) {
         connected(s);
         s.vs()->setIsIntercomConnectSuccessWindowVisible(true);
     },
     [](Session& s, QObject*) {
         // It closes itself once it has been seen for a moment.
         EXPECT_TRUE(s.vs()->isIntercomConnectSuccessWindowVisible());
         QTRY_VERIFY_WITH_TIMEOUT(!s.vs()->isIntercomConnectSuccessWindowVisible(), 4000);
     }},
    {"ConnectionNotSuccessfulDialog",
     [](Session& s) {
         s.active()->setConnectionString(QStringLiteral("10.9.9.9"));
         s.app()->setIntercomConnectionError(IntercomConnectionErrorType::UNKNOWN);
         s.vs()->setIsIntercomConnectFailureWindowVisible(true);
     },
     [](Session&, QObject* root) {
         EXPECT_EQ(child(root, "errorText")->property("text").toString(), QStringLiteral("Unknown Error"));
     }},
    {"TimeoutDialog", [](Session& s) {
         s.active()->setConnectionString(QStringLiteral("10.9.9.9"));
         s.vs()->setIsTimeoutWindowVisible(true);
     },
     [](Session& s, QObject* root) {
         // Retry connects to the same address again without disconnecting first.
         call(root, "retry");
         EXPECT_EQ(s.connects.addresses, QStringList{QStringLiteral("10.9.9.9")});
         EXPECT_FALSE(s.vs()->isTimeoutWindowVisible());
     }},
    {"BridgeMessageDialog",
     [](Session& s) {
         connected(s);
         s.vs()->setBridgeMessageText(QStringLiteral("Changes not applied: <b>NAK</b>. The edits are pending again."));
         s.vs()->setIsBridgeMessageWindowVisible(true);
     },
     [](Session& s, QObject* root) {
         // The bridge's words as they stand, never read as markup.
         QObject* text = child(root, "messageText");
         EXPECT_EQ(text->property("text").toString(),
                   QStringLiteral("Changes not applied: <b>NAK</b>. The edits are pending again."));
         EXPECT_EQ(text->property("textFormat").toInt(), 0);
         QTest::keyClick(keyWindow(root), Qt::Key_Escape);
         EXPECT_FALSE(s.vs()->isBridgeMessageWindowVisible());
     }},
    {"IntercomConnectionLostDialog",
     [](Session& s) {
         connected(s);
         s.app()->setPendingChangesCount(3);
         s.vs()->setIsIntercomConnectionLostWindowVisible(true);
     },
     [](Session& s, QObject* root) {
         EXPECT_EQ(child(root, "closeConnectionButton")->property("contentText").toString(),
                   QStringLiteral("Discard changes & Close connection"));
         EXPECT_TRUE(child(root, "discardWarning")->property("visible").toBool());
         s.app()->setPendingChangesCount(0);
         EXPECT_EQ(child(root, "closeConnectionButton")->property("contentText").toString(), QStringLiteral("Close connection"));
     }},
    {"IntercomReconnectedDialog", [](Session& s) {
         connected(s);
         s.vs()->setIsIntercomReconnectedWindowVisible(true);
     }, nullptr},
    {"CapabilityConflictDialog", [](Session& s) { s.vs()->setIsIntercomCapabilityConflictWindowVisible(true); }, nullptr},
    {"ConfigurationChangedDialog", [](Session& s) {
         connected(s);
         s.active()->setHasConfigStructureChanged(true);
         s.vs()->setIsConfigurationChangedWindowVisible(true);
     },
     [](Session& s, QObject* root) {
         call(root, "reconnect");
         EXPECT_EQ(s.connects.addresses, (QStringList{QStringLiteral("<disconnect>"), QStringLiteral("10.0.0.8")}));
         EXPECT_FALSE(s.vs()->isConfigurationChangedWindowVisible());
     }},
    {"BridgeConnectionFailedDialog",
     [](Session& s) {
         s.app()->setBridgeConnectionStatus(BridgeConnectionState::DISCONNECTED);
         s.vs()->setIsBridgeConnectionFailureWindowVisible(true);
     },
     [](Session& s, QObject* root) {
         EXPECT_EQ(child(root, "bridgeStatus")->property("text").toString(), QStringLiteral("DISCONNECTED"));
         QTest::keyClick(keyWindow(root), Qt::Key_Escape);
         EXPECT_FALSE(s.vs()->isBridgeConnectionFailureWindowVisible());
     }},
    {"BridgeConnectionInvalidDialog", [](Session& s) {
         s.vs()->setBridgeConnectionInvalidString(QStringLiteral("300.1.1.1:7882"));
         s.vs()->setIsBridgeConnectionStringInvalidWindowVisible(true);
     }, nullptr},
    {"IntercomDisconnectWarningDialog", [](Session& s) { connected(s); }, nullptr, "connectionString: '10.0.0.99'"},
    {"AboutZorvanDialog", [](Session& s) {
         s.app()->setZorvanVersionString(QStringLiteral("1.3.0"));
         s.app()->setBridgeVersionString(QStringLiteral("2.0.1"));
         s.vs()->setIsAppAboutWindowVisible(true);
     }, nullptr},
    {"RetrieveIntercomProgressDialog", [](Session&) {}, nullptr,
     "title: 'SAVE FILE'; contentText: 'Saving Intercom configuration to'; filePath: '/home/user/show1.korb'"},
    {"ApplySettingsDialog",
     [](Session& s) {
         s.active()->setIntercomType(IntercomDeviceType::CTRLIIE);
         s.vs()->setIsFrameSetupApplyWindowVisible(true);
     },
     [](Session&, QObject* root) {
         EXPECT_TRUE(child(root, "preservedText")->property("text").toString().contains(QStringLiteral("will not be preserved")));
     }},
    {"IntercomLoginDialog",
     [](Session& s) {
         s.active()->setDeviceName(QStringLiteral("MAIN"));
         s.active()->setIntercomStatus(IntercomStatusState::INSECURE_AUTH_NEEDED);
         s.active()->setConnectionString(QStringLiteral("10.0.0.8"));
         s.vs()->setIsIntercomLoginWindowVisible(true);
         s.vs()->setIsIntercomAuthenticationErrorVisible(true);
     },
     [](Session& s, QObject* root) {
         QObject* user = child(root, "userField");
         QObject* password = child(root, "passwordField");
         EXPECT_TRUE(child(root, "errorFlag")->property("visible").toBool());
         user->setProperty("text", QStringLiteral(" op"));
         EXPECT_FALSE(child(root, "connectButton")->property("enabled").toBool());
         user->setProperty("text", QStringLiteral("op"));
         EXPECT_TRUE(child(root, "connectButton")->property("enabled").toBool());
         password->setProperty("text", QStringLiteral("pw"));
         // Return in a field logs in, as the Connect button does.
         QMetaObject::invokeMethod(password, "forceActiveFocus");
         QTest::keyClick(keyWindow(root), Qt::Key_Return);
         // The password is gone at once, before any answer.
         EXPECT_TRUE(password->property("text").toString().isEmpty());
         EXPECT_EQ(s.requestTypes(), std::vector<int>{33});
         // Until the answer comes, Connect waits and says so; Return sends nothing more.
         EXPECT_FALSE(child(root, "connectButton")->property("enabled").toBool());
         EXPECT_TRUE(child(root, "loginPending")->property("visible").toBool());
         password->setProperty("text", QStringLiteral("pw"));
         QMetaObject::invokeMethod(password, "forceActiveFocus");
         QTest::keyClick(keyWindow(root), Qt::Key_Return);
         EXPECT_EQ(s.requestTypes(), std::vector<int>{33});
         password->setProperty("text", QString());
         // Refused: the dialog stays with the error and the user name typed.
         BrimbleApiClient::IntercomLoginResponseAction refused;
         refused.message = std::make_shared<BrimbleMessages::LoginResponse>();
         refused.message->SetLoginStatus(BrimbleAPI::AuthStatus::AuthenticationFailure);
         s.dispatcher.dispatch(refused);
         QCoreApplication::processEvents();
         EXPECT_TRUE(s.vs()->isIntercomLoginWindowVisible());
         EXPECT_TRUE(child(root, "errorFlag")->property("visible").toBool());
         EXPECT_EQ(user->property("text").toString(), QStringLiteral("op"));
         EXPECT_TRUE(password->property("text").toString().isEmpty());
         EXPECT_TRUE(child(root, "connectButton")->property("enabled").toBool()) << "a new password is all it takes";
         EXPECT_FALSE(child(root, "loginPending")->property("visible").toBool());
         EXPECT_FALSE(child(root, "loginAgainNotice")->property("visible").toBool());
     }},
    // The intercom back after a loss asks again: the user name filled, the
    // keyboard on the password, and what cancelling does to the edits.
    {"IntercomLoginDialog_AskedAgain",
     [](Session& s) {
         s.active()->setDeviceName(QStringLiteral("MAIN"));
         s.active()->setIntercomStatus(IntercomStatusState::SECURE_AUTH_NEEDED);
         s.active()->setConnectionString(QStringLiteral("matrix.studio:27410"));
         s.app()->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
         s.app()->setPendingChangesCount(2);
         s.vs()->setLoginUsername(QStringLiteral("op"));
         s.vs()->setIsIntercomLoginAgain(true);
         s.vs()->setIsIntercomLoginWindowVisible(true);
     },
     [](Session&, QObject* root) {
         EXPECT_EQ(child(root, "userField")->property("text").toString(), QStringLiteral("op"));
         EXPECT_TRUE(child(root, "passwordField")->property("activeFocus").toBool());
         QObject* notice = child(root, "loginAgainNotice");
         EXPECT_TRUE(notice->property("visible").toBool());
         EXPECT_TRUE(notice->property("text").toString().contains(QStringLiteral("(2); cancelling discards them")))
             << notice->property("text").toString().toStdString();
         EXPECT_TRUE(child(root, "connectButton")->property("enabled").toBool());
     }},
    {"IntercomInfoDialog",
     [](Session& s) {
         connected(s);
         s.active()->setConnectionString(QStringLiteral("intercom.studio.lan"));
         s.active()->setIntercomType(IntercomDeviceType::CTRLIIE);
         s.active()->setIpPartner(QStringLiteral("0.0.0.0"));
         s.app()->setPendingChangesCount(2);
         s.vs()->setIsIntercomInformationWindowVisible(true);
     },
     [](Session& s, QObject* root) {
         EXPECT_EQ(child(root, "address")->property("text").toString(), QStringLiteral("intercom.studio.lan"));
         EXPECT_EQ(child(root, "partner")->property("text").toString(), QStringLiteral("not available"));
         // With pending changes, Disconnect asks first.
         call(root, "disconnect");
         EXPECT_FALSE(s.vs()->isIntercomInformationWindowVisible());
         EXPECT_TRUE(s.vs()->isPendingChangesWarningWindowVisible());
     }},
    {"AvailableIntercoms",
     [](Session& s) {
         for (const char* name : {"NORTH STUDIO", "south gallery"}) {
             auto device = s.context.build<IntercomDevice>();
             device->setDeviceName(QString::fromLatin1(name));
             device->setConnectionString(QStringLiteral("10.1.1.%1").arg(s.state()->availableIntercoms()->list().size() + 1));
             device->setIpPartner(QStringLiteral("0.0.0.0"));
             s.state()->availableIntercoms()->append(device);
         }
         s.state()->availableIntercoms()->updateSync();
         s.vs()->setIsAvailableIntercomWindowVisible(true);
     },
     [](Session& s, QObject* root) {
         QObject* list = child(root, "intercomList");
         EXPECT_EQ(list->property("count").toInt(), 2);
         // Connect with nothing selected does nothing.
         call(root, "connect");
         EXPECT_TRUE(s.vs()->isAvailableIntercomWindowVisible());
         child(root, "searchField")->setProperty("text", QStringLiteral("north"));
         QTRY_COMPARE(list->property("count").toInt(), 1);
         list->setProperty("currentIndex", 0);
         EXPECT_EQ(child(root, "nameValue")->property("text").toString(), QStringLiteral("NORTH STUDIO"));
         EXPECT_EQ(child(root, "partnerValue")->property("text").toString(), QStringLiteral("not available"));
     }},
    {"ClearPendingChangesDialog",
     [](Session& s) {
         connected(s);
         s.app()->setPendingChangesCount(37);
         s.vs()->setIsClearPendingChangesWindowVisible(true);
     },
     [](Session& s, QObject* root) {
         call(root, "clear");
         EXPECT_EQ(s.requestTypes(), std::vector<int>{27});
         EXPECT_FALSE(s.vs()->isClearPendingChangesWindowVisible());
     }},
    {"PendingChangesWarningDialog",
     [](Session& s) {
         connected(s);
         s.app()->setPendingChangesCount(4);
         s.vs()->setIsPendingChangesWarningWindowVisible(true);
     },
     [](Session& s, QObject* root) {
         // Sending while switching intercoms waits for the count to drop.
         root->setProperty("connectToNewIntercom", true);
         root->setProperty("newConnectionString", QStringLiteral("intercom.b.lan"));
         call(root, "send");
         EXPECT_EQ(s.requestTypes(), std::vector<int>{25});
         EXPECT_TRUE(s.vs()->isPendingChangesWarningWindowVisible());
         s.app()->setPendingChangesCount(0);
         EXPECT_FALSE(s.vs()->isPendingChangesWarningWindowVisible());
         EXPECT_EQ(s.app()->connectionString(), QStringLiteral("intercom.b.lan"));
         EXPECT_TRUE(s.app()->isDNS());
     }},
    {"ApplicationSettingsDialog",
     [](Session& s) {
         connected(s);
         s.active()->setIsUnicodeSupported(false);
         s.alias<ApplicationSettings>("applicationSettings")->setPreferredAlphaLength(AlphaFormat::ALPHA_8U);
         s.vs()->setIsAppSettingsWindowVisible(true);
     },
     [](Session& s, QObject* root) {
         // Without Unicode names on a connected intercom the choice reads "8 Characters".
         EXPECT_EQ(child(root, "lengthBox")->property("currentIndex").toInt(), 2);
         call(root, "save");
         EXPECT_EQ(s.alias<ApplicationSettings>("applicationSettings")->preferredAlphaLength(), AlphaFormat::ALPHA_8);
         EXPECT_FALSE(s.vs()->isAppSettingsWindowVisible());
     }},
    {"ChangeIntercomNameDialog",
     [](Session& s) {
         MatrixResource* own = intercomNamed(s);
         own->setAlpha_6(QStringLiteral("MAIN"));
         own->setAlpha_6_changed(true);
     },
     [](Session& s, QObject* root) {
         EXPECT_EQ(child(root, "alpha4Input")->property("text").toString(), QStringLiteral("MAIN"));
         EXPECT_TRUE(child(root, "alpha6Input")->property("changed").toBool());
         // Fields the intercom lets no one edit look disabled.
         EXPECT_EQ(child(root, "alpha4Input")->property("opacity").toReal(), 1.0);
         s.active()->setIsIntercomNameChangeSupported(false);
         for (const char* input : {"alpha4Input", "alpha6Input", "alpha8Input"}) {
             EXPECT_FALSE(child(root, input)->property("enabled").toBool()) << input;
             EXPECT_LT(child(root, input)->property("opacity").toReal(), 0.5) << input;
         }
         EXPECT_FALSE(child(root, "applyButton")->property("enabled").toBool());
         s.app()->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
         EXPECT_FALSE(s.vs()->isChangeIntercomNameWindowVisible());
     },
     "matrixIndex: 0"},
    {"ReviewChangesDialog", [](Session& s) {
         auto* vm = s.alias<IntercomFrameViewModel>("intercomFrameVm");
         vm->setNewIntercomConfiguration(IntercomDeviceType::HALVO);
         vm->setNewFrameSize(3);
         vm->setPreviousFrameSize(2);
         vm->setNewPortSize(192);
         vm->setPreviousPortSize(128);
         s.vs()->setIsReviewIntercomSizeChangesWindowVisible(true);
     },
     [](Session& s, QObject* root) {
         call(root, "done");
         EXPECT_EQ(s.requestTypes(), std::vector<int>{69});
         EXPECT_FALSE(s.vs()->isReviewIntercomSizeChangesWindowVisible());
     }},
    {"DeviceFirmwareDialog_Empty",
     [](Session& s) {
         connected(s);
         s.vs()->setIsDeviceFirmwareWindowVisible(true);
     },
     [](Session&, QObject* root) {
         // An empty table says that there is nothing to show.
         auto* empty = qobject_cast<QQuickItem*>(child(root, "noDevicesText"));
         ASSERT_TRUE(empty);
         EXPECT_TRUE(empty->isVisible());
         EXPECT_EQ(empty->property("text").toString(), QStringLiteral("No devices to show"));
     }},
    {"DeviceFirmwareDialog",
     [](Session& s) {
         connected(s);
         for (int port : {1, 2}) {
             auto resource = s.context.build<KeyAssignmentResource>();
             resource->setAlpha_4(QStringLiteral("K%1").arg(port));
             resource->setAlpha_6(QStringLiteral("KP %1").arg(port));
             if (port == 2)
                 resource->setDescription(QStringLiteral("Control room"));
             auto firmware = s.context.build<KeyPanelFirmware>();
             firmware->setPortIndex(port);
             firmware->setOnlineStatus(port == 1);
             firmware->setKeyPanelTypeAsString(QStringLiteral("Panel"));
             firmware->setFirmwareVersion(QStringLiteral("4.2.%1").arg(port));
             firmware->setKeyAssignmentResource(resource);
             s.state()->keyPanelFirmwares()->append(firmware);
         }
         s.state()->keyPanelFirmwares()->updateSync();
         s.vs()->setIsDeviceFirmwareWindowVisible(true);
     },
     [](Session& s, QObject* root) {
         auto* list = qobject_cast<QQuickItem*>(child(root, "firmwareList"));
         ASSERT_TRUE(list);
         QTRY_COMPARE(list->property("count").toInt(), 2);
         EXPECT_FALSE(child(root, "noDevicesText")->property("visible").toBool());
         auto cells = [&](const char* name) {
             QStringList texts;
             // Delegates are children of the view's items, not of its object.
             std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
                 if (item->objectName() == QLatin1String(name))
                     texts << item->property("text").toString();
                 for (QQuickItem* c : item->childItems())
                     visit(c);
             };
             visit(list);
             texts.sort();
             return texts;
         };
         EXPECT_EQ(cells("description1"), (QStringList{QStringLiteral("-"), QStringLiteral("Control room")}));
         EXPECT_EQ(cells("description2"), (QStringList{QStringLiteral("-"), QStringLiteral("-")}));
         EXPECT_EQ(cells("nameCell"), (QStringList{QStringLiteral("K1"), QStringLiteral("K2")}));
         s.app()->setApplicationAlphaLength(AlphaFormat::ALPHA_6);
         EXPECT_EQ(cells("nameCell"), (QStringList{QStringLiteral("KP 1"), QStringLiteral("KP 2")}));
         // Losing the connection closes the dialog and clears its flag.
         s.active()->setIntercomStatus(IntercomStatusState::UNABLE_TO_CONNECT);
         s.app()->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
         EXPECT_FALSE(s.vs()->isDeviceFirmwareWindowVisible());
     }},
};

// A document loaded as the main header hosts it, in a window of its own
// standing for the main window, until the end of the scope.
class LoadedDocument {
public:
    LoadedDocument(Session& session, const char* documentName, const char* bindings)
    {
        const QString name = QString::fromLatin1(documentName);
        engine_.rootContext()->setContextProperty(QStringLiteral("appActions"), &session.appActions);
        engine_.rootContext()->setContextProperty(QStringLiteral("userActions"), &session.userActions);
        engine_.rootContext()->setContextProperty(QStringLiteral("fileIOActions"), &session.fileIOActions);
        engine_.rootContext()->setContextProperty(QStringLiteral("specialAssignmentActions"), &session.specialAssignmentActions);
        engine_.rootContext()->setContextProperty(QStringLiteral("helpPath"), QUrl(QStringLiteral("file:///nonexistent/")));
        velmoclient::QmlEntityProxy::registerEntityProvider(engine_.rootContext(), &session.context);
        QQmlComponent component(&engine_);
        const QString source = QStringLiteral(
                                   "import QtQuick\nimport QtQuick.Window\nimport \"qrc:/qml/dialogs\"\n"
                                   "Window { width: 960; height: 800; visible: true; color: '#36393c'\n"
                                   "  function setKpFocus() {}\n"
                                   "  %1 { objectName: 'doc'; %2 }\n}\n")
                                   .arg(name.section(QLatin1Char('_'), 0, 0), QLatin1String(bindings));
        component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/dialogtest/%1.qml").arg(name)));
        // The host stands for the main window, whose steps the dialogs call.
        root_.reset(createAsMainWindow(component, engine_.rootContext()));
        error_ = component.errorString();
    }
    ~LoadedDocument() { root_.reset(); }

    QString error() const { return error_; }
    QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(root_.get()); }
    QObject* document() const { return root_ ? root_->findChild<QObject*>(QStringLiteral("doc")) : nullptr; }
    // The document's dialog: its `dialog`, or the document itself where it is one.
    QObject* dialog() const
    {
        QObject* doc = document();
        if (doc == nullptr)
            return nullptr;
        QObject* inner = doc->property("dialog").value<QObject*>();
        return inner ? inner : (doc->property("opened").isValid() ? doc : nullptr);
    }

private:
    QQmlEngine engine_;
    std::unique_ptr<QObject> root_;
    QString error_;
};

class DialogDocuments : public ::testing::TestWithParam<Document> {
protected:
    static void SetUpTestSuite()
    {
        registerDocumentTypes();
    }
};

TEST_P(DialogDocuments, LoadsWithoutWarningsAndBehaves)
{
    const Document& doc = GetParam();
    const QString name = QString::fromLatin1(doc.name);
    warnings().clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    {
        Session session;
        doc.setup(session);
        LoadedDocument loaded(session, doc.name, doc.bindings);
        QQuickWindow* window = loaded.window();
        ASSERT_TRUE(window) << loaded.error().toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QObject* document = loaded.document();
        ASSERT_TRUE(document);
        QObject* dialog = document->property("dialog").value<QObject*>();
        ASSERT_TRUE(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->property("opened").toBool(), 2000);
        QTest::qWait(100);
        EXPECT_TRUE(saveScreenshot(window, QStringLiteral(SCREENSHOT_DIR), name));
        if (doc.check)
            doc.check(session, document);
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

std::string documentName(const ::testing::TestParamInfo<Document>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogDocuments, ::testing::ValuesIn(documents), documentName);

// The keys each dialog takes: a row presses keys as a user does, into the
// window that has the keyboard, and reads what stays shown and what was asked
// of the program. A dialog that opens by itself takes no key meant for the
// field it interrupted; one whose button discards the edits or reconfigures
// the intercom never takes it by Return.
void press(QObject* document, std::initializer_list<Qt::Key> keys)
{
    for (Qt::Key k : keys) {
        QTest::keyClick(keyWindow(document), k);
        QCoreApplication::processEvents();
    }
}

bool shown(QObject* dialog)
{
    return dialog->property("opened").toBool() && dialog->property("visible").toBool();
}

struct KeyCase {
    // The document, and after "_" what the row shows.
    const char* name;
    std::function<void(Session&)> setup;
    std::function<void(Session&, QObject* document, QObject* dialog)> pressAndCheck;
    const char* bindings = "";
};

void lost(Session& s)
{
    connected(s);
    s.app()->setPendingChangesCount(3);
    s.vs()->setIsIntercomConnectionLostWindowVisible(true);
}

void configurationChanged(Session& s)
{
    connected(s);
    s.active()->setHasConfigStructureChanged(true);
    s.vs()->setIsConfigurationChangedWindowVisible(true);
}

// Return and Enter leave the dialog open; Escape closes it.
std::function<void(Session&, QObject*, QObject*)> closesByEscapeAlone(bool (VisualStateModel::*shownFlag)() const)
{
    return [shownFlag](Session& s, QObject* doc, QObject*) {
        press(doc, {Qt::Key_Return, Qt::Key_Enter});
        EXPECT_TRUE((s.vs()->*shownFlag)()) << "Return or Enter closed it";
        press(doc, {Qt::Key_Escape});
        EXPECT_FALSE((s.vs()->*shownFlag)()) << "Escape left it open";
    };
}

// Keys a user typing elsewhere may send: none of them acts.
const std::initializer_list<Qt::Key> strayKeys{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space,
                                               Qt::Key_Tab, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Space, Qt::Key_Enter};

const KeyCase keyCases[] = {
    {"IntercomConnectionLostDialog_TakesNoKey", lost,
     [](Session& s, QObject* doc, QObject* dialog) {
         press(doc, strayKeys);
         EXPECT_TRUE(shown(dialog));
         EXPECT_TRUE(s.vs()->isIntercomConnectionLostWindowVisible());
         EXPECT_TRUE(s.connects.addresses.isEmpty()) << s.connects.addresses.join(' ').toStdString();
         EXPECT_EQ(s.app()->pendingChangesCount(), 3);
     }},
    {"ConfigurationChangedDialog_TakesNoKey", configurationChanged,
     [](Session& s, QObject* doc, QObject* dialog) {
         press(doc, strayKeys);
         EXPECT_TRUE(shown(dialog));
         EXPECT_TRUE(s.vs()->isConfigurationChangedWindowVisible());
         EXPECT_TRUE(s.connects.addresses.isEmpty()) << s.connects.addresses.join(' ').toStdString();
     }},
    {"IntercomReconnectedDialog_ClosesByEscapeAlone",
     [](Session& s) {
         connected(s);
         s.vs()->setIsIntercomReconnectedWindowVisible(true);
     },
     closesByEscapeAlone(&VisualStateModel::isIntercomReconnectedWindowVisible)},
    {"BridgeConnectionInvalidDialog_ClosesByEscapeAlone",
     [](Session& s) {
         s.vs()->setBridgeConnectionInvalidString(QStringLiteral("300.1.1.1:7882"));
         s.vs()->setIsBridgeConnectionStringInvalidWindowVisible(true);
     },
     closesByEscapeAlone(&VisualStateModel::isBridgeConnectionStringInvalidWindowVisible)},
    {"BridgeConnectionFailedDialog_ClosesByEscapeAlone",
     [](Session& s) { s.vs()->setIsBridgeConnectionFailureWindowVisible(true); },
     [](Session& s, QObject* doc, QObject*) {
         press(doc, {Qt::Key_Return, Qt::Key_Enter});
         EXPECT_TRUE(s.vs()->isBridgeConnectionFailureWindowVisible());
     }},
    {"AboutZorvanDialog_ClosesByEscapeAlone",
     [](Session& s) { s.vs()->setIsAppAboutWindowVisible(true); },
     closesByEscapeAlone(&VisualStateModel::isAppAboutWindowVisible)},
    // Return stays with the connected intercom, as Escape does.
    {"IntercomDisconnectWarningDialog_ReturnStays", connected,
     [](Session&, QObject* doc, QObject* dialog) {
         QSignalSpy proceeded(doc, SIGNAL(proceed(QString)));
         press(doc, {Qt::Key_Return});
         EXPECT_FALSE(shown(dialog));
         EXPECT_EQ(proceeded.count(), 0);
     },
     "connectionString: '10.0.0.99'"},
    {"PendingChangesWarningDialog_ReturnDoesNothing",
     [](Session& s) {
         connected(s);
         s.app()->setPendingChangesCount(4);
         s.vs()->setIsPendingChangesWarningWindowVisible(true);
     },
     [](Session& s, QObject* doc, QObject*) {
         press(doc, {Qt::Key_Return, Qt::Key_Enter});
         EXPECT_TRUE(s.vs()->isPendingChangesWarningWindowVisible());
         EXPECT_TRUE(s.requestTypes().empty());
         EXPECT_EQ(s.app()->pendingChangesCount(), 4);
         press(doc, {Qt::Key_Escape});
         EXPECT_FALSE(s.vs()->isPendingChangesWarningWindowVisible());
         EXPECT_EQ(s.app()->intercomConnectionStatus(), IntercomConnectionState::CONNECTED);
     }},
    {"ConnectToIntercomDialog_EscapeDoesNotClose",
     [](Session& s) { s.vs()->setIsIntercomConnectWindowVisible(true); },
     [](Session& s, QObject* doc, QObject*) {
         // From the address field to the buttons, then Escape there.
         press(doc, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Escape});
         EXPECT_TRUE(s.vs()->isIntercomConnectWindowVisible());
     }},
    // The warning before a reconfiguration opens with Cancel holding the
    // keyboard; Tab reaches the change itself.
    {"ApplySettingsDialog_ReturnCancels",
     [](Session& s) { s.vs()->setIsFrameSetupApplyWindowVisible(true); },
     [](Session& s, QObject* doc, QObject*) {
         QSignalSpy applied(doc, SIGNAL(applySettings()));
         press(doc, {Qt::Key_Return});
         EXPECT_EQ(applied.count(), 0);
         EXPECT_FALSE(s.vs()->isFrameSetupApplyWindowVisible());
     }},
    {"ApplySettingsDialog_TabThenReturnApplies",
     [](Session& s) { s.vs()->setIsFrameSetupApplyWindowVisible(true); },
     [](Session&, QObject* doc, QObject*) {
         QSignalSpy applied(doc, SIGNAL(applySettings()));
         press(doc, {Qt::Key_Tab, Qt::Key_Return});
         EXPECT_EQ(applied.count(), 1);
     }},
    {"ChangeIntercomNameDialog_ReturnSendsNothing",
     [](Session& s) { intercomNamed(s); },
     [](Session& s, QObject* doc, QObject*) {
         press(doc, {Qt::Key_Return, Qt::Key_Enter});
         EXPECT_TRUE(s.requestTypes().empty());
         EXPECT_TRUE(s.vs()->isChangeIntercomNameWindowVisible());
     },
     "matrixIndex: 0"},
    // The question of the user's own save: Return takes OK, which stays online.
    {"SwitchToFileModeDialog_ReturnStaysOnline",
     [](Session& s) {
         connected(s);
         s.vs()->setIsSwitchToFileModeDialogVisible(true);
     },
     [](Session& s, QObject* doc, QObject*) {
         press(doc, {Qt::Key_Return});
         EXPECT_FALSE(s.vs()->isSwitchToFileModeDialogVisible());
         EXPECT_TRUE(s.connects.addresses.isEmpty()) << "Stay Online was chosen";
     }},
    {"SpecialAssignmentDialog_ReturnWaits",
     [](Session& s) {
         s.alias<SpecialAssignmentKeyChangeViewModel>("specialAssignmentKeyChangeVm")->setIsTrunkWarning(true);
         s.vs()->setIsSpecialKeyAssignmentDialogVisible(true);
     },
     closesByEscapeAlone(&VisualStateModel::isSpecialKeyAssignmentDialogVisible)},
    {"FileModeResultDialog_ReturnWaits",
     [](Session& s) {
         s.alias<FileModeModel>("fileModeModel")->setFileOpenResult(FileOpenResult::FILE_OPEN_FAILURE);
         s.vs()->setIsFileModeResultDialogVisible(true);
     },
     closesByEscapeAlone(&VisualStateModel::isFileModeResultDialogVisible)},
    {"FilteredListWarningDialog_ReturnDoesNotPaste", nullptr,
     [](Session&, QObject* doc, QObject* dialog) {
         QSignalSpy pasted(doc, SIGNAL(proceed()));
         press(doc, {Qt::Key_Return, Qt::Key_Enter});
         EXPECT_EQ(pasted.count(), 0);
         EXPECT_TRUE(shown(dialog));
         press(doc, {Qt::Key_Escape});
         EXPECT_FALSE(shown(dialog));
     },
     "Component.onCompleted: open()"},
    {"FileMergeResourceCapacityWarningDialog_ReturnDoesNotMerge", nullptr,
     [](Session&, QObject* doc, QObject* dialog) {
         QSignalSpy merged(doc, SIGNAL(proceed()));
         press(doc, {Qt::Key_Return, Qt::Key_Enter});
         EXPECT_EQ(merged.count(), 0);
         EXPECT_TRUE(shown(dialog));
     }},
    {"BridgeMessageDialog_ReturnWaits",
     [](Session& s) {
         s.vs()->setBridgeMessageText(QStringLiteral("Changes not applied."));
         s.vs()->setIsBridgeMessageWindowVisible(true);
     },
     [](Session& s, QObject* doc, QObject*) {
         press(doc, {Qt::Key_Return});
         EXPECT_TRUE(s.vs()->isBridgeMessageWindowVisible());
         // Turned to by Tab, which puts the keyboard on Close.
         press(doc, {Qt::Key_Tab, Qt::Key_Return});
         EXPECT_FALSE(s.vs()->isBridgeMessageWindowVisible());
     }},
};

class DialogKeys : public ::testing::TestWithParam<KeyCase> {
protected:
    static void SetUpTestSuite() { registerDocumentTypes(); }
};

TEST_P(DialogKeys, TakeOnlyTheirOwnKeys)
{
    const KeyCase& row = GetParam();
    warnings().clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    {
        Session session;
        if (row.setup)
            row.setup(session);
        LoadedDocument loaded(session, row.name, row.bindings);
        ASSERT_TRUE(loaded.window()) << loaded.error().toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(loaded.window()));
        QObject* dialog = loaded.dialog();
        ASSERT_TRUE(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->property("opened").toBool(), 2000);
        row.pressAndCheck(session, loaded.document(), dialog);
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

std::string keyCaseName(const ::testing::TestParamInfo<KeyCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogKeys, ::testing::ValuesIn(keyCases), keyCaseName);

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
