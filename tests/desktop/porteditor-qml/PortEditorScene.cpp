/*
 * Builds an in-memory keypanel editor for tests: entities in one context, a dispatcher that logs
 * actions, and the root context properties QML documents read. The constructor fills the context
 * and dispatcher. build() then wires port, pages, keypanels and editor together, and publish()
 * exposes them to an engine. After that, setters write straight to the entities, while actions go
 * through the dispatcher into the recorder log that calls() turns into text. A second path,
 * connectIntercom() with receive(), feeds bridge JSON to a real response handler working on the
 * same context. Key data follows fixed arithmetic on the key index, so tests can predict every
 * key's state.
 */
#include "PortEditorScene.h"

#include "../DispatchBridgeJson.h"

#include "AllEntities.h"
#include "actions/ActionObjects.h"
#include "app/QmlRegistration.h"
#include "app/RegisteredTypes.h"
#include "docking/Docking.h"
#include "handlers/api/ApiActionHandler.h"
#include "handlers/application/StartupEntities.h"
#include "messages/MessageFactory.h"
#include "messages/Messages.h"

#include <velmoclient/QmlEntityProxy.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QUrl>
#include <QUuid>

#include <json/reader.h>

using namespace zorvan_desktopclient;

namespace porteditortest {

namespace {

// Renders one action field for comparison in a test. Ids collapse to "id" or "null", so an
// expected string need not know a generated value. Strings are quoted, which keeps the text "true"
// apart from the boolean true and makes an empty string visible.
QString text(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QUuid>()) {
        const QUuid id = value.value<QUuid>();
        return id.isNull() ? QStringLiteral("null") : QStringLiteral("id");
    }
    if (value.metaType() == QMetaType::fromType<bool>())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.metaType() == QMetaType::fromType<QString>())
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    return value.toString();
}

// Compares the type_info objects themselves, not their addresses, and returns the first matching
// row. A type without a row yields "?", so calls() still shows that something was dispatched.
const char* methodOf(const std::type_info& type)
{
    for (const auto& row : testing::actionMethodRows())
        if (*row.type == type)
            return row.method;
    return "?";
}

} // namespace

PortEditorScene::PortEditorScene()
{
    // The start-up entities come first because later code fetches "appState", "activeIntercom" and
    // others by alias and uses the result without a null check.
    createStartupEntities(context_);
    testing::registerRecorders(dispatcher_, recorders_);
    actionObjects_ = makeActionObjects(&dispatcher_);
}

// Defaulted here and not in the header, where ApiActionHandler is only forward declared: the
// unique_ptr holding it needs the complete type to delete it.
PortEditorScene::~PortEditorScene() = default;

void PortEditorScene::registerTypes()
{
    registerDocumentTypes();
}

void PortEditorScene::publish(QQmlEngine* engine)
{
    QQmlContext* root = engine->rootContext();
    velmoclient::QmlEntityProxy::registerEntityProvider(root, &context_);
    publishActionObjects(actionObjects_, root);
    // Each alias serves both as the entity's name in the context and as the property name in QML,
    // so the two must stay identical.
    for (const char* alias : {"appState", "vsModel", "appModel", "applicationSettings", "activeIntercom", "intercomColors",
                              "fileModeModel", "advSearchOptionModel", "advResourceFilterModel", "advMatrixFilterModel"})
        root->setContextProperty(QString::fromLatin1(alias), context_.entityByAlias(QString::fromLatin1(alias)));
    root->setContextProperty(QStringLiteral("scene"), this);
    // The main window as the editor's documents read it: its drag board and
    // the focus steps of the docks a key's "Go to" opens.
    QQmlComponent window(engine);
    // The inline document imports DragAdapter, so that module has to be registered before this
    // runs. If the component has errors, create() returns null and "window" is published as null.
    // The URL only gives the inline text a base and a name for messages.
    window.setData("import QtQuick\nimport DragAdapter 1.0\nQtObject { property bool isMac: false; property bool kpsHidden: false;"
                   " readonly property QtObject dragBoard: QDrag {}"
                   " function setKpFocus() {} function setImFocus() {} function setPeFocus() {} function setPLFocus() {}"
                   " function setIFBFocus() {} function setIFBSLFocus() {} function setSLFocus() {} }",
                   QUrl(QStringLiteral("qrc:/porteditor-test/Window.qml")));
    // create() hands ownership to the caller, and the context property does not take it over, so
    // window_ has to keep the object alive while documents use it.
    window_.reset(window.create());
    root->setContextProperty(QStringLiteral("window"), window_.get());
}

QObject* PortEditorScene::editorViewModel() const
{
    return editor_.data();
}

// Makes a resource whose short names are cuts of one text: "STUDIO-A" gives "STUD", "STUDIO" and
// "STUDIO-A". A matrix resource named REMOTE is attached even for matrix 0, so only the matrix
// index tells the cases apart.
QSharedPointer<KeyAssignmentResource> PortEditorScene::resource(int role, int index, const QString& alpha, int matrix)
{
    auto r = context_.build<KeyAssignmentResource>();
    r->setRole(role);
    r->setKeyAssignmentIndex(index);
    r->setAlpha_4(alpha.left(4));
    r->setAlpha_6(alpha.left(6));
    r->setAlpha_8(alpha.left(8));
    r->setAlpha_8U(alpha.left(8));
    static const char* backgrounds[] = {"#2f6f9f", "#7f3f9f", "#3f8f4f", "#9f6f2f", "#555555"};
    // The colour depends on how many resources this scene has made before, not on role or index;
    // the sixth one repeats the first colour. Adding a resource() call earlier therefore shifts
    // the colours of all later ones.
    r->setBackgroundColor(QString::fromLatin1(backgrounds[resourceCounter_++ % 5]));
    r->setTextColor(QStringLiteral("#ffffff"));
    auto m = context_.build<MatrixResource>();
    m->setMatrixIndex(matrix);
    m->setAlpha_4(QStringLiteral("RMT"));
    m->setAlpha_6(QStringLiteral("REMOTE"));
    m->setAlpha_8(QStringLiteral("REMOTE"));
    m->setAlpha_8U(QStringLiteral("REMOTE"));
    r->setMatrixResource(m);
    return r;
}

// Builds one page whose keys differ by modulo rules, so a single page shows many combinations. Key
// 6 has both listen and talk active, key 9 has listen latch disabled and talk restricted, and key
// 5 alone carries a label. Changing a modulus moves these states to other keys and so affects
// tests that name a key.
QSharedPointer<SetupPage> PortEditorScene::page(int index, int assignedPanel, const EditorSpec& spec)
{
    auto p = context_.build<SetupPage>();
    p->setSetupPageIndex(index);
    p->setAssignedKeypanelIndex(assignedPanel);
    p->setPendingChangesCount(index == 0 ? 1 : 0);
    for (int k = 0; k < spec.keysPerPage; ++k) {
        auto key = context_.build<KeyPanelKey>();
        key->setKeyIndex(k);
        auto activity = context_.build<KeyActivity>();
        activity->setKeyIndex(k);
        activity->setListenActive(k % 5 == 1);
        activity->setTalkActive(k % 4 == 2);
        key->setKeyActivity(activity);
        auto gain = context_.build<GainModel>();
        // Key 3 gets the special value -1; the others stay within 0 to 27. Key 9 gives 27, and key
        // 10 wraps from 30 to 2.
        gain->setGainValue(k == 3 ? -1 : (k * 3) % 28);
        key->setGainModel(gain);
        key->setIsListenLatchDisabled(k % 3 == 0);
        key->setIsTalkKeyRestricted(k % 4 == 1);
        key->setLabel(k == 5 ? QStringLiteral("LABEL%1").arg(k) : QString());
        key->setLabel_changed(k == 5);
        // Listen: a port on even keys, the default auto table on odd ones.
        auto listen = context_.build<KeyAssignment>();
        listen->setDirection(KeyAssignmentLevelDirection::Type(1));
        listen->setKeyAssignmentResource(k % 2 == 0 ? resource(0, 10 + k, QStringLiteral("CAM%1").arg(k + 1))
                                                    : resource(6, 7, QStringLiteral("AUTO")));
        key->listenAssignments()->append(listen);
        for (int level = 0; level < spec.talkLevels; ++level) {
            auto talk = context_.build<KeyAssignment>();
            talk->setLevelIndex(level);
            talk->setDirection(KeyAssignmentLevelDirection::Type(0));
            QSharedPointer<KeyAssignmentResource> r;
            // Level 0 is filled except on keys 6, 13 and so on, which fall through to the "----"
            // entry. The page index shifts number and name by 16: key 4 on page 1 becomes index
            // 40, "DIR21", on matrix 2. With more than 16 keys a page, numbers of neighbouring
            // pages would overlap. Key 8 is the one with real entries on three levels: DIR9, IFB9
            // and SL2 on page 0.
            if (level == 0 && k % 7 != 6)
                r = resource(k % 3 == 0 ? 1 : 0, 20 + k + 16 * index, QStringLiteral("%1%2").arg(k % 3 == 0 ? "PL" : "DIR").arg(k + 1 + 16 * index),
                             k == 4 ? 2 : 0);
            else if (level == 1 && k % 4 == 0)
                r = resource(2, 3 + k, QStringLiteral("IFB%1").arg(k + 1));
            else if (level == 2 && k == 8)
                r = resource(3, 2, QStringLiteral("SL2"));
            else
                r = resource(6, 1, QStringLiteral("----"));
            talk->setKeyAssignmentResource(r);
            talk->setAssignmentChanged(level == 0 && k == 2);
            key->talkAssignments()->append(talk);
        }
        p->keyPanelKeys()->append(key);
    }
    return p;
}

// Creates a port and an editor from the spec and makes that editor the current one. The spec needs
// at least one page, since pages[0] is read directly. Form factor 2 needs at least two pages and
// no more rows than pages, because pages.value() returns a null pointer past the end and the loops
// dereference it.
void PortEditorScene::build(const EditorSpec& spec)
{
    auto* active = context_.getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"));
    active->setTalkLevelCount(spec.talkLevels);
    active->setPortCount(64);

    // The intercom's ports as the port selector lists them.
    auto* state = context_.getByAlias<ApplicationState>(QStringLiteral("appState"));
    // The singleton outlives a rebuild, so the rows are added only once; otherwise each build()
    // would list the four ports again.
    if (state->intercomManagerItemViewModels()->list().isEmpty()) {
        const QStringList names{QStringLiteral("STUDIO-A"), QStringLiteral("CAM2"), QStringLiteral("EDIT3"), QStringLiteral("EDIT4")};
        for (int i = 0; i < names.size(); ++i) {
            auto row = context_.build<IntercomManagerItemViewModel>();
            row->setKeyAssignmentResource(resource(0, i + 1, names[i]));
            state->intercomManagerItemViewModels()->append(row);
        }
    }
    auto port = context_.build<Port>();
    port->setPortIndex(spec.portIndex);
    port->setPageCount(spec.pageCount);
    port->setPendingChangesCount(3);
    port->setKeyLabelsEnabled(spec.keyLabels);
    port->setIsDeviceViewSupported(true);
    port->setPortDetail(resource(0, spec.portIndex, QStringLiteral("STUDIO-A")));
    port->portDetail()->setDescription(QStringLiteral("Studio A producer"));

    auto pmv = context_.build<PanelModeViewModel>();
    pmv->setWidgetId(spec.widgetId);
    pmv->setFormFactor(FormFactorType::Type(spec.formFactor));
    pmv->setVisibleRows(spec.rows);
    pmv->setVisibleColumns(spec.columns);
    pmv->setScreenCount(spec.formFactor == 6 ? 4 : 1);

    QList<QSharedPointer<SetupPage>> pages;
    for (int i = 0; i < spec.pageCount; ++i) {
        // Only the first two pages are assigned to a keypanel, matching the two panels made below;
        // the rest carry -1.
        pages << page(i, i < 2 ? i : -1, spec);
        port->setupPages()->append(pages.last());
    }
    QList<QSharedPointer<KeyPanel>> panels;
    // Two keypanels are made whatever the spec says. With a single page the second gets a null
    // setup page. Type 193 is paired with a second panel of type 197, while any other type is used
    // for both.
    for (int i = 0; i < 2; ++i) {
        auto panel = context_.build<KeyPanel>();
        panel->setKeyPanelIndex(i);
        panel->setKeyCount(spec.keysPerPage);
        panel->setDeviceAlphaSize(AlphaSize::Type(3));
        panel->setSetupPage(pages.value(i));
        auto device = context_.build<PanelDevice>();
        device->setPanelType(KeyPanelType::Type(i == 0 ? spec.panelType : (spec.panelType == 193 ? 197 : spec.panelType)));
        device->setTypeAsString(i == 0 ? spec.typeText : (spec.panelType == 193 ? QStringLiteral("EXP-16") : spec.typeText));
        device->setUsage(PanelUsage::Type(i == 0 ? 1 : 3));
        panel->setEffectiveKeyPanel(device);
        panel->setChangedSetupPage(i == 1);
        port->keyPanels()->append(panel);
        pmv->keyPanels()->append(panel);
        panels << panel;
    }
    for (int h = 0; h < spec.hardwarePanels; ++h) {
        auto hardware = context_.build<HardwareKeyPanel>();
        // The first hardware panel pairs keypanel 0 below with keypanel 1 above; further ones show
        // keypanel 1 in both rows.
        hardware->setLowerRow(panels[h == 0 ? 0 : 1]);
        hardware->setUpperRow(panels[1]);
        port->hardwareKeyPanels()->append(hardware);
    }

    // Rows of the device view: a 32-key panel shows the pages of its two
    // keypanels, one a row; the other form factors cut page 1 into rows.
    const auto& keys0 = pages[0]->keyPanelKeys()->list();
    for (int r = 0; r < spec.rows; ++r) {
        auto row = context_.build<KeyPanelRow>();
        row->setRowIndex(r);
        if (spec.formFactor == 2) {
            for (const auto& key : pages.value(r)->keyPanelKeys()->list())
                row->keyPanelKeys()->append(key);
        } else {
            for (int c = 0; c < spec.columns; ++c) {
                // Row and column are flattened into an index on page 0: with 8 columns, row 1
                // column 3 is key 11. The bound check leaves a row short, or empty, when the page
                // has fewer keys than the grid. Rows hold the same key objects as the page, so a
                // change to a key shows in both.
                const int k = r * spec.columns + c;
                if (k < keys0.size())
                    row->keyPanelKeys()->append(keys0[k]);
            }
        }
        pmv->keyPanelRows()->append(row);
    }
    for (int r = 0; r < (spec.formFactor == 2 ? 2 : 1); ++r)
        for (const auto& key : pages.value(r)->keyPanelKeys()->list())
            pmv->allKeyPanelKeys()->append(key);

    // A scene built again holds one editor of its widget id, as the client
    // does: the port answers go to the editor that shows them. The one built
    // before lives on until the documents have the new one.
    auto* editors = context_.getByAlias<ApplicationState>(QStringLiteral("appState"))->portEditorViewModels();
    // This extra reference keeps the old editor alive after it is removed and detached. It is
    // released on return, after the change signal has let directly connected bindings move to the
    // new editor.
    const QSharedPointer<PortEditorViewModel> previous = editor_;
    if (previous) {
        editors->remove(previous->id());
        context_.detach(previous->id());
    }
    editor_ = context_.build<PortEditorViewModel>();
    editor_->setWidgetId(spec.widgetId);
    editor_->setDisplayMode(PortEditorDisplayMode::Type(spec.displayMode));
    editor_->setKeypanelType(spec.panelType);
    editor_->setHasSetupPages(true);
    editor_->setActiveSetupPageIndex(0);
    editor_->setActiveKeyPanelIndex(0);
    editor_->setActivePort(port);
    editor_->setActiveSetupPage(pages[0]);
    editor_->setActiveKeyPanel(panels[0]);
    editor_->setPanelModeViewModel(pmv);
    editors->append(editor_);
    // Events posted while the entities were being wired are delivered before the signal, so
    // documents re-read a settled editor.
    QCoreApplication::processEvents();
    emit editorViewModelChanged();
}

// Can be called repeatedly: the status and counts are written each time, but the handler is
// created and registered just once. A second registration would leave two handlers for the same
// answers. The dispatcher is given a raw pointer, so responses_ must own the handler.
void PortEditorScene::connectIntercom()
{
    context_.getByAlias<ApplicationModel>(QStringLiteral("appModel"))
        ->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
    auto* active = context_.getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"));
    active->setIntercomStatus(IntercomStatusState::CONNECTED);
    active->setKeyCountPerPage(16);
    active->setPortCount(64);
    if (!responses_) {
        ActionHandlerContext handlerContext;
        handlerContext.entityContext = &context_;
        handlerContext.actionDispatcher = &dispatcher_;
        responses_ = std::make_unique<ApiActionHandler>(handlerContext);
        dispatcher_.registerHandler(responses_.get());
    }
}

// Prepares an editor that has a requested port index but no active port, page or keypanel set.
// Unlike build(), it leaves an editor that is already listed in place, and only editor_ moves to
// the new one.
void PortEditorScene::buildWaiting(int widgetId, int portNumber)
{
    connectIntercom();
    resource(0, portNumber, QStringLiteral("STUDIO-A"));
    editor_ = context_.build<PortEditorViewModel>();
    editor_->setWidgetId(widgetId);
    editor_->setRequestedPortIndex(portNumber);
    context_.getByAlias<ApplicationState>(QStringLiteral("appState"))->portEditorViewModels()->append(editor_);
    QCoreApplication::processEvents();
    emit editorViewModelChanged();
}

bool PortEditorScene::receiveAnswer(const QString& json)
{
    connectIntercom();
    return receive(json.toStdString());
}

// Returns false without looking at the JSON until connectIntercom() has created the handler, so
// the caller must use buildWaiting() or receiveAnswer() first.
bool PortEditorScene::receive(const std::string& json)
{
    return responses_ && desktop_test::dispatchBridgeJson(dispatcher_, json);
}

// Starts from a default EditorSpec, so anything not passed in goes back to its default, such as
// widget id 100 and 4 pages, even if the first build used other values.
void PortEditorScene::rebuild(int panelType, int formFactor, int rows, int columns, int hardwarePanels)
{
    EditorSpec spec;
    spec.panelType = panelType;
    spec.formFactor = formFactor;
    spec.rows = rows;
    spec.columns = columns;
    // With form factor 2 each row is a whole page, so 2 rows of 16 columns need 16 keys a page.
    // Otherwise all rows are cut from page 0, and 2 rows of 8 need 16 keys there.
    spec.keysPerPage = formFactor == 2 ? columns : rows * columns;
    spec.hardwarePanels = hardwarePanels;
    build(spec);
}

// Finds an assignment by list position, giving null for no editor or an index out of range. An
// editor must have an active setup page, which build() sets and buildWaiting() does not. The
// pointer is borrowed from the page's shared list.
KeyAssignment* PortEditorScene::assignmentAt(int keyIndex, bool talk, int level) const
{
    if (!editor_)
        return nullptr;
    const auto& keys = editor_->activeSetupPage()->keyPanelKeys()->list();
    if (keyIndex < 0 || keyIndex >= keys.size())
        return nullptr;
    const auto& list = talk ? keys[keyIndex]->talkAssignments()->list() : keys[keyIndex]->listenAssignments()->list();
    return level >= 0 && level < list.size() ? list[level].data() : nullptr;
}

QStringList PortEditorScene::calls() const
{
    QStringList out;
    for (const auto& d : recorders_.log) {
        QStringList args;
        for (const QVariant& v : d.fields)
            args << text(v);
        // Both markers are replaced in one pass, so a "%1" inside a recorded string stays as it
        // is. Fields 100, true and the string Stage come out as 100, true, "Stage" between the
        // parentheses.
        out << QStringLiteral("%1(%2)").arg(QLatin1String(methodOf(*d.type)), args.join(QStringLiteral(", ")));
    }
    return out;
}

QStringList PortEditorScene::callsOf(const QString& method) const
{
    QStringList out;
    // Matching up to the opening parenthesis keeps a name from also catching longer names that
    // begin with it.
    for (const QString& call : calls())
        if (call.startsWith(method + QLatin1Char('(')))
            out << call;
    return out;
}

void PortEditorScene::clearCalls()
{
    recorders_.log.clear();
}

// Writes to the entity directly and dispatches nothing, so calls() is unaffected. An index that
// matches no assignment is silently ignored.
void PortEditorScene::setSelected(int keyIndex, bool talk, int level, bool selected)
{
    if (KeyAssignment* a = assignmentAt(keyIndex, talk, level))
        a->setIsSelected(selected);
}

void PortEditorScene::setEditOpen(int keyIndex, bool talk, int level, bool open)
{
    if (KeyAssignment* a = assignmentAt(keyIndex, talk, level))
        a->setIsEditOpen(open);
}

void PortEditorScene::setDisplayMode(int mode)
{
    if (editor_)
        editor_->setDisplayMode(PortEditorDisplayMode::Type(mode));
}

void PortEditorScene::setActiveFocusWidget(int widgetId)
{
    context_.getByAlias<VisualStateModel>(QStringLiteral("vsModel"))->setActiveFocusWidgetId(widgetId);
}

void PortEditorScene::setRequestedPortIndex(int portIndex)
{
    if (editor_)
        editor_->setRequestedPortIndex(portIndex);
}

// Changes the text only; the key's label-changed flag keeps the value page() gave it.
void PortEditorScene::setKeyLabel(int keyIndex, const QString& label)
{
    if (!editor_)
        return;
    const auto& keys = editor_->activeSetupPage()->keyPanelKeys()->list();
    if (keyIndex >= 0 && keyIndex < keys.size())
        keys[keyIndex]->setLabel(label);
}

void PortEditorScene::setScreen(int index, int count)
{
    if (!editor_)
        return;
    // The count is set before the index, so a binding that reacts to the index already reads the
    // new count.
    editor_->panelModeViewModel()->setScreenCount(count);
    editor_->panelModeViewModel()->setScreenIndex(index);
}

void PortEditorScene::setClearWindowVisible(bool visible)
{
    context_.getByAlias<VisualStateModel>(QStringLiteral("vsModel"))->setIsClearKeypanelEditorWindowVisible(visible);
}

// Changes the type on the editor alone; the devices of the keypanels keep the type build() gave
// them.
void PortEditorScene::setKeypanelType(int type)
{
    if (editor_)
        editor_->setKeypanelType(type);
}

// Lasts only until the next build() or receiveAnswer(), which both set the count back to 64.
void PortEditorScene::setPortCount(int count)
{
    context_.getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"))->setPortCount(count);
}

// Switches the value without recutting the device view rows; rebuild() is the way to get rows that
// fit another form factor.
void PortEditorScene::setFormFactor(int formFactor)
{
    if (editor_)
        editor_->panelModeViewModel()->setFormFactor(FormFactorType::Type(formFactor));
}

void PortEditorScene::setUnicodeSupported(bool supported)
{
    context_.getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"))->setIsUnicodeSupported(supported);
}

void PortEditorScene::setApplicationAlphaLength(int format)
{
    context_.getByAlias<ApplicationModel>(QStringLiteral("appModel"))->setApplicationAlphaLength(AlphaFormat::Type(format));
}

void PortEditorScene::setIntercomColors(const QString& listen, const QString& talk)
{
    auto* colors = context_.getByAlias<IntercomColors>(QStringLiteral("intercomColors"));
    colors->setListenStateColor(listen);
    colors->setTalkStateColor(talk);
}

} // namespace porteditortest
