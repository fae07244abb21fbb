// The member-list editors in a user's hands: a member removed with Del, one
// added by typing its name and Enter or through the advanced search, the
// list sent, and read back by leaving the list and coming back to it (the
// editor asks the bridge for the list again).

#include "Scenario.h"

#include <QQuickItem>
#include <QQuickWindow>

using namespace acceptance;

namespace {

class ListEditors : public Scenario {
protected:
    // The header's menu, "View", then the editor's item; its dock once drawn.
    Item openEditor(const QString& menuItem, const QString& dockTitle)
    {
        click(shown(QStringLiteral("mainHamburgerMenuButton"), header()));
        click(shown(QStringLiteral("View")));
        click(shown(menuItem));
        return dock(dockTitle);
    }
    // The list number the editor's selector shows.
    static QString shownList(QQuickItem* editor) { return shownText(shown(QStringLiteral("selectorIndex"), editor)); }
    // The selector's arrow up (next list) or down, until it shows `number`.
    void viewList(QQuickItem* editor, int number)
    {
        // The editor shows its first list once the bridge has answered: an
        // arrow clicked before that steps from the list that then arrives.
        bool listed = false;
        waitUntil([&] {
            shownList(editor).toInt(&listed);
            return listed;
        });
        while (shownList(editor).toInt() != number) {
            const int before = shownList(editor).toInt();
            const int next = before < number ? before + 1 : before - 1;
            click(shown(before < number ? QStringLiteral("\u25b4") : QStringLiteral("\u25be"), editor));
            if (!waitUntil([&] { return shownList(editor).toInt() == next; })) {
                ADD_FAILURE() << "the arrow did not step from list " << before << " to " << next;
                return;
            }
        }
    }
    // The member block of the list that shows `name`.
    Item member(QQuickItem* editor, const QString& name)
    {
        return shown(name, shown(QStringLiteral("memberList"), editor));
    }
    bool isMember(QQuickItem* editor, const QString& name)
    {
        return !allShown(name, shown(QStringLiteral("memberList"), editor)).isEmpty();
    }
    // Types a name into the add block's quick search and takes it with Enter.
    void addByName(QQuickItem* editor, const QString& name)
    {
        click(shown(QStringLiteral("addBlock"), editor));
        Item field = shown(QStringLiteral("quickSearchField"));
        type(name);
        expectShown(field);
        key(Qt::Key_Return);
        gone(field);
    }
    // A double click on the add block beside its name (a click on the name
    // opens the quick search).
    void openAdvancedSearch(QQuickItem* editor)
    {
        Item add = shown(QStringLiteral("addBlock"), editor);
        doubleClick(add, QPointF(8, add->height() / 2));
    }
    // Selects the member and removes it with Del.
    void removeWithDel(QQuickItem* editor, const QString& name)
    {
        click(member(editor, name));
        key(Qt::Key_Delete);
        EXPECT_TRUE(waitUntil([&] { return !isMember(editor, name); })) << name.toStdString() << " is still listed";
    }
    // SEND in the editor's header, until nothing is pending.
    void send(QQuickItem* editor)
    {
        click(shown(QStringLiteral("SEND"), editor));
        shown(QStringLiteral("NO CHANGES"), editor);
    }
    // Leaves the list for its neighbour and comes back: the list as the bridge has it.
    void readBack(QQuickItem* editor, int number)
    {
        viewList(editor, number + 1);
        viewList(editor, number);
    }
    // SEND, then list `number` read back: `kept` are members of it, `dropped` are not.
    void expectSentAndReadBack(QQuickItem* editor, int number, const QStringList& kept, const QStringList& dropped)
    {
        send(editor);
        readBack(editor, number);
        for (const QString& name : kept)
            EXPECT_TRUE(waitUntil([&] { return isMember(editor, name); })) << name.toStdString() << " is not read back";
        for (const QString& name : dropped)
            EXPECT_FALSE(isMember(editor, name)) << name.toStdString() << " is read back";
    }
    // The advanced search opened from the add block.
    Item advancedSearch(QQuickItem* editor)
    {
        openAdvancedSearch(editor);
        return dialog(QStringLiteral("SEARCH FOR ASSIGNMENT FOR RESOURCE"));
    }
};

} // namespace

TEST_F(ListEditors, SpecialListKeepsARemovalAndAMemberAddedByName)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = openEditor(QStringLiteral("Special List Editor"), QStringLiteral("SL Editor"));
    viewList(editor, 2);
    // Special list 2 holds every port but the first.
    EXPECT_TRUE(waitUntil([&] { return isMember(editor, QStringLiteral("QX05")); }));
    EXPECT_FALSE(isMember(editor, QStringLiteral("QX01")));
    step(QStringLiteral("list-2"));

    removeWithDel(editor, QStringLiteral("QX05"));
    addByName(editor, QStringLiteral("QX01"));
    expectShown(member(editor, QStringLiteral("QX01")), editor);
    expectShown(shown(QStringLiteral("RESET"), editor), editor);
    step(QStringLiteral("edited"));

    expectSentAndReadBack(editor, 2, {QStringLiteral("QX01")}, {QStringLiteral("QX05")});
    expectNoTextOverlap(editor);
    step(QStringLiteral("read-back"));
}

TEST_F(ListEditors, PartyLineKeepsAMemberAddedByNameAndARemoval)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = openEditor(QStringLiteral("Party Line Editor"), QStringLiteral("PL Editor"));
    // Party line 1 holds the first port only.
    EXPECT_TRUE(waitUntil([&] { return isMember(editor, QStringLiteral("QX01")); }));
    addByName(editor, QStringLiteral("QX07"));
    EXPECT_TRUE(waitUntil([&] { return isMember(editor, QStringLiteral("QX07")); }));
    removeWithDel(editor, QStringLiteral("QX01"));
    step(QStringLiteral("edited"));

    expectSentAndReadBack(editor, 1, {QStringLiteral("QX07")}, {QStringLiteral("QX01")});
    expectNoTextOverlap(editor);
    step(QStringLiteral("read-back"));
}

TEST_F(ListEditors, IfbSpecialListTakesAnIfbFromTheAdvancedSearch)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = openEditor(QStringLiteral("IFB Special List Editor"), QStringLiteral("IFB SL Editor"));
    viewList(editor, 2);
    // IFB special list 2 holds every IFB but the first.
    EXPECT_TRUE(waitUntil([&] { return isMember(editor, QStringLiteral("IF03")); }));
    EXPECT_FALSE(isMember(editor, QStringLiteral("IF01")));
    removeWithDel(editor, QStringLiteral("IF03"));

    // The advanced search offers IFBs only; a pick leaves it open.
    Item search = advancedSearch(editor);
    Item list = shown(QStringLiteral("resourceList"), search);
    const QStringList offered = shownTexts(list);
    EXPECT_TRUE(offered.contains(QStringLiteral("IF01"))) << offered.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("QX01"))) << offered.join(QLatin1Char('|')).toStdString();
    type(QStringLiteral("IF01"));
    // The one row left is the pick, and Add takes it.
    Item add = button(QStringLiteral("Add"), search);
    EXPECT_TRUE(waitUntil([&] { return add && add->isEnabled(); })) << shownTexts(search).join(QLatin1Char('|')).toStdString() << " focus " << describe(mainWindow()->activeFocusItem()).toStdString();
    click(shown(QStringLiteral("Add"), search));
    expectShown(shown(QStringLiteral("IF01 added to list"), search), search);
    step(QStringLiteral("picked"));
    click(shown(QStringLiteral("Close"), search));
    gone(search);
    EXPECT_TRUE(waitUntil([&] { return isMember(editor, QStringLiteral("IF01")); }));

    expectSentAndReadBack(editor, 2, {QStringLiteral("IF01")}, {QStringLiteral("IF03")});
    step(QStringLiteral("read-back"));
}

TEST_F(ListEditors, AssignmentGroupTakesAPartyLineThroughTheTypeFilter)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = openEditor(QStringLiteral("AGRP Editor"), QStringLiteral("AGRP Editor"));
    // Assignment group 1 holds the first port.
    EXPECT_TRUE(waitUntil([&] { return isMember(editor, QStringLiteral("QX01")); }));

    Item search = advancedSearch(editor);
    Item list = shown(QStringLiteral("resourceList"), search);
    click(shown(QStringLiteral("Filter"), search));
    click(shown(QStringLiteral("filter_PL"), search));
    EXPECT_TRUE(waitUntil([&] { return allShown(QStringLiteral("QX01"), list).isEmpty(); })) << shownTexts(list).join(QLatin1Char('|')).toStdString();
    expectShown(shown(QStringLiteral("PL02"), list), list);
    step(QStringLiteral("party-lines-only"));
    doubleClick(shown(QStringLiteral("PL02"), list));
    expectShown(shown(QStringLiteral("PL02 added to list"), search), search);
    // The filter is the advanced search's own: it is switched off again.
    click(shown(QStringLiteral("Filter"), search));
    click(shown(QStringLiteral("Close"), search));
    gone(search);
    EXPECT_TRUE(waitUntil([&] { return isMember(editor, QStringLiteral("PL02")); }));

    expectSentAndReadBack(editor, 1, {QStringLiteral("PL02"), QStringLiteral("QX01")}, {});
    step(QStringLiteral("read-back"));
}

TEST_F(ListEditors, IfbTakesAProgramInputTypedByName)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = openEditor(QStringLiteral("IFB Editor"), QStringLiteral("IFB Editor"));
    Item input = shown(QStringLiteral("ifbBlock0"), editor);
    // IFB 1 takes its programme from the eleventh port.
    EXPECT_TRUE(waitUntil([&] { return !allShown(QStringLiteral("QX11"), input).isEmpty(); }));
    click(input);
    Item field = shown(QStringLiteral("quickSearchField"));
    type(QStringLiteral("QX20"));
    key(Qt::Key_Return);
    gone(field);
    EXPECT_TRUE(waitUntil([&] { return !allShown(QStringLiteral("QX20"), input).isEmpty(); }));
    step(QStringLiteral("assigned"));

    send(editor);
    readBack(editor, 1);
    EXPECT_TRUE(waitUntil([&] { return !allShown(QStringLiteral("QX20"), shown(QStringLiteral("ifbBlock0"), editor)).isEmpty(); }));
    step(QStringLiteral("read-back"));
}

// Alt+M floats an editor in a window of its own, maximised on the screen, and
// Alt+M there gives the window back its own size: each list editor and the
// Intercom Manager, from a click into it. Ctrl+F in a member-list editor puts
// the keyboard in its member search, which narrows the members shown.
TEST_F(ListEditors, AltMMaximisesEachEditorAndCtrlFSearchesTheMembers)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    // Special list 1 holds every port. The member search lists the members
    // it matches under the field; Return takes the one left and the list
    // scrolls to it.
    click(shown(QStringLiteral("slToggle"), header()));
    Item sl = dock(QStringLiteral("SL Editor"));
    EXPECT_TRUE(waitUntil([&] { return isMember(sl, QStringLiteral("QX02")); }));
    EXPECT_FALSE(isMember(sl, QStringLiteral("QX30"))) << "QX30 is in view before the search";
    click(member(sl, QStringLiteral("QX02")));
    key(Qt::Key_F, Qt::ControlModifier);
    type(QStringLiteral("QX3"));
    EXPECT_TRUE(waitUntil([] { return !allShown(QStringLiteral("QX34")).isEmpty(); })) << "the search lists no QX34";
    step(QStringLiteral("members-searched"));
    type(QStringLiteral("0"));
    EXPECT_TRUE(waitUntil([] { return allShown(QStringLiteral("QX34")).isEmpty(); }));
    key(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return isMember(sl, QStringLiteral("QX30")); })) << "the list did not scroll to QX30";
    expectShown(member(sl, QStringLiteral("QX30")), sl);
    step(QStringLiteral("member-found"));
    click(shown(QStringLiteral("slToggle"), header()));
    gone(sl);

    struct Editor {
        const char* toggle; // none: open at start
        const char* title;
        const char* inside; // what a click into it takes (the special list is where the search left it)
    };
    const Editor editors[] = {
        {"plToggle", "PL Editor", "QX01"},         {"ifbToggle", "IFB Editor", "DIM"},
        {"ifbslToggle", "IFB SL Editor", "IF02"},  {"slToggle", "SL Editor", "QX30"},
        {"agrpToggle", "AGRP Editor", "QX01"},     {nullptr, "Intercom Manager", "QX03"},
    };
    for (const Editor& editor : editors) {
        SCOPED_TRACE(editor.title);
        const QString title = QString::fromLatin1(editor.title);
        if (editor.toggle != nullptr)
            click(shown(QString::fromLatin1(editor.toggle), header()));
        Item docked = dock(title);
        click(firstShown(QString::fromLatin1(editor.inside), docked));
        key(Qt::Key_M, Qt::AltModifier);
        EXPECT_TRUE(waitUntil([&] {
            Item now = dock(title);
            return now && now->window() != mainWindow() && now->window()->width() > 1200;
        })) << "Alt+M did not float " << editor.title << " maximised";
        Item floating = dock(title);
        expectNoTextOverlap(floating);
        step(title + QStringLiteral(" maximised"));

        click(firstShown(QString::fromLatin1(editor.inside), floating));
        key(Qt::Key_M, Qt::AltModifier);
        // Restored, it is back where it was: docked in the main window.
        EXPECT_TRUE(waitUntil([&] { return floating && floating->window() == mainWindow(); }))
            << "Alt+M did not give " << editor.title << " its place back";
        step(title + QStringLiteral(" restored"));
        if (editor.toggle != nullptr) {
            click(shown(QString::fromLatin1(editor.toggle), header()));
            gone(floating);
        }
    }
}

namespace {

// The row of the member list that holds an item of it.
QQuickItem* rowOf(QQuickItem* list, QQuickItem* inside)
{
    QQuickItem* content = list->property("contentItem").value<QQuickItem*>();
    QQuickItem* row = inside;
    while (row != nullptr && row->parentItem() != content)
        row = row->parentItem();
    return row;
}

std::string texts(QQuickItem* within) { return shownTexts(within).join(QLatin1Char('|')).toStdString(); }

} // namespace

// The × of a member that is not selected removes that member, as its tool
// tip says: the pointer comes to the row, moves onto the ×, and a click
// there takes the member out, which the sent list keeps.
TEST_F(ListEditors, TheCrossOfAMemberNotSelectedRemovesIt)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = openEditor(QStringLiteral("Special List Editor"), QStringLiteral("SL Editor"));
    viewList(editor, 2);
    EXPECT_TRUE(waitUntil([&] { return isMember(editor, QStringLiteral("QX05")); }));
    Item list = shown(QStringLiteral("memberList"), editor);
    // Another member is the selected one.
    click(member(editor, QStringLiteral("QX03")));
    QQuickItem* row = rowOf(list, member(editor, QStringLiteral("QX05")));
    ASSERT_NE(row, nullptr);
    hover(row);
    Item cross = shown(QStringLiteral("removeButton"), row);
    hover(cross);
    step(QStringLiteral("pointer-on-cross"));
    click(cross);
    EXPECT_TRUE(waitUntil([&] { return !isMember(editor, QStringLiteral("QX05")); })) << texts(list);
    EXPECT_TRUE(isMember(editor, QStringLiteral("QX03")));
    step(QStringLiteral("removed"));

    expectSentAndReadBack(editor, 2, {QStringLiteral("QX03")}, {QStringLiteral("QX05")});
    step(QStringLiteral("read-back"));
}

// The add block offers what the list may still take: its quick search
// lists no member, and a typed name it cannot take says why beside the red
// frame (a party line in a special list, a port that is in it already).
TEST_F(ListEditors, TheAddBlockOffersNoMemberAndSaysWhyANameIsNotTaken)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = openEditor(QStringLiteral("Special List Editor"), QStringLiteral("SL Editor"));
    viewList(editor, 2);
    // Special list 2 holds every port but the first.
    EXPECT_TRUE(waitUntil([&] { return isMember(editor, QStringLiteral("QX05")); }));

    click(shown(QStringLiteral("addBlock"), editor));
    Item field = shown(QStringLiteral("quickSearchField"));
    type(QStringLiteral("QX0"));
    Item offered = shown(QStringLiteral("quickSearchList"));
    EXPECT_TRUE(waitUntil([&] { return !allShown(QStringLiteral("QX01"), offered).isEmpty(); })) << texts(offered);
    EXPECT_TRUE(allShown(QStringLiteral("QX05"), offered).isEmpty()) << texts(offered);
    step(QStringLiteral("offered"));

    struct Refused {
        const char* typed;
        const char* reason;
    };
    const Refused refused[] = {
        {"PL05", "PL05 is a party line: this list takes ports only"},
        {"QX05", "QX05 is in this list already"},
        {"ZZ99", "No port is named ZZ99"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.typed);
        key(Qt::Key_A, Qt::ControlModifier);
        type(QString::fromLatin1(r.typed));
        Item reason = shown(QStringLiteral("quickSearchReason"));
        EXPECT_TRUE(waitUntil([&] { return reason && shownText(reason) == QString::fromLatin1(r.reason); }))
            << shownText(reason).toStdString();
        expectShown(reason);
        expectShown(field);
        expectSideBySide(reason, field);
        step(QStringLiteral("refused-") + QString::fromLatin1(r.typed));
        // Enter takes nothing: the name stays for the user to mend.
        key(Qt::Key_Return);
        expectShown(field);
    }
    key(Qt::Key_Escape);
    gone(field);
    EXPECT_TRUE(isMember(editor, QStringLiteral("QX05")));
    EXPECT_FALSE(isMember(editor, QStringLiteral("QX01")));
}

// A double click on the add block's name opens the advanced search its tool
// tip names, not the quick field; the search lists no member of the list.
TEST_F(ListEditors, ADoubleClickOnTheAddBlockOpensTheAdvancedSearchWithoutTheMembers)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = openEditor(QStringLiteral("IFB Special List Editor"), QStringLiteral("IFB SL Editor"));
    viewList(editor, 2);
    // IFB special list 2 holds every IFB but the first.
    EXPECT_TRUE(waitUntil([&] { return isMember(editor, QStringLiteral("IF03")); }));

    Item add = shown(QStringLiteral("addBlock"), editor);
    doubleClick(shown(QStringLiteral("hotspot"), add));
    Item search = dialog(QStringLiteral("SEARCH FOR ASSIGNMENT FOR RESOURCE"));
    EXPECT_TRUE(allShown(QStringLiteral("quickSearchField")).isEmpty()) << "the quick field opened as well";
    Item list = shown(QStringLiteral("resourceList"), search);
    EXPECT_TRUE(waitUntil([&] { return !allShown(QStringLiteral("IF01"), list).isEmpty(); })) << texts(list);
    EXPECT_TRUE(allShown(QStringLiteral("IF03"), list).isEmpty()) << texts(list);
    EXPECT_TRUE(allShown(QStringLiteral("IF02"), list).isEmpty()) << texts(list);
    step(QStringLiteral("advanced-search"));

    // A pick becomes a member and leaves the offer.
    doubleClick(shown(QStringLiteral("IF01"), list));
    expectShown(shown(QStringLiteral("IF01 added to list"), search), search);
    EXPECT_TRUE(waitUntil([&] { return isMember(editor, QStringLiteral("IF01")); }));
    EXPECT_TRUE(waitUntil([&] { return allShown(QStringLiteral("IF01"), list).isEmpty(); })) << texts(list);
    step(QStringLiteral("picked"));
    click(shown(QStringLiteral("Close"), search));
    gone(search);
}

// The advanced search's type filter belongs to the intercom it was chosen
// on: after connecting to another one, a key's search offers every type
// again.
TEST_F(ListEditors, TheAdvancedSearchTypeFilterIsClearedForAnotherIntercom)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = openEditor(QStringLiteral("AGRP Editor"), QStringLiteral("AGRP Editor"));
    EXPECT_TRUE(waitUntil([&] { return isMember(editor, QStringLiteral("QX01")); }));
    Item search = advancedSearch(editor);
    Item list = shown(QStringLiteral("resourceList"), search);
    click(shown(QStringLiteral("Filter"), search));
    click(shown(QStringLiteral("filter_PL"), search));
    EXPECT_TRUE(waitUntil([&] { return allShown(QStringLiteral("QX02"), list).isEmpty(); })) << texts(list);
    step(QStringLiteral("party-lines-only"));
    // Left on as the search closes.
    click(shown(QStringLiteral("Close"), search));
    gone(search);

    disconnectIntercom();
    connectThroughDialog(QStringLiteral("mockdata-halvo"));

    // The editor opened again shows this intercom's first group.
    click(shown(QStringLiteral("agrpToggle"), header()));
    gone(editor);
    click(shown(QStringLiteral("agrpToggle"), header()));
    editor = dock(QStringLiteral("AGRP Editor"));
    search = advancedSearch(editor);
    list = shown(QStringLiteral("resourceList"), search);
    EXPECT_TRUE(waitUntil([&] { return !allShown(QStringLiteral("N002"), list).isEmpty(); }))
        << "the party line filter of the other intercom is still on: " << texts(list);
    gone(QStringLiteral("resetFilters"), search);
    step(QStringLiteral("other-intercom"));
    click(shown(QStringLiteral("Close"), search));
    gone(search);
}

// The list editors an intercom has: the TARN matrix has no IFB special
// lists and no assignment groups, so the docks of those editors, tabbed
// beside the IFB editor, leave the window while it is connected and come
// back, where they were, with an intercom that has them.
TEST_F(ListEditors, TheTabsBesideTheIfbEditorAreTheEditorsTheIntercomHas)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    for (const char* toggle : {"IFB", "IFB SL", "AGRP"})
        click(shown(QString::fromLatin1(toggle), header()));
    // Each by its title or its tab.
    for (const char* title : {"IFB Editor", "IFB SL Editor", "AGRP Editor"})
        expectShown(firstShown(QString::fromLatin1(title)));
    step(QStringLiteral("three-editors"));

    disconnectIntercom();
    connectThroughDialog(QStringLiteral("mockdata-tarn"));
    Item ifb = dock(QStringLiteral("IFB Editor"));
    expectShown(ifb);
    gone(QStringLiteral("IFB SL Editor"));
    gone(QStringLiteral("AGRP Editor"));
    // Nor does the tool bar offer them.
    EXPECT_TRUE(allShown(QStringLiteral("IFB SL"), header()).isEmpty());
    EXPECT_TRUE(allShown(QStringLiteral("AGRP"), header()).isEmpty());
    step(QStringLiteral("tarn"));

    disconnectIntercom();
    connectThroughDialog(QStringLiteral("mockdata"));
    for (const char* title : {"IFB Editor", "IFB SL Editor", "AGRP Editor"})
        expectShown(firstShown(QString::fromLatin1(title)));
    // As they were: the assignment group editor's tab in front, with its first group.
    Item groups = dock(QStringLiteral("AGRP Editor"));
    expectShown(shown(QStringLiteral("AG01"), groups), groups);
    step(QStringLiteral("back"));
}

// A name typed right after the click on the add block reaches its quick
// search, which waits a moment for a double click before it opens: the field
// opens holding the name, and Return adds the member. Return typed with the
// name before the field has opened takes it as well.
TEST_F(ListEditors, KeepsANameTypedRightAfterTheClickOnTheAddBlock)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = openEditor(QStringLiteral("Party Line Editor"), QStringLiteral("PL Editor"));
    EXPECT_TRUE(waitUntil([&] { return isMember(editor, QStringLiteral("QX01")); }));

    click(shown(QStringLiteral("addBlock"), editor));
    type(QStringLiteral("QX40"));
    Item field = shown(QStringLiteral("quickSearchField"));
    EXPECT_TRUE(waitUntil([&] { return field && shownText(field) == QStringLiteral("QX40"); }))
        << (field ? shownText(field).toStdString() : std::string("gone"));
    step(QStringLiteral("typed"));
    key(Qt::Key_Return);
    gone(field);
    EXPECT_TRUE(waitUntil([&] { return isMember(editor, QStringLiteral("QX40")); })) << "QX40 was not added";

    click(shown(QStringLiteral("addBlock"), editor));
    type(QStringLiteral("QX07"));
    key(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return isMember(editor, QStringLiteral("QX07")); })) << "QX07 was not added";
    EXPECT_TRUE(allShown(QStringLiteral("quickSearchField")).isEmpty()) << "the field stayed open";
    step(QStringLiteral("added"));
}

// The bridge lost under open list editors, back, and the intercom connected
// again by hand: each open editor shows a list again, its name in the
// header and its members below.
TEST_F(ListEditors, OpenEditorsShowTheirListsAgainAfterABridgeLossAndAReconnect)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item pl = openEditor(QStringLiteral("Party Line Editor"), QStringLiteral("PL Editor"));
    Item sl = openEditor(QStringLiteral("Special List Editor"), QStringLiteral("SL Editor"));
    for (QQuickItem* editor : {pl.data(), sl.data()})
        EXPECT_TRUE(waitUntil([&] { return shownList(editor) == QStringLiteral("1"); })) << shownList(editor).toStdString();
    step(QStringLiteral("lists-shown"));

    expectWarning(QStringLiteral("Bridge connection lost"));
    e2e::stopBridge();
    expectDialogOnScreen(QStringLiteral("BRIDGE CONNECTION FAILED"));
    ASSERT_TRUE(e2e::startBridgeAgain()) << e2e::bridgeLog().toStdString();
    expectDialogOnScreen(QStringLiteral("BRIDGE CONNECTION RESTORED"));
    Item back = dialog(QStringLiteral("BRIDGE CONNECTION RESTORED"));
    click(button(QStringLiteral("Close"), back));
    gone(back);
    pl = dock(QStringLiteral("PL Editor"));
    EXPECT_EQ(shownText(shown(QStringLiteral("selectorName"), pl)), QStringLiteral("-"));
    step(QStringLiteral("emptied"));

    connectThroughDialog(QStringLiteral("mockdata"));
    pl = dock(QStringLiteral("PL Editor"));
    sl = dock(QStringLiteral("SL Editor"));
    for (QQuickItem* editor : {pl.data(), sl.data()}) {
        EXPECT_TRUE(waitUntil([&] { return shownList(editor) == QStringLiteral("1"); }))
            << describe(editor).toStdString() << " shows " << shownList(editor).toStdString();
        EXPECT_NE(shownText(shown(QStringLiteral("selectorName"), editor)), QStringLiteral("-"));
    }
    step(QStringLiteral("lists-shown-again"));
}
