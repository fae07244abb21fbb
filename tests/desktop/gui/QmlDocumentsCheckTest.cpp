// Every document of the program, created against the running main window's
// context with the client connected to a simulated intercom: none may print a
// QML warning or report a binding loop.

#include "ClientSession.h"

#include "app/Zorvan_desktopApplication.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QHash>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

QStringList& captured()
{
    static QStringList list;
    return list;
}

QtMessageHandler previousHandler = nullptr;

void capture(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        captured() << message;
    else if (message.contains(QLatin1String("Binding loop")))
        captured() << message;
    if (previousHandler)
        previousHandler(type, context, message);
}

// Documents that are not created here, and why.
const QHash<QString, QString>& notCreated()
{
    static const QHash<QString, QString> reasons = {
        {QStringLiteral("qrc:/qml/MainWindow.qml"), QStringLiteral("the program's own window, already loaded")},
        {QStringLiteral("qrc:/qml/Colors.qml"), QStringLiteral("singleton, reached through its import")},
        {QStringLiteral("qrc:/qml/Fonts.qml"), QStringLiteral("singleton, reached through its import")},
        {QStringLiteral("qrc:/qml/Style.qml"), QStringLiteral("singleton, reached through its import")},
    };
    return reasons;
}

// Required inputs of documents that cannot be made without them.
QVariantMap requiredInputs(const QString& url)
{
    Q_UNUSED(url);
    return {};
}

QStringList documents()
{
    QStringList list;
    QDirIterator it(QStringLiteral(":/qml"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        list << QStringLiteral("qrc") + it.next();
    list.sort();
    return list;
}

} // namespace

TEST(QmlDocuments, EveryDocumentLoadsWithoutWarningsOrBindingLoops)
{
    ASSERT_TRUE(e2e::waitForBridge()) << e2e::clientLog().toStdString();
    ASSERT_TRUE(e2e::connectIntercom(QStringLiteral("mockdata"))) << e2e::clientLog().toStdString();
    QQuickWindow* window = e2e::mainWindow();
    ASSERT_TRUE(window);
    e2e::waitFor([] { return false; }, std::chrono::seconds(1));

    const QStringList all = documents();
    ASSERT_GT(all.size(), 100) << "the program's documents are not in its resources";
    QQmlEngine* engine = qmlEngine(window);
    ASSERT_TRUE(engine);
    QQmlContext* context = e2e::application().qmlContext();

    previousHandler = qInstallMessageHandler(capture);
    QStringList failures;
    int created = 0;
    for (const QString& url : all) {
        if (notCreated().contains(url))
            continue;
        captured().clear();
        QQmlComponent component(engine, QUrl(url), QQmlComponent::PreferSynchronous);
        e2e::waitFor([&] { return !component.isLoading(); }, std::chrono::seconds(10));
        if (component.isError()) {
            failures << url + QStringLiteral(": ") + component.errorString().trimmed();
            continue;
        }
        QObject* object = component.beginCreate(context);
        if (!object) {
            failures << url + QStringLiteral(": not created: ") + component.errorString().trimmed();
            continue;
        }
        const QVariantMap inputs = requiredInputs(url);
        component.setInitialProperties(object, inputs);
        if (auto* item = qobject_cast<QQuickItem*>(object))
            item->setParentItem(window->contentItem());
        component.completeCreate();
        if (component.isError())
            failures << url + QStringLiteral(": ") + component.errorString().trimmed();
        ++created;
        // Let the bindings and the deferred loads of the document run.
        e2e::waitFor([] { return false; }, std::chrono::milliseconds(50));
        delete object;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& message : std::as_const(captured()))
            failures << url + QStringLiteral(": ") + message;
    }
    qInstallMessageHandler(previousHandler);
    e2e::screenshot(QStringLiteral("gui-documents-after"));
    std::printf("[ documents ] %d created of %lld\n", created, static_cast<long long>(all.size()));
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " problems:\n" << failures.join(QLatin1Char('\n')).toStdString();
}
