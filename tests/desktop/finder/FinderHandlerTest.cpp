/*
 * Tests the finder's search history, match options, type and matrix filters and copy selection by
 * dispatching actions and reading the models afterwards. Most actions carry a target, the finder
 * panel or the advanced search, and many tests also check that the other target stays untouched.
 * Unknown targets are recognised by the line "<action> failed" in the captured log. Each test gets
 * a fresh fixture, but the cases of a table share one, so they reset or tolerate what earlier
 * cases left.
 */
#include "FinderFixture.h"

#include "messages/IntercomMessages.h"

#include <functional>
#include <string>
#include <vector>

using namespace zorvan_desktopclient;

namespace {

// The numbers matter: the fixture's lookups treat 0 as the manager, and the type filter test finds
// the other target as 1 - target.
constexpr int Manager = 0;
constexpr int Advanced = 1;

QList<int> indexes(MatrixFilterModel* filter)
{
    return filter->matrixIndexListRaw();
}

} // namespace

// ---- Match options and history ------------------------------------------------------------------

using HistoryTest = FinderFixture;

// Adding "abc" again gives def, abc rather than abc, def, abc. The repeat is a new entity, since
// the id of the first one must be gone from the registry. "Abc" is kept beside "abc", so the
// comparison is case-sensitive.
TEST_F(HistoryTest, RepeatedTextMovesToNewestAndTheOldEntityLeavesTheRegistry)
{
    dispatch(AddSearchTermAction{Manager, QStringLiteral("abc")});
    const QUuid first = state()->resourceSearchTerms()->list().first()->id();
    dispatch(AddSearchTermAction{Manager, QStringLiteral("def")});
    dispatch(AddSearchTermAction{Manager, QStringLiteral("abc")});
    dispatch(AddSearchTermAction{Manager, QStringLiteral("Abc")});

    EXPECT_EQ(historyTexts(), (QStringList{"def", "abc", "Abc"}));
    EXPECT_FALSE(context.contains(first));
}

// The history holds ten texts. Adding t1 to t11 pushes out t1 and leaves t2 to t11, oldest first.
TEST_F(HistoryTest, EleventhTextDropsTheOldest)
{
    for (int i = 1; i <= 11; ++i)
        dispatch(AddSearchTermAction{Manager, QStringLiteral("t%1").arg(i)});
    const QStringList texts = historyTexts();
    // Stops the test on a wrong size, because first() and last() need a list that is not empty.
    ASSERT_EQ(texts.size(), 10);
    EXPECT_EQ(texts.first(), QStringLiteral("t2"));
    EXPECT_EQ(texts.last(), QStringLiteral("t11"));
}

TEST_F(HistoryTest, TextsThatNeverEnterTheHistory)
{
    // Three different reasons keep a text out: it is empty, it comes from the advanced search, or
    // its target is unknown. The advanced search still leaves its own log line, while target 2 is
    // reported as a failure.
    dispatch(AddSearchTermAction{Manager, QString()});
    dispatch(AddSearchTermAction{Advanced, QStringLiteral("from a key")});
    dispatch(AddSearchTermAction{2, QStringLiteral("bad target")});
    EXPECT_TRUE(historyTexts().isEmpty());
    EXPECT_TRUE(logged(QStringLiteral("AdvancedSearch AddSearchTerm")));
    EXPECT_TRUE(logged(QStringLiteral("AddSearchTermAction failed")));
}

TEST_F(HistoryTest, RestoredFromSettingsKeepsEmptyTextsAndCollapsesRepeats)
{
    ApplicationSettingsService::ApplicationSettingsChangedAction settings;
    // Of the repeated "a" the later position counts, so a, b, a, "" becomes b, a, "". The empty
    // text survives here, although AddSearchTermAction refuses one.
    settings.resourceSearchTerms = QStringList{"a", "b", "a", ""};
    dispatch(settings);
    EXPECT_EQ(historyTexts(), (QStringList{"b", "a", ""}));
}

TEST_F(HistoryTest, ClearingFromEitherTargetEmptiesTheSharedHistory)
{
    dispatch(AddSearchTermAction{Manager, QStringLiteral("one")});
    dispatch(AddSearchTermAction{Manager, QStringLiteral("two")});
    // Both texts were entered for the manager, yet clearing for the advanced target removes them,
    // as there is one history for both.
    dispatch(ClearSearchHistoryAction{Advanced});
    EXPECT_TRUE(historyTexts().isEmpty());
    // The service forgot them too: the same text comes back as a single entry.
    dispatch(AddSearchTermAction{Manager, QStringLiteral("one")});
    EXPECT_EQ(historyTexts(), QStringList{"one"});
}

TEST_F(HistoryTest, MatchOptionsPerTargetAndUnknownTarget)
{
    // Pairs each action with the getter it must change, so that the three options run through the
    // same sequence.
    struct Case {
        const char* name;
        std::function<void(FinderFixture&, int, bool)> send;
        std::function<bool(SearchOptionModel*)> read;
    };
    const std::vector<Case> cases = {
        {"ActivateMatchCaseAction", [](FinderFixture& f, int t, bool on) { f.dispatch(ActivateMatchCaseAction{t, on}); },
         [](SearchOptionModel* m) { return m->isMatchCaseActive(); }},
        {"ActivateWholeWordAction", [](FinderFixture& f, int t, bool on) { f.dispatch(ActivateWholeWordAction{t, on}); },
         [](SearchOptionModel* m) { return m->isWholeWordActive(); }},
        {"ActivateExcludeMatchesAction",
         [](FinderFixture& f, int t, bool on) { f.dispatch(ActivateExcludeMatchesAction{t, on}); },
         [](SearchOptionModel* m) { return m->isExcludeMatchesActive(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.send(*this, Advanced, true);
        EXPECT_TRUE(c.read(options(Advanced)));
        EXPECT_FALSE(c.read(options(Manager)));
        // Target 2 is neither model. The manager's option must stay off, so an unknown target may
        // not fall back to it. The log is not cleared between cases; the action's name in the line
        // keeps their messages apart.
        c.send(*this, 2, true);
        EXPECT_FALSE(c.read(options(Manager)));
        EXPECT_TRUE(logged(QString::fromLatin1(c.name) + QStringLiteral(" failed")));
        c.send(*this, Advanced, false);
        EXPECT_FALSE(c.read(options(Advanced)));
    }
}

// ---- Type filters -------------------------------------------------------------------------------

using TypeFilterTest = FinderFixture;

namespace {

// Flags in the order P-P, PL, IFB, SL, IFB SL, RY, ISO, UR, then the master switch.
std::string flags(ResourceFilterModel* f)
{
    std::string s;
    // The result has eight digits and a sign. For example, "01000000-" means the party line type
    // is chosen while filtering as a whole is switched off.
    for (bool b : {f->isPointToPointFilterActive(), f->isPartyLineFilterActive(), f->isIFBFilterActive(),
                   f->isSpecialListFilterActive(), f->isIFBSpecialListFilterActive(), f->isRelayFilterActive(),
                   f->isISOFilterActive(), f->isUserResourceFilterActive()})
        s += b ? '1' : '0';
    return s + (f->areFiltersActive() ? "+" : "-");
}

} // namespace

// Each case plays a list of gestures on one target and compares all nine flags at once, so a side
// effect on a type that was not touched shows up too.
TEST_F(TypeFilterTest, GesturesGiveTheseFlags)
{
    using Step = std::function<void(FinderFixture&, int)>;
    const Step pp = [](FinderFixture& f, int t) { f.dispatch(ActivatePointToPointFilterAction{t, true}); };
    const Step pl = [](FinderFixture& f, int t) { f.dispatch(ActivatePartyLineFilterAction{t, true}); };
    const Step ifb = [](FinderFixture& f, int t) { f.dispatch(ActivateIFBFilterAction{t, true}); };
    const Step ppOff = [](FinderFixture& f, int t) { f.dispatch(ActivatePointToPointFilterAction{t, false}); };
    const Step masterOff = [](FinderFixture& f, int t) { f.dispatch(ActivateFiltersAction{t, false}); };
    const Step masterOn = [](FinderFixture& f, int t) { f.dispatch(ActivateFiltersAction{t, true}); };
    const Step clear = [](FinderFixture& f, int t) { f.dispatch(ClearFiltersAction{t}); };
    // Switches on the five types that have no step of their own above, which gives 00011111 when
    // starting from nothing.
    const Step allTypes = [](FinderFixture& f, int t) {
        f.dispatch(ActivateSpecialListFilterAction{t, true});
        f.dispatch(ActivateIFBSpecialListFilterAction{t, true});
        f.dispatch(ActivateRelayFilterAction{t, true});
        f.dispatch(ActivateISOFilterAction{t, true});
        f.dispatch(ActivateUserResourceFilterAction{t, true});
    };
    struct Case {
        const char* name;
        int target;
        std::vector<Step> steps;
        std::string expected;
    };
    // The first two cases play the same steps with different outcomes. After the master switch
    // goes off, choosing IFB for the manager adds it to the two remembered types, 11100000+, while
    // the advanced search drops those and keeps IFB alone, 00100000+. Choosing a type also
    // switches the master on, and removing the last one switches it off.
    const std::vector<Case> cases = {
        {"manager brings back earlier types", Manager, {pp, pl, masterOff, ifb}, "11100000+"},
        {"advanced starts from the new type", Advanced, {pp, pl, masterOff, ifb}, "00100000+"},
        {"last type off switches master off", Manager, {pp, ppOff}, "00000000-"},
        {"one of two off keeps master on", Manager, {pp, pl, ppOff}, "01000000+"},
        {"master on without types", Manager, {masterOn}, "00000000+"},
        {"master off keeps the types", Manager, {pp, masterOff}, "10000000-"},
        {"each type sets its own flag", Manager, {allTypes}, "00011111+"},
        {"clear all filters", Manager, {pp, pl, allTypes, clear}, "00000000-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so both targets go back to "00000000-" before the steps
        // run.
        dispatch(ClearFiltersAction{Manager});
        dispatch(ClearFiltersAction{Advanced});
        for (const Step& step : c.steps)
            step(*this, c.target);
        EXPECT_EQ(flags(typeFilter(c.target)), c.expected);
        // With targets 0 and 1, 1 - target is the one the steps did not address.
        EXPECT_EQ(flags(typeFilter(1 - c.target)), "00000000-") << "other target touched";
    }
}

TEST_F(TypeFilterTest, UnknownTargetNamesTheActionAndChangesNothing)
{
    // The invalid targets lie on both sides of the valid range: -1 below, 2 and 5 above.
    dispatch(ActivateFiltersAction{5, true});
    dispatch(ClearFiltersAction{-1});
    dispatch(ActivateIFBSpecialListFilterAction{2, true});
    dispatch(ActivateUserResourceFilterAction{2, true});
    for (const char* line : {"ActivateFiltersAction failed", "ClearFiltersAction failed",
                             "ActivateIFBSpecialListFilterAction failed", "ActivateUserResourceFilterAction failed"})
        EXPECT_TRUE(logged(QString::fromLatin1(line))) << line;
    EXPECT_EQ(flags(typeFilter(Manager)), "00000000-");
    EXPECT_EQ(flags(typeFilter(Advanced)), "00000000-");
}

// ---- Matrix filter ------------------------------------------------------------------------------

class MatrixFilterTest : public FinderFixture {
protected:
    // Index 1 is left out on purpose of the numbering: matrix indexes are 0, 2 and 3, so an index
    // cannot be mistaken for a position in the list.
    MatrixFilterTest()
    {
        addMatrix(0, QStringLiteral("LOC"), QStringLiteral("LOCAL-8"));
        addMatrix(2, QStringLiteral("REM2"), QStringLiteral("REMOTE-2"));
        addMatrix(3, QStringLiteral("REM3"), QStringLiteral("REMOTE-3"));
    }
    void select(int index, bool on, int target = Manager) { dispatch(ActivateMatrixFilterByIndexAction{target, index, on}); }
};

TEST_F(MatrixFilterTest, SelectingAndDeselectingKeepsOrderTextAndState)
{
    MatrixFilterModel* filter = matrixFilter(Manager);
    // Selecting 2 before 0 shows that the list keeps the order of selection and is not sorted.
    select(2, true);
    select(0, true);
    EXPECT_EQ(indexes(filter), (QList<int>{2, 0}));
    EXPECT_TRUE(filter->isFilterActive());
    // The button shows a fixed text for several matrices, the matrix's own name for exactly one,
    // and "All ICs" for none.
    EXPECT_EQ(filter->buttonDisplayText(), QStringLiteral("Multi ..."));
    // The model reached through the application state must carry the same indexes as the one
    // looked up by alias.
    EXPECT_EQ(indexes(state()->imMatrixFilterModel().data()), (QList<int>{2, 0}));

    select(2, false);
    EXPECT_EQ(indexes(filter), QList<int>{0});
    EXPECT_EQ(filter->buttonDisplayText(), QStringLiteral("LOC"));

    // Removing the last index also switches the filter off, without a separate action.
    select(0, false);
    EXPECT_TRUE(indexes(filter).isEmpty());
    EXPECT_FALSE(filter->isFilterActive());
    EXPECT_EQ(filter->buttonDisplayText(), QStringLiteral("All ICs"));
    EXPECT_TRUE(indexes(matrixFilter(Advanced)).isEmpty()) << "other target touched";
}

TEST_F(MatrixFilterTest, ButtonTextFollowsTheApplicationAlphaLength)
{
    struct Case {
        AlphaFormat::Type length;
        const char* text;
    };
    // Matrix 3 has a distinct text for each length, so a wrong choice of field cannot pass.
    for (const Case& c : {Case{AlphaFormat::ALPHA_4, "REM3"}, Case{AlphaFormat::ALPHA_6, "REM3_6"},
                          Case{AlphaFormat::ALPHA_8, "REMOTE-3"}, Case{AlphaFormat::ALPHA_8U, "REMOTE-3U"}}) {
        alias<ApplicationModel>("appModel")->setApplicationAlphaLength(c.length);
        // The text is computed at a selection change only, also an unchanged one.
        select(3, true, Advanced);
        EXPECT_EQ(matrixFilter(Advanced)->buttonDisplayText(), QString::fromLatin1(c.text));
    }
    // Matrix 3 was selected four times, and the list must still hold it once.
    EXPECT_EQ(indexes(matrixFilter(Advanced)), QList<int>{3});
}

TEST_F(MatrixFilterTest, UnknownMatrixAndUnknownTarget)
{
    // No matrix has index 7, so nothing is selected and the filter stays off.
    select(7, true);
    EXPECT_FALSE(matrixFilter(Manager)->isFilterActive());
    EXPECT_EQ(matrixFilter(Manager)->buttonDisplayText(), QStringLiteral("All ICs"));
    // This check has to come before the invalid targets below, which do write to the log. It
    // covers everything logged since the fixture's constructor began capturing.
    EXPECT_TRUE(log.isEmpty()) << "an unknown matrix is ignored silently";

    // Target 4 is unknown but matrix 2 exists, so the target alone causes the failure.
    select(2, true, 4);
    dispatch(EnableMatrixFilteringAction{4, true});
    dispatch(ClearMatrixFiltersAction{4});
    for (const char* line :
         {"ActivateMatrixFilterByIndexAction failed", "EnableMatrixFilteringAction failed", "ClearMatrixFiltersAction failed"})
        EXPECT_TRUE(logged(QString::fromLatin1(line))) << line;
    EXPECT_FALSE(matrixFilter(Manager)->isFilterActive());
    EXPECT_FALSE(matrixFilter(Advanced)->isFilterActive());
}

TEST_F(MatrixFilterTest, EnablingAndClearingLeaveTheOtherValue)
{
    MatrixFilterModel* filter = matrixFilter(Manager);
    // The switch and the list are separate values: enabling selects no matrix, and clearing
    // empties the list but leaves the switch on. Deselecting matrices one by one, in contrast,
    // ends with the filter off.
    dispatch(EnableMatrixFilteringAction{Manager, true});
    EXPECT_TRUE(filter->isFilterActive());
    EXPECT_TRUE(indexes(filter).isEmpty());

    select(2, true);
    select(3, true);
    dispatch(ClearMatrixFiltersAction{Manager});
    EXPECT_TRUE(filter->isFilterActive());
    EXPECT_TRUE(indexes(filter).isEmpty());
    EXPECT_TRUE(indexes(state()->imMatrixFilterModel().data()).isEmpty());
    EXPECT_EQ(filter->buttonDisplayText(), QStringLiteral("All ICs"));
}

// Uses the plain fixture, which adds no matrices. In that state a clear action must leave the list
// as it is, unlike in MatrixFilterTest.
TEST_F(FinderFixture, ClearingMatricesWithoutAnIntercomDoesNothing)
{
    // Written straight into the model, because selecting by index is ignored when no such matrix
    // exists.
    matrixFilter(Manager)->setMatrixIndexList(QList<int>{2});
    dispatch(ClearMatrixFiltersAction{Manager});
    EXPECT_EQ(indexes(matrixFilter(Manager)), QList<int>{2});
}

// The matrix detached below is the last one the constructor added, index 3, and it is still
// selected when it goes.
TEST_F(MatrixFilterTest, SingleIndexOfAMatrixThatIsGoneIsNamedByNumber)
{
    select(2, true);
    select(3, true);
    // The intercom's matrices change: 3 disappears.
    context.detach(matrices.last()->id());
    // Deselecting 2 recomputes the text with only 3 left. Its name "REM3" can no longer be found,
    // so the number is shown instead.
    select(2, false);
    EXPECT_EQ(matrixFilter(Manager)->buttonDisplayText(), QStringLiteral("IC 3"));
}

// ---- Copy selection -----------------------------------------------------------------------------

class SelectionTest : public FinderFixture {
protected:
    // Role, number and matrix index differ between the resources where possible. Two of them share
    // matrix 0, and matrix 4 is second in the list, so its index differs from its position.
    SelectionTest()
    {
        addMatrix(0, QStringLiteral("LOC"), QStringLiteral("LOCAL"));
        addMatrix(4, QStringLiteral("REM"), QStringLiteral("REMOTE"));
        a = addResource(0, 12, 0);
        b = addResource(1, 3, 4);
        c = addResource(9, 7, 0);
    }
    QStringList selectedIds() const
    {
        QStringList ids;
        for (const auto& entry : state()->imKeyAssignmentSelectionModels()->list())
            ids.append(entry->copiedKeyAssignmentResourceId());
        return ids;
    }
    // Selection entries hold the resource's id as text; this builds the same form, with braces,
    // for comparison.
    static QString braced(const QSharedPointer<KeyAssignmentResource>& r) { return r->id().toString(QUuid::WithBraces); }
    // Counts entries in the registry instead of the list, which reveals any that left the list but
    // were never detached.
    int registeredSelections() const
    {
        return context.findAll<KeyAssignmentResourceCopySelection>([](KeyAssignmentResourceCopySelection*) { return true; }).size();
    }
    QSharedPointer<KeyAssignmentResource> a, b, c;
};

TEST_F(SelectionTest, SelectedEntriesCarryRoleMatrixAndFinderView)
{
    for (const auto& r : {a, b, c})
        dispatch(AddSelectedResourceAction{r->id()});
    EXPECT_EQ(selectedIds(), (QStringList{braced(a), braced(b), braced(c)}));
    // Fixes the exact form of the id text: enclosed in braces and in lower case.
    EXPECT_TRUE(braced(a).startsWith('{') && braced(a) == braced(a).toLower());
    const auto& list = state()->imKeyAssignmentSelectionModels()->list();
    // Expected values by position, following the order in which the resources were selected. Role
    // 9 must arrive unchanged like the others.
    const int roles[] = {0, 1, 9};
    const int matrixIndexes[] = {0, 4, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list[i]->role(), roles[i]);
        EXPECT_EQ(list[i]->matrixIndex(), matrixIndexes[i]);
        EXPECT_EQ(list[i]->portViewModel(), -1);
        EXPECT_EQ(list[i]->keyIndex(), 0);
    }
    EXPECT_TRUE(a->isSelected() && b->isSelected() && c->isSelected());

    // Taking out the middle entry shows that the remaining ones keep their order.
    dispatch(RemoveSelectedResourceAction{b->id()});
    EXPECT_EQ(selectedIds(), (QStringList{braced(a), braced(c)}));
    EXPECT_FALSE(b->isSelected());
    // Two entries may remain registered, so the removed one must have left the registry as well as
    // the list.
    EXPECT_EQ(registeredSelections(), 2);
}

// Selecting the first resource, the third and the first again makes three entries. One removal
// takes the oldest match and leaves the third and the later first, in that order.
TEST_F(SelectionTest, SelectingTwiceThenDeselectingKeepsTheLaterEntry)
{
    dispatch(AddSelectedResourceAction{a->id()});
    dispatch(AddSelectedResourceAction{c->id()});
    dispatch(AddSelectedResourceAction{a->id()});
    // Both entries for the resource have the same text, so only the entity's own id can tell which
    // one stayed.
    const QUuid later = state()->imKeyAssignmentSelectionModels()->list().last()->id();
    dispatch(RemoveSelectedResourceAction{a->id()});
    EXPECT_EQ(selectedIds(), (QStringList{braced(c), braced(a)}));
    EXPECT_EQ(state()->imKeyAssignmentSelectionModels()->list().last()->id(), later);
    // The resource's flag is off after one removal, even with an entry for it still in the list.
    EXPECT_FALSE(a->isSelected());
}

TEST_F(SelectionTest, ClearingDeselectsEveryResourceAndDetachesEveryEntry)
{
    dispatch(AddSelectedResourceAction{a->id()});
    dispatch(AddSelectedResourceAction{b->id()});
    c->setIsSelected(true); // drawn selected without an entry
    // Clearing must reach every resource, not just those with an entry; otherwise the third one
    // would stay marked.
    dispatch(ClearSelectedResourcesAction{});
    EXPECT_TRUE(selectedIds().isEmpty());
    EXPECT_EQ(registeredSelections(), 0);
    EXPECT_FALSE(a->isSelected() || b->isSelected() || c->isSelected());
}

TEST_F(SelectionTest, UnknownIdsChangeNothing)
{
    // A random id and a null id both match no resource, and neither may leave an entry behind.
    dispatch(AddSelectedResourceAction{QUuid::createUuid()});
    dispatch(AddSelectedResourceAction{QUuid()});
    EXPECT_TRUE(selectedIds().isEmpty());
    EXPECT_EQ(registeredSelections(), 0);
    dispatch(AddSelectedResourceAction{a->id()});
    // This resource exists but has no entry, so removing it must not take the one that belongs to
    // another.
    dispatch(RemoveSelectedResourceAction{c->id()}); // selected nowhere
    EXPECT_EQ(selectedIds(), QStringList{braced(a)});
}

// A key's search on another intercom offers its resources again: the
// advanced search's type and matrix filters are cleared as the client
// connects to an intercom other than the last one; the finder panel's stay.
TEST_F(MatrixFilterTest, ConnectingToAnotherIntercomClearsTheAdvancedSearchFilters)
{
    auto* active = alias<IntercomDevice>("activeIntercom");
    // The helpers below use this pointer without checking it, so the test cannot go on without it.
    ASSERT_NE(active, nullptr);
    // Sets the address on the active intercom before dispatching the response, since the response
    // built here carries a status and no address.
    const auto connected = [this, active](const char* address, BrimbleAPI::IntercomStatus status) {
        active->setConnectionString(QString::fromLatin1(address));
        auto message = std::make_shared<BrimbleMessages::SetIntercomResponse>();
        message->SetStatus(status);
        dispatch(BrimbleApiClient::IntercomConnectResponseAction{message});
    };
    // Gives both targets the same choice, so that any later difference comes from how the
    // connection treats each target.
    const auto choose = [this] {
        for (int target : {Manager, Advanced}) {
            dispatch(ActivatePartyLineFilterAction{target, true});
            select(2, true, target);
        }
    };
    // True only if the whole choice is intact: both switches on, party line chosen, and matrix 2
    // as the single index.
    const auto chosen = [this](int target) {
        return typeFilter(target)->areFiltersActive() && typeFilter(target)->isPartyLineFilterActive()
            && matrixFilter(target)->isFilterActive() && indexes(matrixFilter(target)) == QList<int>{2};
    };

    // Connecting comes before choosing, so the filters are set while "first" is already the last
    // intercom.
    connected("first", BrimbleAPI::IntercomStatus::Connected);
    choose();
    connected("first", BrimbleAPI::IntercomStatus::Connected);
    EXPECT_TRUE(chosen(Advanced)) << "the same intercom again keeps them";
    // The address is new but the status is not Connected, so the filters must survive this
    // response.
    connected("second", BrimbleAPI::IntercomStatus::InsecureAuthNeeded);
    EXPECT_TRUE(chosen(Advanced)) << "not connected yet";

    // Same address as in the previous response, now connected. The clearing still has to happen,
    // so the earlier attempt must not count as the last intercom.
    connected("second", BrimbleAPI::IntercomStatus::Connected);
    // Checked one by one, because a false result from chosen() would already follow from a single
    // cleared value.
    EXPECT_FALSE(typeFilter(Advanced)->areFiltersActive());
    EXPECT_FALSE(typeFilter(Advanced)->isPartyLineFilterActive());
    EXPECT_FALSE(matrixFilter(Advanced)->isFilterActive());
    EXPECT_TRUE(indexes(matrixFilter(Advanced)).isEmpty());
    EXPECT_TRUE(indexes(state()->advMatrixFilterModel().data()).isEmpty());
    EXPECT_EQ(matrixFilter(Advanced)->buttonDisplayText(), QStringLiteral("All ICs"));
    EXPECT_TRUE(chosen(Manager)) << "the finder panel's own filters are shown in its bar and stay";
}
