// Every document of the list editors and the IFB editor loads with real
// entities, action objects and handlers, with no QML warning; each editor is
// rendered to <build>/screenshots/ for review. A few gestures are driven
// through the documents and checked at the requests they send.

#include "ListEditorFixture.h"
#include "../MainWindowStandIn.h"
#include "../Screenshot.h"

#include "app/QmlRegistration.h"
#include "app/RegisteredTypes.h"
#include "view/PayloadAdapters.h"

#include <velmoclient/QmlEntityProxy.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

using namespace zorvan_desktopclient;

namespace {

// The collected messages live in a function-local static because a Qt message handler is a plain
// function and gets no user pointer. The list outlasts each test, so SetUp empties it before the
// handler goes in, and TearDown fails the test if anything is left in it.
QStringList& warnings()
{
    static QStringList list;
    return list;
}

void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Warnings, critical and fatal messages are kept; debug and info output is dropped. Nothing is
    // passed on to the earlier handler, so a kept message first shows in the failure text of
    // TearDown.
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings() << message;
}

// The fixture's registry and handlers, published to an engine as the
// application publishes them.
class EditorDocumentsTest : public ListEditorFixture {
protected:
    // The order matters. Types are registered before a document can import them, and the handler
    // goes in before the engine exists, so messages from building the engine count too. Names are
    // published on the root context before load() creates a document, whose bindings look them up
    // as they are first evaluated.
    void SetUp() override
    {
        registerDocumentTypes();
        warnings().clear();
        previous_ = qInstallMessageHandler(collectWarnings);
        engine = std::make_unique<QQmlEngine>();
        velmoclient::QmlEntityProxy::registerEntityProvider(engine->rootContext(), &context);
        actionObjects = makeActionObjects(&dispatcher);
        publishActionObjects(actionObjects, engine->rootContext());
        engine->rootContext()->setContextProperty(QStringLiteral("helpPath"), QUrl(QStringLiteral("file:///tmp/")));
        // The start-up singletons by alias, as the application publishes them.
        for (const QString& alias : context.aliases())
            engine->rootContext()->setContextProperty(alias, context.entityByAlias(alias));
        connectIntercom();
    }
    // The window goes before the engine that created its objects, and the collecting handler stays
    // until both are gone, so a warning raised during destruction still fails the test. The check
    // comes last for that reason, after the earlier handler is back.
    void TearDown() override
    {
        root.reset();
        engine.reset();
        qInstallMessageHandler(previous_);
        EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
    }

    // Loads `document` (a folder/Name under qrc:/qml) in a window of its own.
    QQuickWindow* load(const QString& document, const QString& bindings, int width = 900, int height = 560)
    {
        QQmlComponent component(engine.get());
        // The text of a small main window with the document inside. For "listeditors/IFBEditor"
        // the part before the slash completes the import and the part after it names the element.
        // The three-string arg() fills %1 to %3 in one pass; each later arg() takes the lowest
        // placeholder left, so width, height and the anchors line must follow in that order.
        // Documents under dialogs/ get no anchors.
        const QString source = QStringLiteral(
            "import QtQuick\nimport QtQuick.Controls\nimport DragAdapter 1.0\nimport \"qrc:/qml/%1\"\n"
            "ApplicationWindow { width: %4; height: %5; visible: true; color: '#36393c'\n"
            // What the key blocks read of the main window.
            "  property bool isMac: false; property bool kpsHidden: false; readonly property QtObject dragBoard: QDrag {}\n"
            "  %2 { id: doc; objectName: 'doc'; %6 %3 }\n}\n")
                                   .arg(document.section('/', 0, 0), document.section('/', 1), bindings)
                                   .arg(width)
                                   .arg(height)
                                   .arg(document.startsWith(QLatin1String("dialogs/")) ? QString() : QStringLiteral("anchors.fill: parent;"));
        // The URL names no real resource: it is the base address of the text, and puts the
        // document's name into the messages the engine reports for it.
        component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/test/%1.qml").arg(document.section('/', 1))));
        // The documents reach the main window by name; the test's window stands in.
        root.reset(createAsMainWindow(component, engine->rootContext()));
        // An ASSERT would not compile in a function that returns a value, so a failed load is
        // recorded here and comes back as null; callers assert on the result before they go on.
        EXPECT_TRUE(root) << component.errorString().toStdString();
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        if (window) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        // Runs the event loop a little longer, so that queued work after the first exposure, and
        // the warnings it may raise, happen before the caller looks at the items.
        QTest::qWait(100);
        return window;
    }
    void screenshot(QQuickWindow* window, const QString& name)
    {
        EXPECT_TRUE(saveScreenshot(window, QStringLiteral(SCREENSHOT_DIR), name));
    }
    // Found through the visual tree: repeater and loader items have no QObject parent.
    template <typename T>
    T* item(const char* objectName)
    {
        // Null comes back in three cases: no window is loaded, no item has the name, or the item
        // found is not a T.
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        return window ? qobject_cast<T*>(find(window->contentItem(), QString::fromLatin1(objectName))) : nullptr;
    }
    // Carries out pending polish, where items such as positioners and layouts place their
    // children, without waiting for a frame. Parents go before their children, so a child is
    // polished after its parent has placed it.
    static void polishAll(QQuickItem* from)
    {
        from->ensurePolished();
        for (QQuickItem* child : from->childItems())
            polishAll(child);
    }
    // Searches depth first and tests an item before its children. Where a name repeats, as in the
    // rows of a list, the first match in child order is returned, so callers get one row's item
    // and not a set. A null start gives null.
    static QQuickItem* find(QQuickItem* from, const QString& name)
    {
        if (!from)
            return nullptr;
        if (from->objectName() == name)
            return from;
        for (QQuickItem* child : from->childItems())
            if (QQuickItem* found = find(child, name))
                return found;
        return nullptr;
    }
    // Fetches the context's own shared pointer for the raw one the fixture's makers return.
    // Wrapping the raw pointer in a new QSharedPointer would create a second owner and delete the
    // entity twice.
    QSharedPointer<KeyAssignmentResource> shared(KeyAssignmentResource* r)
    {
        return context.getSharedPointerById<KeyAssignmentResource>(r->getId());
    }

    // TearDown resets root and then engine by hand; actionObjects is left to the fixture's
    // destructor, so these objects are still there while the documents and the engine are
    // destroyed. Without TearDown, reverse declaration order would also take root before engine.
    std::unique_ptr<QQmlEngine> engine;
    std::vector<std::unique_ptr<QObject>> actionObjects;
    std::unique_ptr<QObject> root;

private:
    // The handler SetUp displaced. It is process-wide state, so TearDown must put it back for the
    // tests that run afterwards.
    QtMessageHandler previous_ = nullptr;
};

// Bindings for the three frame properties of the editor documents, all null because no surrounding
// frame exists here. load() places them inside the element, so they are separated by semicolons as
// in QML source.
const char* frameBindings = "focusedWidget: null; focusedComponent: null; parentWindow: null";

// Fills the view model first, then loads the document and compares what it shows with the
// entities. The gestures that follow are checked by the requests they add, so each group of them
// starts from a cleared list or reads the last entry.
TEST_F(EditorDocumentsTest, SpecialListEditorShowsItsListMembersAndRelays)
{
    // The predicate accepts whatever it is given, so this is the one view model of that type the
    // context finds. The document reads the same entities, which is how values set here reach the
    // screen.
    auto vm = context.find<SpecialListEditorViewModel>([](SpecialListEditorViewModel*) { return true; });
    auto list = vm->activeSL();
    // The arguments are the role and the one-based number of the resource. Requests carry the
    // number less one, so list 3 appears as index 2 at the end of this test.
    KeyAssignmentResource* named = resource(3, 3, "SL-3");
    named->setDescription("Studio A talkback");
    list->setResourceDetail(shared(named));
    list->setResourceIndex(3);
    list->setPendingChangesCount(2);
    for (int port : {5, 7, 12})
        member<ResourceListMember>(list->memberLists(), resource(0, port, QStringLiteral("CAM %1").arg(port)), port);
    list->setRelayIndex1(shared(resource(4, 2, "RY-2")));
    list->setIsRelayIndex1_changed(true);
    vm->setNullAssignmentResource(shared(noAssignment()));
    alias<IntercomDevice>("activeIntercom")->setSpecialListCount(16);

    QQuickWindow* window = load(QStringLiteral("listeditors/SpecialListEditor"), QString::fromLatin1(frameBindings));
    ASSERT_TRUE(window);
    auto* members = item<QQuickItem>("memberList");
    ASSERT_TRUE(members);
    EXPECT_EQ(3, members->property("count").toInt());
    // Relay slot 0 shows relayIndex1, slot 3 relayIndex4 (empty here).
    auto* first = item<QQuickItem>("relayBlock0");
    auto* last = item<QQuickItem>("relayBlock3");
    ASSERT_TRUE(first && last);
    // Compares object addresses, so the block must show this very entity and not another one with
    // the same name.
    EXPECT_EQ(list->relayIndex1().data(), first->property("model").value<QObject*>());
    EXPECT_TRUE(first->property("changed").toBool());
    EXPECT_EQ(list->relayIndex4().data(), last->property("model").value<QObject*>());
    screenshot(window, QStringLiteral("SpecialListEditor"));
    // Choosing in slot 0 and slot 3 sets relay 0 and relay 3.
    KeyAssignmentResource* relay = resource(4, 7, "RY-7");
    // Loading may already have sent something; clearing here makes the count below cover the two
    // choices alone.
    requests.clear();
    // Emits the block's own signal in place of a choice made by hand. The argument is wrapped in a
    // QVariant because invokeMethod matches parameter types exactly.
    QMetaObject::invokeMethod(first, "assignmentChanged", Q_ARG(QVariant, QVariant::fromValue(relay->getId())));
    QMetaObject::invokeMethod(last, "assignmentChanged", Q_ARG(QVariant, QVariant::fromValue(relay->getId())));
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ(0, requests[0]["slml"]["relays"][0]["index"].asInt());
    EXPECT_EQ(3, requests[1]["slml"]["relays"][0]["index"].asInt());
    // Relay 7 was chosen, and the request carries it zero-based: 7 - 1 = 6. The slot index beside
    // it is zero-based already and goes out unchanged.
    EXPECT_EQ(6, requests[1]["slml"]["relays"][0]["relayResourceIndex"].asInt());

    // Delete removes the current member; with no current row it does nothing.
    requests.clear();
    // Key events go to the item with active focus, so without this call the list would not see the
    // Delete key and the check for an empty list of requests would prove nothing.
    members->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_Delete);
    EXPECT_TRUE(requests.empty());
    // Moving the current row also selects its member in the view model, with no separate click;
    // the next Delete then has a target.
    members->setProperty("currentIndex", 0);
    EXPECT_FALSE(vm->selectedResource().isNull()) << "the current row is selected";
    QTest::keyClick(window, Qt::Key_Delete);
    ASSERT_EQ(1u, requests.size());
    // Removal is sent as a membership update with "member" false, not as a message type of its
    // own.
    EXPECT_FALSE(requests[0]["slml"]["portMembers"][0]["member"].asBool());

    // The pending-change control sends this list's changes.
    auto* send = item<QQuickItem>("sendButton");
    ASSERT_TRUE(send);
    QMetaObject::invokeMethod(send, "clicked");
    ASSERT_FALSE(requests.empty());
    // The requests were not cleared after the deletion, so the last one is read. List 3 goes out
    // as index 2.
    EXPECT_EQ(27, requests.back()["messageType"].asInt());
    EXPECT_EQ(2, requests.back()["resource"][0]["resourceIndex"].asInt());
}

// Permanent and transient members are kept in two lists and shown in two views, so each is counted
// on its own: two permanent rows and one transient row.
TEST_F(EditorDocumentsTest, PartyLineEditorShowsPermanentAndTransientMembers)
{
    auto vm = context.find<PartyLineEditorViewModel>([](PartyLineEditorViewModel*) { return true; });
    auto list = vm->activePL();
    list->setResourceDetail(shared(resource(1, 4, "PL-4")));
    list->setResourceIndex(4);
    // A party line member takes the zero-based port, here 4 for port 5, where the members of the
    // other lists take the port number itself.
    auto* a = member<PartyLineMember>(list->permanentMemberLists(), resource(0, 5, "CAM 5"), 4);
    a->setIsTalker(true);
    a->setIsListener(true);
    auto* b = member<PartyLineMember>(list->permanentMemberLists(), resource(0, 9, "PROD"), 8);
    b->setIsListener(true);
    b->setIsListener_changed(true);
    member<PartyLineMember>(list->transientMemberLists(), resource(0, 20, "DIR"), 19)->setIsTalker(true);
    // The counts are set by hand to agree with the permanent members: CAM 5 and PROD listen, CAM 5
    // alone talks. The transient talker DIR is left out of them.
    vm->setPermanentListenersCount(2);
    vm->setPermanentTalkersCount(1);

    QQuickWindow* window = load(QStringLiteral("listeditors/PartyLineEditor"), QString::fromLatin1(frameBindings));
    ASSERT_TRUE(window);
    auto* members = item<QQuickItem>("memberList");
    ASSERT_TRUE(members);
    EXPECT_EQ(2, members->property("count").toInt());
    ASSERT_TRUE(item<QQuickItem>("transientList"));
    EXPECT_EQ(1, item<QQuickItem>("transientList")->property("count").toInt());
    screenshot(window, QStringLiteral("PartyLineEditor"));

    // The listen image of the first row (port 5, a listener) sends port 5 as
    // API index 4, not a listener.
    auto* listen = item<QQuickItem>("listenButton");
    // The lookup returns the first match in the visual tree, which is the row of CAM 5, the member
    // added first.
    ASSERT_TRUE(listen);
    requests.clear();
    // A real click rather than an invoked signal, so the button must be visible, uncovered and
    // where the layout put it. The centre is mapped to scene coordinates, which are those of the
    // window.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      listen->mapToScene(QPointF(listen->width() / 2, listen->height() / 2)).toPoint());
    expectSent({R"({"messageType":75,"pl":{"index":3,"memberList":[{"index":4,"member":true,"pll":false}]}})"});
}

// However wide the editor, what its header shows stands left of the
// pending-change control: the descriptions and member statistics go where
// they do not fit, and come back where they do.
TEST_F(EditorDocumentsTest, AListEditorsHeaderDrawsNothingOverItsPendingChangeControl)
{
    auto vm = context.find<PartyLineEditorViewModel>([](PartyLineEditorViewModel*) { return true; });
    auto list = vm->activePL();
    list->setResourceDetail(shared(resource(1, 4, "PL-4")));
    list->setResourceIndex(4);
    member<PartyLineMember>(list->transientMemberLists(), resource(0, 20, "DIR"), 19)->setIsTalker(true);

    QQuickWindow* window = load(QStringLiteral("listeditors/PartyLineEditor"), QString::fromLatin1(frameBindings));
    ASSERT_TRUE(window);
    auto* pending = item<QQuickItem>("pendingChangeControl");
    ASSERT_TRUE(pending);
    // The parts have different parents, so their own coordinates can't be compared; scene
    // coordinates can.
    const auto sceneRect = [](QQuickItem* it) { return it->mapRectToScene(QRectF(0, 0, it->width(), it->height())); };
    // The shown parts that reach into the control, "" for none.
    const auto overlapping = [&] {
        QString names;
        for (const char* name : {"selector", "listDescriptions", "listStatistics"}) {
            QQuickItem* part = item<QQuickItem>(name);
            // A part that is not found counts as overlapping, so a renamed item fails the test
            // instead of passing unseen. A hidden part is ignored. Touching counts as well: a
            // right edge at 300 against a control starting at 300 is reported.
            if (part == nullptr || (part->isVisible() && sceneRect(part).right() >= sceneRect(pending).left()))
                names += QString::fromLatin1(name) + QLatin1Char(' ');
        }
        return names;
    };
    // Guards against a hollow pass: a header that hid its statistics at each width would overlap
    // nothing.
    bool statisticsShown = false;
    // Goes through 41 widths, from 400 to 1200 in steps of 20, in one window, so parts must appear
    // again as it grows and not just be right after loading.
    for (int width = 400; width <= 1200; width += 20) {
        window->resize(width, 560);
        // A resize reaches the content item through the event loop, so the new width is awaited
        // before anything is measured.
        QTest::qWaitFor([&] { return window->contentItem()->width() == width; }, 2000);
        // Laid out as the next frame does it, twice: what shows or hides lays out its row again.
        for (int pass = 0; pass < 2; ++pass)
            polishAll(window->contentItem());
        // Taken after both passes, and checked without stopping the loop, so one run reports each
        // width that fails.
        const QString over = overlapping();
        EXPECT_TRUE(over.isEmpty()) << "at width " << width << ": " << over.toStdString();
        statisticsShown = statisticsShown || item<QQuickItem>("listStatistics")->isVisible();
    }
    EXPECT_TRUE(statisticsShown) << "the statistics showed at no width";
}

TEST_F(EditorDocumentsTest, IFBSpecialListEditorShowsMembersAndListenSource)
{
    auto vm = context.find<IFBSpecialListEditorViewModel>([](IFBSpecialListEditorViewModel*) { return true; });
    auto list = vm->activeIfbSl();
    list->setResourceDetail(shared(resource(14, 2, "IL-2")));
    list->setResourceIndex(2);
    member<ResourceListMember>(list->memberLists(), resource(2, 3, "IFB 3"), 3);
    list->setIsListenSource_set(true);
    // Listen source, its set flag and its changed flag are separate properties; the test sets all
    // three so that the block has a source and a pending change to show.
    list->setListenSource(shared(resource(0, 12, "MIX")));
    list->setIsListenSource_changed(true);
    vm->setNullAssignmentResource(shared(noAssignment()));

    QQuickWindow* window = load(QStringLiteral("listeditors/IFBSpecialListEditor"), QString::fromLatin1(frameBindings));
    ASSERT_TRUE(window);
    ASSERT_TRUE(item<QQuickItem>("listenSourceBlock"));
    EXPECT_EQ(list->listenSource().data(), item<QQuickItem>("listenSourceBlock")->property("model").value<QObject*>());
    screenshot(window, QStringLiteral("IFBSpecialListEditor"));
}

TEST_F(EditorDocumentsTest, AssignmentGroupEditorShowsMembersOfAnyType)
{
    auto vm = context.find<AssignmentGroupEditorViewModel>([](AssignmentGroupEditorViewModel*) { return true; });
    auto list = vm->activeAGRP();
    // An assignment group is an entity type of its own, so shared(), which looks up key assignment
    // resources, is not used here.
    list->setResourceDetail(context.getSharedPointerById<AssignmentGroupResource>(group(1, "AGRP-1")->getId()));
    list->setResourceIndex(1);
    member<ResourceListMember>(list->memberLists(), resource(1, 3, "PL 3"), 3);
    // The fourth argument is the matrix, so this port belongs to another intercom than the party
    // line above, and the list must still count both.
    member<ResourceListMember>(list->memberLists(), resource(0, 8, "REMOTE", 2), 8);

    QQuickWindow* window = load(QStringLiteral("listeditors/AssignmentGroupEditor"), QString::fromLatin1(frameBindings));
    ASSERT_TRUE(window);
    EXPECT_EQ(2, item<QQuickItem>("memberList")->property("count").toInt());
    screenshot(window, QStringLiteral("AssignmentGroupEditor"));
}

TEST_F(EditorDocumentsTest, EditorsWithNoListShowOnlyTheHeader)
{
    // No resource detail is set for these view models, which is what "no list" means to the
    // documents. Each load() replaces the window of the one before, so pointers to its items must
    // not be kept across rounds.
    for (const char* doc : {"SpecialListEditor", "PartyLineEditor", "IFBSpecialListEditor", "AssignmentGroupEditor"}) {
        SCOPED_TRACE(doc);
        QQuickWindow* window = load(QStringLiteral("listeditors/%1").arg(QLatin1String(doc)), QString::fromLatin1(frameBindings));
        ASSERT_TRUE(window);
        auto* toolBar = item<QQuickItem>("toolBar");
        ASSERT_TRUE(toolBar);
        // The tool bar exists but is hidden, while the member list is not created at all; hence a
        // visibility check here and a null check below.
        EXPECT_FALSE(toolBar->isVisible());
        EXPECT_FALSE(item<QQuickItem>("memberList"));
        EXPECT_EQ(QStringLiteral("-"), item<QQuickItem>("selectorIndex")->property("text").toString());
        screenshot(window, QStringLiteral("%1-empty").arg(QLatin1String(doc)));
    }
}

TEST_F(EditorDocumentsTest, ListSelectorArrowsStopAtTheEndsAndViewTheNextList)
{
    auto list = context.find<SpecialListEditorViewModel>([](SpecialListEditorViewModel*) { return true; })->activeSL();
    // Three lists exist and the device's count is set to 3 as well, so list 3 is the top and list
    // 1 the bottom for the arrows.
    for (int i = 1; i <= 3; ++i)
        resource(3, i, QStringLiteral("SL-%1").arg(i));
    list->setResourceDetail(shared(resource(3, 3, "SL-3")));
    list->setResourceIndex(3);
    // The editor asked for the list it shows.
    api.RequestSpecialList(2, 5);
    alias<IntercomDevice>("activeIntercom")->setSpecialListCount(3);
    ASSERT_TRUE(load(QStringLiteral("listeditors/SpecialListEditor"), QString::fromLatin1(frameBindings)));
    auto* selector = item<QQuickItem>("selector");
    ASSERT_TRUE(selector);
    requests.clear();
    QMetaObject::invokeMethod(selector, "up");
    EXPECT_TRUE(requests.empty()) << "no list above the highest";
    QMetaObject::invokeMethod(selector, "down");
    // Stepping down from list 3 first ends the subscription to index 2, then asks for index 1,
    // which is list 2. Request id 5 is the one this editor uses for its own requests.
    expectSent({R"({"messageType":17,"index":2,"type":3})", R"({"messageType":58,"requestType":0,"index":1,"requestId":5})"});
    // Just the detail is moved to list 1 here, so the lower stop must follow the resource on show
    // and not the number set earlier.
    list->setResourceDetail(shared(resource(3, 1, "SL-1")));
    requests.clear();
    QMetaObject::invokeMethod(selector, "down");
    EXPECT_TRUE(requests.empty()) << "no list below 1";
}

TEST_F(EditorDocumentsTest, ToolBarPasteFollowsEachEditorsRule)
{
    // This adapter is the test's own object, yet the tool bar pastes what is put in through it:
    // the clipboard contents are common to the two.
    QmlClipboardAdapter clipboard;
    auto pl = context.find<PartyLineEditorViewModel>([](PartyLineEditorViewModel*) { return true; })->activePL();
    pl->setResourceDetail(shared(resource(1, 4, "PL-4")));
    pl->setResourceIndex(4);
    KeyAssignmentResource* port = resource(0, 12, "CAM");
    KeyAssignmentResource* partyLine = resource(1, 2, "PL-2");
    ASSERT_TRUE(load(QStringLiteral("listeditors/PartyLineEditor"), QString::fromLatin1(frameBindings)));
    auto* toolBar = item<QQuickItem>("toolBar");
    ASSERT_TRUE(toolBar);
    requests.clear();
    // The second argument repeats the role given to resource(): 1 for the party line, 0 for the
    // port further down.
    clipboard.setKeyAssignmentResource(partyLine->getId(), 1, 0);
    QMetaObject::invokeMethod(toolBar, "paste");
    EXPECT_TRUE(requests.empty()) << "the party line takes ports only";
    clipboard.setKeyAssignmentResource(port->getId(), 0, 0);
    QMetaObject::invokeMethod(toolBar, "paste");
    // Port 12 goes out as index 11 on party line index 3, and a pasted port joins as a listener.
    expectSent({R"({"messageType":75,"pl":{"index":3,"memberList":[{"index":11,"member":true,"pll":true}]}})"});

    // The IFB editor: a party line is refused; "No Assignment" goes to the selected block.
    auto ifb = context.find<IFBEditorViewModel>([](IFBEditorViewModel*) { return true; })->activeIfb();
    ifb->setResourceDetail(shared(resource(2, 5, "IFB-5")));
    ifb->setResourceIndex(5);
    KeyAssignmentResource* none = noAssignment();
    ASSERT_TRUE(load(QStringLiteral("listeditors/IFBEditor"), QString::fromLatin1(frameBindings)));
    // The second load() destroyed the first window and the tool bar found in it, so items are
    // looked up afresh from here on.
    auto* view = item<QQuickItem>("ifbView");
    ASSERT_TRUE(view);
    // Block 2 is the output port, so the paste below must arrive as "outputPort" and leave the
    // other ports out of the request.
    view->setProperty("selectedBlock", 2);
    requests.clear();
    clipboard.setKeyAssignmentResource(partyLine->getId(), 1, 0);
    QMetaObject::invokeMethod(item<QQuickItem>("toolBar"), "paste");
    EXPECT_TRUE(requests.empty());
    clipboard.setKeyAssignmentResourceWithIndex(none->getId(), 1, 6, 0);
    QMetaObject::invokeMethod(item<QQuickItem>("toolBar"), "paste");
    // "No Assignment" has no port index and goes out as -1, while the IFB's own number is reduced
    // as usual, 5 to 4.
    expectSent({R"({"messageType":67,"ifb":{"index":4,"outputPort":-1}})"});
}

TEST_F(EditorDocumentsTest, IFBEditorShowsTheRoutingOfTheIfbOnShow)
{
    auto vm = context.find<IFBEditorViewModel>([](IFBEditorViewModel*) { return true; });
    auto ifb = vm->activeIfb();
    ifb->setResourceDetail(shared(resource(2, 5, "IFB-5")));
    ifb->setResourceIndex(5);
    ifb->setInputPort(shared(resource(0, 12, "MIX")));
    ifb->setOutputPort(shared(resource(0, 14, "TALENT")));
    ifb->setListenPort(shared(resource(0, 2, "DIR")));
    ifb->setIsListenSource_set(true);
    ifb->setIsOutputPort_changed(true);
    ifb->setDimLevel(12);
    ifb->setOutputGain(196);
    ifb->setPendingChangesCount(1);

    QQuickWindow* window = load(QStringLiteral("listeditors/IFBEditor"), QString::fromLatin1(frameBindings));
    ASSERT_TRUE(window);
    ASSERT_TRUE(item<QQuickItem>("ifbBlock0") && item<QQuickItem>("ifbBlock2"));
    // Block 0 shows the input port and block 2 the output port, each as the same object the IFB
    // holds.
    EXPECT_EQ(ifb->inputPort().data(), item<QQuickItem>("ifbBlock0")->property("model").value<QObject*>());
    EXPECT_EQ(ifb->outputPort().data(), item<QQuickItem>("ifbBlock2")->property("model").value<QObject*>());
    EXPECT_TRUE(item<QQuickItem>("ifbBlock2")->property("changed").toBool());
    // The level is a code and not decibels: 12 is shown as -6 dB, and 255, set further down, as
    // MUTE.
    EXPECT_EQ(QStringLiteral("-6 dB"), item<QQuickItem>("dimText")->property("text").toString());
    EXPECT_TRUE(item<QQuickItem>("outputGain")->isVisible());
    screenshot(window, QStringLiteral("IFBEditor"));

    // Changed while the document is open, so the text must follow by its binding, without a
    // reload.
    ifb->setDimLevel(255);
    EXPECT_EQ(QStringLiteral("MUTE"), item<QQuickItem>("dimText")->property("text").toString());
    // Output gain belongs to an assigned output, so its control disappears once the port is "No
    // Assignment".
    ifb->setOutputPort(shared(noAssignment()));
    EXPECT_FALSE(item<QQuickItem>("outputGain")->isVisible());

    // A dim preset of the tool bar reaches the bridge; the same code again does not.
    requests.clear();
    auto* preset = item<QQuickItem>("dimPreset-6");
    ASSERT_TRUE(preset);
    QMetaObject::invokeMethod(preset, "clicked");
    // The level was 255 at the first click, so code 12 was sent. The test now stores 12 itself, in
    // place of the intercom's answer, and the second click finds the level already there.
    ifb->setDimLevel(12);
    QMetaObject::invokeMethod(preset, "clicked");
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(12, requests[0]["ifb"]["dimLevel"].asInt());
    EXPECT_EQ(4, requests[0]["ifb"]["index"].asInt());
}

// The view model exists but holds no resource detail: tool bar and pending-change control are
// hidden, and the routing view is not created.
TEST_F(EditorDocumentsTest, IFBEditorWithNoIfbHidesToolBarAndView)
{
    QQuickWindow* window = load(QStringLiteral("listeditors/IFBEditor"), QString::fromLatin1(frameBindings));
    ASSERT_TRUE(window);
    EXPECT_FALSE(item<QQuickItem>("toolBar")->isVisible());
    EXPECT_FALSE(item<QQuickItem>("pendingChangeControl")->isVisible());
    EXPECT_FALSE(item<QQuickItem>("ifbView"));
    screenshot(window, QStringLiteral("IFBEditor-empty"));
}

TEST_F(EditorDocumentsTest, SpecialAssignmentDialogNamesTheWarningsAndClearsThemOnClose)
{
    // Inside this test the name hides the warnings() function of the file; TearDown still reads
    // the collected messages through the function.
    auto* warnings = alias<SpecialAssignmentKeyChangeViewModel>("specialAssignmentKeyChangeVm");
    warnings->setIsTrunkWarning(true);
    warnings->setIsTav4186Warning(true);
    alias<VisualStateModel>("vsModel")->setIsSpecialKeyAssignmentDialogVisible(true);
    QQuickWindow* window = load(QStringLiteral("dialogs/SpecialAssignmentDialog"), QString(), 520, 260);
    ASSERT_TRUE(window);
    // Searched among QObject children by the name load() gives each document, because item() walks
    // visual items and would miss a dialog that is not one.
    QObject* dialog = window->findChild<QObject*>(QStringLiteral("doc"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(QStringLiteral("TRUNK / TAV PORT ASSIGNMENT"), dialog->property("title").toString());
    EXPECT_EQ(QStringLiteral("You are about to assign a Trunk port to this key.\nUsing this assignment may interfere "
                             "with trunking operations.\n\nYou are about to assign a TAV-4186 port to this key."),
              dialog->property("text").toString());
    QTest::qWait(200);
    screenshot(window, QStringLiteral("SpecialAssignmentDialog"));

    // One flag alone must change the title at once. It is set again afterwards so that both flags
    // are up when proceeding has to clear them.
    warnings->setIsTrunkWarning(false);
    EXPECT_EQ(QStringLiteral("TAV PORT ASSIGNMENT"), dialog->property("title").toString());
    warnings->setIsTrunkWarning(true);
    // Proceed with no key change sent before: nothing goes out, both warnings clear.
    QMetaObject::invokeMethod(dialog, "proceed");
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(warnings->isTrunkWarning());
    EXPECT_FALSE(warnings->isTav4186Warning());
}

} // namespace
