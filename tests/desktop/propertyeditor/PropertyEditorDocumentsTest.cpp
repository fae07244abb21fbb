// The property editor's documents against the real registry, handlers and
// action objects, offscreen: what each page shows for a port, a party line,
// an assignment group and a remote resource, what its controls send, and the
// names popup. Any QML warning fails a test; each page is saved to
// <build>/screenshots/ for review.

#include "PropertyEditorFixture.h"
#include "../Screenshot.h"

#include "../MainWindowStandIn.h"

#include "actions/ActionObjects.h"
#include "app/QmlRegistration.h"
#include "app/RegisteredTypes.h"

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

// Qt's message handler is a plain function with no user data, so the running fixture's list is
// reached through this pointer. It is null while no fixture exists.
QStringList* collected = nullptr;

void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Warnings and anything more severe are kept. Nothing is passed on to the previous handler, so
    // these messages appear only in the failure text of the fixture's destructor.
    if (collected && type != QtDebugMsg && type != QtInfoMsg)
        *collected << message;
}

class PropertyEditorDocuments : public PropertyEditorFixture {
protected:
    PropertyEditorDocuments()
    {
        // The types and context names must be in place before load() creates a document, since QML
        // looks them up at that point. Controls then act through the published action objects on
        // the fixture's own dispatcher, which is how their messages end up in sent().
        registerDocumentTypes();
        actionObjects = makeActionObjects(&dispatcher);
        publishActionObjects(actionObjects, engine.rootContext());
        velmoclient::QmlEntityProxy::registerEntityProvider(engine.rootContext(), &context);
        // The list is set before the handler that writes to it is installed; the destructor undoes
        // the two in the opposite order.
        collected = &warnings;
        previous = qInstallMessageHandler(collectWarnings);
        active()->setDeviceName(QStringLiteral("STUDIO-NET"));
    }

    ~PropertyEditorDocuments() override
    {
        // The window goes first, while the handler is still installed, so that warnings raised by
        // tearing down the document also fail the test.
        window.reset();
        qInstallMessageHandler(previous);
        collected = nullptr;
        // Runs after every test of this fixture, so a test with few checks of its own still fails
        // on a broken binding or a missing property.
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    }

    // The document inside a window of the dock's size, with a main window
    // stand-in that records the focus calls.
    void load(const QString& element, int width = 300, int height = 560)
    {
        QQmlComponent component(&engine);
        // The document text is inserted last, because arg() would otherwise treat a percent sign
        // followed by a digit inside it as another place marker.
        const QString source = QStringLiteral(
            "import QtQuick\nimport QtQuick.Controls\nimport \"qrc:/qml/propertyeditor\"\n"
            "ApplicationWindow { id: win; width: %1; height: %2; visible: true; color: '#202020'\n"
            "  property var focusCalls: []\n"
            "  function setKpFocus() { focusCalls.push('kp') }\n"
            "  function setPLFocus() { focusCalls.push('pl') }\n"
            "  function setIFBFocus() { focusCalls.push('ifb') }\n"
            "  function setIFBSLFocus() { focusCalls.push('ifbsl') }\n"
            "  function setSLFocus() { focusCalls.push('sl') }\n"
            "  function setAGRPFocus() { focusCalls.push('agrp') }\n"
            "  %3\n}\n")
                                   .arg(width)
                                   .arg(height)
                                   .arg(element);
        // The address only serves as the base for relative lookups and as the name in error
        // messages; the content comes from the string, so no such resource has to exist.
        component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/propertyeditortest/Window.qml")));
        // The cast gives null when creation failed or the root is not a window. The new window is
        // built before reset() destroys the old one, so a test that wants only one alive must
        // reset it first.
        window.reset(qobject_cast<QQuickWindow*>(createAsMainWindow(component, engine.rootContext())));
        // A failed ASSERT leaves load() but not the calling test. After it, item() returns null
        // and shown() returns false, because both check the window.
        ASSERT_TRUE(window) << component.errorString().toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Runs the event loop briefly so that work posted during loading can finish before a test
        // looks at the items.
        QTest::qWait(30);
    }

    void loadEditor()
    {
        load(QStringLiteral("PropertyEditor { id: doc; objectName: 'doc'; anchors.fill: parent; "
                            "focusedWidget: null; focusedComponent: null; parentWindow: win }"));
    }

    // Searches the visual tree: delegates and loaded pages are not QObject
    // children of the window.
    static QQuickItem* findItem(QQuickItem* from, const QString& name)
    {
        // Depth first, and the first match wins, hidden items included. For a name that occurs in
        // several rows, start from the row's own item, as the port page test does for
        // toggleCheckBox.
        if (!from)
            return nullptr;
        if (from->objectName() == name)
            return from;
        for (QQuickItem* child : from->childItems())
            if (QQuickItem* found = findItem(child, name))
                return found;
        return nullptr;
    }
    QQuickItem* item(const char* name) const
    {
        return window ? findItem(window->contentItem(), QLatin1String(name)) : nullptr;
    }
    QObject* popup() const
    {
        // A popup is not a visual item, so findItem() cannot return it. It is found as a QObject
        // descendant of the button instead, and is null if the button does not exist.
        auto* box = item("showOverlayButton");
        return box ? box->findChild<QObject*>(QStringLiteral("alphaChangePopup")) : nullptr;
    }
    // A visible item of that name: hidden pages keep their items.
    bool shown(const char* name) const
    {
        // isVisible() also takes the parents into account, so an item on a hidden page counts as
        // not shown. False does not tell hidden from absent; use item() where that matters.
        auto* found = item(name);
        return found && found->isVisible();
    }

    void screenshot(const QString& name)
    {
        QTest::qWait(30);
        // A picture that cannot be saved fails the test too.
        EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral(SCREENSHOT_DIR), QStringLiteral("PropertyEditor-") + name));
    }

    void type(const char* text)
    {
        // Keys go to whichever item has the focus, so the caller must set that up. Each character
        // is an edit of its own and runs the waterfall again.
        for (const char* c = text; *c; ++c)
            QTest::keyClick(window.get(), *c);
    }

    void click(QQuickItem* target)
    {
        ASSERT_TRUE(target);
        // Clicks a position, not an object: the event goes to whatever lies at the item's centre,
        // as it would for a user.
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    // Port 5 as a port response leaves it: options offered, a keypanel.
    QSharedPointer<Port> richPort()
    {
        auto port = loadPort(5);
        port->setDoNotInterruptEnabled_visible(true);
        port->setDoNotInterruptEnabled(true);
        port->setKeyPanelPrivacyEnabled_visible(true);
        port->setKeyLabelsEnabled_visible(true);
        port->setKeyLabelsEnabled_changed(true);
        port->setPriorityCallVolumeEnabled_visible(true);
        port->setPriorityCallVolumeLevel_visible(true);
        port->setPriorityCallVolumeLevel(10);
        port->setDefaultViewMode_visible(true);
        port->setPortIsBraskEnabled_visible(false);
        port->setBraskDialOutRestrictEnabled_visible(false);
        auto device = context.build<PanelDevice>();
        device->setPanelType(static_cast<KeyPanelType::Type>(201));
        device->setTypeAsString(QStringLiteral("KP-32"));
        // first() needs a non-empty list, so this relies on loadPort() leaving at least one key
        // panel on the port.
        port->keyPanels()->list().first()->setEffectiveKeyPanel(device);
        // The explicit this is required, because the new local variable already hides the member
        // function of the same name in its own initializer.
        auto* resource = this->resource(0, 5);
        resource->setIsScrollLocalEnabled(true);
        resource->setIsScrollLocalSet(true);
        resource->setIsScrollTavMirelEnabled(true);
        resource->setIsLatchEnabled(true);
        resource->setDescription(QStringLiteral("Studio desk"));
        return port;
    }

    // Members are destroyed in reverse order, so the action objects go before the engine, and both
    // go before the inherited context and dispatcher they were given. Keep the engine first.
    QQmlEngine engine;
    std::vector<std::unique_ptr<QObject>> actionObjects;
    std::unique_ptr<QQuickWindow> window;
    QStringList warnings;
    QtMessageHandler previous = nullptr;
};

} // namespace

TEST_F(PropertyEditorDocuments, EmptyPanelLoads)
{
    loadEditor();
    EXPECT_TRUE(shown("emptyPage"));
    // Tests for absence, not visibility: with nothing selected the port page must not even be
    // created.
    EXPECT_FALSE(item("portPage"));
    screenshot(QStringLiteral("empty"));
}

TEST_F(PropertyEditorDocuments, PortPageShowsOfferedSettingsAndSendsTheirChanges)
{
    richPort();
    openPanel();
    select(id(0, 5));
    loadEditor();
    ASSERT_TRUE(shown("portPage"));
    EXPECT_TRUE(shown("deviceBox"));
    EXPECT_TRUE(shown("defaultViewRow"));
    EXPECT_TRUE(shown("doNotInterruptRow"));
    EXPECT_TRUE(shown("keypanelPrivacyRow"));
    EXPECT_FALSE(shown("keypanelMirroringRow"));
    EXPECT_TRUE(shown("priorityLevelBox"));
    EXPECT_TRUE(shown("keyLabelsDivider"));
    EXPECT_FALSE(shown("priorityDivider"));  // no row after the priority row
    EXPECT_FALSE(shown("filler"));
    EXPECT_TRUE(shown("localKeypanelsCheckBox"));
    EXPECT_FALSE(shown("remoteClientsCheckBox"));
    EXPECT_TRUE(shown("latchButton"));
    EXPECT_FALSE(shown("localTallyButton"));
    EXPECT_EQ(item("numberText")->property("text").toString(), "005");
    EXPECT_EQ(item("roleText")->property("text").toString(), "P-P");
    EXPECT_EQ(item("nameLabel")->property("text").toString(), "NAME (4)");
    screenshot(QStringLiteral("port"));

    click(findItem(item("doNotInterruptRow"), QStringLiteral("toggleCheckBox")));
    click(item("localKeypanelsCheckBox"));
    click(item("latchButton"));
    // Calls the page's function directly instead of working through the level control. One choice
    // gives two messages, switching the priority volume on and setting its gain; the gain is sent
    // although the port already holds 10.
    QMetaObject::invokeMethod(item("settingContainer"), "chooseLevel", Q_ARG(QVariant, 10));
    // Each toggle sends the opposite of the state richPort() set up: do not interrupt and local
    // scrolling were on and go out as false, latch was off and goes out as true. Port 5 has index
    // 4.
    EXPECT_EQ(sent(), canonical({
                          R"({"messageType":50,"port":{"portIndex":4,"doNotInterrupt":{"isEnabled":true,"isSet":false}}})",
                          R"({"messageType":48,"resource":[{"matrixIndex":0,"nullified":false,"resourceIndex":4,"resourceType":0,"scrollLocal":{"isEnabled":true,"isSet":false}}]})",
                          R"({"messageType":48,"resource":[{"matrixIndex":0,"nullified":false,"resourceIndex":4,"resourceType":0,"latch":{"isEnabled":true,"isSet":true}}]})",
                          R"({"messageType":50,"port":{"portIndex":4,"priorityCallVolume":{"isEnabled":true,"isSet":true}}})",
                          R"({"messageType":50,"port":{"portIndex":4,"priorityCallVolumeGain":10}})",
                      }));
    // The check boxes show the port, not the click: unchanged until the bridge answers.
    EXPECT_TRUE(item("doNotInterruptRow")->property("checked").toBool());
}

TEST_F(PropertyEditorDocuments, PartyLinePageShowsTalliesAndFillerAndSendsTallies)
{
    auto* line = resource(1, 2);
    line->setIsScrollLocalEnabled(true);
    line->setIsScrollKeltoEditEnabled(true);
    line->setIsScrollKeltoEditSet(true);
    openPanel();
    select(id(1, 2));
    vm()->tallies()->setIsLocalTallyEnabled(true);
    vm()->tallies()->setIsRemoteTallyEnabled(true);
    vm()->tallies()->setIsRemoteTallySet(true);
    loadEditor();
    EXPECT_TRUE(shown("filler"));
    EXPECT_FALSE(shown("settingContainer"));
    EXPECT_FALSE(shown("deviceBox"));
    EXPECT_TRUE(shown("remoteClientsCheckBox"));
    EXPECT_TRUE(shown("localTallyButton"));
    EXPECT_TRUE(shown("remoteTallyButton"));
    EXPECT_FALSE(shown("latchButton"));
    screenshot(QStringLiteral("partyline"));

    click(item("localTallyButton"));
    // The remote tally was set, so the click asks for false; in the message it is called
    // trunkTally.
    click(item("remoteTallyButton"));
    EXPECT_EQ(sent(), canonical({
                          R"({"messageType":75,"pl":{"index":1,"localTally":{"isEnabled":true,"isSet":true}}})",
                          R"({"messageType":75,"pl":{"index":1,"trunkTally":{"isEnabled":true,"isSet":false}}})",
                      }));
}

TEST_F(PropertyEditorDocuments, RemoteResourceIsReadOnly)
{
    // The third argument is the matrix, and a value other than 0 makes the resource remote. The
    // name shown in the remote box comes from the matrix's own resource, while the footer keeps
    // the local device name.
    resource(0, 9, 2)->matrixResource()->setAlpha_4(QStringLiteral("MTX2"));
    select(id(0, 9, 2));
    loadEditor();
    EXPECT_EQ(item("nameLabel")->property("text").toString(), "TRUNKED NAME");
    EXPECT_FALSE(item("editButton")->isEnabled());
    EXPECT_FALSE(shown("optionContainer"));
    EXPECT_FALSE(shown("settingContainer"));
    EXPECT_FALSE(shown("description1"));
    EXPECT_TRUE(shown("remoteBox"));
    EXPECT_EQ(item("matrixName")->property("text").toString(), "MTX2");
    EXPECT_EQ(item("footer")->property("intercomString").toString(), "STUDIO-NET");
    screenshot(QStringLiteral("remote"));
}

TEST_F(PropertyEditorDocuments, AssignmentGroupHasNoSecondDescriptionAndOwnChangeMark)
{
    // Switched on so that the missing second description is due to the group and not to the
    // application setting.
    alias<ApplicationModel>("appModel")->setShowSecondaryDescriptions(true);
    group(2)->setChangeCount(3);
    group(2)->setIsScrollMembersOnlyEnabled(true);
    group(2)->setAlpha_4(QStringLiteral("G\"2\\"));
    select(id(13, 2));
    loadEditor();
    EXPECT_TRUE(shown("description1"));
    EXPECT_FALSE(shown("description2"));
    EXPECT_TRUE(shown("roleChangeMark"));
    EXPECT_TRUE(shown("membersOnlyCheckBox"));
    EXPECT_EQ(item("numberText")->property("text").toString(), "002");
    // The border is a grouped property, so it is read as an object first and its width from that.
    EXPECT_EQ(item("roleBlock")->property("border").value<QObject*>()->property("width").toInt(), 1);
    EXPECT_EQ(item("footer")->property("alphaString").toString(), "G\\\"2\\\\");
    screenshot(QStringLiteral("assignmentgroup"));

    click(item("editButton"));
    EXPECT_EQ(window->property("focusCalls").toStringList(), QStringList{"agrp"});
    click(item("membersOnlyCheckBox"));
    // A group has its own message type and object here, unlike the check boxes on the port page,
    // which send a resource message.
    EXPECT_EQ(sent(), canonical({R"({"assignmentGroup":{"index":1,"memberOnlyScrollEnabled":true},"messageType":84})"}));
}

TEST_F(PropertyEditorDocuments, EditButtonOpensTheShownResourceInItsEditor)
{
    richPort();
    select(id(0, 5));
    loadEditor();
    click(item("editButton"));
    // The list has a single entry, so the click made one focus call. The role picks the function:
    // a port gives kp, the group above agrp.
    EXPECT_EQ(window->property("focusCalls").toStringList(), QStringList{"kp"});
}

TEST_F(PropertyEditorDocuments, NamesPopupEditsWithWaterfallAppliesOnReturnAndNotOnEscape)
{
    active()->setIsInputAlphaEnabled(true);
    active()->setIsUnicodeSupported(true);
    // With this length the popup puts the focus on the 8-character field, which the typing below
    // depends on.
    alias<ApplicationModel>("appModel")->setApplicationAlphaLength(static_cast<AlphaFormat::Type>(2));
    openPanel();
    select(id(0, 5));
    loadEditor();
    click(item("nameBox"));
    auto* popup = this->popup();
    ASSERT_TRUE(popup);
    // Opening and closing may take several turns of the event loop, so the state is polled instead
    // of read once.
    QTRY_VERIFY(popup->property("opened").toBool());
    EXPECT_EQ(popup->property("width").toInt(), 268);
    auto* popupItem = popup->property("contentItem").value<QQuickItem*>();
    auto field = [popupItem](const char* name) { return findItem(popupItem, QLatin1String(name)); };
    ASSERT_TRUE(field("alpha_8"));
    EXPECT_TRUE(field("alpha_8")->hasActiveFocus());
    EXPECT_EQ(field("inputAlpha_6")->property("text").toString(), "INP5");
    screenshot(QStringLiteral("names-popup"));

    // Selects the old PORT5 so that typing replaces it. 8U held the same text and follows at each
    // key, through D, DE and DES to DESK.
    QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
    type("desk");
    EXPECT_EQ(field("alpha_8")->property("text").toString(), "DESK");
    EXPECT_EQ(field("alpha_8U")->property("text").toString(), "DESK");  // followed
    EXPECT_EQ(field("alpha_6")->property("text").toString(), "PORT5");  // shorter: untouched
    QTest::keyClick(window.get(), Qt::Key_Return);
    QTRY_VERIFY(!popup->property("opened").toBool());
    // The input names hold INP5, not PORT5, so they do not follow and only two messages go out.
    // Reading sent() also empties it, which the check after Escape relies on.
    EXPECT_EQ(sent(), canonical({
                          R"({"messageType":48,"resource":[{"alphas":{"alpha8":"DESK"},"matrixIndex":0,"nullified":false,"resourceIndex":4,"resourceType":0}]})",
                          R"({"messageType":48,"resource":[{"alphas":{"alpha8U":"DESK"},"matrixIndex":0,"nullified":false,"resourceIndex":4,"resourceType":0}]})",
                      }));

    click(item("nameBox"));
    QTRY_VERIFY(popup->property("opened").toBool());
    type("x");
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QTRY_VERIFY(!popup->property("opened").toBool());
    EXPECT_TRUE(sent().empty());
}

TEST_F(PropertyEditorDocuments, NamesPopupWidthAndColumnsFollowTheResource)
{
    // The first three values are the arguments of id(), and the rest is what the popup must show.
    // The width of 268 is twice the single column's 134.
    struct Case {
        int role, number, matrix;
        bool fileMode;
        int width;
        bool input, trunked, revert;
    };
    active()->setIsInputAlphaEnabled(true);
    const Case cases[] = {
        {0, 5, 0, false, 268, true, false, true},   // local port with input names
        {1, 2, 0, false, 268, false, false, true},  // party line: the width, but names only
        {0, 9, 2, true, 134, false, true, false},   // remote, file mode: trunked names enabled
        {13, 2, 0, true, 134, false, false, true},  // assignment group in file mode
    };
    for (const Case& c : cases) {
        alias<FileModeModel>("fileModeModel")->setIsInFileMode(c.fileMode);
        select(id(c.role, c.number, c.matrix));
        // Only the first case loads the editor. The later ones change the selection under the open
        // document, so they also check that it follows.
        if (!window)
            loadEditor();
        QTest::qWait(30);
        // Fetched again for each case, since changing the selection may put a different page, with
        // its own popup, in place.
        auto* popup = this->popup();
        ASSERT_TRUE(popup);
        QMetaObject::invokeMethod(popup, "open");
        QTRY_VERIFY(popup->property("opened").toBool());
        auto* content = popup->property("contentItem").value<QQuickItem*>();
        const auto visible = [content](const char* name) {
            auto* found = findItem(content, QLatin1String(name));
            return found && found->isVisible();
        };
        // Labels failures with role and number, so the assignment group case reads 1302.
        SCOPED_TRACE(c.role * 100 + c.number);
        EXPECT_EQ(popup->property("width").toInt(), c.width);
        EXPECT_EQ(visible("inputAlpha_4"), c.input);
        EXPECT_EQ(visible("trunkedAlpha_4"), c.trunked);
        EXPECT_EQ(visible("revertButton"), c.revert);
        EXPECT_EQ(findItem(content, QStringLiteral("alpha_4"))->isEnabled(), c.matrix == 0);
        EXPECT_FALSE(visible("alpha_8U"));  // no Unicode on this intercom
        QMetaObject::invokeMethod(popup, "close");
        QTRY_VERIFY(!popup->property("opened").toBool());
        // Discards anything the case sent; messages are not this test's subject.
        sent();
    }
}

TEST_F(PropertyEditorDocuments, UnshownDocumentsLoad)
{
    // No checks follow the load itself: this passes if the page is created and the destructor
    // finds no warnings.
    load(QStringLiteral("PEKeyPage { anchors.fill: parent }"));
    screenshot(QStringLiteral("key"));
    // Closes the first window before the next load, which would otherwise build the second beside
    // it.
    window.reset();
    // The pages get explicit sizes because a Column places its children but does not size them.
    load(QStringLiteral("Column { PEKeyPage { width: 280; height: 120 } "
                        "PEResourcePage { width: 280; height: 300 } "
                        "Row { LatchDisabledButton { status: true; changed: true } "
                        "LatchDisabledButton { type: LatchDisabledButton.Type.Listen; status: true; selected: true } "
                        "TalliesButton { type: TalliesButton.Type.Remote; status: true } ShowOverlayButton {} } }"));
    screenshot(QStringLiteral("parts"));
}

TEST_F(PropertyEditorDocuments, ChevronOpensAndClosesTheNamesPopupWithoutApplying)
{
    openPanel();
    select(id(1, 3));
    loadEditor();
    click(item("showOverlayButton"));
    QTRY_VERIFY(popup()->property("opened").toBool());
    // The same button must also close the popup, and the click must not end with it open again.
    click(item("showOverlayButton"));
    QTRY_VERIFY(!popup()->property("opened").toBool());
    // Closing hands the focus back to the name box, so keyboard use can go on from there.
    EXPECT_TRUE(item("nameBox")->hasActiveFocus());
    EXPECT_TRUE(sent().empty());
}
