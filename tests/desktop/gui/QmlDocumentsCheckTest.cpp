// Every document of the program, created against the running main window's
// context with the client connected to a simulated intercom: none may print a
// QML warning or report a binding loop.

#include "ClientSession.h"

#include "app/Zorvan_desktopApplication.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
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
        {QStringLiteral("qrc:/qml/porteditor/SetupPageComboBoxDelegate.qml"),
         QStringLiteral("a combo box delegate: the view gives it its index")},
    };
    return reasons;
}

// The document's own required inputs (declared on its root element) with
// empty values of their types, and the inputs a few documents cannot do
// without, as their users hand them over.
QVariantMap requiredInputs(const QString& url, QQuickWindow* window)
{
    QVariantMap inputs;
    QFile file(url.mid(3)); // ":/qml/..."
    if (file.open(QIODevice::ReadOnly)) {
        static const QRegularExpression declaration(QStringLiteral("^    required property (\\w+) (\\w+)"),
                                                    QRegularExpression::MultilineOption);
        auto matches = declaration.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext()) {
            const auto match = matches.next();
            const QString type = match.captured(1);
            QVariant empty = QVariant::fromValue<QObject*>(nullptr);
            if (type == QLatin1String("bool"))
                empty = false;
            else if (type == QLatin1String("int") || type == QLatin1String("real"))
                empty = 0;
            else if (type == QLatin1String("string") || type == QLatin1String("color"))
                empty = QString();
            inputs.insert(match.captured(2), empty);
        }
    }
    const QString name = url.section(QLatin1Char('/'), -1);
    // The list editors' members dialog is the resource dialog with its inputs.
    if (name == QLatin1String("MembersAdvancedSearchDialog.qml"))
        inputs.insert(requiredInputs(QStringLiteral("qrc:/qml/listeditors/ResourceAdvancedSearchDialog.qml"), window));
    // The list editors' block is the resource key block: its hosts give what it needs.
    if (name == QLatin1String("MemberKeyBlock.qml"))
        inputs.insert(requiredInputs(QStringLiteral("qrc:/qml/porteditor/ResourceKeyBlock.qml"), window));
    // The list editors built on the member list frame take its inputs.
    static const QStringList onTheFrame = {QStringLiteral("AssignmentGroupEditor.qml"),
                                           QStringLiteral("IFBSpecialListEditor.qml"),
                                           QStringLiteral("PartyLineEditor.qml"), QStringLiteral("SpecialListEditor.qml")};
    if (onTheFrame.contains(name)) {
        inputs.insert(QStringLiteral("focusedWidget"), QVariant::fromValue<QObject*>(nullptr));
        inputs.insert(QStringLiteral("focusedComponent"), QVariant::fromValue<QObject*>(nullptr));
        inputs.insert(QStringLiteral("parentWindow"), QVariant());
    }
    if (inputs.contains(QStringLiteral("parentWindow")))
        inputs.insert(QStringLiteral("parentWindow"), QVariant::fromValue<QObject*>(window));
    if (name == QLatin1String("MobileAppPreviewKey.qml")) {
        inputs.insert(QStringLiteral("color"), QStringLiteral("black"));
        inputs.insert(QStringLiteral("textColor"), QStringLiteral("white"));
    }
    // Popups look for their window through their parent item.
    if (name == QLatin1String("WorkspacesErrorDialog.qml") || name == QLatin1String("WorkspacesSavePopup.qml"))
        inputs.insert(QStringLiteral("parent"), QVariant::fromValue<QObject*>(window->contentItem()));
    if (name == QLatin1String("EditorDock.qml"))
        inputs.insert(QStringLiteral("uniqueName"), QStringLiteral("Document check"));
    if (name == QLatin1String("KPEditorKDDW.qml"))
        inputs.insert(QStringLiteral("editorNumber"), 999);
    return inputs;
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
        const QVariantMap inputs = requiredInputs(url, window);
        component.setInitialProperties(object, inputs);
        if (auto* item = qobject_cast<QQuickItem*>(object))
            item->setParentItem(window->contentItem());
        else if (object->metaObject()->indexOfProperty("parent") >= 0)
            object->setProperty("parent", QVariant::fromValue(static_cast<QObject*>(window->contentItem())));  // a popup, as its loader places it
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

// Every dock of the main window opened as the header opens it: its content
// document is created by the dock's own loader, with what the dock hands it.
TEST(QmlDocuments, EveryWindowOpensWithItsContentAndWithoutWarnings)
{
    ASSERT_TRUE(e2e::waitForBridge()) << e2e::clientLog().toStdString();
    ASSERT_TRUE(e2e::connectIntercom(QStringLiteral("mockdata"))) << e2e::clientLog().toStdString();
    const QStringList docks = {
        QStringLiteral("intercomManagerDock"), QStringLiteral("propertiesEditorDock"),
        QStringLiteral("partyLineEditorDock"), QStringLiteral("ifbEditorDock"),
        QStringLiteral("ifbSpecialListEditorDock"), QStringLiteral("specialListEditorDock"),
        QStringLiteral("assignmentGroupEditorDock"), QStringLiteral("namesEditorDock"),
        QStringLiteral("debugWindowDock")};
    // Faults of the program at the time of writing, reported; listed here so
    // that the rest of the windows stay checked.
    const QHash<QString, QString> knownFaults = {
};
    previousHandler = qInstallMessageHandler(capture);
    QStringList failures;
    // A keypanel editor's content is its editor, showing its view model.
    auto check = [&](const QString& dock, const QString& expression, const QString& content = QStringLiteral(".content")) {
        captured().clear();
        e2e::run(QStringLiteral("window.openDockWidget(%1)").arg(expression));
        e2e::waitFor([] { return false; }, std::chrono::milliseconds(300));
        // A dock that builds its content over several frames gets the time to.
        e2e::waitFor([&] { return !e2e::run(expression + content + QStringLiteral(" === null")).toBool(); });
        if (!e2e::run(expression + QStringLiteral(".isOpen")).toBool())
            failures << dock + QStringLiteral(": did not open");
        if (e2e::run(expression + content + QStringLiteral(" === null")).toBool()) {
            if (knownFaults.contains(dock))
                std::printf("[ known fault ] %s: no content: %s\n", qPrintable(dock), qPrintable(knownFaults[dock]));
            else
                failures << dock + QStringLiteral(": no content");
        }
        for (const QString& message : std::as_const(captured()))
            failures << dock + QStringLiteral(": ") + message;
        e2e::screenshot(QStringLiteral("gui-window-") + dock);
    };
    for (const QString& dock : docks)
        check(dock, QStringLiteral("window.") + dock);
    e2e::run(QStringLiteral("window.addKeypanelWidget(1)"));
    check(QStringLiteral("keypanelEditor"), QStringLiteral("window.liveKeypanelEditors()[0]"),
          QStringLiteral(".editor.editorViewModel"));
    qInstallMessageHandler(previousHandler);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

namespace {

// The button's own words: a ToolbarButton's contentText or an ActionButton's text.
QString buttonText(QQuickItem* item)
{
    const char* name = item->metaObject()->className();
    if (qstrncmp(name, "ToolbarButton", 13) == 0)
        return item->property("contentText").toString();
    if (qstrncmp(name, "ActionButton", 12) == 0)
        return item->property("text").toString();
    return QString();
}

void collectButtons(QQuickItem* item, QList<QQuickItem*>& buttons)
{
    if (!item || !item->isVisible())
        return;
    if (!buttonText(item).isEmpty())
        buttons << item;
    for (QQuickItem* child : item->childItems())
        collectButtons(child, buttons);
}

// The drawn content of a document: its window, its popup or the popup it
// hosts as "dialog", opened as its opener would.
QQuickItem* openedContent(QObject* object)
{
    if (auto* window = qobject_cast<QQuickWindow*>(object)) {
        window->show();
        return window->contentItem();
    }
    QObject* popup = object->inherits("QQuickPopup") ? object : object->property("dialog").value<QObject*>();
    if (!popup || !popup->inherits("QQuickPopup"))
        return nullptr;
    QMetaObject::invokeMethod(popup, "open");
    return popup->property("contentItem").value<QQuickItem*>();
}

} // namespace

// In every dialog a button row with "Cancel" has it right of its accepting
// buttons: the order of the Windows form, which Linux follows.
TEST(QmlDocuments, EveryDialogHasItsAcceptingButtonsLeftOfCancel)
{
    ASSERT_TRUE(e2e::waitForBridge()) << e2e::clientLog().toStdString();
    ASSERT_TRUE(e2e::connectIntercom(QStringLiteral("mockdata"))) << e2e::clientLog().toStdString();
    QQuickWindow* window = e2e::mainWindow();
    ASSERT_TRUE(window);
    QQmlEngine* engine = qmlEngine(window);
    QQmlContext* context = e2e::application().qmlContext();

    QStringList failures;
    QStringList checked;
    for (const QString& url : documents()) {
        if (notCreated().contains(url))
            continue;
        QFile source(url.mid(3));
        if (!source.open(QIODevice::ReadOnly) || !source.readAll().contains("Cancel"))
            continue;
        QQmlComponent component(engine, QUrl(url), QQmlComponent::PreferSynchronous);
        e2e::waitFor([&] { return !component.isLoading(); }, std::chrono::seconds(10));
        QObject* object = component.beginCreate(context);
        if (!object)
            continue;
        component.setInitialProperties(object, requiredInputs(url, window));
        if (auto* item = qobject_cast<QQuickItem*>(object))
            item->setParentItem(window->contentItem());
        else if (object->metaObject()->indexOfProperty("parent") >= 0)
            object->setProperty("parent", QVariant::fromValue(static_cast<QObject*>(window->contentItem())));
        component.completeCreate();
        QQuickItem* content = openedContent(object);
        // Let the popup open and its rows lay out.
        e2e::waitFor([] { return false; }, std::chrono::milliseconds(150));
        QList<QQuickItem*> buttons;
        collectButtons(content, buttons);
        for (QQuickItem* cancel : std::as_const(buttons)) {
            if (buttonText(cancel) != QLatin1String("Cancel"))
                continue;
            const qreal cancelX = cancel->mapToScene(QPointF()).x();
            for (QQuickItem* other : std::as_const(buttons)) {
                if (other == cancel || other->parentItem() != cancel->parentItem())
                    continue;
                checked << url.section(QLatin1Char('/'), -1);
                if (other->mapToScene(QPointF()).x() > cancelX)
                    failures << url + QStringLiteral(": \"") + buttonText(other) + QStringLiteral("\" right of \"Cancel\"");
            }
        }
        delete object;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    checked.removeDuplicates();
    // The check saw the rows it is about.
    for (const char* name : {"ClearPendingChangesDialog.qml", "ConnectToIntercomDialog.qml", "SwitchToFileModeDialog.qml",
                             "ResourceImportPendingChangesWarningDialog.qml", "PortAllocationDialog.qml", "EditorClearDialog.qml"})
        EXPECT_TRUE(checked.contains(QLatin1String(name))) << name << " not checked; checked: " << checked.join(u' ').toStdString();
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}
