// The Intercom Manager dock: the intercom's resources listed, a port picked
// and shown in the Properties dock.

#include "Scenario.h"

#include <QQuickItem>

using namespace acceptance;

namespace {

class IntercomManager : public Scenario {};

// The column heads that the dock's start width has room for are drawn whole:
// no text of a head is cut short.
void expectHeadsDrawnWhole(const Item& manager)
{
    for (const QString& head : {QStringLiteral("#"), QStringLiteral("Name"), QStringLiteral("Type"),
                                QStringLiteral("Description 1")}) {
        Item button = shown(head, manager);
        expectShown(button, manager);
        for (QQuickItem* part : button->childItems()) {
            if (part->property("text").toString() == head) {
                EXPECT_FALSE(part->property("truncated").toBool())
                    << head.toStdString() << " is cut to " << part->width() << " px of " << part->implicitWidth();
            }
        }
    }
}

} // namespace

TEST_F(IntercomManager, ListsThePortsOfTheConnectedIntercom)
{
    // Before an intercom is connected the list has both description columns.
    expectHeadsDrawnWhole(dock(QStringLiteral("Intercom Manager")));
    shown(QStringLiteral("Description 2"), dock(QStringLiteral("Intercom Manager")));

    connectThroughDialog(QStringLiteral("mockdata"));
    Item manager = dock(QStringLiteral("Intercom Manager"));
    Item list = shown(QStringLiteral("imResourceList"), manager);
    expectShown(list, manager);
    // The first ports, each a row of number, name, type and description.
    for (const QString& port : {QStringLiteral("QX01"), QStringLiteral("QX02"), QStringLiteral("QX03")}) {
        Item name = shown(port, list);
        expectShown(name, list);
        expectSideBySide(name, shown(port + QStringLiteral("Desc"), list));
    }
    expectSideBySide(shown(QStringLiteral("QX01"), list), shown(QStringLiteral("QX02"), list));
    const QStringList rows = shownTexts(list);
    EXPECT_GT(rows.count(QStringLiteral("P-P")), 20) << rows.join(QLatin1Char('|')).toStdString();
    expectHeadsDrawnWhole(manager);
    expectNoTextOverlap(manager);
    step(QStringLiteral("listed"));
}

TEST_F(IntercomManager, ShowsTheSelectedPortInTheProperties)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item manager = dock(QStringLiteral("Intercom Manager"));
    Item properties = dock(QStringLiteral("Properties"));
    expectSideBySide(manager, properties);
    EXPECT_TRUE(allShown(QStringLiteral("QX05"), properties).isEmpty());

    click(shown(QStringLiteral("QX05"), manager));
    // Its type, number, name and description, and where it is.
    Item number = shown(QStringLiteral("005"), properties);
    expectShown(number, properties);
    expectShown(shown(QStringLiteral("QX05Desc"), properties), properties);
    EXPECT_EQ(allShown(QStringLiteral("QX05"), properties).size(), 2) << "the name field and the breadcrumb";
    for (QQuickItem* name : allShown(QStringLiteral("QX05"), properties))
        expectShown(name, properties);
    expectShown(shown(QStringLiteral("Do Not Interrupt"), properties), properties);
    expectNoTextOverlap(properties);
    step(QStringLiteral("selected"));

    // Another port replaces it.
    click(shown(QStringLiteral("QX07"), manager));
    expectShown(shown(QStringLiteral("QX07Desc"), properties), properties);
    EXPECT_TRUE(allShown(QStringLiteral("QX05Desc"), properties).isEmpty());
    step(QStringLiteral("another-selected"));
}
