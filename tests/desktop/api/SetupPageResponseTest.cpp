/*
 * Feeds the client JSON answers about setup pages and keypanels and checks what they leave on the
 * port, page, key and editor models. The text helpers nest: assignment() results go into key(),
 * key() results into setupPage(), and that text is handed to receive(). The fixture first
 * announces a matrix, a few resources and a port, because the pages sent later refer to them by
 * index. Messages count ports from 0 while the models count from 1, so portIndex 0 in the JSON is
 * the port found as number 1. An answer reaches the editor through its responseId, which has to
 * equal the editor's widget id.
 */
#include "../HandlerFixture.h"

#include <limits>
#include <string>

using namespace zorvan_desktopclient;

namespace {

// Numbers are written as given, negative ones too, and all four fields are always present.
// assignment(0, 0, 0, 7) gives level 0, matrix 0, type 0, resource index 7.
std::string assignment(int level, int matrix, int type, int index)
{
    return R"({"levelIndex":)" + std::to_string(level) + R"(,"matrixIndex":)" + std::to_string(matrix)
        + R"(,"resourceType":)" + std::to_string(type) + R"(,"resourceIndex":)" + std::to_string(index) + "}";
}

// talk and listen are pasted between the brackets as they are: the caller joins several
// assignments with commas, and an empty string gives an empty array. The label is not escaped, so
// it must not hold quotes or backslashes.
std::string key(int index, const std::string& talk, const std::string& listen, const char* label = "K")
{
    return R"({"keyIndex":)" + std::to_string(index) + R"(,"label":")" + label + R"(","txAssignments":[)" + talk
        + R"(],"rxAssignments":[)" + listen + "]}";
}

// The defaults fit the fixture: 12 is the editor's widget id and 0 the port it shows. A test
// passes another value to play an answer meant for a different editor or port.
std::string setupPage(int page, const std::vector<std::string>& keys, int responseId = 12, int portIndex = 0)
{
    std::string list;
    // The comma is added only once list holds text, so none comes first; an empty vector gives an
    // empty key array.
    for (const auto& k : keys)
        list += (list.empty() ? "" : ",") + k;
    return R"({"messageType":7,"portIndex":)" + std::to_string(portIndex) + R"(,"setupPageIndex":)" + std::to_string(page) + R"(,"responseId":)"
        + std::to_string(responseId) + R"(,"key":[)" + list + "]}";
}

} // namespace

class SetupPageResponseTest : public HandlerFixture {
protected:
    // The order matters: the resources name matrix 0, so the matrix list goes first, and the port
    // answer is addressed to 12, so the editor has its widget id before it arrives.
    SetupPageResponseTest()
    {
        setConnection(IntercomConnectionState::CONNECTED);
        active()->setIntercomStatus(IntercomStatusState::CONNECTED);
        // The answer with 50 keys in BadAnswersChangeNothing ends with this many keys on its page.
        active()->setKeyCountPerPage(4);
        receive(R"({"messageType":39,"matrix":[{"matrixIndex":0}]})");
        // Type 0 exists at indexes 0, 4 and 7, type 1 at 2, type 6 at 3 and 6, all in matrix 0.
        // Assignments in the tests that point elsewhere are meant to find no resource.
        receive(R"({"messageType":2,"resource":[)"
                R"({"resourceType":0,"resourceIndex":0,"matrixIndex":0},{"resourceType":0,"resourceIndex":4,"matrixIndex":0},)"
                R"({"resourceType":0,"resourceIndex":7,"matrixIndex":0},{"resourceType":1,"resourceIndex":2,"matrixIndex":0},)"
                R"({"resourceType":6,"resourceIndex":3,"matrixIndex":0},{"resourceType":6,"resourceIndex":6,"matrixIndex":0}]})");
        editor = context.build<PortEditorViewModel>();
        editor->setWidgetId(12);
        // With -1 no page is active, so a later 0 can only come from the answer under test.
        editor->setActiveSetupPageIndex(-1);
        editor->setActiveKeyPanelIndex(-1);
        // The gains are chosen so that a value tells its source: a cross point gain equals its
        // index, a party line gain is 10 plus its row. With pageCount 2, pages 0 and 1 exist and
        // page 9 does not.
        receive(R"({"messageType":3,"responseId":12,"port":{"portIndex":0,"pageCount":2,)"
                R"("crossPointGains":[0,1,2,3,4,5,6,7],"partyLineGains":[10,11,12],)"
                R"("keyPanelInfo":[{"keypanelIndex":0,"setupPageIndex":0,"configuredKeypanelType":200,"configuredUsage":1}]}})");
        requests.clear();
    }

    // The model's number is one above the message's portIndex. page() uses the result unchecked,
    // so the port answer must have been received first.
    Port* port() const { return context.find<Port>([](Port* p) { return p->portIndex() == 1; }); }
    // The pointer is borrowed from the port's list, which keeps the ownership; index must be 0 or
    // 1 for the port set up here.
    SetupPage* page(int index) const { return port()->setupPages()->list().at(index).data(); }

    QSharedPointer<PortEditorViewModel> editor;
};

TEST_F(SetupPageResponseTest, KeysAssignmentsGainsAndActivePage)
{
    // Keys 0 to 2 share the talk assignment to resource 7 and differ only in what they listen to,
    // so differences in their gain come from the listen side. Key 3 names matrix 2, which was
    // never announced.
    ASSERT_TRUE(receive(setupPage(
        0, {key(0, assignment(0, 0, 0, 7), assignment(0, 0, 0, 4) + "," + assignment(1, 0, 1, 2), "A"),
            key(1, assignment(0, 0, 0, 7), assignment(0, 0, 6, 3)),
            key(2, assignment(0, 0, 0, 7), assignment(0, 0, 6, 6)),
            key(3, "", assignment(0, 2, 0, 1))})));
    auto* p = page(0);
    p->keyPanelKeys()->updateSync();
    const auto& keys = p->keyPanelKeys()->list();
    // An assertion that stops the test, since keys[0] to keys[3] are read below.
    ASSERT_EQ(keys.size(), 4);
    EXPECT_EQ(keys[0]->label(), "A");
    EXPECT_EQ(keys[0]->talkAssignments()->list().size(), 1);
    EXPECT_EQ(keys[0]->listenAssignments()->list().size(), 2);
    // The last listen assignment with a resource decides: party line row 2.
    EXPECT_EQ(keys[0]->gainModel()->gainValue(), 12);
    // Auto listen takes the talk assignment's port volume; another function a new model.
    EXPECT_EQ(keys[1]->gainModel()->gainValue(), 7);
    // Key 2 differs from key 1 only in the listen resource, index 6 instead of 3. It keeps -1
    // instead of taking the 7 found at crossPointGains[7].
    EXPECT_EQ(keys[2]->gainModel()->gainValue(), -1);
    // Another matrix: placeholder resource, gain untouched.
    auto remote = keys[3]->listenAssignments()->list().at(0)->keyAssignmentResource();
    EXPECT_FALSE(remote->isAssignable());
    // Resource index 1 appears in the text as 002, counted from one like the port numbers.
    EXPECT_EQ(remote->alpha_4(), "002N");
    EXPECT_EQ(keys[0]->keyActivity()->keyIndex(), 0);
    EXPECT_EQ(editor->activeSetupPageIndex(), 0);
    EXPECT_EQ(editor->pageSearchViewModels()->list().size(), 8);
}

// The user stepped from port 1 to port 2 and back before port 2's pages
// came: they fill port 2's page but the editor shows port 1's.
TEST_F(SetupPageResponseTest, AnAnswerForAPortTheEditorLeftIsNotItsPage)
{
    // Port 2 is answered first and port 1 last, so the editor ends on port 1 while both ports
    // exist in the context.
    receive(R"({"messageType":3,"responseId":12,"port":{"portIndex":1,"pageCount":2,)"
            R"("keyPanelInfo":[{"keypanelIndex":0,"setupPageIndex":0,"configuredKeypanelType":200,"configuredUsage":1}]}})");
    receive(R"({"messageType":3,"responseId":12,"port":{"portIndex":0,"pageCount":2,)"
            R"("keyPanelInfo":[{"keypanelIndex":0,"setupPageIndex":0,"configuredKeypanelType":200,"configuredUsage":1}]}})");
    editor->setActiveSetupPageIndex(-1);
    ASSERT_EQ(editor->activePort()->portIndex(), 1);

    // The responseId is still the editor's own; only the port differs. The id alone must therefore
    // not decide that the page is shown.
    ASSERT_TRUE(receive(setupPage(0, {key(0, assignment(0, 0, 0, 7), "", "TWO")}, 12, 1)));
    EXPECT_EQ(editor->activeSetupPageIndex(), -1);
    EXPECT_TRUE(editor->pageSearchViewModels()->list().isEmpty());
    auto* second = context.find<Port>([](Port* p) { return p->portIndex() == 2; });
    ASSERT_TRUE(second);
    EXPECT_EQ(second->setupPages()->list().at(0)->keyPanelKeys()->count(), 1) << "its own page is filled";

    // The same kind of answer for the port on display does activate the page, which shows that the
    // refusal above was due to the port.
    ASSERT_TRUE(receive(setupPage(0, {key(0, assignment(0, 0, 0, 4), "", "ONE")})));
    EXPECT_EQ(editor->activeSetupPageIndex(), 0);
    EXPECT_EQ(editor->activeSetupPage()->keyPanelKeys()->list().at(0)->label(), "ONE");
}

TEST_F(SetupPageResponseTest, SecondResponseUpdatesInPlaceAndReusesPlaceholders)
{
    const std::string response = setupPage(0, {key(0, assignment(0, 2, 0, 9), "", "A")});
    ASSERT_TRUE(receive(response));
    page(0)->keyPanelKeys()->updateSync();
    // Held across the second answer: if the key were replaced instead of updated, this object
    // would still be labelled A.
    auto firstKey = page(0)->keyPanelKeys()->list().at(0);
    firstKey->talkAssignments()->updateSync();
    // The count is compared with itself after the second answer, so the test does not depend on
    // how many placeholders one answer makes.
    const auto placeholders = context.findAll<KeyAssignmentResource>([](KeyAssignmentResource* r) {
        return !r->isAssignable();
    }).size();
    const auto searches = editor->pageSearchViewModels()->list().size();

    ASSERT_TRUE(receive(setupPage(0, {key(0, assignment(0, 2, 0, 9), "", "B")})));
    EXPECT_EQ(page(0)->keyPanelKeys()->list().size(), 1);
    EXPECT_EQ(firstKey->label(), "B");
    EXPECT_EQ(firstKey->talkAssignments()->list().size(), 1);
    EXPECT_EQ(editor->pageSearchViewModels()->list().size(), searches);
    EXPECT_EQ(context.findAll<KeyAssignmentResource>([](KeyAssignmentResource* r) { return !r->isAssignable(); }).size(),
              placeholders);
}

TEST_F(SetupPageResponseTest, BadAnswersChangeNothing)
{
    // Unknown editor, unknown page, too many keys, auto listen without talk level.
    ASSERT_TRUE(receive(setupPage(0, {key(0, "", "")}, 77)));
    EXPECT_TRUE(page(0)->keyPanelKeys()->list().isEmpty());
    // receive() is expected to return true for these answers as well, so its result does not tell
    // whether anything was applied; the models have to be looked at.
    ASSERT_TRUE(receive(setupPage(9, {key(0, "", "")})));
    std::vector<std::string> many;
    for (int i = 0; i < 50; ++i)
        many.push_back(key(i, "", ""));
    ASSERT_TRUE(receive(setupPage(1, many)));
    EXPECT_EQ(page(1)->keyPanelKeys()->list().size(), 4);
    // The same listen assignment gave key 1 a gain of 7 in the first test. Here there is no talk
    // assignment whose port could be looked up, so the gain stays -1.
    ASSERT_TRUE(receive(setupPage(0, {key(0, "", assignment(0, 0, 6, 3))})));
    page(0)->keyPanelKeys()->updateSync();
    EXPECT_EQ(page(0)->keyPanelKeys()->list().at(0)->gainModel()->gainValue(), -1);
}

TEST_F(SetupPageResponseTest, LevelsAndNumbersPastTheIntercomAreLeftOut)
{
    // Talk levels past the intercom's count are dropped; a resource number
    // past any matrix's range names a placeholder, the + 1 never taken on it.
    active()->setTalkLevelCount(2);
    std::string talk;
    // Levels 0 to 4 are sent while the intercom has two, so levels 0 and 1 remain.
    for (int level = 0; level < 5; ++level)
        talk += (talk.empty() ? "" : ",") + assignment(level, 0, 0, 7);
    // 2147483647 is the largest 32-bit int, and adding one to it as a signed number is undefined.
    // The listen row is still kept, only without a real resource.
    ASSERT_TRUE(receive(setupPage(0, {key(0, talk, assignment(0, 0, 0, 2147483647))})));
    page(0)->keyPanelKeys()->updateSync();
    auto first = page(0)->keyPanelKeys()->list().at(0);
    EXPECT_EQ(first->talkAssignments()->list().size(), 2);
    ASSERT_EQ(first->listenAssignments()->list().size(), 1);
    EXPECT_FALSE(first->listenAssignments()->list().at(0)->keyAssignmentResource()->isAssignable());
}

TEST_F(SetupPageResponseTest, MergeMarksKeysAndPage)
{
    // The merge models are complete before the page arrives, because the marks are set while the
    // answer is taken in. The port number here is the model's 1, while page and key indexes count
    // from 0.
    auto merge = context.build<MergePortSetupChangeModel>();
    merge->setPortIndex(1);
    auto pageChange = context.build<MergeSetupPageChangeModel>();
    pageChange->setSetupPageIndex(0);
    merge->mergeSetupPageChangeModels()->append(pageChange);
    auto keyChange = context.build<MergeKeyPanelKeyChangeModel>();
    keyChange->setKeyIndex(0);
    keyChange->setTalkAssignments_changed(true);
    // Levels 0 and 2 are listed and level 1 is left out, so the marks must come out as true,
    // false, true.
    for (int level : {0, 2}) {
        auto temp = context.build<MergeKeyAssignmentChangeModel>();
        temp->setLevelIndex(level);
        keyChange->tempTalkKeys()->append(temp);
    }
    pageChange->mergeKeyPanelKeyChangeModels()->append(keyChange);
    ASSERT_TRUE(receive(setupPage(0, {key(0, assignment(0, 0, 0, 4) + "," + assignment(1, 0, 0, 4) + "," + assignment(2, 0, 0, 4), ""),
                                      key(1, "", "")})));
    auto* p = page(0);
    p->keyPanelKeys()->updateSync();
    auto first = p->keyPanelKeys()->list().at(0);
    EXPECT_TRUE(first->talkAssignments_changed());
    EXPECT_TRUE(first->talkAssignments()->list().at(0)->assignmentChanged());
    EXPECT_FALSE(first->talkAssignments()->list().at(1)->assignmentChanged());
    EXPECT_TRUE(first->talkAssignments()->list().at(2)->assignmentChanged());
    EXPECT_FALSE(p->keyPanelKeys()->list().at(1)->talkAssignments_changed());
    // Two marked levels on one key count as one pending change, not two.
    EXPECT_EQ(p->pendingChangesCount(), 1);
}

TEST_F(SetupPageResponseTest, KeypanelResponseFillsPanelAndActivatesOnce)
{
    // Only key 1 is named, and only its talk state; its listen state is left out and must read as
    // false.
    ASSERT_TRUE(receive(R"({"messageType":41,"responseId":12,"keyPanel":{"portIndex":0,"keyPanelIndex":0,"keyCount":24,)"
                        R"("keyActivity":[{"keyIndex":1,"isTalkActive":true}]}})"));
    auto keyPanel = port()->keyPanels()->list().at(0);
    EXPECT_EQ(keyPanel->keyCount(), 24);
    EXPECT_TRUE(keyPanel->keyActivitys()->list().at(1)->talkActive());
    EXPECT_FALSE(keyPanel->keyActivitys()->list().at(1)->listenActive());
    EXPECT_EQ(editor->activeKeyPanelIndex(), 0);
    // This answer carries no type: the 200 comes from the keyPanelInfo in the fixture's port
    // answer.
    EXPECT_EQ(editor->keypanelType(), 200);
    EXPECT_TRUE(port()->isDeviceViewSupported());
}

TEST_F(SetupPageResponseTest, KeypanelUpdateReachesOpenPortsOnly)
{
    auto keyPanel = port()->keyPanels()->list().at(0);
    // Set beforehand because the update below says nothing about listening: a missing field must
    // leave the old value, not clear it.
    keyPanel->keyActivitys()->list().at(2)->setListenActive(true);
    // This message has no responseId, so the port index decides whom it concerns. Key 99 lies
    // beyond the 32 keys and is passed over, while key 2 in the same message is still applied.
    ASSERT_TRUE(receive(R"({"messageType":42,"keyPanel":{"portIndex":0,"keyPanelIndex":0,"keyCount":32,)"
                        R"("keyActivity":[{"keyIndex":2,"isTalkActive":true},{"keyIndex":99,"isTalkActive":true}]}})"));
    EXPECT_EQ(keyPanel->keyCount(), 32);
    EXPECT_TRUE(keyPanel->keyActivitys()->list().at(2)->talkActive());
    EXPECT_TRUE(keyPanel->keyActivitys()->list().at(2)->listenActive());
    // A row the port does not have, and a port no editor shows: nothing.
    ASSERT_TRUE(receive(R"({"messageType":42,"keyPanel":{"portIndex":0,"keyPanelIndex":3,"keyCount":8}})"));
    ASSERT_TRUE(receive(R"({"messageType":42,"keyPanel":{"portIndex":5,"keyPanelIndex":0,"keyCount":8}})"));
    EXPECT_EQ(keyPanel->keyCount(), 32);
    // With the connection closing and file mode on, even an update for the port on display must
    // leave the 32 keys as they are.
    setConnection(IntercomConnectionState::DISCONNECTING);
    alias<FileModeModel>("fileModeModel")->setIsInFileMode(true);
    ASSERT_TRUE(receive(R"({"messageType":42,"keyPanel":{"portIndex":0,"keyPanelIndex":0,"keyCount":8}})"));
    EXPECT_EQ(keyPanel->keyCount(), 32);
}

// A hostile answer: a key assignment with a missing or negative matrix or
// type still goes through the look-up table (hashed without overflow) and
// finds no resource, so the key shows a placeholder and nothing ends.
TEST_F(SetupPageResponseTest, AssignmentWithMissingOrNegativeMatrixIsTakenSafely)
{
    // Written out by hand because assignment() always includes matrixIndex.
    const std::string missingMatrix = R"({"levelIndex":0,"resourceType":0,"resourceIndex":7})";
    // The smallest int is included because it has no positive counterpart, so negating it would
    // overflow. Each of these assignments must still produce a row.
    ASSERT_TRUE(receive(setupPage(0, {key(0, missingMatrix, assignment(0, -1, 0, 4)), key(1, assignment(0, -7, -3, 4), ""),
                                      key(2, assignment(0, std::numeric_limits<int>::min(), -1, 7), "")})));
    auto* p = page(0);
    p->keyPanelKeys()->updateSync();
    const auto& keys = p->keyPanelKeys()->list();
    ASSERT_EQ(keys.size(), 3);
    EXPECT_EQ(keys[0]->talkAssignments()->list().size(), 1);
    EXPECT_EQ(keys[0]->listenAssignments()->list().size(), 1);
    EXPECT_EQ(keys[1]->talkAssignments()->list().size(), 1);
}
