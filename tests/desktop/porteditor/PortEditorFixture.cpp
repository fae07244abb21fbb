/*
 * Builds the world the keypanel editor tests run in and turns recorded requests into short
 * strings. The constructor wires the handler to the context, dispatcher and request list;
 * makePort() then creates a port with pages, keys and keypanels, and makeWindow() registers an
 * editor window showing it. After a test dispatches actions, keyChanges() picks the key changes
 * out of the recorded JSON and describe() renders them for comparison. Ports must be built before
 * the window that shows them.
 */
#include "PortEditorFixture.h"

#include "handlers/application/StartupEntities.h"
#include "../RecordedHandler.h"
#include "messages/ZorvanMessage.h"

#include <sstream>

using namespace zorvan_desktopclient;

PortEditorFixture::PortEditorFixture()
{
    // The handler is given the requests member itself, which is why tests can clear that list
    // between dispatches and read it afterwards.
    handler = makeRecordedHandler<PortEditorActionHandler>(context, dispatcher, api, requests);
    context.getByAlias<ApplicationModel>(QStringLiteral("appModel"))
        ->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
    active()->setTalkLevelCount(4);
    // Talk and listen get different defaults so that a reset key shows which one was used. Numbers
    // count from 1 but a key change counts from 0, so these read as 6/0 and 6/7.
    talkDefault = resource(6, 1);
    listenDefault = resource(6, 8);
    // partyLines[i] has number i + 1 and reads as 1/i in a described change.
    for (int i = 1; i <= 6; ++i)
        partyLines.push_back(resource(1, i));
}

PortEditorFixture::~PortEditorFixture() = default;

ApplicationState* PortEditorFixture::state() const
{
    return context.getByAlias<ApplicationState>(QStringLiteral("appState"));
}

IntercomDevice* PortEditorFixture::active() const
{
    return context.getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"));
}

// The matrix index is 0 unless given, and describe() then leaves it out of the text.
QSharedPointer<KeyAssignmentResource> PortEditorFixture::resource(int role, int number, int matrix)
{
    auto r = context.build<KeyAssignmentResource>();
    r->setRole(role);
    r->setKeyAssignmentIndex(number);
    auto m = context.build<MatrixResource>();
    m->setMatrixIndex(matrix);
    r->setMatrixResource(m);
    return r;
}

// Pages are built first because the keypanels below pick theirs from the port's page list.
QSharedPointer<Port> PortEditorFixture::makePort(const PortSpec& spec)
{
    auto port = context.build<Port>();
    port->setPortIndex(spec.number);
    port->setPageCount(spec.pages);
    for (int p = 0; p < spec.pages; ++p) {
        auto page = context.build<SetupPage>();
        page->setSetupPageIndex(p);
        // Pages beyond the number of keypanels are marked -1: with three pages and two panels,
        // page 2 has none.
        page->setAssignedKeypanelIndex(p < spec.panels ? p : -1);
        const bool loaded =
            std::find(spec.unloadedPages.begin(), spec.unloadedPages.end(), p) == spec.unloadedPages.end();
        // An unloaded page stays in the port with its index but gets no keys, so key() finds
        // nothing on it.
        for (int k = 0; loaded && k < spec.keysPerPage; ++k) {
            auto key = context.build<KeyPanelKey>();
            key->setKeyIndex(k);
            for (int l = 0; l < spec.listenLevels; ++l) {
                auto a = context.build<KeyAssignment>();
                a->setDirection(KeyAssignmentLevelDirection::LISTEN);
                // Listen levels are numbered from 1 and talk levels from 0, so a key with one of
                // each reads rx=[1:...] tx=[0:...].
                a->setLevelIndex(l + 1);
                // All listen levels share this one resource object, as the talk levels share
                // talkDefault. To change a single key, give its level another resource; editing
                // the shared one would change them all.
                a->setKeyAssignmentResource(listenDefault);
                key->listenAssignments()->append(a);
            }
            for (int l = 0; l < spec.talkLevels; ++l) {
                auto a = context.build<KeyAssignment>();
                a->setDirection(KeyAssignmentLevelDirection::TALK);
                a->setLevelIndex(l);
                a->setKeyAssignmentResource(talkDefault);
                key->talkAssignments()->append(a);
            }
            page->keyPanelKeys()->append(key);
        }
        port->setupPages()->append(page);
    }
    for (int i = 0; i < spec.panels; ++i) {
        auto panel = context.build<KeyPanel>();
        panel->setKeyPanelIndex(i);
        // Independent of keysPerPage: a page may hold 16 keys while its keypanel has 8.
        panel->setKeyCount(spec.keyCount);
        auto device = context.build<PanelDevice>();
        device->setPanelType(static_cast<KeyPanelType::Type>(spec.panelType));
        panel->setEffectiveKeyPanel(device);
        if (i < spec.pages) {
            panel->setSetupPage(port->setupPages()->list().at(i));
        } else {
            // A keypanel without a page of its own gets a placeholder with index -1, which is not
            // added to the port's pages.
            auto none = context.build<SetupPage>();
            none->setSetupPageIndex(-1);
            panel->setSetupPage(none);
        }
        port->keyPanels()->append(panel);
        auto hardware = context.build<HardwareKeyPanel>();
        hardware->setLowerRow(panel);
        port->hardwareKeyPanels()->append(hardware);
    }
    // Delivers events queued while building, so they don't run in the middle of a later dispatch.
    QCoreApplication::processEvents();
    return port;
}

// Page and keyPanel are positions in the port's lists. The active indexes are copied from the
// entities found there, so object and index agree. A null port gives a window with just its id and
// display mode set.
QSharedPointer<PortEditorViewModel> PortEditorFixture::makeWindow(int widgetId, const QSharedPointer<Port>& port,
                                                                  int page, int keyPanel,
                                                                  PortEditorDisplayMode::Type mode)
{
    auto window = context.build<PortEditorViewModel>();
    window->setWidgetId(widgetId);
    state()->portEditorViewModels()->append(window);
    if (port) {
        window->setActivePort(port);
        // value() yields a null pointer for a position outside the list, so a port without that
        // page leaves the active page untouched instead of failing.
        if (auto p = port->setupPages()->list().value(page)) {
            window->setActiveSetupPage(p);
            window->setActiveSetupPageIndex(p->setupPageIndex());
        }
        if (auto k = port->keyPanels()->list().value(keyPanel)) {
            window->setActiveKeyPanel(k);
            window->setActiveKeyPanelIndex(k->keyPanelIndex());
        }
    }
    window->setDisplayMode(mode);
    QCoreApplication::processEvents();
    return window;
}

// Compares the stored indexes, not list positions, and returns null if the page or key is missing.
// The pointer is borrowed from the port, so keep the port alive while using it.
KeyPanelKey* PortEditorFixture::key(const QSharedPointer<Port>& port, int page, int keyIndex)
{
    for (const auto& p : port->setupPages()->list()) {
        if (p->setupPageIndex() != page)
            continue;
        for (const auto& k : p->keyPanelKeys()->list()) {
            if (k->keyIndex() == keyIndex)
                return k.data();
        }
    }
    return nullptr;
}

// The text form is what the paste and drag actions carry in their id lists.
QString PortEditorFixture::idText(const velmoclient::Entity* entity)
{
    return entity->id().toString();
}

// Fields the change lacks are left out of the text, so an exact comparison also proves that
// nothing extra was sent. The three leading numbers read as 0 when absent, since a null JSON value
// converts to 0.
std::string PortEditorFixture::describe(const Json::Value& change)
{
    std::ostringstream out;
    const auto& key = change["key"];
    out << change["portIndex"].asInt() << ':' << change["pageIndex"].asInt() << ':' << key["keyIndex"].asInt();
    if (key.isMember("label"))
        out << " label=" << key["label"].asString();
    // A missing list prints nothing, while an empty one prints as rx=[]. Level 1 with type 1,
    // index 2 and matrix 3 becomes 1:1/2@3; with matrix 0 it is 1:1/2.
    auto levels = [&](const char* name, const char* shown) {
        if (!key.isMember(name))
            return;
        out << ' ' << shown << "=[";
        bool first = true;
        for (const auto& a : key[name]) {
            out << (first ? "" : ",") << a["levelIndex"].asInt() << ':' << a["resourceType"].asInt() << '/'
                << a["resourceIndex"].asInt();
            if (a["matrixIndex"].asInt() != 0)
                out << '@' << a["matrixIndex"].asInt();
            first = false;
        }
        out << ']';
    };
    levels("rxAssignments", "rx");
    levels("txAssignments", "tx");
    auto flag = [&](const char* name, const char* shown) {
        // A flag sent as false prints 0, whereas a missing or null flag prints nothing, which
        // keeps "switched off" apart from "not sent".
        if (key.isMember(name) && !key[name].isNull())
            out << ' ' << shown << '=' << (key[name].asBool() ? 1 : 0);
    };
    flag("rxLatchDisabled", "rxL");
    flag("txLatchDisabled", "txL");
    flag("rxKeyRestricted", "rxR");
    flag("txKeyRestricted", "txR");
    return out.str();
}

// Flattens the requests into one list, so it can't show whether two changes came in the same
// request; check requests.size() for that. Other message types are skipped.
std::vector<std::string> PortEditorFixture::keyChanges() const
{
    std::vector<std::string> out;
    for (const auto& request : requests) {
        if (request["messageType"].asInt() != Request::KeyChange)
            continue;
        for (const auto& change : request["keyChanges"])
            out.push_back(describe(change));
    }
    return out;
}

// Unlike keyChanges(), keeps one entry per request whatever its type, in the order recorded.
std::vector<int> PortEditorFixture::requestTypes() const
{
    std::vector<int> types;
    for (const auto& request : requests)
        types.push_back(request["messageType"].asInt());
    return types;
}
