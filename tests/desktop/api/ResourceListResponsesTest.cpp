#include "../HandlerFixture.h"

#include "handlers/porteditor/PortEditorActionHandler.h"

#include <QCoreApplication>

#include <string>

using namespace zorvan_desktopclient;

namespace {

std::string resource(int type, int index, int matrix, const char* alpha6, const std::string& extra = std::string())
{
    return R"({"resourceType":)" + std::to_string(type) + R"(,"resourceIndex":)" + std::to_string(index)
        + R"(,"matrixIndex":)" + std::to_string(matrix) + R"(,"alphas":{"alpha4":"A)" + std::to_string(index)
        + R"(","alpha6":")" + alpha6 + R"("})" + extra + "}";
}

std::string resourceList(const std::vector<std::string>& resources)
{
    std::string list;
    for (const auto& r : resources)
        list += (list.empty() ? "" : ",") + r;
    return R"({"messageType":2,"resource":[)" + list + "]}";
}

constexpr int ResourceListRequest = 0;
constexpr int PortRequest = 1;

} // namespace

class ResourceListTest : public HandlerFixture {
protected:
    ResourceListTest() { setConnection(IntercomConnectionState::CONNECTED); }
    ApplicationState* appState() const { return alias<ApplicationState>("appState"); }

    KeyAssignmentResource* resourceAt(int role, int number) const
    {
        return context.find<KeyAssignmentResource>([role, number](KeyAssignmentResource* r) {
            return r->role() == role && r->keyAssignmentIndex() == number;
        });
    }
};

TEST_F(ResourceListTest, MatrixListBuildsMatricesAndAsksForResources)
{
    setConnection(IntercomConnectionState::CONNECTING);
    ASSERT_TRUE(receive(R"({"messageType":39,"matrix":[{"matrixIndex":0,"alphas":{"alpha4":"HOME"}}]})"));
    EXPECT_TRUE(appState()->matrixResources()->list().isEmpty());
    EXPECT_TRUE(requests.empty());

    setConnection(IntercomConnectionState::CONNECTED);
    ASSERT_TRUE(receive(R"({"messageType":39,"matrix":[{"matrixIndex":0,"alphas":{"alpha4":"HOME"}},)"
                        R"({"matrixIndex":2,"alphas":{"alpha4":"FAR"}}]})"));
    ASSERT_EQ(appState()->matrixResources()->list().size(), 2);
    EXPECT_EQ(appState()->matrixResources()->list().at(1)->alpha_4(), "FAR");
    EXPECT_EQ(requestTypes(), std::vector<int>{ResourceListRequest});
}

TEST_F(ResourceListTest, BuildsResourcesItemsNamesInputsAndGroups)
{
    ASSERT_TRUE(receive(R"({"messageType":39,"matrix":[{"matrixIndex":0},{"matrixIndex":2}]})"));
    ASSERT_TRUE(receive(resourceList(
        {resource(0, 0, 0, "P1", R"(,"descriptionEx":"long","scrollLocal":{"isEnabled":true,"isSet":true})"),
         resource(1, 4, 0, "PL5"), resource(0, 7, 2, "REMOTE"), resource(0, 9, 5, "NOMTX"),
         resource(10, 4, 0, "IN5"), resource(13, 2, 3, "GRP3"), resource(7, 1, 0, "MTX")})));

    EXPECT_EQ(appState()->intercomManagerItemViewModels()->list().size(), 4);
    // Matrix 2 is known: no names row; matrix 5 is not: treated as local.
    EXPECT_EQ(appState()->nameModels()->list().size(), 4);  // 3 local + the group's row
    auto* port = resourceAt(0, 1);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->alpha_6(), "P1");
    EXPECT_EQ(port->descriptionEx(), "long");
    EXPECT_TRUE(port->isScrollLocalSet());
    auto* remote = resourceAt(0, 8);
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->matrixResource()->matrixIndex(), 2);

    // The input name of number 5 links to the first item of that number.
    ASSERT_EQ(appState()->inputAlphaResources()->count(), 1);
    auto* partyLineItem = appState()->intercomManagerItemViewModels()->list().at(1).data();
    EXPECT_EQ(partyLineItem->inputAlphaResource()->alpha_6(), "IN5");

    ASSERT_EQ(appState()->agrpResources()->list().size(), 1);
    auto group = appState()->agrpResources()->list().at(0);
    EXPECT_EQ(group->keyAssignmentIndex(), 3);
    EXPECT_EQ(group->textColor(), "#bec8d3");
    auto* groupResource = resourceAt(13, 3);
    ASSERT_NE(groupResource, nullptr);
    EXPECT_EQ(groupResource->backgroundColor(), "#131518");
    EXPECT_EQ(resourceAt(7, 2), nullptr);  // matrix names are not assignable resources

    EXPECT_TRUE(vs()->isIntercomConnectSuccessWindowVisible());
}

// A file open's notice is asked for once the rows are in the list the
// Intercom Manager draws: the frame it waits for shows them, and its window
// does not come up in the middle of theirs.
TEST_F(ResourceListTest, AFileOpensNoticeIsAskedForOnceTheRowsAreInTheirList)
{
    alias<FileModeModel>("fileModeModel")->setIsInFileMode(true);
    alias<FileModeModel>("fileModeModel")->setOpenNoticeDue(true);
    int rowsAtNotice = -1;
    QObject watch;
    QObject::connect(vs(), &VisualStateModel::isFileModeResultDialogVisibleChanged, &watch, [&] {
        if (rowsAtNotice < 0 && vs()->isFileModeResultDialogVisible())
            rowsAtNotice = appState()->intercomManagerItemViewModels()->rowCount();
    });
    ASSERT_TRUE(receive(resourceList({resource(0, 0, 0, "P1"), resource(0, 1, 0, "P2")})));
    EXPECT_EQ(rowsAtNotice, 2);
}

TEST_F(ResourceListTest, SecondListIsIgnoredButClosesConnectingDialog)
{
    ASSERT_TRUE(receive(resourceList({resource(0, 0, 0, "P1")})));
    vs()->setIsIntercomConnectSuccessWindowVisible(false);
    vs()->setIsIntercomConnectingWindowVisible(true);
    alias<FileModeModel>("fileModeModel")->setIsInFileMode(true);
    ASSERT_TRUE(receive(resourceList({resource(0, 1, 0, "P2")})));
    EXPECT_EQ(appState()->intercomManagerItemViewModels()->list().size(), 1);
    EXPECT_FALSE(vs()->isIntercomConnectingWindowVisible());
    EXPECT_FALSE(vs()->isIntercomConnectSuccessWindowVisible());
}

TEST_F(ResourceListTest, OpenPortEditorsAskForInitialPort)
{
    auto first = context.build<PortEditorViewModel>();
    first->setWidgetId(12);
    auto second = context.build<PortEditorViewModel>();
    second->setWidgetId(13);
    ASSERT_TRUE(receive(resourceList({resource(0, 4, 0, "b"), resource(0, 5, 0, "B"), resource(0, 6, 0, "a"),
                                      resource(0, 0, 2, "Z")})));
    // Not sorted by alpha: number 1 (here the one of matrix 2: matrix is not compared).
    ASSERT_EQ(requestTypes(), (std::vector<int>{PortRequest, PortRequest}));
    EXPECT_EQ(requests[0]["requestId"].asInt(), 12);
    EXPECT_EQ(requests[1]["requestId"].asInt(), 13);

    alias<ApplicationSettings>("applicationSettings")->setIsSortedByAlpha(true);
    app()->setApplicationAlphaLength(AlphaFormat::ALPHA_6);
    const auto initial = handler->GetInitialPortResource();
    ASSERT_TRUE(initial);
    EXPECT_EQ(initial->alpha_6(), "B");
}

TEST(RemoteResourceNames, PaddedNumberAndSuffix)
{
    ApiActionHandler handler{ActionHandlerContext{}};
    struct Case {
        int type;
        int number;
        const char* text;
    };
    for (const Case& c : {Case{0, 7, "007N"}, Case{0, 1234, "1234N"}, Case{6, 12, "12"}, Case{13, 3, "03AGRP"},
                          Case{8, 7, "007G"}, Case{14, 7, "07IFS"}, Case{1, 7, "07PL"}}) {
        EXPECT_EQ(handler.BuildRemoteResourceString(static_cast<ResourceType::Type>(c.type), c.number), c.text);
    }
    EXPECT_THROW(ResourceType::fromValue(15), std::runtime_error);
    EXPECT_EQ(ResourceType::fromValue(14), ResourceType::IFB_SPECIAL_LIST);
}

TEST_F(ResourceListTest, SynthesizedAlphaIsANamedPlaceholder)
{
    const auto placeholder = handler->BuildSynthesizedAlpha(ResourceType::PARTY_LINE, 7);
    ASSERT_TRUE(placeholder);
    EXPECT_FALSE(placeholder->isAssignable());
    EXPECT_EQ(placeholder->alpha_4(), "07PL");
    EXPECT_EQ(placeholder->trunkedAlpha_8U(), "07PL");
    EXPECT_TRUE(context.contains(placeholder->id()));
}

// A live matrix names its ports in updates before the list answer comes: the
// list still makes the start editor ask for its first port, once, and an
// editor the user has given a port keeps it.
TEST_F(ResourceListTest, ListAfterNamesFromUpdatesStillAsksForTheFirstPort)
{
    ASSERT_TRUE(receive(R"({"messageType":39,"matrix":[{"matrixIndex":0}]})"));
    auto start = context.build<PortEditorViewModel>();
    start->setWidgetId(12);
    auto chosen = context.build<PortEditorViewModel>();
    chosen->setWidgetId(13);
    chosen->setRequestedPortIndex(2);
    ASSERT_TRUE(receive(R"({"messageType":4,"resourceUpdate":{"resourceType":0,"resourceIndex":0,"matrixIndex":0,)"
                        R"("alphas":{"alpha6":"TP01"}}})"));
    requests.clear();
    ASSERT_TRUE(receive(resourceList({resource(0, 0, 0, "TP01"), resource(0, 1, 0, "TP02")})));
    ASSERT_EQ(requestTypes(), std::vector<int>{PortRequest});
    EXPECT_EQ(requests[0]["requestId"].asInt(), 12);
    EXPECT_EQ(start->requestedPortIndex(), 1);
    EXPECT_EQ(chosen->requestedPortIndex(), 2);
    // A second list asks no more.
    requests.clear();
    ASSERT_TRUE(receive(resourceList({resource(0, 0, 0, "TP01")})));
    EXPECT_TRUE(requests.empty());
}

namespace {

// A port with pending edits stays known after its editor leaves it.
std::string portAnswer(int portIndex, int responseId, int pending = 0)
{
    return R"({"messageType":3,"responseId":)" + std::to_string(responseId) + R"(,"pendingPortChangeCount":)"
        + std::to_string(pending) + R"(,"port":{"portIndex":)"
        + std::to_string(portIndex)
        + R"(,"pageCount":1,"keyPanelInfo":[{"keypanelIndex":0,"setupPageIndex":0,"configuredKeypanelType":200,)"
          R"("detectedKeypanelType":0,"configuredUsage":1,"reportedUsage":1}]}})";
}

std::string pageAnswer(int portIndex, int responseId, const char* label)
{
    return R"({"messageType":7,"portIndex":)" + std::to_string(portIndex) + R"(,"setupPageIndex":0,"responseId":)"
        + std::to_string(responseId) + R"(,"key":[{"keyIndex":0,"label":")" + label + R"("}]})";
}

std::string keyPanelAnswer(int portIndex, int responseId)
{
    return R"({"messageType":41,"responseId":)" + std::to_string(responseId) + R"(,"keyPanel":{"portIndex":)"
        + std::to_string(portIndex) + R"(,"keyPanelIndex":0,"keyCount":16}})";
}

} // namespace

// Answers for the port an editor asked for before the user chose another
// (by widget id, late, as a live matrix answers) are not the editor's: it
// shows the port chosen, with that port's page and keypanel.
TEST_F(ResourceListTest, LateAnswersForAPortLeftDoNotReachTheEditor)
{
    active()->setIntercomStatus(IntercomStatusState::CONNECTED);
    ActionHandlerContext handlerContext;
    handlerContext.entityContext = &context;
    handlerContext.actionDispatcher = &dispatcher;
    handlerContext.apiClient = &api;
    PortEditorActionHandler portEditor(handlerContext);
    dispatcher.registerHandler(&portEditor);
    auto editor = context.build<PortEditorViewModel>();
    editor->setWidgetId(12);
    ASSERT_TRUE(receive(resourceList({resource(0, 0, 0, "TP01"), resource(0, 1, 0, "TP02"), resource(0, 2, 0, "TP03")})));
    const auto open = [&](int number) {
        dispatcher.dispatch(PortRequestAction{number, 12});
        QCoreApplication::processEvents();
    };
    struct Case {
        const char* name;
        bool firstShown;  // the first port's answer came before the user chose
    };
    for (const Case& c : {Case{"the first port shown, then left", true}, Case{"left before its answer", false}}) {
        SCOPED_TRACE(c.name);
        // TP01 (or TP03 on the second round) asked for, TP02 chosen.
        const int first = c.firstShown ? 0 : 2;
        if (!c.firstShown)
            open(first + 1);
        if (c.firstShown) {
            ASSERT_TRUE(receive(portAnswer(first, 12, 1)));
        }
        open(2);
        if (!c.firstShown) {
            ASSERT_TRUE(receive(portAnswer(first, 12, 1)));
            EXPECT_NE(editor->activePort()->portIndex(), first + 1) << "the editor shows the port it left";
        }
        ASSERT_TRUE(receive(portAnswer(1, 12)));
        ASSERT_EQ(editor->activePort()->portIndex(), 2);
        ASSERT_TRUE(receive(keyPanelAnswer(first, 12)));
        ASSERT_TRUE(receive(pageAnswer(first, 12, "OLD")));
        EXPECT_EQ(editor->activeKeyPanelIndex(), -1) << "the left port's keypanel became the editor's";
        EXPECT_EQ(editor->activeSetupPageIndex(), -1);
        ASSERT_TRUE(receive(keyPanelAnswer(1, 12)));
        ASSERT_TRUE(receive(pageAnswer(1, 12, "NEW")));
        ASSERT_EQ(editor->activeKeyPanelIndex(), 0);
        EXPECT_EQ(editor->activeKeyPanel()->id(), editor->activePort()->keyPanels()->list().at(0)->id());
        ASSERT_EQ(editor->activeSetupPageIndex(), 0);
        editor->activeSetupPage()->keyPanelKeys()->updateSync();
        ASSERT_EQ(editor->activeSetupPage()->keyPanelKeys()->list().size(), 1);
        EXPECT_EQ(editor->activeSetupPage()->keyPanelKeys()->list().at(0)->label(), "NEW");
    }
}

// A live matrix answers a page before it has read the page's keys and sends
// the keys as updates after: a key or level the page does not hold makes the
// editor showing the port read it again, once while that read is outstanding.
TEST_F(ResourceListTest, KeyUpdatesForKeysThePageLacksReadThePortAgain)
{
    active()->setIntercomStatus(IntercomStatusState::CONNECTED);
    auto editor = context.build<PortEditorViewModel>();
    editor->setWidgetId(12);
    ASSERT_TRUE(receive(resourceList({resource(0, 0, 0, "TP01"), resource(1, 0, 0, "PL01")})));
    ASSERT_TRUE(receive(portAnswer(0, 12)));
    ASSERT_TRUE(receive(pageAnswer(0, 12, "K1")));
    ASSERT_EQ(editor->activePort()->portIndex(), 1);
    const auto keyUpdate = [](int key) {
        return R"({"messageType":5,"portIndex":0,"pageIndex":0,"key":{"keyIndex":)" + std::to_string(key)
            + R"(,"txAssignments":[{"levelIndex":0,"resourceType":1,"resourceIndex":0,"matrixIndex":0}]}})";
    };
    requests.clear();
    ASSERT_TRUE(receive(keyUpdate(1)));
    ASSERT_EQ(requestTypes(), std::vector<int>{PortRequest});
    EXPECT_EQ(requests[0]["requestId"].asInt(), 12);
    EXPECT_EQ(requests[0]["portIndex"].asInt(), 0);
    ASSERT_TRUE(receive(keyUpdate(2)));
    EXPECT_EQ(requests.size(), 1u) << "asked again while the port was being read";

    // Answered: a level the page's key lacks asks again.
    ASSERT_TRUE(receive(portAnswer(0, 12)));
    requests.clear();
    ASSERT_TRUE(receive(keyUpdate(0)));
    EXPECT_EQ(requestTypes(), std::vector<int>{PortRequest});
}
