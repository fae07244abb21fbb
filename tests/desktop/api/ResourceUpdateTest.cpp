/*
 * Feeds JSON messages about single resources, matrices and name changes to the response handler
 * and checks what the client's models hold afterwards. The fixture first brings the connection up
 * and lets the handler build a small known set of matrices and resources, so a test starts from
 * existing rows and sends only what differs. Most messages enter through receive, and the effects
 * are read back from the shared entity context, the application state and the view models.
 * Messages count resources from zero while the models count from one, so index 4 in a message is
 * number 5 in a look-up.
 */
#include "../HandlerFixture.h"

#include "messages/data/Resource.h"
#include "view/FilterProxyModels.h"

#include <string>

using namespace zorvan_desktopclient;

namespace {

std::string update(const std::string& body)
{
    return R"({"messageType":4,"resourceUpdate":{)" + body + "}}";
}

} // namespace

class ResourceUpdateTest : public HandlerFixture {
protected:
    // The order matters: a matrix list that arrives while still connecting builds nothing, and
    // resources can only be tied to matrices that are already known. Matrix 0 is the local one;
    // matrix 2 stands for a known remote one.
    ResourceUpdateTest()
    {
        setConnection(IntercomConnectionState::CONNECTED);
        receive(R"({"messageType":39,"matrix":[{"matrixIndex":0},{"matrixIndex":2}]})");
        // One resource of each kind the tests touch: port number 1, party line number 5, the input
        // name of number 5 and assignment group number 2. The input name shares its number with
        // the party line on purpose, because it needs an existing row to attach to.
        receive(R"({"messageType":2,"resource":[)"
                R"({"resourceType":0,"resourceIndex":0,"matrixIndex":0,"alphas":{"alpha6":"OLD"}},)"
                R"({"resourceType":1,"resourceIndex":4,"matrixIndex":0,"alphas":{"alpha6":"PL5"}},)"
                R"({"resourceType":10,"resourceIndex":4,"matrixIndex":0,"alphas":{"alpha6":"IN5"}},)"
                R"({"resourceType":13,"resourceIndex":1,"matrixIndex":0,"alphas":{"alpha6":"GRP"}}]})");
        // The matrix list makes the handler ask for the resource list; that request is dropped
        // here so that it does not count in a test.
        requests.clear();
    }

    ApplicationState* appState() const { return alias<ApplicationState>("appState"); }
    // Takes the one-based number, not the message's index, and gives nullptr when nothing matches.
    // The matrix is compared as well, since two matrices can each have a port of the same number.
    KeyAssignmentResource* resourceAt(int role, int number, int matrix = 0) const
    {
        return context.find<KeyAssignmentResource>([=](KeyAssignmentResource* r) {
            return r->role() == role && r->keyAssignmentIndex() == number && r->matrixResource()->matrixIndex() == matrix;
        });
    }
    // Goes from the names table row through its item to the resource behind it. The matrix is not
    // compared, so a nullptr means that no row of any matrix has this role and number.
    NameModel* rowOf(int role, int number) const
    {
        return context.find<NameModel>([=](NameModel* n) {
            auto r = n->intercomManagerItemViewModel()->keyAssignmentResource();
            return r->role() == role && r->keyAssignmentIndex() == number;
        });
    }
};

// An update tells what the intercom already holds, so the new text must not look like an edit
// awaiting its apply. Fields the message does not carry keep both their value and their mark.
TEST_F(ResourceUpdateTest, UpdateAppliesCarriedFieldsWithoutMarks)
{
    auto* port = resourceAt(0, 1);
    ASSERT_NE(port, nullptr);
    // Marked beforehand and left out of the message: this tells an update that leaves other marks
    // alone from one that resets them all.
    port->setDescription_changed(true);
    ASSERT_TRUE(receive(update(R"("resourceType":0,"resourceIndex":0,"matrixIndex":0,"nullified":true,)"
                               R"("alphas":{"alpha6":"NEW","alpha6IsDuplicate":true},"textColor":"#ffffff",)"
                               R"("latch":{"isEnabled":true,"isSet":true})")));
    EXPECT_EQ(port->alpha_6(), "NEW");
    EXPECT_FALSE(port->alpha_6_changed());
    EXPECT_TRUE(port->description_changed());  // set before, stays set
    // The message's nullified flag arrives inverted, as a resource that can no longer be assigned.
    EXPECT_FALSE(port->isAssignable());
    EXPECT_EQ(port->textColor(), "#ffffff");
    EXPECT_TRUE(port->isLatchSet());
    // The duplicate flag is read from the names table row, not from the resource, so the update
    // has to reach both objects.
    EXPECT_TRUE(rowOf(0, 1)->alpha6_isDuplicate());
    EXPECT_FALSE(alias<AlphaChangeViewModel>("alphaChangeVm")->alpha_6_changed());
}

// The counterpart of the plain update: the same kind of data, handed over as a pending change,
// marks what it carries. Alpha 4 is not set in the message and therefore stays unmarked.
TEST_F(ResourceUpdateTest, PendingChangeMarksEveryCarriedField)
{
    auto* port = resourceAt(0, 1);
    BrimbleMessages::Data::Resource resource;
    resource.SetResourceType(BrimbleAPI::ResourceType::PointToPoint);
    resource.SetResourceIndex(0);
    resource.SetMatrixIndex(0);
    BrimbleMessages::Data::Alphas alphas;
    alphas.SetAlpha6("OLD");  // the same text is still marked
    resource.SetAlphas(alphas);
    resource.SetDescription("desk");
    // Called directly with a built message rather than through receive, because the second
    // argument is what selects marking. The mark also reaches the shared alpha change view model,
    // which a plain update leaves untouched.
    handler->HandleResourceChange(resource, true);
    EXPECT_TRUE(port->alpha_6_changed());
    EXPECT_TRUE(port->description_changed());
    EXPECT_FALSE(port->alpha_4_changed());
    EXPECT_TRUE(alias<AlphaChangeViewModel>("alphaChangeVm")->alpha_6_changed());
}

// An update can introduce a resource the list never had. A known remote matrix gives it an item
// but no names row, the local matrix gives it both, and an unknown matrix gives it nothing.
TEST_F(ResourceUpdateTest, NewResourcesAndUnknownMatrices)
{
    const auto items = appState()->intercomManagerItemViewModels()->list().size();
    ASSERT_TRUE(receive(update(R"("resourceType":0,"resourceIndex":9,"matrixIndex":2,"alphas":{"alpha6":"FAR"})")));
    auto* far = resourceAt(0, 10, 2);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->alpha_6(), "FAR");
    EXPECT_EQ(appState()->intercomManagerItemViewModels()->list().size(), items + 1);
    EXPECT_EQ(rowOf(0, 10), nullptr);
    // A new resource of the local matrix (a live matrix read name by name)
    // is a names table row as well, once.
    const auto names = appState()->nameModels()->list().size();
    ASSERT_TRUE(receive(update(R"("resourceType":0,"resourceIndex":20,"matrixIndex":0,"alphas":{"alpha4":"NEW"}})")));
    ASSERT_NE(rowOf(0, 21), nullptr);
    ASSERT_TRUE(receive(update(R"("resourceType":0,"resourceIndex":20,"matrixIndex":0,"alphas":{"alpha4":"NEW2"}})")));
    // Brought up to date before counting: had the second update for number 21 added another row
    // instead of reusing the first, the count would be names + 2.
    appState()->nameModels()->updateSync();
    EXPECT_EQ(appState()->nameModels()->list().size(), names + 1);

    // Counts all resources, whatever their role, so that one built under a wrong number or matrix
    // would show too. Matrix 7 was never announced, and unlike in a resource list, such a resource
    // is not taken as local but dropped.
    const auto before = context.findAll<KeyAssignmentResource>([](KeyAssignmentResource*) { return true; }).size();
    ASSERT_TRUE(receive(update(R"("resourceType":0,"resourceIndex":11,"matrixIndex":7,"alphas":{"alpha6":"X"})")));
    EXPECT_EQ(context.findAll<KeyAssignmentResource>([](KeyAssignmentResource*) { return true; }).size(), before);
    // A type no resource can have is dropped, never thrown.
    ASSERT_TRUE(receive(update(R"("resourceType":99,"resourceIndex":1,"matrixIndex":0})")));
    EXPECT_EQ(context.findAll<KeyAssignmentResource>([](KeyAssignmentResource*) { return true; }).size(), before);
}

// An input name belongs to the row with its number. Index 4 is number 5, which has a row through
// the fixture's party line, so that name is updated in place.
TEST_F(ResourceUpdateTest, InputNamesNeedTheirRow)
{
    auto input = appState()->inputAlphaResources()->list().at(0);
    ASSERT_TRUE(receive(update(R"("resourceType":10,"resourceIndex":4,"matrixIndex":0,"alphas":{"alpha4":"IN"}})")));
    EXPECT_EQ(input->alpha_4(), "IN");
    // Number 8 has no names row: nothing changes, nothing is built.
    ASSERT_TRUE(receive(update(R"("resourceType":10,"resourceIndex":7,"matrixIndex":0,"alphas":{"alpha4":"NONE"}})")));
    EXPECT_EQ(appState()->inputAlphaResources()->list().size(), 1);
}

// A group is held twice, in the group list and as the resource behind its names row, and one
// update has to change both or the two views disagree.
TEST_F(ResourceUpdateTest, AssignmentGroupsMirrorIntoTheirRow)
{
    auto group = appState()->agrpResources()->list().at(0);
    ASSERT_TRUE(receive(update(R"("resourceType":13,"resourceIndex":1,"matrixIndex":0,"alphas":{"alpha6":"G2"},)"
                               R"("description":"grp"})")));
    EXPECT_EQ(group->alpha_6(), "G2");
    auto* row = rowOf(13, 2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->intercomManagerItemViewModel()->keyAssignmentResource()->alpha_6(), "G2");
    EXPECT_EQ(row->intercomManagerItemViewModel()->keyAssignmentResource()->description(), "grp");

    const auto names = appState()->nameModels()->list().size();
    // A group of remote matrix 2 joins the group list, which grows from 1 to 2, but gets no names
    // row, as with remote ports.
    ASSERT_TRUE(receive(update(R"("resourceType":13,"resourceIndex":5,"matrixIndex":2,"alphas":{"alpha6":"REM"}})")));
    EXPECT_EQ(appState()->agrpResources()->list().size(), 2);
    EXPECT_EQ(appState()->nameModels()->list().size(), names);
}

// Only the mark of a name the message carries is cleared: alpha 8 arrives and loses its mark,
// alpha 4 does not and keeps it.
TEST_F(ResourceUpdateTest, MatrixResourceUpdateAddsOnceAndClearsIndicators)
{
    auto home = appState()->matrixResources()->list().at(0);
    home->setAlpha_8_changed(true);
    home->setAlpha_4_changed(true);
    ASSERT_TRUE(receive(R"({"messageType":45,"matrix":{"matrixIndex":0,"alphas":{"alpha8":"HOMEHALL"}}})"));
    EXPECT_EQ(home->alpha_8(), "HOMEHALL");
    EXPECT_FALSE(home->alpha_8_changed());
    EXPECT_TRUE(home->alpha_4_changed());

    // The first message adds matrix 5 without any names, the second must find that same entry and
    // fill it in. The fixture's two matrices plus this one make 3; a second entry would make 4.
    ASSERT_TRUE(receive(R"({"messageType":45,"matrix":{"matrixIndex":5}})"));
    ASSERT_TRUE(receive(R"({"messageType":45,"matrix":{"matrixIndex":5,"alphas":{"alpha4":"M5"}}})"));
    ASSERT_EQ(appState()->matrixResources()->list().size(), 3);
    EXPECT_EQ(appState()->matrixResources()->list().at(2)->alpha_4(), "M5");
    EXPECT_FALSE(appState()->matrixResources()->list().at(2)->isGANTRELDefined());
}

// One answer carries three things that go to different places: the text as accepted, with its
// pending count, to the resource and its item, the totals to the application model, and the
// warnings to the result list.
TEST_F(ResourceUpdateTest, ChangeResponseMarksCountsAndReportsResults)
{
    // Sets the range the answer is checked against: index 40 is number 41, past 8, so no resource
    // is built for it, yet its warning is still listed.
    active()->setPortCount(8);
    auto* port = resourceAt(0, 1);
    auto* item = context.find<IntercomManagerItemViewModel>(
        [port](IntercomManagerItemViewModel* i) { return i->keyAssignmentResource().data() == port; });
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(receive(
        R"({"messageType":49,"result":1,"resourceChange":[)"
        R"({"resource":{"resourceType":0,"resourceIndex":0,"matrixIndex":0,"alphas":{"alpha6":"TRIM"}},)"
        R"("pendingChangeCount":2,"changeResult":[{"param":5,"warning":1}]},)"
        R"({"resource":{"resourceType":0,"resourceIndex":40,"matrixIndex":0,"alphas":{"alpha6":"OUT"}},)"
        R"("changeResult":[{"param":5,"warning":4}]},)"
        R"({"resource":{"resourceType":10,"resourceIndex":3,"matrixIndex":0},"changeResult":[{"param":4,"warning":0}]}],)"
        R"("changeStatistics":{"nameEditorChangeCount":3,"pendingChangeCount":7,)"
        R"("resourceTypeChanges":[{"resourceType":0,"pendingChangeCount":2}]}})"));
    EXPECT_EQ(port->alpha_6(), "TRIM");
    EXPECT_TRUE(port->alpha_6_changed());
    EXPECT_EQ(item->changeCount(), 2);
    EXPECT_EQ(app()->pendingChangesCount(), 7);
    EXPECT_EQ(app()->resourcePendingChangesCount(), 3);
    EXPECT_EQ(app()->ppNamePendingChangeCount(), 2);
    EXPECT_EQ(resourceAt(0, 41), nullptr);  // out of the intercom's range
    auto* names = context.find<NameEditorViewModel>([](NameEditorViewModel*) { return true; });
    ASSERT_EQ(names->changeResultLists()->count(), 3);
    // The result holds the one-based number, 40 + 1, despite the accessor's name.
    EXPECT_EQ(names->changeResultLists()->list().at(1)->resourceIndex(), 41);
    // An input name's result is listed under the port role 0 with a field number of its own, not
    // the param 4 it was sent with, so that it can be told from the port's own alpha 4.
    EXPECT_EQ(names->changeResultLists()->list().at(2)->field(), 21);
    EXPECT_EQ(names->changeResultLists()->list().at(2)->role(), 0);
    EXPECT_TRUE(vs()->isResourceChangeResultDialogVisible());

    // No changes at all: only logged, the results stay.
    ASSERT_TRUE(receive(R"({"messageType":49,"result":2})"));
    EXPECT_EQ(names->changeResultLists()->count(), 3);
}

// The names of one popup are sent one request each: the answers of a batch add
// to the results the dialog shows, so that one without warnings does not leave
// it saying "0 warning or error" over an empty list.
TEST_F(ResourceUpdateTest, ResultsOfOneBatchAddUpWhileTheDialogShows)
{
    active()->setPortCount(8);
    auto* names = context.find<NameEditorViewModel>([](NameEditorViewModel*) { return true; });
    // Both arguments are JSON fragments: the members of the alphas object and the entries of the
    // result array, where an empty string means no warnings.
    auto answer = [](const char* name, const char* results) {
        return std::string(R"({"messageType":49,"result":1,"resourceChange":[{"resource":{"resourceType":0,)"
                           R"("resourceIndex":0,"matrixIndex":0,"alphas":{)") + name + R"(}},"changeResult":[)" + results
            + R"(]}],"changeStatistics":{}})";
    };
    ASSERT_TRUE(receive(answer(R"("alpha4":"TOOL")", R"({"param":4,"warning":1})")));
    ASSERT_TRUE(receive(answer(R"("alpha6":"NAME6")", "")));
    ASSERT_TRUE(receive(answer(R"("alpha8":"NAME8")", R"({"param":6,"warning":0})")));
    EXPECT_TRUE(vs()->isResourceChangeResultDialogVisible());
    // Three answers, of which the middle one has no results: 1 + 0 + 1 entries, in the order of
    // arrival. Replacing the list with each answer would leave only the last.
    ASSERT_EQ(names->changeResultLists()->count(), 2);
    EXPECT_EQ(names->changeResultLists()->list().at(0)->errorCode(), ResourceChangeResultWarningCode::Warning_Trimmed);
    EXPECT_EQ(names->changeResultLists()->list().at(1)->field(), 6);

    // Closed: the next batch starts afresh.
    vs()->setIsResourceChangeResultDialogVisible(false);
    ASSERT_TRUE(receive(answer(R"("alpha4":"NEXT")", "")));
    // With the dialog closed, visibility is what ends a batch: the old two entries go, and an
    // answer without results does not open the dialog again.
    EXPECT_EQ(names->changeResultLists()->count(), 0);
    EXPECT_FALSE(vs()->isResourceChangeResultDialogVisible());
}

// Names and descriptions the bridge sends are held as sent, without what no
// name shows (control characters, direction controls that would reverse a
// name in the lists): a name longer than its field stays whole (the
// simulated intercom's matrix is "MTX01" in every size), what the 8-bit names
// carry beyond ASCII stays, and only a text past what any intercom holds is
// cut, against a hostile peer.
TEST_F(ResourceUpdateTest, ReceivedNamesAreHeldAsSentWithoutWhatTheListsCannotShow)
{
    ASSERT_TRUE(receive(update(R"("resourceType":0,"resourceIndex":0,"matrixIndex":0,)"
                               R"("alphas":{"alpha4":"A\u0007B\u001bCDE","alpha6":"M\u00fcller","alpha8":"TOOLONGNAME",)"
                               R"("alpha8U":"\u202eLIVE\u2066"},"description":"\u0000)" + std::string(40, 'd') + R"(")")));
    auto* port = resourceAt(0, 1);
    EXPECT_EQ(port->alpha_4(), "ABCDE");
    EXPECT_EQ(port->alpha_6(), QStringLiteral("M\u00fcller"));
    EXPECT_EQ(port->alpha_8(), "TOOLONGNAME");
    EXPECT_EQ(port->alpha_8U(), "LIVE");
    EXPECT_EQ(port->description(), QString(40, QLatin1Char('d')));

    ASSERT_TRUE(receive(update(R"("resourceType":0,"resourceIndex":0,"matrixIndex":0,"alphas":{"alpha6":")"
                               + std::string(5000, 'x') + R"("},"description":")" + std::string(5000, 'y') + R"(")")));
    // Names and descriptions share the limit of 64 characters: 5000 are cut to 64, while the 40
    // letters above pass whole.
    EXPECT_EQ(port->alpha_6(), QString(64, QLatin1Char('x')));
    EXPECT_EQ(port->description(), QString(64, QLatin1Char('y')));

    // The intercom's own name in its four sizes, as the matrix list brings it.
    ASSERT_TRUE(receive(R"({"messageType":39,"matrix":[{"matrixIndex":0,"alphas":)"
                        R"({"alpha4":"MTX01","alpha6":"MTX01","alpha8":"MTX01","alpha8U":"MTX01"}}]})"));
    ASSERT_FALSE(appState()->matrixResources()->list().isEmpty());
    const auto matrix = appState()->matrixResources()->list().last();
    EXPECT_EQ(matrix->alpha_4(), "MTX01");
    EXPECT_EQ(matrix->alpha_6(), "MTX01");
}

// The answer to an imported workbook that the bridge refused is told with its
// reason in the file result window; an answer to another change is not.
TEST_F(ResourceUpdateTest, ARefusedWorkbookIsToldWithTheBridgesReason)
{
    auto* names = context.find<NameEditorViewModel>([](NameEditorViewModel*) { return true; });
    auto* files = alias<FileModeModel>("fileModeModel");
    struct Case {
        const char* what;
        const char* answer;
        QString reason; // empty: nothing shown
    };
    const std::vector<Case> cases = {
        {"no records read", R"({"messageType":49,"result":2})",
         QStringLiteral("The bridge could not read any names from the workbook.")},
        {"refused whole", R"({"messageType":49,"result":3})",
         QStringLiteral("The bridge refused the workbook: it is empty or larger than the bridge accepts, or no "
                        "intercom or file is open.")},
        {"nothing to change", R"({"messageType":49,"result":0})", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both are set anew in each round, since a refused case leaves the window open and every
        // answer uses up the workbook name.
        vs()->setIsFileModeResultDialogVisible(false);
        names->setImportedWorkbookName(QStringLiteral("names.xlsx"));
        ASSERT_TRUE(receive(c.answer));
        EXPECT_TRUE(names->importedWorkbookName().isEmpty()) << "the import is answered";
        EXPECT_EQ(vs()->isFileModeResultDialogVisible(), !c.reason.isEmpty());
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(files->fileOpenError(), c.reason);
            // The window keeps its own copy of the name, which has to be taken before the awaiting
            // name is cleared.
            EXPECT_EQ(files->failedFileName(), QStringLiteral("names.xlsx"));
            EXPECT_EQ(files->fileOpenResult(), FileOpenResult::FILE_OPEN_FAILURE);
        }
    }
    // Without a workbook awaiting its answer, a failed change is only logged.
    vs()->setIsFileModeResultDialogVisible(false);
    // The same answer as in the first case, but the last round has cleared the workbook name, so
    // nothing is shown.
    ASSERT_TRUE(receive(R"({"messageType":49,"result":2})"));
    EXPECT_FALSE(vs()->isFileModeResultDialogVisible());
}

// The duplicates dialog's table shows the rows with a duplicate name: as the
// bridge reports, with an applied rename, which resources gained or lost
// their duplicate marks, the rows come and go (the port by its input name too).
TEST_F(ResourceUpdateTest, TheDuplicateRowsFollowTheMarksTheBridgeReports)
{
    // Both counts cover the rows used below, port number 1 and party line number 5.
    active()->setPortCount(8);
    active()->setPartyLineCount(8);
    NameDuplicateFilterProxyModel duplicates;
    duplicates.setSourceModel(appState()->nameModels());
    duplicates.setFilterActive(true);
    appState()->nameModels()->updateSync();
    ASSERT_EQ(duplicates.rowCount(), 0);
    const auto answer = [](const char* port, const char* partyLine) {
        return std::string(R"({"messageType":49,"result":0,"resourceChange":[)")
            + R"({"resource":{"resourceType":0,"resourceIndex":0,"matrixIndex":0,"alphas":{)" + port + R"(}},"pendingChangeCount":1},)"
            + R"({"resource":{"resourceType":1,"resourceIndex":4,"matrixIndex":0,"alphas":{)" + partyLine + R"(}},"pendingChangeCount":0}]})";
    };
    // The steps build on each other, each starting from the marks the one before left. The last
    // must end with no marks, because the input name check after the loop relies on starting from
    // 0 rows.
    const struct {
        const char* name;
        const char* port;
        const char* partyLine;
        int rows;
    } steps[] = {
        {"both marked", R"("alpha6":"CM1","alpha6IsDuplicate":true)", R"("alpha6IsDuplicate":true)", 2},
        {"one left marked", R"("alpha6":"CM2","alpha6IsDuplicate":false)", R"("alpha6IsDuplicate":true)", 1},
        {"none marked", R"("alpha6IsDuplicate":false)", R"("alpha6IsDuplicate":false)", 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(receive(answer(s.port, s.partyLine)));
        // Read straight after the answer, with no refresh by hand: a changed mark alone has to
        // make the filter look at the row again.
        EXPECT_EQ(duplicates.rowCount(), s.rows);
    }
    // No alpha of the resources themselves is marked any more, so the row that comes back, 0 to 1,
    // is there for its input name alone.
    ASSERT_TRUE(receive(R"({"messageType":49,"result":0,"resourceChange":[{"resource":{"resourceType":10,)"
                        R"("resourceIndex":4,"matrixIndex":0,"alphas":{"alpha6IsDuplicate":true}}}]})"));
    EXPECT_EQ(duplicates.rowCount(), 1) << "the port with that input name";
}
