#include "../HandlerFixture.h"

#include "handlers/porteditor/PortEditorActionHandler.h"

#include <QCoreApplication>
#include <QDateTime>

#include <memory>
#include <string>

using namespace zorvan_desktopclient;

namespace {

constexpr int PortRequest = 1;
constexpr int SetupPageRequest = 6;
constexpr int KeyPanelRequest = 40;

std::string keyPanel(int index, int page, int configured, int usage, int detected = 0)
{
    return R"({"keypanelIndex":)" + std::to_string(index) + R"(,"setupPageIndex":)" + std::to_string(page)
        + R"(,"configuredKeypanelType":)" + std::to_string(configured) + R"(,"detectedKeypanelType":)"
        + std::to_string(detected) + R"(,"configuredUsage":)" + std::to_string(usage) + R"(,"reportedUsage":)"
        + std::to_string(usage) + "}";
}

std::string portResponse(int portIndex, int responseId, const std::string& keyPanels, int pageCount = 3,
                         int pending = 2)
{
    return R"({"messageType":3,"responseId":)" + std::to_string(responseId) + R"(,"pendingPortChangeCount":)"
        + std::to_string(pending) + R"(,"port":{"portIndex":)" + std::to_string(portIndex) + R"(,"pageCount":)"
        + std::to_string(pageCount)
        + R"(,"keyLabels":{"isEnabled":true,"isSet":false},"crossPointGains":[3,4],"keyPanelInfo":[)" + keyPanels
        + "]}}";
}

} // namespace

class PortResponseTest : public HandlerFixture {
protected:
    PortResponseTest()
    {
        setConnection(IntercomConnectionState::CONNECTED);
        active()->setIntercomStatus(IntercomStatusState::CONNECTED);
        active()->setKeyCountPerPage(4);
        receive(R"({"messageType":2,"resource":[{"resourceType":0,"resourceIndex":0,"matrixIndex":0}]})");
        editor = context.build<PortEditorViewModel>();
        editor->setWidgetId(12);
        // The keypanel editor's own handler, which sends the port requests.
        ActionHandlerContext handlerContext;
        handlerContext.entityContext = &context;
        handlerContext.actionDispatcher = &dispatcher;
        handlerContext.apiClient = &api;
        portEditor = std::make_unique<PortEditorActionHandler>(handlerContext);
        dispatcher.registerHandler(portEditor.get());
        requests.clear();
    }

    void open(int number, int widgetId)
    {
        dispatcher.dispatch(PortRequestAction{number, widgetId});
        QCoreApplication::processEvents();
    }

    // Page 0 with two labelled keys and keypanel 0, as the bridge answers
    // the requests an editor makes for port 1.
    void answerPageAndKeyPanel(int widgetId)
    {
        const std::string id = std::to_string(widgetId);
        ASSERT_TRUE(receive(R"({"messageType":7,"portIndex":0,"setupPageIndex":0,"responseId":)" + id
                            + R"(,"key":[{"keyIndex":0,"label":"CAM1"},{"keyIndex":1,"label":"DIR"}]})"));
        ASSERT_TRUE(receive(R"({"messageType":41,"responseId":)" + id
                            + R"(,"keyPanel":{"portIndex":0,"keyPanelIndex":0,"keyCount":16}})"));
    }

    // The labels of the keys the editor shows.
    static std::vector<std::string> shownKeys(const PortEditorViewModel& e)
    {
        std::vector<std::string> labels;
        e.activeSetupPage()->keyPanelKeys()->updateSync();
        for (const auto& key : e.activeSetupPage()->keyPanelKeys()->list())
            labels.push_back(key->label().toStdString());
        return labels;
    }

    // The Properties dock (widget id 1) showing port 1, as a click on its row makes it.
    PropertyEditorViewModel* propertiesShowingPort1()
    {
        auto* properties = context.find<PropertyEditorViewModel>([](PropertyEditorViewModel*) { return true; });
        if (properties == nullptr)
            return nullptr;
        properties->setWidgetId(1);
        auto resource = context.build<KeyAssignmentResource>();
        resource->setKeyAssignmentIndex(1);
        properties->setResource(resource);
        return properties;
    }

    int requestsOf(int type) const
    {
        int n = 0;
        for (const auto& r : requests)
            n += r["messageType"].asInt() == type ? 1 : 0;
        return n;
    }

    Port* port(int number) const
    {
        return context.find<Port>([number](Port* p) { return p->portIndex() == number; });
    }

    std::vector<std::pair<int, int>> pageAndPanelRequests() const
    {
        std::vector<std::pair<int, int>> out;
        for (const auto& r : requests) {
            const int type = r["messageType"].asInt();
            out.emplace_back(type, type == SetupPageRequest ? r["pageIndex"].asInt() : r["keyPanelIndex"].asInt());
        }
        return out;
    }

    QSharedPointer<PortEditorViewModel> editor;
    std::unique_ptr<PortEditorActionHandler> portEditor;
};

TEST_F(PortResponseTest, BuildsGraphAndRequestsPagesAndKeypanels)
{
    ASSERT_TRUE(receive(portResponse(0, 12, keyPanel(0, 1, 200, 1) + "," + keyPanel(1, 0, 200, 2) + ","
                                             + keyPanel(2, 7, 1, 1, 150) + "," + keyPanel(3, 2, 200, 2))));
    auto* p = port(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pendingChangesCount(), 2);
    EXPECT_TRUE(p->keyLabelsEnabled_visible());
    EXPECT_FALSE(p->keyLabelsEnabled());
    EXPECT_EQ(p->portVolumes()->list().size(), 2);
    EXPECT_EQ(p->portVolumes()->list().at(1)->gainValue(), 4);
    EXPECT_EQ(p->portDetail()->keyAssignmentIndex(), 1);
    ASSERT_EQ(p->setupPages()->list().size(), 3);
    const auto& panels = p->keyPanels()->list();
    ASSERT_EQ(panels.size(), 4);
    EXPECT_EQ(panels[0]->keyActivitys()->list().size(), 4);
    EXPECT_EQ(panels[0]->setupPage()->setupPageIndex(), 1);
    EXPECT_EQ(p->setupPages()->list().at(1)->assignedKeypanelIndex(), 0);
    // Configured "no panel": the detected device is the effective one.
    EXPECT_EQ(static_cast<int>(panels[2]->effectiveKeyPanel()->panelType()), 150);
    EXPECT_EQ(panels[2]->setupPage()->setupPageIndex(), -1);
    // Main 0 under expansion 1; main 2 under expansion 3.
    ASSERT_EQ(p->hardwareKeyPanels()->list().size(), 2);
    EXPECT_EQ(p->hardwareKeyPanels()->list().at(0)->upperRow()->id(), panels[1]->id());
    EXPECT_EQ(p->hardwareKeyPanels()->list().at(1)->upperRow()->id(), panels[3]->id());

    EXPECT_EQ(editor->activePort()->id(), p->id());
    EXPECT_TRUE(editor->hasSetupPages());
    const std::vector<std::pair<int, int>> expected = {{SetupPageRequest, 1}, {SetupPageRequest, 0}, {SetupPageRequest, 2},
                                                       {KeyPanelRequest, 0},  {KeyPanelRequest, 1},  {KeyPanelRequest, 2},
                                                       {KeyPanelRequest, 3}};
    EXPECT_EQ(pageAndPanelRequests(), expected);
    EXPECT_EQ(requests[0]["portIndex"].asInt(), 0);
    EXPECT_EQ(requests[0]["requestId"].asInt(), 12);
}

// The bridge reads the pages while the editor's view changes over to the
// port: they are asked for before the editor takes it, not after.
TEST_F(PortResponseTest, PagesAreAskedForBeforeTheEditorTakesThePort)
{
    std::vector<std::pair<int, int>> sentBeforeTaking;
    QObject::connect(editor.data(), &PortEditorViewModel::activePortChanged, editor.data(),
                     [&] { sentBeforeTaking = pageAndPanelRequests(); });
    ASSERT_TRUE(receive(portResponse(0, 12, keyPanel(0, 1, 200, 1) + "," + keyPanel(1, 0, 200, 2))));
    ASSERT_EQ(editor->activePort()->portIndex(), 1);
    const std::vector<std::pair<int, int>> expected = {
        {SetupPageRequest, 1}, {SetupPageRequest, 0}, {SetupPageRequest, 2}, {KeyPanelRequest, 0}};
    EXPECT_EQ(sentBeforeTaking, expected);
}

TEST_F(PortResponseTest, SecondResponseReusesTheGraph)
{
    ASSERT_TRUE(receive(portResponse(0, 12, keyPanel(0, 0, 200, 1))));
    auto* p = port(1);
    const QUuid id = p->id();
    ASSERT_TRUE(receive(portResponse(0, 12, keyPanel(0, 0, 3, 1), 3, 5)));
    EXPECT_EQ(port(1)->id(), id);
    EXPECT_EQ(p->pendingChangesCount(), 5);
    EXPECT_EQ(static_cast<int>(p->keyPanels()->list().at(0)->configuredKeyPanel()->panelType()), 200);
}

// The editor shows page 2 of port 1: another port's answer makes its first
// page answer the editor's page; port 1's own answer again keeps the page.
TEST_F(PortResponseTest, AnotherPortStartsWithoutAnActivePage)
{
    ASSERT_TRUE(receive(portResponse(0, 12, keyPanel(0, 0, 200, 1))));
    editor->setActiveSetupPageIndex(1);
    editor->setActiveKeyPanelIndex(0);
    ASSERT_TRUE(receive(portResponse(0, 12, keyPanel(0, 0, 200, 1))));
    EXPECT_EQ(editor->activeSetupPageIndex(), 1);
    ASSERT_TRUE(receive(portResponse(4, 12, keyPanel(0, 0, 200, 1))));
    EXPECT_EQ(editor->activePort()->portIndex(), 5);
    EXPECT_EQ(editor->activeSetupPageIndex(), -1);
    EXPECT_EQ(editor->activeKeyPanelIndex(), -1);
}

TEST_F(PortResponseTest, GainsAreBoundedByTheIntercomsPortAndPartyLineCounts)
{
    active()->setPortCount(3);
    active()->setPartyLineCount(1);
    std::string answer = portResponse(0, 12, keyPanel(0, 0, 200, 1));
    answer.replace(answer.find(R"("crossPointGains":[3,4])"), 23, R"("crossPointGains":[1,2,3,4,5],"partyLineGains":[7,8])");
    ASSERT_TRUE(receive(answer));
    ASSERT_NE(port(1), nullptr);
    ASSERT_EQ(port(1)->portVolumes()->list().size(), 3);
    EXPECT_EQ(port(1)->portVolumes()->list().at(2)->gainValue(), 3);
    ASSERT_EQ(port(1)->partyLineVolumes()->list().size(), 1);
    EXPECT_EQ(port(1)->partyLineVolumes()->list().at(0)->gainValue(), 7);
}

TEST_F(PortResponseTest, BadAnswersAreDroppedOrBounded)
{
    // Not connected to the intercom itself: nothing.
    active()->setIntercomStatus(IntercomStatusState::SECURE_AUTH_NEEDED);
    ASSERT_TRUE(receive(portResponse(0, 12, keyPanel(0, 0, 200, 1))));
    EXPECT_EQ(port(1), nullptr);
    active()->setIntercomStatus(IntercomStatusState::CONNECTED);

    // A port without keypanels is built, but the editor gets nothing to show.
    ASSERT_TRUE(receive(portResponse(1, 12, "")));
    EXPECT_NE(port(2), nullptr);
    EXPECT_TRUE(requests.empty());

    // A page count beyond the configuration is cut to it.
    alias<IntercomConfigurationModel>("intercomConfigurationModel")->setSetupPagesPerPort(4);
    ASSERT_TRUE(receive(portResponse(2, 99, keyPanel(0, 0, 200, 1), 1000000)));
    ASSERT_NE(port(3), nullptr);
    EXPECT_EQ(port(3)->setupPages()->list().size(), 4);

    // No page count at all reads -1, not 0 pages, and builds no pages.
    ASSERT_TRUE(receive(R"({"messageType":3,"responseId":99,"pendingPortChangeCount":0,)"
                        R"("port":{"portIndex":3,"keyPanelInfo":[]}})"));
    ASSERT_NE(port(4), nullptr);
    EXPECT_EQ(port(4)->pageCount(), -1);
    EXPECT_TRUE(port(4)->setupPages()->list().empty());
}

TEST_F(PortResponseTest, PropertyEditorGetsAPartialPortOnlyForItsResource)
{
    auto* properties = context.find<PropertyEditorViewModel>([](PropertyEditorViewModel*) { return true; });
    ASSERT_NE(properties, nullptr);
    properties->setWidgetId(1);
    ASSERT_TRUE(receive(portResponse(0, 1, keyPanel(0, 0, 200, 1))));
    EXPECT_EQ(port(1), nullptr);

    auto resource = context.build<KeyAssignmentResource>();
    resource->setKeyAssignmentIndex(1);
    properties->setResource(resource);
    ASSERT_TRUE(receive(portResponse(0, 1, keyPanel(0, 0, 200, 1))));
    ASSERT_NE(port(1), nullptr);
    EXPECT_TRUE(port(1)->partialRequest());
    EXPECT_EQ(properties->port()->id(), port(1)->id());
    EXPECT_TRUE(requests.empty());
}

TEST_F(PortResponseTest, DeviceViewNeedsSupportedTypeAndNoSparsePages)
{
    struct Case {
        int type;
        int firstPage;
        bool supported;
    };
    int portIndex = 10;
    for (const Case& c : {Case{299, -1, false}, Case{299, 0, true}, Case{200, -1, true}, Case{100, 0, false}}) {
        ASSERT_TRUE(receive(portResponse(portIndex, 99,
                                         keyPanel(0, c.firstPage, c.type, 1) + "," + keyPanel(1, 1, c.type, 1))));
        auto* p = port(portIndex + 1);
        ASSERT_NE(p, nullptr);
        handler->UpdateDeviceViewMode(*p);
        EXPECT_EQ(p->isDeviceViewSupported(), c.supported) << c.type << " " << c.firstPage;
        ++portIndex;
    }
}

TEST_F(PortResponseTest, MergeChangesMarkANewPort)
{
    auto merge = context.build<MergePortChangeModel>();
    merge->setPortIndex(1);
    merge->setKeyLabelsEnabled_changed(true);
    auto keyPanelChange = context.build<MergePortKeypanelChangeModel>();
    keyPanelChange->setKeypanelIndex(0);
    merge->mergePortKeypanelChangeModels()->append(keyPanelChange);
    ASSERT_TRUE(receive(portResponse(0, 12, keyPanel(0, 0, 200, 1))));
    EXPECT_TRUE(port(1)->keyLabelsEnabled_changed());
    EXPECT_FALSE(port(1)->doNotInterruptEnabled_changed());
    EXPECT_TRUE(port(1)->keyPanels()->list().at(0)->changedSetupPage());
}

// A live matrix answers a port's first request before its keypanel types
// have arrived: the editor waits, and the later, fuller answer or update is
// taken into the same port and shown.
TEST_F(PortResponseTest, KeypanelsThatComeLaterReachTheWaitingEditor)
{
    const std::string keyPanels = keyPanel(0, 0, 200, 1) + "," + keyPanel(1, 1, 200, 2);
    struct Case {
        const char* name;
        int widgetId;
        std::string later;
    };
    const Case cases[] = {
        {"a second answer", 20, portResponse(0, 20, keyPanels)},
        {"a port update", 21, R"({"messageType":44,"port":{"portIndex":0,"keyPanelInfo":[)" + keyPanels + "]}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = context.build<PortEditorViewModel>();
        e->setWidgetId(c.widgetId);
        requests.clear();
        open(1, e->widgetId());
        ASSERT_TRUE(receive(portResponse(0, e->widgetId(), "")));
        auto* p = port(1);
        ASSERT_NE(p, nullptr);
        const QUuid id = p->id();
        EXPECT_NE(e->activePort()->portIndex(), 1);
        EXPECT_EQ(requestsOf(SetupPageRequest) + requestsOf(KeyPanelRequest), 0);

        requests.clear();
        ASSERT_TRUE(receive(c.later));
        ASSERT_EQ(port(1)->id(), id);
        ASSERT_EQ(p->keyPanels()->list().size(), 2);
        EXPECT_EQ(p->keyPanels()->list().at(1)->setupPage()->setupPageIndex(), 1);
        ASSERT_EQ(p->hardwareKeyPanels()->list().size(), 1);
        EXPECT_EQ(p->hardwareKeyPanels()->list().at(0)->upperRow()->id(), p->keyPanels()->list().at(1)->id());
        EXPECT_EQ(e->activePort()->id(), id);
        EXPECT_EQ(requestsOf(SetupPageRequest), 3);
        EXPECT_EQ(requestsOf(KeyPanelRequest), 2);

        answerPageAndKeyPanel(e->widgetId());
        EXPECT_EQ(shownKeys(*e), (std::vector<std::string>{"CAM1", "DIR"}));
        EXPECT_EQ(e->activeKeyPanelIndex(), 0);
        // The next case starts from a port without keypanels again.
        context.detach(id);
    }
}

// A keypanel the matrix reports after the port was answered without it makes
// the client ask for the port again: once while a request is outstanding.
TEST_F(PortResponseTest, KeypanelUpdateAsksForThePortAgainOncePerAnswer)
{
    open(1, 12);
    ASSERT_TRUE(receive(portResponse(0, 12, "")));
    requests.clear();
    const std::string update = R"({"messageType":42,"keyPanel":{"portIndex":0,"keyPanelIndex":0,"keyCount":16}})";
    ASSERT_TRUE(receive(update));
    ASSERT_EQ(requestTypes(), (std::vector<int>{PortRequest}));
    EXPECT_EQ(requests[0]["portIndex"].asInt(), 0);
    EXPECT_EQ(requests[0]["requestId"].asInt(), 12);
    // Outstanding: further updates send nothing, nor does one for a keypanel
    // that does not follow the port's last.
    ASSERT_TRUE(receive(update));
    ASSERT_TRUE(receive(R"({"messageType":42,"keyPanel":{"portIndex":0,"keyPanelIndex":1,"keyCount":16}})"));
    EXPECT_EQ(requests.size(), 1u);
    // Answered (still without keypanels): the next update asks again; so does
    // one after a request that was never answered.
    ASSERT_TRUE(receive(portResponse(0, 12, "")));
    ASSERT_TRUE(receive(update));
    EXPECT_EQ(requestsOf(PortRequest), 2);
    port(1)->setPortRequestSentAt(static_cast<quint64>(QDateTime::currentMSecsSinceEpoch()) - 60000);
    ASSERT_TRUE(receive(update));
    EXPECT_EQ(requestsOf(PortRequest), 3);

    // With its keypanels the port is not asked for again; nor is a port that
    // no editor shows or waits for.
    ASSERT_TRUE(receive(portResponse(0, 12, keyPanel(0, 0, 200, 1))));
    ASSERT_TRUE(receive(portResponse(3, 99, "")));
    requests.clear();
    ASSERT_TRUE(receive(update));
    ASSERT_TRUE(receive(R"({"messageType":42,"keyPanel":{"portIndex":3,"keyPanelIndex":0,"keyCount":16}})"));
    EXPECT_EQ(requestsOf(PortRequest), 0);
}

// The Properties dock reads a port before its keypanels are known; the
// keypanel editor that opens it later shows its keys.
TEST_F(PortResponseTest, PortReadForThePropertiesDockShowsItsKeysInTheEditorLater)
{
    PropertyEditorViewModel* properties = propertiesShowingPort1();
    ASSERT_NE(properties, nullptr);
    ASSERT_TRUE(receive(portResponse(0, 1, "")));
    ASSERT_NE(port(1), nullptr);
    ASSERT_TRUE(port(1)->keyPanels()->list().isEmpty());

    open(1, 12);
    ASSERT_EQ(requestTypes(), (std::vector<int>{PortRequest}));
    EXPECT_EQ(editor->activeSetupPageIndex(), -1);
    ASSERT_TRUE(receive(portResponse(0, 12, keyPanel(0, 0, 200, 1))));
    EXPECT_EQ(editor->activePort()->id(), port(1)->id());
    EXPECT_FALSE(port(1)->partialRequest());
    answerPageAndKeyPanel(12);
    EXPECT_EQ(shownKeys(*editor), (std::vector<std::string>{"CAM1", "DIR"}));
    EXPECT_EQ(properties->port()->id(), port(1)->id());
}

// A port the Properties dock has read names its pages, its keypanels and
// its first keypanel's page: the editor asks for them with the port, and the
// port's answer asks for nothing more. When the answer opens on another page (the
// port read again after its entities were let go, with its keypanels set up
// anew meanwhile), the page asked ahead fills its keys but is not shown; the
// page the answer opens on is asked for and shown.
TEST_F(PortResponseTest, FirstPageOfAPortReadBeforeIsAskedForWithThePort)
{
    struct Case {
        const char* name;
        int pageInAnswer;
        std::vector<std::pair<int, int>> askedAfterTheAnswer;
    };
    const std::vector<Case> cases = {
        {"the answer opens on the page asked ahead", 1, {}},
        {"the answer opens on another page", 2,
         {{SetupPageRequest, 2}, {SetupPageRequest, 0}, {KeyPanelRequest, 0}, {KeyPanelRequest, 1}}},
    };
    ASSERT_NE(propertiesShowingPort1(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(receive(portResponse(0, 1, keyPanel(0, 1, 200, 1) + "," + keyPanel(1, 0, 200, 2))));
        editor->setActivePort(context.build<Port>());
        editor->setActiveSetupPageIndex(-1);
        for (const auto& page : port(1)->setupPages()->list())
            page->keyPanelKeys()->clear();
        requests.clear();

        open(1, 12);
        // As the port's answer would ask for them: its pages before its first keypanel.
        EXPECT_EQ(pageAndPanelRequests(), (std::vector<std::pair<int, int>>{{PortRequest, 0}, {SetupPageRequest, 1},
                                                                           {SetupPageRequest, 0}, {SetupPageRequest, 2},
                                                                           {KeyPanelRequest, 0}, {KeyPanelRequest, 1}}));
        requests.clear();
        if (c.pageInAnswer != 1)
            context.detach(port(1)->id());
        ASSERT_TRUE(receive(portResponse(0, 12, keyPanel(0, c.pageInAnswer, 200, 1) + "," + keyPanel(1, 0, 200, 2))));
        EXPECT_EQ(pageAndPanelRequests(), c.askedAfterTheAnswer);
        const auto answerPage = [](int page, const std::string& label) {
            return R"({"messageType":7,"portIndex":0,"setupPageIndex":)" + std::to_string(page)
                + R"(,"responseId":12,"key":[{"keyIndex":0,"label":")" + label + R"("}]})";
        };
        ASSERT_TRUE(receive(answerPage(1, "AHEAD")));
        if (c.pageInAnswer != 1) {
            EXPECT_EQ(editor->activeSetupPageIndex(), -1);
            ASSERT_TRUE(receive(answerPage(c.pageInAnswer, "OPENED")));
        }
        EXPECT_EQ(editor->activeSetupPageIndex(), c.pageInAnswer);
        EXPECT_EQ(shownKeys(*editor), (std::vector<std::string>{c.pageInAnswer == 1 ? "AHEAD" : "OPENED"}));
        EXPECT_EQ(editor->askedAheadPageIndex(), -1);
    }
}

// A port record listing far more keypanels than a port has positions: the
// port keeps what a port can hold, whether the list comes in the first
// answer, a later answer or a port update, and asks for no more than those.
TEST_F(PortResponseTest, KeypanelListIsBoundedByWhatAPortHolds)
{
    constexpr int Listed = 5000;
    std::string many;
    for (int i = 0; i < Listed; ++i)
        many += (i == 0 ? "" : ",") + keyPanel(i, 0, 200, 1);
    struct Case {
        const char* name;
        int widgetId;
        std::string first;
        std::string later;
    };
    const Case cases[] = {
        {"the first answer", 30, portResponse(0, 30, many), ""},
        {"a second answer", 31, portResponse(0, 31, ""), portResponse(0, 31, many)},
        {"a port update", 32, portResponse(0, 32, ""),
         R"({"messageType":44,"port":{"portIndex":0,"keyPanelInfo":[)" + many + "]}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = context.build<PortEditorViewModel>();
        e->setWidgetId(c.widgetId);
        requests.clear();
        open(1, e->widgetId());
        ASSERT_TRUE(receive(c.first));
        if (!c.later.empty()) {
            ASSERT_TRUE(receive(c.later));
        }
        auto* p = port(1);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->keyPanels()->list().size(), ApiActionHandler::MaxKeyPanelsPerPort);
        EXPECT_LE(requestsOf(KeyPanelRequest), ApiActionHandler::MaxKeyPanelsPerPort);
        // A change answer and a second update with the same list stay bounded too.
        ASSERT_TRUE(receive(R"({"messageType":44,"port":{"portIndex":0,"keyPanelInfo":[)" + many + "]}}"));
        EXPECT_EQ(p->keyPanels()->list().size(), ApiActionHandler::MaxKeyPanelsPerPort);
        context.detach(p->id());
    }
}
