/*
 * Sends JSON messages into the handler and checks what they leave in the port, its pages, keys and
 * keypanels, the manager row and the copy selections. The constructor connects, announces the
 * resources, opens port 1 in an editor and loads two pages of keys, which is where each test
 * starts. Messages 16 and 51 answer edits, so accepted ones set change marks and counters;
 * messages 5 and 44 report live state, which is written without marks. Messages count from 0 while
 * assignment numbers in the objects count from 1, so type 1, index 2 is read back as number 3.
 */
#include "../HandlerFixture.h"

#include <algorithm>
#include <string>

using namespace zorvan_desktopclient;

namespace {

// The numbers go in as the message carries them, counted from 0: assignment(0, 0, 6, 7) puts type
// 6, number 8 of matrix 0 on level 0.
std::string assignment(int level, int matrix, int type, int index)
{
    return R"({"levelIndex":)" + std::to_string(level) + R"(,"matrixIndex":)" + std::to_string(matrix)
        + R"(,"resourceType":)" + std::to_string(type) + R"(,"resourceIndex":)" + std::to_string(index) + "}";
}

// Wraps a finished port object in message 51. total is the count of the whole configuration and
// portCount that of one resource, whose address is fixed to port 1, even when the port object
// names another index such as 40. The port text is inserted without quotes, so it must be a
// complete JSON object.
std::string portChange(int result, const std::string& port, int total, int portCount)
{
    return R"({"messageType":51,"result":)" + std::to_string(result) + R"(,"port":)" + port
        + R"(,"changeStatistics":{"pendingChangeCount":)" + std::to_string(total)
        + R"(,"resourceChanges":[{"resourceAddress":{"matrixIndex":0,"resourceType":0,"resourceIndex":0},"pendingChangeCount":)"
        + std::to_string(portCount) + "}]}}";
}

} // namespace

// Port 1 (API index 0) open in editor 12 with two pages of two keys each, as
// the port and setup page answers build it.
class KeyAndPortChangesTest : public HandlerFixture {
protected:
    // The order follows the references: connection first, then the matrix, the resources that name
    // it, the editor, the port, and last the keys whose assignments name the resources.
    KeyAndPortChangesTest()
    {
        setConnection(IntercomConnectionState::CONNECTED);
        active()->setIntercomStatus(IntercomStatusState::CONNECTED);
        active()->setKeyCountPerPage(2);
        receive(R"({"messageType":39,"matrix":[{"matrixIndex":0}]})");
        // The local assignments sent by the tests, type 1 index 2 and type 6 index 0 or 7, all
        // point at entries of this list.
        receive(R"({"messageType":2,"resource":[)"
                R"({"resourceType":0,"resourceIndex":0,"matrixIndex":0},{"resourceType":0,"resourceIndex":4,"matrixIndex":0},)"
                R"({"resourceType":1,"resourceIndex":2,"matrixIndex":0},{"resourceType":6,"resourceIndex":0,"matrixIndex":0},)"
                R"({"resourceType":6,"resourceIndex":2,"matrixIndex":0},{"resourceType":6,"resourceIndex":7,"matrixIndex":0}]})");
        // The port and page answers below carry 12 as their responseId, so the editor needs this
        // widget id before they arrive.
        editor = context.build<PortEditorViewModel>();
        editor->setWidgetId(12);
        editor->setActiveSetupPageIndex(-1);
        editor->setActiveKeyPanelIndex(-1);
        receive(R"({"messageType":3,"responseId":12,"port":{"portIndex":0,"pageCount":2,)"
                R"("crossPointGains":[0,1,2,3,4,5],"partyLineGains":[10,11,12],)"
                R"("keyPanelInfo":[{"keypanelIndex":0,"setupPageIndex":0,"configuredKeypanelType":200,"configuredUsage":1}]}})");
        // Both pages get the same keys A and B, so a test can tell from the other page whether an
        // edit stayed on the page it named.
        for (int page : {0, 1}) {
            const std::string keys = R"({"keyIndex":0,"label":"A","txAssignments":[)" + assignment(0, 0, 6, 0)
                + R"(],"rxAssignments":[)" + assignment(0, 0, 6, 7) + R"(]},{"keyIndex":1,"label":"B","txAssignments":[)"
                + assignment(0, 0, 6, 0) + R"(],"rxAssignments":[)" + assignment(0, 0, 6, 7) + "]}";
            receive(R"({"messageType":7,"portIndex":0,"setupPageIndex":)" + std::to_string(page)
                    + R"(,"responseId":12,"key":[)" + keys + "]}");
        }
        for (const auto& page : port()->setupPages()->list())
            page->keyPanelKeys()->updateSync();
        // The intercom manager row the resource list gave the port.
        for (const auto& row : alias<ApplicationState>("appState")->intercomManagerItemViewModels()->list()) {
            // Rows are matched by resource id and not by position. Without a match item stays
            // null, which the first test asserts against.
            if (row->keyAssignmentResourceId() == port()->portDetailId())
                item = row;
        }
        // Forgets the requests recorded during setup, so that a test starts with an empty record.
        requests.clear();
    }

    Port* port() const { return context.find<Port>([](Port* p) { return p->portIndex() == 1; }); }
    // Takes positions in the lists, which equal the message indexes because the constructor loads
    // pages and keys in ascending order. Some tests keep the returned pointer across a later
    // message, so they rely on edits changing the key in place.
    KeyPanelKey* keyAt(int page, int key) const
    {
        return port()->setupPages()->list().at(page)->keyPanelKeys()->list().at(key).data();
    }

    // Shares ownership, so the editor opened in the constructor lives as long as the test.
    QSharedPointer<PortEditorViewModel> editor;
    QSharedPointer<IntercomManagerItemViewModel> item;
};

// One message carries a change for page 1 and one for page 9, which the port lacks. The first has
// to apply in full, and the second must be skipped without spoiling it.
TEST_F(KeyAndPortChangesTest, ConfirmedKeyEditWritesMarksAndCounts)
{
    int resorts = 0;
    QObject::connect(alias<ApplicationState>("appState")->intercomManagerItemViewModels(), &EntityListModelBase::resort,
                     [&] { ++resorts; });
    ASSERT_TRUE(item);
    ASSERT_TRUE(receive(R"({"messageType":16,"result":0,"pendingChangeCount":5,"keyChanges":[)"
                        R"({"portIndex":0,"pageIndex":1,"pendingPortChangeCount":3,"pendingPageChangeCount":2,"key":{"keyIndex":1,"label":"NEW",)"
                        R"("txAssignments":[)" + assignment(0, 0, 1, 2) + R"(]}},)"
                        R"({"portIndex":0,"pageIndex":9,"key":{"keyIndex":0,"label":"X"}}]})"));
    // The message holds three different counts, 5, 3 and 2, so that a count written to the wrong
    // one of configuration, port and page is noticed.
    EXPECT_EQ(app()->pendingChangesCount(), 5);
    auto* key = keyAt(1, 1);
    EXPECT_EQ(key->label(), "NEW");
    // Marks follow the keys present in the message: label and txAssignments are there,
    // rxAssignments and the key restriction are not.
    EXPECT_TRUE(key->label_changed());
    EXPECT_TRUE(key->talkAssignments_changed());
    EXPECT_FALSE(key->listenAssignments_changed());
    EXPECT_FALSE(key->isTalkKeyRestricted_changed());
    auto talk = key->talkAssignments()->list().at(0);
    EXPECT_TRUE(talk->assignmentChanged());
    EXPECT_EQ(talk->keyAssignmentResource()->role(), 1);
    EXPECT_EQ(talk->keyAssignmentResource()->keyAssignmentIndex(), 3);
    // Listen level 0 is auto listen (special function 8): the party line's volume.
    EXPECT_EQ(key->gainModel()->gainValue(), 12);
    EXPECT_EQ(port()->pendingChangesCount(), 3);
    EXPECT_EQ(port()->setupPages()->list().at(1)->pendingChangesCount(), 2);
    // The port's manager row counts the port's changes, not the configuration's.
    EXPECT_EQ(item->changeCount(), 3);
    // One message gives one resort, although it carries two key changes and several counters.
    EXPECT_EQ(resorts, 1);
    // The other page, and the change for a page the port lacks, are untouched.
    EXPECT_EQ(keyAt(0, 1)->label(), "B");
}

// None of these three answers applies an edit. Result 12 reports a warning: value 0 opens no
// dialog, value 3 raises both flags and opens it. The total stays 0 throughout, although each
// message carries a count of 3.
TEST_F(KeyAndPortChangesTest, KeyChangeOutcomes)
{
    auto* warnings = alias<SpecialAssignmentKeyChangeViewModel>("specialAssignmentKeyChangeVm");
    ASSERT_NE(warnings, nullptr);
    ASSERT_TRUE(receive(R"({"messageType":16,"result":12,"warning":0,"pendingChangeCount":3,"keyChanges":[]})"));
    EXPECT_FALSE(vs()->isSpecialKeyAssignmentDialogVisible());
    ASSERT_TRUE(receive(R"({"messageType":16,"result":12,"warning":3,"pendingChangeCount":3,"keyChanges":[]})"));
    EXPECT_TRUE(warnings->isTrunkWarning());
    EXPECT_TRUE(warnings->isTav4186Warning());
    EXPECT_TRUE(vs()->isSpecialKeyAssignmentDialogVisible());
    EXPECT_EQ(app()->pendingChangesCount(), 0);
    // A refused edit changes nothing.
    ASSERT_TRUE(receive(R"({"messageType":16,"result":7,"pendingChangeCount":3,"keyChanges":[)"
                        R"({"portIndex":0,"pageIndex":0,"key":{"keyIndex":0,"label":"X"}}]})"));
    EXPECT_EQ(keyAt(0, 0)->label(), "A");
    EXPECT_EQ(app()->pendingChangesCount(), 0);
}

TEST_F(KeyAndPortChangesTest, KeyUpdateWritesLiveValuesWithoutMarks)
{
    // The constructor announced only matrix 0, so the matrix 3 address on the listen level matches
    // none of its resources. The label is missing from the message and therefore has to stay "A".
    ASSERT_TRUE(receive(R"({"messageType":5,"portIndex":0,"pageIndex":0,"key":{"keyIndex":0,"txKeyRestricted":true,)"
                        R"("rxAssignments":[)" + assignment(0, 3, 0, 1) + "]}}"));
    auto* key = keyAt(0, 0);
    EXPECT_TRUE(key->isTalkKeyRestricted());
    EXPECT_FALSE(key->isTalkKeyRestricted_changed());
    EXPECT_EQ(key->label(), "A");
    // Another matrix: a resource that names the remote one, not assignable.
    auto remote = key->listenAssignments()->list().at(0)->keyAssignmentResource();
    EXPECT_FALSE(remote->isAssignable());
    EXPECT_FALSE(remote->alpha_4().isEmpty());
    EXPECT_EQ(app()->pendingChangesCount(), 0);
    // Not connected: dropped.
    setConnection(IntercomConnectionState::DISCONNECTED);
    // receive returns true for a dropped message too, so only the unchanged label shows that
    // nothing was written.
    ASSERT_TRUE(receive(R"({"messageType":5,"portIndex":0,"pageIndex":0,"key":{"keyIndex":0,"label":"Z"}})"));
    EXPECT_EQ(key->label(), "A");
}

// The rule takes the number counted from 1. Message index 7 is number 8 and therefore auto listen,
// while passing the index 7 itself would give false. The number alone does not decide either: the
// type has to be 6.
TEST_F(KeyAndPortChangesTest, AutoListenRule)
{
    using T = ResourceType::Type;
    EXPECT_FALSE(ApiActionHandler::IsAutoXListenAssignmentType(static_cast<T>(6), 7));
    EXPECT_TRUE(ApiActionHandler::IsAutoXListenAssignmentType(static_cast<T>(6), 8));
    EXPECT_TRUE(ApiActionHandler::IsAutoXListenAssignmentType(static_cast<T>(6), 3));
    EXPECT_FALSE(ApiActionHandler::IsAutoXListenAssignmentType(static_cast<T>(6), 2));
    EXPECT_FALSE(ApiActionHandler::IsAutoXListenAssignmentType(static_cast<T>(1), 4));
}

// For message 51 the accepted result is 1, where message 16 uses 0. The test sends two accepted
// edits in a row, because the second has to undo the page assignment made by the first.
TEST_F(KeyAndPortChangesTest, ConfirmedPortEditSetsOptionsPagesAndCounters)
{
    ASSERT_TRUE(receive(portChange(1,
                                   R"({"portIndex":0,"doNotInterrupt":{"isEnabled":false,"isSet":true},"defaultViewMode":1,)"
                                   R"("keyPanelInfo":[{"keypanelIndex":0}]})",
                                   4, 3)));
    EXPECT_EQ(app()->pendingChangesCount(), 4);
    EXPECT_EQ(port()->pendingChangesCount(), 3);
    EXPECT_EQ(item->changeCount(), 3);
    // isEnabled decides whether the option is visible and isSet whether it is on. They are sent as
    // false and true, so a mix-up of the two would fail here.
    EXPECT_FALSE(port()->doNotInterruptEnabled_visible());
    EXPECT_TRUE(port()->doNotInterruptEnabled());
    EXPECT_TRUE(port()->doNotInterruptEnabled_changed());
    EXPECT_TRUE(port()->defaultViewMode_visible());
    EXPECT_EQ(port()->defaultViewMode(), PortDefaultViewMode::BY_PANEL_TYPE);
    // keyLabels is not in the message, so its mark stays off.
    EXPECT_FALSE(port()->keyLabelsEnabled_changed());
    EXPECT_TRUE(port()->updateDeviceView());
    // No page index: a placeholder page, and page 0 is shown by no keypanel now.
    auto panel = port()->keyPanels()->list().at(0);
    // The link between keypanel and page is kept on both sides, with -1 for none, so the new page,
    // the panel and the page left behind all have to agree.
    EXPECT_EQ(panel->setupPage()->setupPageIndex(), -1);
    EXPECT_EQ(panel->setupPage()->assignedKeypanelIndex(), 0);
    EXPECT_TRUE(panel->changedSetupPage());
    EXPECT_EQ(port()->setupPages()->list().at(0)->assignedKeypanelIndex(), -1);
    // The id is taken now because the next message removes the placeholder, and after that only a
    // lookup by id can show that it is gone.
    const QUuid placeholder = panel->setupPageId();

    // A later change naming page 1 drops the placeholder and pairs activities.
    ASSERT_TRUE(receive(portChange(1, R"({"portIndex":0,"keyPanelInfo":[{"keypanelIndex":0,"setupPageIndex":1}]})", 4, 3)));
    EXPECT_EQ(panel->setupPage()->setupPageIndex(), 1);
    EXPECT_EQ(port()->setupPages()->list().at(1)->assignedKeypanelIndex(), 0);
    EXPECT_EQ(context.getById(placeholder), nullptr);
    // Keys and keypanel activities pair by position: key 1 of page 1 takes the id of activity 1.
    EXPECT_EQ(keyAt(1, 1)->keyActivityId(), panel->keyActivitys()->list().at(1)->id());
}

// Result 3 refuses the edit, and port index 40 does not exist. In the second case the result
// itself is the accepted one, yet even the configuration total of 4 is not taken over.
TEST_F(KeyAndPortChangesTest, RefusedOrUnknownPortEditsChangeNothing)
{
    ASSERT_TRUE(receive(portChange(3, R"({"portIndex":0,"doNotInterrupt":{"isEnabled":true,"isSet":true}})", 4, 3)));
    EXPECT_FALSE(port()->doNotInterruptEnabled());
    EXPECT_FALSE(port()->updateDeviceView());
    EXPECT_EQ(app()->pendingChangesCount(), 0);
    ASSERT_TRUE(receive(portChange(1, R"({"portIndex":40,"doNotInterrupt":{"isEnabled":true,"isSet":true}})", 4, 3)));
    EXPECT_EQ(app()->pendingChangesCount(), 0);
}

TEST_F(KeyAndPortChangesTest, PortUpdateWritesLiveStateAndHardwarePanels)
{
    // The gain lists differ in length from those of the constructor on purpose: nine cross point
    // gains against six, and one party line gain against three.
    ASSERT_TRUE(receive(R"({"messageType":44,"port":{"portIndex":0,"pageCount":4,"keyLabels":{"isEnabled":true,"isSet":true},)"
                        R"("crossPointGains":[50,51,52,53,54,55,56,57,58],"partyLineGains":[70],)"
                        R"("keyPanelInfo":[{"keypanelIndex":0,"configuredKeypanelType":0,"detectedKeypanelType":201,)"
                        R"("reportedUsage":1,"configuredUsage":1,"setupPageIndex":1}]}})"));
    EXPECT_EQ(port()->pageCount(), 4);
    EXPECT_TRUE(port()->keyLabelsEnabled());
    EXPECT_TRUE(port()->keyLabelsEnabled_visible());
    EXPECT_FALSE(port()->keyLabelsEnabled_changed());
    EXPECT_EQ(port()->portVolumes()->list().at(5)->gainValue(), 55);
    EXPECT_EQ(port()->partyLineVolumes()->list().at(0)->gainValue(), 70);
    // Only entry 0 was sent, so entry 1 keeps the 11 from the constructor.
    EXPECT_EQ(port()->partyLineVolumes()->list().at(1)->gainValue(), 11);
    auto panel = port()->keyPanels()->list().at(0);
    // The configured type 0 defers to the detected device.
    EXPECT_EQ(static_cast<int>(panel->effectiveKeyPanel()->panelType()), 201);
    EXPECT_EQ(panel->setupPage()->setupPageIndex(), 1);
    EXPECT_TRUE(port()->updateDeviceView());
    EXPECT_EQ(app()->pendingChangesCount(), 0);

    // A keypanel the port does not have ends the update early.
    ASSERT_TRUE(receive(R"({"messageType":44,"port":{"portIndex":0,"keyPanelInfo":[{"keypanelIndex":6}]}})"));
    // The flag was true after the previous message, so false means that the shortened update
    // itself took it back.
    EXPECT_FALSE(port()->updateDeviceView());
}

// A confirmed edit of a selected key's level: the copy selection that names
// the level names its new resource, so that a copy carries what the key
// shows; entries of levels the edit left alone keep theirs. Both keys of page
// 1 show the null function on their talk level and auto listen on their
// listen level, so that the entries tell the keys apart by more than the id.
TEST_F(KeyAndPortChangesTest, ConfirmedEditOfASelectedLevelMovesItsCopyEntry)
{
    // Identifies a copy entry by the key and layer it was made with. For a whole key, layer 0 is
    // the listen level and layer 1 the talk level; a block selected alone has layer 0.
    struct Entry {
        int key;
        int layer;
    };
    struct Row {
        const char* name;
        QList<int> wholeKeys;      // keys selected whole
        int singleTalkKey;         // a key whose talk level is selected alone, or -1
        int editedKey;             // the key whose talk level the edit gives party line 3
        QList<Entry> followed;     // entries that then name the party line
    };
    // In the last two rows the edited key shares its resources with another selected key. Matching
    // entries by resource id alone would move the entry of the wrong key: in the third row key 0
    // is selected, key 1 is edited, and nothing may follow.
    const Row rows[] = {
        {"a whole key's talk level", {0}, -1, 0, {{0, 1}}},
        {"one selected block", {}, 1, 1, {{1, 0}}},
        {"an unselected key of the same resources", {}, 0, 1, {}},
        {"the one of two whole keys edited", {0, 1}, -1, 1, {{1, 1}}},
    };
    auto* state = alias<ApplicationState>("appState");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Entries left from the previous row would otherwise still be in the lists when this row's
        // edit arrives.
        state->portEditorKeyAssignmentSelectionModels()->clear();
        state->keyPanelKeyCopySelections()->clear();
        // The entries as the key block selection makes them.
        struct Made {
            // at is the address the entry was stored under, and before is the resource id it has
            // to keep when the edit does not concern it.
            Entry at;
            QSharedPointer<KeyAssignmentResourceCopySelection> entry;
            QString before;
        };
        QList<Made> made;
        // Marks the level as selected and adds the entry that belongs to it. Only a block selected
        // alone gets a resource index, and its layer is forced to 0. The number 12 ties the entry
        // to the editor's widget id.
        auto entryFor = [&](int keyIndex, int layer, const QSharedPointer<KeyAssignment>& level, bool single) {
            level->setIsSelected(true);
            auto entry = context.build<KeyAssignmentResourceCopySelection>();
            const auto resource = level->keyAssignmentResource();
            entry->setCopiedKeyAssignmentResourceId(resource->id().toString());
            entry->setKeyIndex(keyIndex);
            entry->setLayerIndex(single ? 0 : layer);
            entry->setRole(resource->role());
            entry->setMatrixIndex(resource->matrixResource()->matrixIndex());
            entry->setPortViewModel(12);
            if (single)
                entry->setResourceIndex(resource->keyAssignmentIndex());
            state->portEditorKeyAssignmentSelectionModels()->append(entry);
            made.append({{keyIndex, single ? 0 : layer}, entry, resource->id().toString()});
        };
        // The keys outlive a row, so their selection flags are cleared before the new selection is
        // made.
        for (int k = 0; k < 2; ++k) {
            for (const auto& level : keyAt(0, k)->talkAssignments()->list())
                level->setIsSelected(false);
            for (const auto& level : keyAt(0, k)->listenAssignments()->list())
                level->setIsSelected(false);
        }
        for (int k : row.wholeKeys) {
            auto* key = keyAt(0, k);
            auto copy = context.build<KeyPanelKeyCopySelection>();
            copy->setCopiedKeyPanelKeyId(key->id().toString());
            copy->setPortViewModel(12);
            copy->setKeyIndex(k);
            state->keyPanelKeyCopySelections()->append(copy);
            entryFor(k, 0, key->listenAssignments()->list().at(0), false);
            entryFor(k, 1, key->talkAssignments()->list().at(0), false);
        }
        if (row.singleTalkKey >= 0)
            entryFor(row.singleTalkKey, 0, keyAt(0, row.singleTalkKey)->talkAssignments()->list().at(0), true);

        // Only txAssignments is sent, so the listen entry of the edited key, layer 0 of a whole
        // key, must not move.
        ASSERT_TRUE(receive(R"({"messageType":16,"result":0,"pendingChangeCount":1,"keyChanges":[)"
                            R"({"portIndex":0,"pageIndex":0,"pendingPortChangeCount":1,"pendingPageChangeCount":1,"key":{"keyIndex":)"
                            + std::to_string(row.editedKey) + R"(,"txAssignments":[)" + assignment(0, 0, 1, 2) + "]}}]}"));
        const auto partyLine = keyAt(0, row.editedKey)->talkAssignments()->list().at(0)->keyAssignmentResource();
        ASSERT_EQ(partyLine->role(), 1);
        for (const Made& m : made) {
            const bool follows = std::any_of(row.followed.begin(), row.followed.end(),
                                             [&](const Entry& e) { return e.key == m.at.key && e.layer == m.at.layer; });
            SCOPED_TRACE("entry of key " + std::to_string(m.at.key) + " layer " + std::to_string(m.at.layer));
            EXPECT_EQ(m.entry->copiedKeyAssignmentResourceId(), follows ? partyLine->id().toString() : m.before);
            // The null function and auto listen both have role 6, so an entry left alone shows 6
            // on either level.
            EXPECT_EQ(m.entry->role(), follows ? 1 : 6);
            if (row.singleTalkKey >= 0) {
                // Checked only for a block selected alone, since other entries were given no
                // resource index. It moves from 1, the null function, to 3, the party line.
                EXPECT_EQ(m.entry->resourceIndex(), follows ? 3 : 1);
            }
        }
        // Back to the null function for the next row.
        ASSERT_TRUE(receive(R"({"messageType":16,"result":0,"pendingChangeCount":0,"keyChanges":[)"
                            R"({"portIndex":0,"pageIndex":0,"pendingPortChangeCount":0,"pendingPageChangeCount":0,"key":{"keyIndex":)"
                            + std::to_string(row.editedKey) + R"(,"txAssignments":[)" + assignment(0, 0, 6, 0) + "]}}]}"));
    }
}
