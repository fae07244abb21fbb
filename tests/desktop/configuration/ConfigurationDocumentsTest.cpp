// The configuration windows' documents with real entities, action objects
// and handlers, offscreen, with no QML warning: what they show of an
// intercom that reports less than a live matrix does.

#include "ConfigurationFixture.h"
#include "../MainWindowStandIn.h"

#include "app/QmlRegistration.h"

#include <velmoclient/QmlEntityProxy.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

using namespace zorvan_desktopclient;

namespace {

// A Qt message handler is a plain function without an object, so the collected messages need
// static storage. All tests of the program share this list, which is why SetUp clears it.
QStringList& warnings()
{
    static QStringList list;
    return list;
}

// Keeps everything above debug and info level. While it is installed, messages aren't passed on to
// the previous handler, so debug output doesn't appear either.
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings() << message;
}

// Gives each test its own QML engine on top of the configuration fixture and fails it if any
// warning was logged between SetUp and the end of TearDown.
class ConfigurationDocumentsTest : public ConfigurationFixture {
protected:
    void SetUp() override
    {
        registerDocumentTypes();
        warnings().clear();
        // Installed before the engine is created, so warnings from setting it up count too.
        previous_ = qInstallMessageHandler(collectWarnings);
        engine = std::make_unique<QQmlEngine>();
        velmoclient::QmlEntityProxy::registerEntityProvider(engine->rootContext(), &context);
        actionObjects = makeActionObjects(&dispatcher);
        publishActionObjects(actionObjects, engine->rootContext());
        engine->rootContext()->setContextProperty(QStringLiteral("helpPath"), QUrl(QStringLiteral("file:///tmp/")));
        // Publishes each aliased entity under its alias, so that documents and the bindings passed
        // to load() can use names such as intercomFrameVm. This has to be done before a document
        // is loaded, as its bindings look the names up at once.
        for (const QString& alias : context.aliases())
            engine->rootContext()->setContextProperty(alias, context.entityByAlias(alias));
    }
    // The order matters: the window goes before the engine that its objects use, and the message
    // handler is restored only after both, so that warnings raised during destruction are caught
    // as well.
    void TearDown() override
    {
        root.reset();
        engine.reset();
        qInstallMessageHandler(previous_);
        EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
    }

    // Loads `document` (folder/Name under qrc:/qml) in a window of its own.
    QQuickWindow* load(const QString& document, const QString& bindings)
    {
        QQmlComponent component(engine.get());
        // Wraps the document in a window: %1 is the folder to import, %2 the type name and %3 its
        // bindings. For configuration/IntercomOptionsView the folder is configuration and the type
        // IntercomOptionsView. The object name doc is how the tests find it again.
        const QString source = QStringLiteral(
            "import QtQuick\nimport QtQuick.Controls\nimport \"qrc:/qml/%1\"\n"
            "ApplicationWindow { width: 900; height: 600; visible: true; color: '#36393c'\n"
            "  %2 { id: doc; objectName: 'doc'; %3 }\n}\n")
                                   .arg(document.section('/', 0, 0), document.section('/', 1), bindings);
        component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/test/%1.qml").arg(document.section('/', 1))));
        // Replaces any window loaded earlier. The fixture owns the new one; the pointer returned
        // is only borrowed.
        root.reset(createAsMainWindow(component, engine->rootContext()));
        EXPECT_TRUE(root) << component.errorString().toStdString();
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        // After a failed load the window is null and that is what the caller gets, so the tests
        // assert on the result.
        if (window) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        QTest::qWait(50);
        return window;
    }
    QList<QQuickItem*> items(const QString& name) const
    {
        // A dialog is drawn in a window of its own.
        QList<QQuickItem*> found;
        // Goes through all top-level windows of the application, not just the loaded one, and adds
        // up the matches of all of them.
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (auto* quick = qobject_cast<QQuickWindow*>(window))
                collect(quick->contentItem(), name, found);
        }
        return found;
    }
    // Returns null when nothing matches. drawn() accepts that, so the two can be combined while
    // waiting for an item to appear.
    QQuickItem* item(const QString& name) const
    {
        const QList<QQuickItem*> found = items(name);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Walks the visual children, depth first and a parent before its children. Items made by a
    // view are found this way even where their QObject parent is a different one.
    static void collect(QQuickItem* from, const QString& name, QList<QQuickItem*>& found)
    {
        if (from->objectName() == name)
            found << from;
        for (QQuickItem* child : from->childItems())
            collect(child, name, found);
    }
    // True only if the item and all its visual ancestors are visible. For null the loop doesn't
    // run and the last line gives false.
    static bool drawn(QQuickItem* item)
    {
        for (QQuickItem* at = item; at != nullptr; at = at->parentItem())
            if (!at->isVisible())
                return false;
        return item != nullptr;
    }
    IntercomConfigurationModel* configurationModel() const
    {
        return alias<IntercomConfigurationModel>("intercomConfigurationModel");
    }

    std::unique_ptr<QQmlEngine> engine;
    // Owned by the fixture and not by the engine. TearDown destroys the engine first, so nothing
    // in a document can reach an action object that is already gone.
    std::vector<std::unique_ptr<QObject>> actionObjects;
    std::unique_ptr<QObject> root;

private:
    QtMessageHandler previous_ = nullptr;
};

} // namespace

// Frames of 8 ports, none of the standard sizes: each box shows its frame's
// count, and a frame grown to 16 still offers its own 8.
TEST_F(ConfigurationDocumentsTest, EachFramesOwnPortCountIsShownAndOffered)
{
    // Three frames in a row with 8 ports each, starting at 1, 9 and 17.
    addLiveFrame(0, 1, 8);
    addLiveFrame(1, 9, 8);
    addLiveFrame(2, 17, 8);
    dispatcher.dispatch(LoadLiveFramesAction{IntercomDeviceType::HALVO});
    ASSERT_TRUE(load(QStringLiteral("configuration/IntercomSizeFrameListView"),
                     QStringLiteral("anchors.fill: parent; viewModel: intercomFrameVm")));
    // The boxes are created by a view, so the test waits until there is one for each frame before
    // it reads them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return items(QStringLiteral("portsChoice")).size() == 3; }));
    for (QQuickItem* choice : items(QStringLiteral("portsChoice")))
        EXPECT_EQ(choice->property("currentText").toString(), QStringLiteral("8"));

    // Sets the frame at index 0 to 16 ports. The box is looked up anew on each try, as the view
    // may replace it when the model changes.
    dispatcher.dispatch(ChangePortIndexAction{16, 0});
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return items(QStringLiteral("portsChoice")).value(0)->property("currentText").toString() == QStringLiteral("16");
    }));
    QQuickItem* first = items(QStringLiteral("portsChoice")).value(0);
    const QVariantList choices = first->property("choices").toList();
    // 8 has to stay on offer although the frame now has 16 ports, next to standard sizes such as
    // 128. Otherwise the user couldn't go back.
    EXPECT_TRUE(choices.contains(QVariant(8))) << choices.size();
    EXPECT_TRUE(choices.contains(QVariant(128)));
    EXPECT_EQ(items(QStringLiteral("portsChoice")).value(1)->property("currentText").toString(), QStringLiteral("8"));
}

// Without the intercom's sizing figures the results say they are not known;
// with them, the panels show them.
TEST_F(ConfigurationDocumentsTest, TheResizingResultsShowFiguresOnlyWhenTheIntercomGaveThem)
{
    configurationModel()->setTestResult(ConfigurationChangeResult::SUCCESS);
    ASSERT_TRUE(load(QStringLiteral("configuration/IntercomResizingResultsDialog"), QString()));
    // The dialog's type is known to QML only, so it is opened by method name through the
    // meta-object.
    QMetaObject::invokeMethod(root->findChild<QObject*>(QStringLiteral("doc")), "open");
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawn(item(QStringLiteral("figuresUnknownText"))); }));
    EXPECT_FALSE(drawn(item(QStringLiteral("memoryPanels"))));

    // The dialog stays open while the figures arrive, so this also checks that it follows the
    // model without being opened again.
    configurationModel()->setRamUsage(1234567);
    configurationModel()->setRamAvailable(4000000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawn(item(QStringLiteral("memoryPanels"))); }));
    EXPECT_FALSE(drawn(item(QStringLiteral("figuresUnknownText"))));
}

// An option the intercom has not reported reads as not known, not as an
// empty box; a reported one shows its value.
TEST_F(ConfigurationDocumentsTest, AnUnreportedOptionReadsAsNotKnown)
{
    ASSERT_TRUE(load(QStringLiteral("configuration/IntercomOptionsView"), QStringLiteral("anchors.fill: parent")));
    QQuickItem* priority = item(QStringLiteral("choice_setMaximumIfbPriority"));
    ASSERT_TRUE(priority);
    EXPECT_EQ(priority->property("displayText").toString(), QStringLiteral("not known"));
    // The same box has to follow the model from the placeholder to the reported value, without
    // loading the view again.
    configurationModel()->setMaximumIfbPriority(4);
    EXPECT_TRUE(QTest::qWaitFor([&] { return priority->property("displayText").toString() == QStringLiteral("4"); }));
}

// A grey Apply of the configuration dialog says what it waits for.
TEST_F(ConfigurationDocumentsTest, AGreyApplySaysWhy)
{
    ASSERT_TRUE(load(QStringLiteral("configuration/IntercomConfigurationDialog"), QString()));
    QMetaObject::invokeMethod(root->findChild<QObject*>(QStringLiteral("doc")), "open");
    // Each row sets the three model values that the text depends on. A pending test and an
    // untested configuration share the result UNKNOWN and are told apart by the pending flag
    // alone.
    struct Case {
        ConfigurationChangeResult::Type result;
        bool pending;
        bool valid;
        const char* text;
    } cases[] = {
        {ConfigurationChangeResult::UNKNOWN, false, false, "Apply is enabled once Test has passed."},
        {ConfigurationChangeResult::UNKNOWN, true, false, "Apply waits for the test's result."},
        {ConfigurationChangeResult::INSUFFICIENT_RAM, false, false,
         "Apply is disabled: the last test failed. Change the configuration and test again."},
        {ConfigurationChangeResult::SUCCESS, false, true, ""},
    };
    // All rows run in one open dialog, so the text also has to change from one reason to the next.
    for (const Case& c : cases) {
        configurationModel()->setTestResult(c.result);
        configurationModel()->setIsTestPending(c.pending);
        configurationModel()->setIsValidConfiguration(c.valid);
        QTest::qWait(20);
        QQuickItem* why = item(QStringLiteral("applyBlockedText"));
        ASSERT_TRUE(why);
        // The reason has to be visible exactly when Apply is blocked. In the valid row the item
        // still exists but is hidden, and its text isn't compared.
        EXPECT_EQ(drawn(why), !c.valid) << c.text;
        if (!c.valid) {
            EXPECT_EQ(why->property("text").toString(), QString::fromLatin1(c.text));
        }
    }
}

// A port of unknown type opens its type menu too; Escape closes an open
// type menu and leaves the dialog open with its edits.
TEST_F(ConfigurationDocumentsTest, EscapeClosesTheOpenTypeMenuAlone)
{
    // One frame with two ports. The second has connection 8, which isn't among the available types
    // 1, 4, 5 and 0, so its row has to read UNKNOWN.
    ASSERT_TRUE(receive(
        R"({"messageType":87,"frameMapping":{"frames":[{"frameIndex":0,"type":1,"portCount":2,"isCloud":false,)"
        R"("availableConnectionTypes":[1,4,5,0],"portAllocationTable":[)"
        R"({"portIndex":0,"connection":1,"allocationIndex":0,"warning":0},)"
        R"({"portIndex":1,"connection":8,"allocationIndex":1,"warning":1}]}]}})"));
    ASSERT_TRUE(load(QStringLiteral("dialogs/PortAllocationDialog"), QString()));
    QObject* dialog = root->findChild<QObject*>(QStringLiteral("doc"));
    // Port rows are named from 1, so portRow2 is the port with index 1. Both conditions are needed
    // before clicking: the dialog fully open and the row drawn.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->property("opened").toBool() && drawn(item(QStringLiteral("portRow2"))); }));
    // The dialog's own window takes the clicks and the keys.
    QQuickWindow* window = item(QStringLiteral("portRow2"))->window();
    // The row's type text and its menu, found as a user's click finds them.
    const auto typeOf = [&](const QString& row) {
        // The search is limited to the row, because each row has a text of this name.
        QList<QQuickItem*> texts;
        collect(item(row), QStringLiteral("typeText"), texts);
        return texts.value(0);
    };
    const auto menuOf = [&](const QString& row) -> QObject* {
        QQuickItem* at = item(row);
        if (at == nullptr)
            return nullptr;
        // A popup is not a visual item, so collect() wouldn't find it; it is searched among the
        // QObject children. The class is compared by name because Qt doesn't offer it in its
        // public C++ headers.
        for (QObject* child : at->findChildren<QObject*>())
            if (child->inherits("QQuickPopup"))
                return child;
        return nullptr;
    };
    // Clicks the middle of the target, converted to scene coordinates, which are the ones the
    // window expects.
    const auto clickOn = [&](QQuickItem* target) {
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    };

    // The row of unknown type is tried first. portRow1 comes last, so its menu is the open one
    // when Escape is pressed.
    for (const QString& row : {QStringLiteral("portRow2"), QStringLiteral("portRow1")}) {
        ASSERT_TRUE(typeOf(row) && menuOf(row)) << row.toStdString();
        clickOn(typeOf(row));
        EXPECT_TRUE(QTest::qWaitFor([&] { return menuOf(row) && menuOf(row)->property("opened").toBool(); }, 2000))
            << row.toStdString();
    }
    EXPECT_EQ(typeOf(QStringLiteral("portRow2"))->property("text").toString(), QStringLiteral("UNKNOWN"));
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        QObject* menu = menuOf(QStringLiteral("portRow1"));
        return menu && !menu->property("visible").toBool();
    }));
    // Gives the dialog time to react to the same key press; checked at once, it might merely not
    // have closed yet.
    QTest::qWait(50);
    EXPECT_TRUE(dialog->property("opened").toBool());
}
