// The resource finder (the Intercom Manager's search field, its options and
// history, and its type filters) in a user's hands: the list keeps what the
// typed text, the options and the filters keep, and a search is there again
// in the history.

#include "Scenario.h"

#include <QQuickItem>

using namespace acceptance;

namespace {

class Finder : public Scenario {
protected:
    // Replaces the search text by `text`.
    void search(QQuickItem* manager, const QString& text)
    {
        click(shown(QStringLiteral("searchText"), manager));
        key(Qt::Key_A, Qt::ControlModifier);
        type(text);
    }
    // Whether the list draws a row named `name`.
    static bool lists(QQuickItem* list, const QString& name) { return !allShown(name, list).isEmpty(); }
    // The item drawn with `text` that is not in `list` (a menu's entry).
    static QQuickItem* outside(QQuickItem* list, const QString& text)
    {
        QQuickItem* found = nullptr;
        waitUntil([&] {
            for (QQuickItem* item : allShown(text)) {
                if (!list->isAncestorOf(item))
                    found = item;
            }
            return found != nullptr;
        });
        EXPECT_TRUE(found) << text.toStdString() << " is drawn nowhere but in the list";
        return found;
    }
    static std::string rows(QQuickItem* list) { return shownTexts(list).join(QLatin1Char('|')).toStdString(); }
};

} // namespace

TEST_F(Finder, SearchesWithItsOptionsAndHistoryAndFiltersByType)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item manager = dock(QStringLiteral("Intercom Manager"));
    Item list = shown(QStringLiteral("imResourceList"), manager);
    expectShown(shown(QStringLiteral("QX02"), list), list);

    // In any case by default: "qx1" keeps QX10 to QX19 and drops QX02.
    search(manager, QStringLiteral("qx1"));
    EXPECT_TRUE(waitUntil([&] { return !lists(list, QStringLiteral("QX02")); })) << rows(list);
    expectShown(shown(QStringLiteral("QX12"), list), list);
    EXPECT_FALSE(lists(list, QStringLiteral("PL01")));
    step(QStringLiteral("searched"));

    // Match case: no name is written in lower case.
    click(shown(QStringLiteral("matchCase"), manager));
    EXPECT_TRUE(waitUntil([&] { return !lists(list, QStringLiteral("QX12")); })) << rows(list);
    click(shown(QStringLiteral("matchCase"), manager));
    EXPECT_TRUE(waitUntil([&] { return lists(list, QStringLiteral("QX12")); })) << rows(list);

    // Whole word: "QX12" alone, not QX12Desc's row for its description only.
    search(manager, QStringLiteral("QX12"));
    click(shown(QStringLiteral("wholeWord"), manager));
    EXPECT_TRUE(waitUntil([&] { return lists(list, QStringLiteral("QX12")) && !lists(list, QStringLiteral("QX11")); }))
        << rows(list);
    step(QStringLiteral("whole-word"));
    click(shown(QStringLiteral("wholeWord"), manager));

    // Exclude matches, from the options menu: everything but QX12; its button
    // joins the bar while it is on and switches it off.
    click(shown(QStringLiteral("optionsButton"), manager));
    // The menu takes its width as it opens: its entries are clicked once drawn.
    settle();
    click(shown(QStringLiteral("Exclude Matches")));
    EXPECT_TRUE(waitUntil([&] { return !lists(list, QStringLiteral("QX12")) && lists(list, QStringLiteral("QX02")); }))
        << rows(list);
    step(QStringLiteral("excluded"));
    click(shown(QStringLiteral("excludeMatches"), manager));
    EXPECT_TRUE(waitUntil([&] { return lists(list, QStringLiteral("QX12")) && !lists(list, QStringLiteral("QX02")); }))
        << rows(list);

    // Leaving the field keeps its text in the history, which gives it back
    // after Escape has cleared the field.
    click(shown(QStringLiteral("QX12"), list));
    click(shown(QStringLiteral("searchText"), manager));
    key(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return lists(list, QStringLiteral("QX02")); })) << rows(list);
    click(shown(QStringLiteral("optionsButton"), manager));
    settle();
    click(outside(list, QStringLiteral("QX12")));
    EXPECT_TRUE(waitUntil([&] { return !lists(list, QStringLiteral("QX02")) && lists(list, QStringLiteral("QX12")); }))
        << rows(list);
    EXPECT_EQ(shownText(shown(QStringLiteral("searchText"), manager)), QStringLiteral("QX12"));
    step(QStringLiteral("from-history"));
    click(shown(QStringLiteral("clearText"), manager));
    EXPECT_TRUE(waitUntil([&] { return lists(list, QStringLiteral("QX02")); })) << rows(list);

    // Filters: party lines only, then every type again with the reset button.
    click(shown(QStringLiteral("Filter"), manager));
    click(shown(QStringLiteral("filter_PL"), manager));
    EXPECT_TRUE(waitUntil([&] { return !lists(list, QStringLiteral("QX02")) && lists(list, QStringLiteral("PL02")); }))
        << rows(list);
    expectNoTextOverlap(manager);
    step(QStringLiteral("party-lines"));
    click(shown(QStringLiteral("resetFilters"), manager));
    EXPECT_TRUE(waitUntil([&] { return lists(list, QStringLiteral("QX02")); })) << rows(list);
    gone(QStringLiteral("resetFilters"), manager);
    step(QStringLiteral("filters-cleared"));
}
