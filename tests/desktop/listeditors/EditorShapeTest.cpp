// The steps the five editors share (view, open, close, apply, select), run as
// one table over the editor kinds.

#include "ListEditorFixture.h"

#include "actions/ActionValues.h"

#include <functional>

using namespace zorvan_desktopclient;

namespace {

// One row of the table: the numbers and calls in which the editors differ. The tests below are
// written against these members alone, so an editor is covered by adding a row. An empty function
// marks a step the kind does not have and must be tested for, or its tests left out, before it is
// called. Rows are filled by position, so the order of the members is part of the contract.
struct Kind {
    const char* name;
    // Doubles as the request id of the list request an editor makes when it opens.
    int widgetId;
    // The "type" of the message that ends a subscription. It follows a numbering of its own: the
    // IFB special list has 6 here and 14 as its resource type.
    int unsubscribeType;
    int listRequestType;
    // The "resourceType" sent when changes are applied. It equals the role makeList uses for the
    // kinds built through resource().
    int applyType;
    bool hasIntercomTest; // lists of other intercoms are skipped when sorting
    // Whether a resource that is not in the member list may become the selected one. When false,
    // such a selection leaves the current one in place.
    bool selectsOutsideMembers;
    // The index is one-based. Assignment groups have no matrix, so their row ignores that
    // argument.
    std::function<QObject*(ListEditorFixture&, int index, const QString& alpha, int matrix)> makeList;
    std::function<void(ListEditorFixture&, int index, int widgetId)> view;
    std::function<void(ListEditorFixture&)> open, close, apply;
    std::function<QObject*(ListEditorFixture&)> viewModel;
    // Sets the shown list's number directly and sends nothing. It plays the part of the answer
    // that would normally bring the list in.
    std::function<void(ListEditorFixture&, int index)> show;
    // Returns the new member, so that a test can read its isSelected flag afterwards.
    std::function<QObject*(ListEditorFixture&, KeyAssignmentResource*)> addMember;
    std::function<void(ListEditorFixture&, const QUuid&)> select;
    std::function<void(ListEditorFixture&)> clearSelection;
    // Takes the list number in place of %1. The uneven spacing is part of the text handed to
    // logged(), so it must change together with the message itself.
    QString viewNotFoundLog;
    QString openNotFoundLog;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Kind& k) { return os << k.name; }

// The index is zero-based, as in the messages: list 7 of the special lists gives
// {"messageType":17,"index":6,"type":3}.
std::string unsubscribe(int index, int type)
{
    return "{\"messageType\":17,\"index\":" + std::to_string(index) + ",\"type\":" + std::to_string(type) + "}";
}

// Takes the zero-based index, so callers pass the list number less one. For the special list,
// index 4 and request id 5 give {"messageType":58,"requestType":0,"index":4,"requestId":5}.
std::string listRequest(const Kind& k, int index, int requestId)
{
    return "{\"messageType\":" + std::to_string(k.listRequestType) + ",\"requestType\":0,\"index\":"
           + std::to_string(index) + ",\"requestId\":" + std::to_string(requestId) + "}";
}

// The index is zero-based here too: list 12 is applied as resourceIndex 11.
std::string applyRequest(const Kind& k, int index)
{
    return "{\"messageType\":27,\"type\":2,\"resource\":[{\"matrixIndex\":0,\"resourceType\":" + std::to_string(k.applyType)
           + ",\"resourceIndex\":" + std::to_string(index) + "}]}";
}

// Looks the view model up at each call and keeps no pointer in the table, because the table
// outlives the fixture, and with it the context, of a single test.
template <typename VM>
VM* vmOf(ListEditorFixture& f)
{
    return f.context.find<VM>([](VM*) { return true; });
}

// Returns the resource as a QObject, the type the table's makeList needs, so that one test can set
// properties on a list of any kind.
QObject* makeResourceList(ListEditorFixture& f, int role, int index, const QString& alpha, int matrix)
{
    return f.resource(role, index, alpha, matrix);
}

// Built on first use: the suites at the end read the table during static initialisation, when a
// plain global might not exist yet. The four kinds with member lists must stay in front and IFB
// last, since the member suite takes the first four rows.
const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> all = {
        {"SpecialList", 5, 3, 58, 3, true, true,
         [](ListEditorFixture& f, int i, const QString& a, int m) { return makeResourceList(f, 3, i, a, m); },
         [](ListEditorFixture& f, int i, int w) { f.dispatch(ViewSpecialListAction{i, w}); },
         [](ListEditorFixture& f) { f.dispatch(SpecialListEditorOpenAction{}); },
         [](ListEditorFixture& f) { f.dispatch(SpecialListEditorCloseAction{}); },
         [](ListEditorFixture& f) { f.dispatch(ApplySpecialListChangesAction{}); },
         [](ListEditorFixture& f) -> QObject* { return vmOf<SpecialListEditorViewModel>(f); },
         [](ListEditorFixture& f, int i) { vmOf<SpecialListEditorViewModel>(f)->activeSL()->setResourceIndex(i); },
         [](ListEditorFixture& f, KeyAssignmentResource* r) -> QObject* {
             // This list stores its members under the one-based port number.
             return f.member<ResourceListMember>(vmOf<SpecialListEditorViewModel>(f)->activeSL()->memberLists(), r,
                                                 r->keyAssignmentIndex());
         },
         [](ListEditorFixture& f, const QUuid& id) { f.dispatch(SetSelectedSpecialListResourceAction{id}); },
         [](ListEditorFixture& f) { f.dispatch(ClearSelectedSpecialListResourceAction{}); },
         "Special List #  %1 not found", "Special List not found"},
        {"PartyLine", 2, 1, 52, 1, true, false,
         [](ListEditorFixture& f, int i, const QString& a, int m) { return makeResourceList(f, 1, i, a, m); },
         [](ListEditorFixture& f, int i, int w) { f.dispatch(ViewPartyLineAction{i, w}); },
         [](ListEditorFixture& f) { f.dispatch(PartyLineEditorOpenAction{}); },
         [](ListEditorFixture& f) { f.dispatch(PartyLineEditorCloseAction{}); },
         [](ListEditorFixture& f) { f.dispatch(ApplyPartyLineChangesAction{}); },
         [](ListEditorFixture& f) -> QObject* { return vmOf<PartyLineEditorViewModel>(f); },
         [](ListEditorFixture& f, int i) { vmOf<PartyLineEditorViewModel>(f)->activePL()->setResourceIndex(i); },
         [](ListEditorFixture& f, KeyAssignmentResource* r) -> QObject* {
             // Party line members are stored zero-based, one less than in the other lists: port 5
             // becomes 4.
             return f.member<PartyLineMember>(vmOf<PartyLineEditorViewModel>(f)->activePL()->permanentMemberLists(), r,
                                              r->keyAssignmentIndex() - 1);
         },
         [](ListEditorFixture& f, const QUuid& id) { f.dispatch(SetSelectedPartyLineResourceAction{id}); },
         nullptr, "Party Line %1  not found", "PL Not found"},
        {"IFBSpecialList", 4, 6, 56, 14, true, true,
         [](ListEditorFixture& f, int i, const QString& a, int m) { return makeResourceList(f, 14, i, a, m); },
         [](ListEditorFixture& f, int i, int w) { f.dispatch(ViewIFBSpecialListAction{i, w}); },
         [](ListEditorFixture& f) { f.dispatch(IFBSpecialListEditorOpenAction{}); },
         [](ListEditorFixture& f) { f.dispatch(IFBSpecialListEditorCloseAction{}); },
         [](ListEditorFixture& f) { f.dispatch(ApplyIFBSpecialListChangesAction{}); },
         [](ListEditorFixture& f) -> QObject* { return vmOf<IFBSpecialListEditorViewModel>(f); },
         [](ListEditorFixture& f, int i) { vmOf<IFBSpecialListEditorViewModel>(f)->activeIfbSl()->setResourceIndex(i); },
         [](ListEditorFixture& f, KeyAssignmentResource* r) -> QObject* {
             return f.member<ResourceListMember>(vmOf<IFBSpecialListEditorViewModel>(f)->activeIfbSl()->memberLists(),
                                                 r, r->keyAssignmentIndex());
         },
         [](ListEditorFixture& f, const QUuid& id) { f.dispatch(SetSelectedIFBSpecialListResourceAction{id}); },
         [](ListEditorFixture& f) { f.dispatch(ClearSelectedIFBSpecialListResourceAction{}); },
         "IFB_SL %1  not found", "IFB_SL Not found"},
        {"AssignmentGroup", 9, 5, 81, 13, false, true,
         [](ListEditorFixture& f, int i, const QString& a, int) -> QObject* { return f.group(i, a); },
         [](ListEditorFixture& f, int i, int w) { f.dispatch(ViewAssignmentGroupAction{i, w}); },
         [](ListEditorFixture& f) { f.dispatch(AssignmentGroupEditorOpenAction{}); },
         [](ListEditorFixture& f) { f.dispatch(AssignmentGroupEditorCloseAction{}); },
         [](ListEditorFixture& f) { f.dispatch(ApplyAssignmentGroupChangesAction{}); },
         [](ListEditorFixture& f) -> QObject* { return vmOf<AssignmentGroupEditorViewModel>(f); },
         [](ListEditorFixture& f, int i) { vmOf<AssignmentGroupEditorViewModel>(f)->activeAGRP()->setResourceIndex(i); },
         [](ListEditorFixture& f, KeyAssignmentResource* r) -> QObject* {
             return f.member<ResourceListMember>(vmOf<AssignmentGroupEditorViewModel>(f)->activeAGRP()->memberLists(),
                                                 r, r->keyAssignmentIndex());
         },
         [](ListEditorFixture& f, const QUuid& id) { f.dispatch(SetSelectedAssignmentGroupResourceAction{id}); },
         [](ListEditorFixture& f) { f.dispatch(ClearSelectedAssignmentGroupResourceAction{}); },
         "Assignment Group #  %1 not found", "Assignment Group not found"},
        {"IFB", 3, 2, 54, 2, true, true,
         [](ListEditorFixture& f, int i, const QString& a, int m) { return makeResourceList(f, 2, i, a, m); },
         [](ListEditorFixture& f, int i, int w) { f.dispatch(ViewIFBAction{i, w}); },
         [](ListEditorFixture& f) { f.dispatch(IFBEditorOpenAction{}); },
         [](ListEditorFixture& f) { f.dispatch(IFBEditorCloseAction{}); },
         [](ListEditorFixture& f) { f.dispatch(ApplyIFBChangesAction{}); },
         [](ListEditorFixture& f) -> QObject* { return vmOf<IFBEditorViewModel>(f); },
         [](ListEditorFixture& f, int i) { vmOf<IFBEditorViewModel>(f)->activeIfb()->setResourceIndex(i); },
         nullptr, nullptr, nullptr, "IFB %1 not found", "IFB Not found"},
    };
    return all;
}

// Adds the parameter through WithParamInterface, because the fixture is a test class already and
// TestWithParam would bring in a second test base.
class EditorShapeTest : public ListEditorFixture, public ::testing::WithParamInterface<Kind> {
protected:
    // Reads the number of the list on show, with 0 while there is none and -1 if the view model
    // has no list property.
    int shownIndex()
    {
        QObject* vm = GetParam().viewModel(*this);
        // The editors name their list property differently. property() gives an invalid value for
        // a name the object lacks, so the first valid one belongs to this kind.
        for (const char* name : {"activeSL", "activePL", "activeIfbSl", "activeAGRP", "activeIfb"}) {
            const QVariant list = vm->property(name);
            if (list.isValid())
                return list.value<QObject*>()->property("resourceIndex").toInt();
        }
        return -1;
    }
    // Read by property name, because the view models reach the tests as plain QObjects.
    bool isOpen() { return GetParam().viewModel(*this)->property("isEditorOpen").toBool(); }
};

// A view ends only the subscription this editor's own request made: with no
// list shown there is none, and a list another window asked for keeps its.
TEST_P(EditorShapeTest, ViewWithNoListShownOnlyRequestsTheList)
{
    const Kind& k = GetParam();
    k.makeList(*this, 5, "Five", 0);
    // The Properties dock shows list 5 (request id 1).
    const std::string docks = listRequest(k, 4, 1);
    // The request is made straight through the API, past the editor, and each kind has its own
    // call for it. This leaves a subscription on list 5 that the editor must not end.
    switch (k.unsubscribeType) {
    case 1: api.RequestPartyLine(4, 1); break;
    case 2: api.RequestIFB(4, 1); break;
    case 3: api.RequestSpecialList(4, 1); break;
    case 5: api.RequestAssignmentGroup(4, 1); break;
    case 6: api.RequestIFBSpecialList(4, 1); break;
    }
    k.view(*this, 5, k.widgetId);
    // Two requests and no unsubscription between them, although the list is the one the dock asked
    // for. Both carry index 4 for list 5 and differ in the request id.
    expectSent({docks, listRequest(k, 4, k.widgetId)});
    // With nothing on show there is nothing to keep, so the number is taken at once, unlike in the
    // next test.
    EXPECT_EQ(5, shownIndex());
}

TEST_P(EditorShapeTest, ViewWhileAListIsShownUnsubscribesItAndKeepsItUntilTheAnswer)
{
    const Kind& k = GetParam();
    k.makeList(*this, 1, "One", 0);
    k.makeList(*this, 7, "Seven", 0);
    k.view(*this, 7, k.widgetId);
    // Stands for the answer to the first view; from here on list 7 counts as shown.
    k.show(*this, 7);
    // 42 is no kind's widget id, so finding it in the request proves that the id passed in is used
    // and not the editor's own.
    k.view(*this, 1, 42);
    // List 7 is requested and later released as index 6, then list 1 is requested as index 0. The
    // release comes before the new request.
    expectSent({listRequest(k, 6, k.widgetId), unsubscribe(6, k.unsubscribeType), listRequest(k, 0, 42)});
    EXPECT_EQ(7, shownIndex());
}

TEST_P(EditorShapeTest, ViewOfAMissingListLogsAndSendsNothing)
{
    const Kind& k = GetParam();
    k.makeList(*this, 1, "One", 0);
    // One number below the valid range and one just above it, since list 1 is the only one that
    // exists.
    for (int index : {0, 2}) {
        k.view(*this, index, k.widgetId);
        EXPECT_TRUE(logged(k.viewNotFoundLog.arg(index))) << capturedLogs().join('\n').toStdString();
    }
    expectSent({});
    EXPECT_EQ(0, shownIndex());
}

TEST_P(EditorShapeTest, OpenWhileDisconnectedOnlyMarksTheEditorOpen)
{
    const Kind& k = GetParam();
    k.makeList(*this, 1, "One", 0);
    // Without a connection the flag is set but no list is asked for, although list 1 exists.
    k.open(*this);
    EXPECT_TRUE(isOpen());
    expectSent({});
    connectIntercom();
    // Opening an editor that is marked open already is not skipped: now that there is a
    // connection, it asks for list 1.
    k.open(*this);
    expectSent({listRequest(k, 0, k.widgetId)});
}

TEST_P(EditorShapeTest, OpenUnsortedRequestsListOneWhateverItsName)
{
    const Kind& k = GetParam();
    connectIntercom();
    k.open(*this);
    // Connected but with no list at all, opening logs its own message, which carries no number.
    EXPECT_TRUE(logged(k.openNotFoundLog));
    // List 2 is created first and has the name that sorts first, so neither order of creation nor
    // name can lead to list 1; just its number can.
    k.makeList(*this, 2, "A", 0);
    k.makeList(*this, 1, "Z", 0);
    k.open(*this);
    expectSent({listRequest(k, 0, k.widgetId)});
}

TEST_P(EditorShapeTest, OpenSortedTakesTheFirstNameOfTheChosenLengthUpperCaseFirst)
{
    const Kind& k = GetParam();
    connectIntercom();
    alias<ApplicationSettings>("applicationSettings")->setIsSortedByAlpha(true);
    // Sorting reads the name of the length chosen here, so the lists below are told apart by their
    // 6-character names.
    alias<ApplicationModel>("appModel")->setApplicationAlphaLength(AlphaFormat::ALPHA_6);
    k.open(*this);
    EXPECT_TRUE(logged(k.openNotFoundLog));
    k.makeList(*this, 1, "b", 0);
    k.makeList(*this, 2, "Bb", 0);
    // First by its 4-character name, last by its 6-character one.
    k.makeList(*this, 3, "a", 0)->setProperty("alpha_4", "0");
    // The expected winner. By character code the names order as Ba, Bb, a, b. Ignoring case, or
    // reading the 4-character names, would put list 3 first; taking the lowest number would give
    // list 1.
    k.makeList(*this, 4, "Ba", 0);
    // "A" would sort before "Ba", so this list of matrix 1 is chosen if lists of other intercoms
    // are not skipped. Assignment groups belong to no matrix and go without it.
    if (k.hasIntercomTest)
        k.makeList(*this, 5, "A", 1);
    k.open(*this);
    expectSent({listRequest(k, 3, k.widgetId)});
}

// Closed, the editor shows nothing and lets go of its list; opened again it
// shows the list and asks for it again, so that the list is kept up to date.
TEST_P(EditorShapeTest, CloseLetsGoOfTheListAndReopeningAsksForItAgain)
{
    const Kind& k = GetParam();
    connectIntercom();
    k.makeList(*this, 3, "Three", 0);
    k.view(*this, 3, k.widgetId);
    k.show(*this, 3);
    // Closing ends the subscription but keeps the list's number, which is what the next opening
    // works from.
    k.close(*this);
    EXPECT_FALSE(isOpen());
    k.open(*this);
    EXPECT_TRUE(isOpen());
    k.close(*this);
    // The second close finds no subscription left and adds no request.
    k.close(*this);
    // The four requests in order: view, first close, reopening, second close. Reopening asks for
    // index 2, the list shown before, and not for list 1 as a first opening would.
    expectSent({listRequest(k, 2, k.widgetId), unsubscribe(2, k.unsubscribeType), listRequest(k, 2, k.widgetId),
                unsubscribe(2, k.unsubscribeType)});
    EXPECT_EQ(3, shownIndex());
}

TEST_P(EditorShapeTest, CloseWithNothingShownSendsNothing)
{
    GetParam().close(*this);
    expectSent({});
}

TEST_P(EditorShapeTest, ApplySendsTheShownListOnlyAndNothingWithoutOne)
{
    const Kind& k = GetParam();
    k.apply(*this);
    expectSent({});
    // show() alone is enough: applying needs the number of the shown list, not an earlier request
    // for it.
    k.show(*this, 1);
    k.apply(*this);
    k.show(*this, 12);
    k.apply(*this);
    expectSent({applyRequest(k, 0), applyRequest(k, 11)});
}

// The four member lists (the IFB editor selects by id alone).
class MemberSelectionTest : public EditorShapeTest {};

// Selection has two sides that must agree: the isSelected flag of a member and the
// selectedResource id of the view model. The steps check both after selecting one member,
// selecting it again, and moving from it to another.
TEST_P(MemberSelectionTest, SelectingTogglesOneMemberAndOutsideResourcesWhereTheKindAllows)
{
    const Kind& k = GetParam();
    QObject* vm = k.viewModel(*this);
    KeyAssignmentResource* ra = resource(0, 5);
    KeyAssignmentResource* rb = resource(0, 6);
    // A relay that is never added as a member, so it stands for a resource chosen elsewhere.
    KeyAssignmentResource* outside = resource(4, 1);
    QObject* a = k.addMember(*this, ra);
    QObject* b = k.addMember(*this, rb);
    // Reads the property anew at each call, so the checks see the state after the latest step.
    auto selected = [&] { return vm->property("selectedResource").toUuid(); };

    k.select(*this, ra->getId());
    EXPECT_TRUE(a->property("isSelected").toBool());
    EXPECT_EQ(ra->getId(), selected());
    // Selecting the selected member again undoes it: the flag falls and the id becomes null.
    k.select(*this, ra->getId());
    EXPECT_FALSE(a->property("isSelected").toBool());
    EXPECT_TRUE(selected().isNull());
    k.select(*this, ra->getId());
    k.select(*this, rb->getId());
    EXPECT_FALSE(a->property("isSelected").toBool());
    EXPECT_TRUE(b->property("isSelected").toBool());
    EXPECT_EQ(rb->getId(), selected());

    k.select(*this, outside->getId());
    EXPECT_TRUE(b->property("isSelected").toBool()) << "members are left alone";
    // The relay's id replaces that of the second port where the kind allows it; for the party
    // line, the second port stays selected.
    EXPECT_EQ(k.selectsOutsideMembers ? outside->getId() : rb->getId(), selected());

    // The party line has no clearing action, so its row holds an empty function and this part is
    // skipped.
    if (k.clearSelection) {
        k.select(*this, rb->getId()); // b again: toggles off when b was kept selected
        k.select(*this, ra->getId());
        k.clearSelection(*this);
        EXPECT_FALSE(a->property("isSelected").toBool());
        EXPECT_FALSE(b->property("isSelected").toBool());
        EXPECT_TRUE(selected().isNull());
    }
    // Selection stays inside the client: none of the steps above may send a request.
    expectSent({});
}

// The last argument names each instance after its kind instead of a number. Such names must be
// unique and made of letters and digits, which holds for the names in the table.
INSTANTIATE_TEST_SUITE_P(Editors, EditorShapeTest, ::testing::ValuesIn(kinds()),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });
// The derived fixture gets a suite of its own, with the first four rows. IFB is left out because
// its addMember and select are empty, and calling an empty std::function throws.
INSTANTIATE_TEST_SUITE_P(MemberLists, MemberSelectionTest, ::testing::ValuesIn(kinds().begin(), kinds().begin() + 4),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

} // namespace
