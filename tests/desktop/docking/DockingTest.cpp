// The docking layer on its own: placement, floating and re-docking, close
// and re-open, and layouts saved and restored.

#include "DockingFixture.h"

#include "docking/DockGroup.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTest>

#include <functional>

using namespace zorvan_desktopclient::docking;

namespace {

// A left, B right with 300 pixels, C tabbed onto B.
class Arranged : public DockingFixture {
protected:
    void SetUp() override
    {
        DockingFixture::SetUp();
        load();
        area()->addDockWidget(dock("A"), DockLocation::Left);
        area()->addDockWidget(dock("B"), DockLocation::Right, nullptr, QSize(300, 0));
        dock("B")->addDockWidgetAsTab(dock("C"));
        settle();
    }
};

} // namespace

TEST_F(Arranged, DocksLieSideBySideAndTabbed)
{
    EXPECT_EQ(area()->dockNames(), QStringList({"A", "B", "C"}));
    EXPECT_EQ(area()->groups().size(), 2);
    EXPECT_EQ(dock("B")->group(), dock("C")->group());
    EXPECT_TRUE(dock("C")->isTabbed());
    EXPECT_TRUE(dock("C")->isCurrentTab());
    EXPECT_TRUE(dock("C")->isVisible());
    EXPECT_FALSE(dock("B")->isVisible());
    EXPECT_FALSE(dock("A")->isTabbed());

    const QRectF a = groupRect("A");
    const QRectF b = groupRect("B");
    EXPECT_NEAR(b.width(), 300, 4);
    EXPECT_NEAR(a.width() + b.width() + area()->separatorThickness(), 900, 1);
    EXPECT_LT(a.right(), b.left());
    EXPECT_EQ(a.height(), 600);

    // Below A, relative to it: A's column splits, B keeps its width.
    area()->addDockWidget(dock("D"), DockLocation::Bottom, dock("A"), QSize(0, 200));
    settle();
    const QRectF d = groupRect("D");
    EXPECT_NEAR(d.height(), 200, 4);
    EXPECT_NEAR(d.left(), groupRect("A").left(), 1);
    EXPECT_GT(d.top(), groupRect("A").bottom());
    EXPECT_NEAR(groupRect("B").width(), 300, 4);

    // The current tab follows the user's choice; the content fills the group.
    dock("B")->setAsCurrentTab();
    EXPECT_TRUE(dock("B")->isVisible());
    EXPECT_FALSE(dock("C")->isVisible());
    EXPECT_GT(dock("B")->width(), 250);
}

// Tab walks a window's items in the order of their parents' children: the
// groups stand in the order the layout shows them, whatever order they were
// made in, so that Tab goes from dock to dock as they are seen.
TEST_F(Arranged, GroupsStandInTheOrderTheyAreDrawn)
{
    area()->addDockWidget(dock("D"), DockLocation::Left, nullptr, QSize(150, 0));
    area()->addDockWidget(dock("E"), DockLocation::Bottom, dock("B"), QSize(0, 200));
    settle();
    QList<QRectF> order;
    for (QQuickItem* child : area()->childItems()) {
        if (qobject_cast<DockGroup*>(child) != nullptr && child->isVisible())
            order.append(child->mapRectToItem(area(), child->boundingRect()));
    }
    ASSERT_EQ(order.size(), 4);
    // D, A, then B above E.
    for (int i = 1; i < order.size(); ++i) {
        const bool after = order[i].left() > order[i - 1].right() - 1
                           || (qAbs(order[i].left() - order[i - 1].left()) < 1 && order[i].top() > order[i - 1].bottom() - 1);
        EXPECT_TRUE(after) << "group " << i << " at " << order[i].left() << "," << order[i].top() << " stands after one at "
                           << order[i - 1].left() << "," << order[i - 1].top();
    }
}

TEST_F(Arranged, FloatingAndDockingBackKeepTheirPlaces)
{
    dock("C")->setFloating(true);
    settle();
    EXPECT_TRUE(dock("C")->isFloating());
    ASSERT_EQ(registry()->floatingWindows().size(), 1);
    EXPECT_TRUE(registry()->floatingWindows().first()->window()->isVisible());
    EXPECT_EQ(dock("B")->group()->count(), 1);
    EXPECT_EQ(area()->dockNames(), QStringList({"A", "B"}));

    dock("C")->setFloating(false);
    settle();
    EXPECT_FALSE(dock("C")->isFloating());
    EXPECT_EQ(dock("C")->group(), dock("B")->group());
    EXPECT_TRUE(registry()->floatingWindows().isEmpty());

    // A lone group beside another goes back to its side with its width.
    const qreal width = groupRect("A").width();
    dock("A")->setFloating(true);
    settle();
    EXPECT_EQ(area()->groups().size(), 1);
    EXPECT_NEAR(groupRect("B").width(), 900, 1);
    dock("A")->group()->dockCurrent();
    settle();
    EXPECT_EQ(area()->dockNames(), QStringList({"A", "B", "C"}));
    EXPECT_NEAR(groupRect("A").width(), width, 2);
    EXPECT_LT(groupRect("A").right(), groupRect("B").left());
}

TEST_F(Arranged, ClosedDocksReopenWhereTheyWere)
{
    dock("B")->close();
    EXPECT_FALSE(dock("B")->isOpen());
    EXPECT_FALSE(dock("B")->isVisible());
    dock("B")->open();
    EXPECT_EQ(dock("B")->group(), dock("C")->group());

    dock("A")->close();
    settle();
    EXPECT_EQ(area()->groups().size(), 1);
    dock("A")->open();
    settle();
    EXPECT_LT(groupRect("A").right(), groupRect("B").left());

    // A floating dock re-opens floating with its geometry.
    dock("C")->setFloating(true);
    settle();
    FloatingWindow* window = registry()->floatingWindows().value(0);
    ASSERT_NE(window, nullptr);
    window->window()->setGeometry(QRect(150, 120, 420, 330));
    dock("C")->close();
    settle();
    EXPECT_TRUE(registry()->floatingWindows().isEmpty());
    dock("C")->open();
    settle();
    ASSERT_EQ(registry()->floatingWindows().size(), 1);
    EXPECT_EQ(registry()->floatingWindows().first()->geometry(), QRect(150, 120, 420, 330));

    // A dock never placed opens floating; one that is not closable stays.
    dock("E")->open();
    EXPECT_TRUE(dock("E")->isFloating());
    dock("E")->setClosable(false);
    dock("E")->group()->closeCurrent();
    EXPECT_TRUE(dock("E")->isOpen());
}

TEST_F(Arranged, ClosingAFloatingWindowClosesItsDocks)
{
    dock("C")->setFloating(true);
    dock("C")->addDockWidgetAsTab(dock("D"));
    settle();
    FloatingWindow* window = dock("C")->group()->floatingWindow();
    const QRect geometry = window->geometry();
    window->window()->close();  // as the window system's close button does
    settle();
    EXPECT_FALSE(dock("C")->isOpen());
    EXPECT_FALSE(dock("D")->isOpen());
    EXPECT_TRUE(registry()->floatingWindows().isEmpty());
    dock("D")->open();
    settle();
    ASSERT_TRUE(dock("D")->isFloating());
    EXPECT_EQ(dock("D")->group()->floatingWindow()->geometry(), geometry);
}

TEST_F(Arranged, AFloatingWindowDroppedOnTheAreaDocksThere)
{
    // Dragged by its title bar: moved, then released over the point.
    auto dropAt = [&](DockWidget* dock, const QPointF& inArea) {
        const QPointF global = area()->mapToGlobal(inArea);
        dock->group()->beginDrag();
        dock->group()->moveWindowBy(5, 5);
        dock->group()->endDragAt(global.x(), global.y());
        settle();
    };
    // A click on a floating window's title bar over the area docks nothing.
    dock("C")->setFloating(true);
    const QPointF middle = area()->mapToGlobal(groupRect("A").center());
    dock("C")->group()->beginDrag();
    dock("C")->group()->endDragAt(middle.x(), middle.y());
    settle();
    EXPECT_TRUE(dock("C")->isFloating());
    dock("C")->setFloating(false);

    // Onto the middle of A: a tab of A.
    dock("C")->setFloating(true);
    dropAt(dock("C"), groupRect("A").center());
    EXPECT_EQ(dock("C")->group(), dock("A")->group());
    EXPECT_TRUE(registry()->floatingWindows().isEmpty());

    // Near A's left edge: beside A on its left.
    dock("C")->setFloating(true);
    const QRectF a = groupRect("A");
    dropAt(dock("C"), QPointF(a.left() + 10, a.center().y()));
    EXPECT_FALSE(dock("C")->isFloating());
    EXPECT_LT(groupRect("C").right(), groupRect("A").left());

    // A window of two tabs near B's bottom edge: both below B, still tabbed.
    dock("D")->open();
    dock("D")->addDockWidgetAsTab(dock("E"));
    const QRectF b = groupRect("B");
    dropAt(dock("E"), QPointF(b.center().x(), b.bottom() - 10));
    EXPECT_EQ(dock("D")->group(), dock("E")->group());
    EXPECT_FALSE(dock("E")->isFloating());
    EXPECT_TRUE(dock("E")->isCurrentTab());
    EXPECT_GT(groupRect("E").top(), groupRect("B").bottom());

    // Released outside the area: it stays where it was dropped.
    dock("E")->setFloating(true);
    const QPointF outside = area()->mapToGlobal(QPointF(-500, -500));
    dock("E")->group()->beginDrag();
    dock("E")->group()->moveWindowBy(5, 5);
    dock("E")->group()->endDragAt(outside.x(), outside.y());
    settle();
    EXPECT_TRUE(dock("E")->isFloating());
}

TEST_F(Arranged, MaximisedDockIsRestoredBeforeItDocks)
{
    dock("C")->toggleMaximized();  // docked: floats first
    settle();
    ASSERT_TRUE(dock("C")->isFloating());
    EXPECT_TRUE(dock("C")->isMaximized());
    const QRect normal = dock("C")->group()->floatingWindow()->geometry();
    EXPECT_NE(normal, dock("C")->group()->floatingWindow()->window()->geometry());

    dock("C")->group()->dockCurrent();
    settle();
    EXPECT_FALSE(dock("C")->isFloating());
    EXPECT_EQ(dock("C")->group(), dock("B")->group());
    dock("C")->setFloating(true);
    settle();
    EXPECT_FALSE(dock("C")->isMaximized());
    EXPECT_EQ(dock("C")->group()->floatingWindow()->geometry(), normal);
}

TEST_F(Arranged, SeparatorResizesAndStopsAtTheMinimum)
{
    // The separator between A and the B/C group is the area's only one.
    auto separators = area()->findChildren<DockSeparator*>();
    ASSERT_EQ(separators.size(), 1);
    EXPECT_TRUE(separators.first()->isVertical());
    const qreal before = groupRect("A").width();
    separators.first()->moveBy(-100);
    settle();
    EXPECT_NEAR(groupRect("A").width(), before - 100, 1);
    separators.first()->moveBy(-5000);
    settle();
    // A dock that names no minimum keeps the layer's floor.
    EXPECT_NEAR(groupRect("A").width(), dock("A")->group()->minimumSize().width(), 1);
    separators.first()->equalize();
    settle();
    EXPECT_NEAR(groupRect("A").width(), groupRect("B").width(), 1);
}

TEST_F(Arranged, SaveAndRestoreGiveTheSameLayout)
{
    area()->addDockWidget(dock("D"), DockLocation::Top, dock("A"), QSize(0, 150));
    dock("E")->open();
    settle();
    registry()->floatingWindows().first()->window()->setGeometry(QRect(200, 150, 380, 260));
    dock("D")->setAsCurrentTab();
    dock("B")->setAsCurrentTab();
    LayoutSaver saver;
    const QByteArray saved = saver.serialize();

    // Rearranged every way, then restored.
    dock("A")->setFloating(true);
    dock("C")->close();
    dock("E")->setFloating(false);
    area()->addDockWidget(dock("D"), DockLocation::Right);
    settle();
    EXPECT_NE(saver.serialize(), saved);

    EXPECT_FALSE(saver.isRestoring());
    ASSERT_TRUE(saver.restore(saved));
    settle();
    EXPECT_EQ(saver.serialize(), saved);
    EXPECT_EQ(area()->dockNames(), QStringList({"D", "A", "B", "C"}));
    EXPECT_TRUE(dock("B")->isCurrentTab());
    EXPECT_TRUE(dock("E")->isFloating());
    EXPECT_EQ(registry()->floatingWindows().first()->geometry(), QRect(200, 150, 380, 260));
    EXPECT_NEAR(groupRect("D").height(), 150, 4);
    EXPECT_NEAR(groupRect("B").width(), 300, 4);

    // Through a file as well.
    const QString path = QString::fromUtf8(qgetenv("HOME")) + "/layout.json";
    ASSERT_TRUE(saver.saveToFile(path));
    dock("B")->close();
    ASSERT_TRUE(saver.restoreFromFile(path));
    EXPECT_EQ(saver.serialize(), saved);
}

TEST_F(Arranged, ClosedDocksKeepTheirPlaceThroughARestore)
{
    dock("C")->close();
    LayoutSaver saver;
    const QByteArray saved = saver.serialize();
    dock("C")->open();
    dock("C")->setFloating(true);
    ASSERT_TRUE(saver.restore(saved));
    EXPECT_FALSE(dock("C")->isOpen());
    dock("C")->open();
    EXPECT_EQ(dock("C")->group(), dock("B")->group());
}

TEST_F(Arranged, DamagedOrForeignLayoutsAreRefusedAndChangeNothing)
{
    LayoutSaver saver;
    const QByteArray good = saver.serialize();
    const QJsonObject root = QJsonDocument::fromJson(good).object();
    auto with = [&](const QString& key, const QJsonValue& value) {
        QJsonObject changed = root;
        changed.insert(key, value);
        return QJsonDocument(changed).toJson();
    };
    const QJsonObject group{{"docks", QJsonArray{"A"}}, {"current", 0}};
    auto areas = [](const QJsonValue& layout) { return QJsonObject{{"MainLayout-1", QJsonObject{{"layout", layout}}}}; };
    const struct {
        const char* what;
        QByteArray data;
        const char* reason;  // what the refusal's log line says, where it is ours
    } cases[] = {
        {"empty", "", nullptr},
        {"cut short", good.left(good.size() / 2), nullptr},
        {"not an object", "[1, 2]", nullptr},
        {"another format", with("format", "something-else"), "not a dock layout"},
        {"another version", with("version", 2), "layout version 2, this program reads version 1"},
        {"a version between", with("version", 1.5), "layout version 1.5, this program reads version 1"},
        {"the version as text", with("version", "1"), "layout version \"1\" is text, not a number"},
        {"the version as an object", with("version", QJsonObject{{"major", 1}}), "layout version is not a number"},
        {"no version", with("version", QJsonValue()), "no layout version"},
        {"areas not an object", with("areas", QJsonArray()), "areas, floating windows or closed docks missing"},
        {"group without docks", with("areas", areas(QJsonObject{{"docks", QJsonArray()}, {"current", 0}})), nullptr},
        {"dock placed twice",
         with("areas", areas(QJsonObject{{"orientation", "horizontal"},
                                         {"weights", QJsonArray{1, 1}},
                                         {"children", QJsonArray{group, group}}})),
         nullptr},
        {"negative weight",
         with("areas", areas(QJsonObject{{"orientation", "horizontal"},
                                         {"weights", QJsonArray{-1}},
                                         {"children", QJsonArray{group}}})),
         "a split weight is not a positive number"},
        {"weights and children differ",
         with("areas", areas(QJsonObject{{"orientation", "vertical"},
                                         {"weights", QJsonArray{1, 1}},
                                         {"children", QJsonArray{group}}})),
         "a split's children and weights do not match"},
        {"current tab out of range", with("areas", areas(QJsonObject{{"docks", QJsonArray{"A"}}, {"current", 3}})),
         nullptr},
        {"floating window without geometry",
         with("floating", QJsonArray{QJsonObject{{"docks", QJsonArray{"E"}}, {"current", 0}}}),
         "a floating window without geometry"},
        {"floating window of no width",
         with("floating", QJsonArray{QJsonObject{
                              {"geometry", QJsonArray{10, 10, 0, 200}}, {"docks", QJsonArray{"E"}}, {"current", 0}}}),
         "a floating window whose geometry is not valid"},
        {"floating window geometry of three numbers",
         with("floating", QJsonArray{QJsonObject{
                              {"geometry", QJsonArray{10, 10, 300}}, {"docks", QJsonArray{"E"}}, {"current", 0}}}),
         "a floating window whose geometry is not valid"},
        {"floating window not an object", with("floating", QJsonArray{7}), "a floating window is not an object"},
        {"dock name not text", with("areas", areas(QJsonObject{{"docks", QJsonArray{7}}, {"current", 0}})), nullptr},
        {"too large", QByteArray(LayoutSaver::MaximumFileSize + 1, ' '), "too large"},
    };
    expectWarning("Dock layout refused");
    for (const auto& c : cases) {
        MessageLog::clear();
        EXPECT_FALSE(saver.isRestorable(c.data)) << c.what;
        EXPECT_FALSE(saver.restore(c.data)) << c.what;
        EXPECT_TRUE(MessageLog::contains("Dock layout refused")) << c.what;
        if (c.reason != nullptr) {
            EXPECT_TRUE(MessageLog::contains(QString::fromUtf8(c.reason))) << c.what << ": " << MessageLog::warnings().join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_EQ(saver.serialize(), good) << c.what;
    }
    EXPECT_TRUE(saver.isRestorable(good));

    // A file that is not there, or not readable as a layout.
    expectWarning("cannot read");
    expectWarning("Dock layout file refused");
    EXPECT_FALSE(saver.restoreFromFile(QString::fromUtf8(qgetenv("HOME")) + "/missing.json"));
    EXPECT_EQ(saver.serialize(), good);
}

// No layout of the program names more docks or floating windows than these;
// one that does would make each of them on the GUI thread (300 keypanel
// editors took half a minute and gigabytes), so it is refused whole.
TEST_F(Arranged, LayoutsBeyondTheDockAndWindowBoundsAreRefused)
{
    const QJsonObject root = QJsonDocument::fromJson(LayoutSaver().serialize()).object();
    const int open = int(area()->dockNames().size());
    const int closed = int(root.value("closed").toArray().size());
    auto withClosed = [&](int extra) {
        QJsonObject changed = root;
        QJsonArray list = root.value("closed").toArray();
        for (int i = 0; i < extra; ++i)
            list.append(QJsonObject{{"name", QString("Keypanel Editor %1").arg(100 + i)}, {"place", QJsonObject{}}});
        changed.insert("closed", list);
        return QJsonDocument(changed).toJson();
    };
    auto withFloating = [&](int windows) {
        QJsonObject changed = root;
        QJsonArray list;
        for (int i = 0; i < windows; ++i)
            list.append(QJsonObject{{"geometry", QJsonArray{10 * i, 10 * i, 300, 200}},
                                    {"docks", QJsonArray{QString("Floating %1").arg(i)}}, {"current", 0}});
        changed.insert("floating", list);
        return QJsonDocument(changed).toJson();
    };
    LayoutSaver saver;
    const QByteArray before = saver.serialize();
    const int room = LayoutSaver::MaximumDocks - open - closed;
    ASSERT_GT(room, LayoutSaver::MaximumFloatingWindows);
    EXPECT_TRUE(saver.isRestorable(withClosed(room)));
    EXPECT_TRUE(saver.isRestorable(withFloating(LayoutSaver::MaximumFloatingWindows)));
    expectWarning("Dock layout refused");
    MessageLog::clear();
    EXPECT_FALSE(saver.restore(withClosed(room + 1)));
    EXPECT_TRUE(MessageLog::contains(QString("%1 docks, at most %2").arg(LayoutSaver::MaximumDocks + 1).arg(LayoutSaver::MaximumDocks)));
    EXPECT_FALSE(saver.restore(withFloating(LayoutSaver::MaximumFloatingWindows + 1)));
    EXPECT_TRUE(MessageLog::contains("floating windows, at most"));
    EXPECT_EQ(saver.serialize(), before);
}

TEST_F(Arranged, RestoreMakesMissingDocksThroughTheFactory)
{
    // The layout names a dock that does not exist yet, and one nobody makes.
    QJsonObject root = QJsonDocument::fromJson(LayoutSaver().serialize()).object();
    QJsonObject areas = root.value("areas").toObject();
    areas.insert("MainLayout-1",
                 QJsonObject{{"layout", QJsonObject{{"orientation", "horizontal"},
                                                    {"weights", QJsonArray{1, 1, 1}},
                                                    {"children", QJsonArray{
                                                        QJsonObject{{"docks", QJsonArray{"A"}}, {"current", 0}},
                                                        QJsonObject{{"docks", QJsonArray{"Keypanel Editor 103"}}, {"current", 0}},
                                                        QJsonObject{{"docks", QJsonArray{"Nobody"}}, {"current", 0}}}}}}});
    root.insert("areas", areas);
    root.insert("closed", QJsonArray());

    QStringList asked;
    bool restoringWhileAsked = false;
    registry()->setDockWidgetFactory([&](const QString& name) -> DockWidget* {
        asked.append(name);
        restoringWhileAsked = registry()->isRestoring();
        if (!name.startsWith("Keypanel Editor"))
            return nullptr;
        QVariant made;
        QMetaObject::invokeMethod(window_, "createDock", Q_RETURN_ARG(QVariant, made), Q_ARG(QVariant, name));
        return qobject_cast<DockWidget*>(made.value<QObject*>());
    });
    expectWarning("no dock widget named");
    expectWarning("does not exist");
    LayoutSaver saver;
    ASSERT_TRUE(saver.restore(QJsonDocument(root).toJson()));
    settle();
    asked.sort();
    EXPECT_EQ(asked, QStringList({"Keypanel Editor 103", "Nobody"}));
    EXPECT_TRUE(restoringWhileAsked);
    EXPECT_FALSE(registry()->isRestoring());
    EXPECT_EQ(area()->dockNames(), QStringList({"A", "Keypanel Editor 103"}));
    EXPECT_FALSE(dock("B")->isOpen());
}

TEST_F(DockingFixture, NamesAreUniqueAndDeletedDocksAreForgottenAtOnce)
{
    expectWarning("Dock widget name already in use: \"A\"");
    expectWarning("needs a unique name");
    load(R"(
    DockWidget { objectName: "second"; uniqueName: "A" }
    DockWidget { objectName: "nameless" }
)");
    EXPECT_TRUE(MessageLog::contains("already in use"));
    QStringList names = registry()->dockNames();
    names.sort();
    EXPECT_EQ(names, QStringList({"A", "B", "C", "D", "E"}));

    area()->addDockWidget(dock("A"), DockLocation::Left);
    DockWidget* a = dock("A");
    registry()->deleteDockWidget(a);
    EXPECT_EQ(dock("A"), nullptr);
    EXPECT_TRUE(area()->dockNames().isEmpty());
    settle();
}

TEST_F(DockingFixture, DocksDestroyedByTheirOwnerLeaveTheLayout)
{
    load();
    QVariant made;
    QMetaObject::invokeMethod(window_, "createDock", Q_RETURN_ARG(QVariant, made), Q_ARG(QVariant, "Extra"));
    auto* extra = qobject_cast<DockWidget*>(made.value<QObject*>());
    ASSERT_NE(extra, nullptr);
    area()->addDockWidget(dock("A"), DockLocation::Left);
    area()->addDockWidget(extra, DockLocation::Right);
    dock("B")->open();  // floating
    dock("B")->addDockWidgetAsTab(dock("C"));
    settle();
    delete extra;
    settle();
    EXPECT_EQ(area()->dockNames(), QStringList({"A"}));
    EXPECT_EQ(area()->groups().size(), 1);
}

TEST_F(Arranged, AFloatingDockIsShownOnlyWhileItsWindowIsAndStaysTransient)
{
    EXPECT_TRUE(dock("A")->isShown());
    dock("C")->setFloating(true);
    settle();
    QQuickWindow* window = dock("C")->group()->floatingWindow()->window();
    ASSERT_NE(window, nullptr);
    // Transient for the main window, which on X11 takes a dialog or tool window.
    EXPECT_EQ(window->transientParent(), window_);
    const Qt::WindowType type = window->type();
    EXPECT_TRUE(type == Qt::Tool || type == Qt::Dialog) << type;
    EXPECT_TRUE(dock("C")->isShown());
    // A plain one (as the program asks for) is a dialog-type window without a
    // frame of the window system's: the group's title bar is its only one.
    dock("C")->close();
    registry()->setFloatingWindowsArePlain(true);
    dock("C")->open();
    settle();
    window = dock("C")->group()->floatingWindow()->window();
    registry()->setFloatingWindowsArePlain(false);
    EXPECT_EQ(window->type(), Qt::Dialog);
    EXPECT_TRUE(window->flags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window->transientParent(), window_);
    expectWarning(QStringLiteral("does not support raise()"));

    window->showMinimized();
    settle();
    EXPECT_TRUE(dock("C")->isOpen());
    EXPECT_FALSE(dock("C")->isShown());
    dock("C")->raise();
    settle();
    EXPECT_TRUE(dock("C")->isShown());
    dock("C")->close();
    EXPECT_FALSE(dock("C")->isShown());
}

// Moved between places, a dock is never reported closed and open again: an
// editor that ends its work when its dock closes keeps it through a float,
// a dock back, a tab move and a drop.
TEST_F(Arranged, AMoveIsNoCloseAndOpen)
{
    int reports = 0;
    QObject::connect(dock("C"), &DockWidget::isOpenChanged, [&] { ++reports; });
    dock("C")->setFloating(true);
    settle();
    dock("C")->setFloating(false);
    dock("A")->addDockWidgetAsTab(dock("C"));
    dock("C")->toggleMaximized();
    settle();
    dock("C")->toggleMaximized();
    dock("C")->setFloating(true);
    dock("C")->group()->beginDrag();
    dock("C")->group()->moveWindowBy(5, 5);
    const QPointF middle = area()->mapToGlobal(groupRect("B").center());
    dock("C")->group()->endDragAt(middle.x(), middle.y());
    settle();
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(dock("C")->group(), dock("B")->group());
    dock("C")->close();
    EXPECT_EQ(reports, 1);
}

// Maximised from its place, a dock goes back there when restored or when it
// is closed and opened again; a floating one maximised floats on.
TEST_F(Arranged, MaximiseAndRestoreGiveTheDockBackWhereItWas)
{
    area()->addDockWidget(dock("D"), DockLocation::Bottom, dock("A"), QSize(0, 200));
    settle();
    const QRectF before = groupRect("D");
    dock("D")->toggleMaximized();
    settle();
    ASSERT_TRUE(dock("D")->isMaximized());
    dock("D")->toggleMaximized();
    settle();
    EXPECT_FALSE(dock("D")->isFloating());
    EXPECT_EQ(groupRect("D"), before);

    dock("D")->toggleMaximized();
    settle();
    dock("D")->close();
    dock("D")->open();
    settle();
    EXPECT_FALSE(dock("D")->isFloating());
    EXPECT_EQ(groupRect("D"), before);

    dock("E")->open();
    settle();
    const QRect floating = dock("E")->group()->floatingWindow()->geometry();
    dock("E")->toggleMaximized();
    settle();
    dock("E")->toggleMaximized();
    settle();
    EXPECT_TRUE(dock("E")->isFloating());
    EXPECT_FALSE(dock("E")->isMaximized());
    EXPECT_EQ(dock("E")->group()->floatingWindow()->geometry(), floating);
}

// A dock made later opens where a deleted one was, from its place data; data
// that no layout file would hold is not taken as it stands.
TEST_F(Arranged, ADockTakesThePlaceOfADeletedOne)
{
    area()->addDockWidget(dock("D"), DockLocation::Bottom, dock("A"), QSize(0, 200));
    settle();
    const QRectF before = groupRect("D");
    dock("D")->close();
    const QVariantMap place = dock("D")->placeData();
    EXPECT_FALSE(place.value(QStringLiteral("floating")).toBool());
    dock("E")->setPlaceData(place);
    dock("E")->open();
    settle();
    EXPECT_FALSE(dock("E")->isFloating());
    EXPECT_EQ(groupRect("E"), before);

    QVariantMap odd = place;
    odd.insert(QStringLiteral("side"), 99);
    odd.insert(QStringLiteral("extent"), 1e9);
    dock("E")->close();
    dock("E")->setPlaceData(odd);
    EXPECT_EQ(dock("E")->lastPlace().side, DockLocation::Right);
    EXPECT_EQ(dock("E")->lastPlace().extent, 0.0);
}

// Two docks opened floating one after the other, where each would open
// first: the second does not lie on the first.
TEST_F(Arranged, FloatingWindowsOpenedOneAfterAnotherLieApart)
{
    dock("D")->open();
    dock("E")->open();
    settle();
    ASSERT_TRUE(dock("D")->isFloating() && dock("E")->isFloating());
    const QRect d = dock("D")->group()->floatingWindow()->geometry();
    const QRect e = dock("E")->group()->floatingWindow()->geometry();
    EXPECT_GE((d.topLeft() - e.topLeft()).manhattanLength(), 24) << d.x() << "," << d.y();
    EXPECT_GE((d.center() - e.center()).manhattanLength(), 24);
}

// A modal dialog drawn in a window of its own: transient for the window it
// came from (a floating dock's or the main window's), modal, at its size and
// centred over that window; the floating window stays shown meanwhile, and
// the window hides with the dialog.
TEST_F(DockingFixture, ADialogIsAWindowOfItsOwnAboveTheWindowItCameFrom)
{
    load(R"(
        property alias dialog: dialog
        Popup { id: dialog; modal: true; width: 220; height: 130
            readonly property DialogHost dialogHost: DialogHost { id: ownHost; dialog: dialog }
            readonly property alias ownWindow: ownHost.window }
    )");
    area()->addDockWidget(dock("A"), DockLocation::Left);
    dock("E")->open();
    settle();
    QQuickWindow* floating = dock("E")->group()->floatingWindow()->window();
    ASSERT_TRUE(floating->isVisible());
    auto* dialog = window_->property("dialog").value<QObject*>();
    ASSERT_TRUE(dialog);
    auto* own = dialog->property("ownWindow").value<QQuickWindow*>();
    ASSERT_TRUE(own);
    EXPECT_FALSE(own->isVisible());

    QMetaObject::invokeMethod(dialog, "open");
    settle();
    EXPECT_TRUE(own->isVisible());
    EXPECT_EQ(dialog->property("visible").toBool(), true);
    EXPECT_EQ(own->transientParent(), window_);
    EXPECT_EQ(own->modality(), Qt::ApplicationModal);
    EXPECT_EQ(own->size(), QSize(220, 130));
    EXPECT_LE((own->geometry().center() - window_->geometry().center()).manhattanLength(), 2);
    EXPECT_TRUE(own->flags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(QGuiApplication::focusWindow(), own);
    EXPECT_TRUE(floating->isVisible());
    EXPECT_TRUE(dock("E")->isShown());

    QMetaObject::invokeMethod(dialog, "close");
    settle();
    EXPECT_FALSE(own->isVisible());
    EXPECT_TRUE(floating->isVisible());

    // Declared in a floating dock's content, it lies over that window.
    dialog->setParent(dock("E"));
    QMetaObject::invokeMethod(dialog, "open");
    settle();
    EXPECT_EQ(own->transientParent(), floating);
    EXPECT_LE((own->geometry().center() - floating->geometry().center()).manhattanLength(), 2);
    QMetaObject::invokeMethod(dialog, "close");
}

// A dialog that goes (its document unloaded) in the middle of a click on its
// own button, while it shows, and one that goes while hidden: their windows
// are not deleted with them but hidden, cleared and taken by the next
// dialogs. A window deleted as its dialog went was still the aim of the
// window system's events and of its platform window's update timer.
TEST_F(DockingFixture, ADialogsWindowOutlivesItsDialogAndServesTheNextOne)
{
    load(R"(
        property alias loader: loader
        property alias hidden: hiddenLoader
        Component {
            id: dialogComponent
            Popup { id: made; modal: true; width: 200; height: 120
                readonly property DialogHost dialogHost: DialogHost { id: ownHost; dialog: made }
                readonly property alias ownWindow: ownHost.window
                MouseArea { objectName: "goButton"; anchors.fill: parent; onClicked: loader.active = false } }
        }
        Loader { id: loader; active: false; sourceComponent: dialogComponent; onLoaded: item.open() }
        Loader { id: hiddenLoader; active: false; sourceComponent: dialogComponent }
    )");
    QObject* loader = window_->property("loader").value<QObject*>();
    QObject* hiddenLoader = window_->property("hidden").value<QObject*>();
    ASSERT_TRUE(loader && hiddenLoader);
    auto windowOf = [](QObject* loaderObject) -> QQuickWindow* {
        QObject* dialog = loaderObject->property("item").value<QObject*>();
        return dialog ? dialog->property("ownWindow").value<QQuickWindow*>() : nullptr;
    };

    loader->setProperty("active", true);
    settle();
    QPointer<QQuickWindow> shown = windowOf(loader);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->transientParent(), window_);
    hiddenLoader->setProperty("active", true);
    settle();
    QPointer<QQuickWindow> unshown = windowOf(hiddenLoader);
    ASSERT_TRUE(unshown);
    EXPECT_NE(unshown, shown);
    EXPECT_FALSE(unshown->isVisible());

    // Clicked: the dialog unloads itself while its window handles the click.
    // Drawn in its window: among the window's items.
    std::function<QQuickItem*(QQuickItem*)> drawnButton = [&](QQuickItem* item) -> QQuickItem* {
        if (item->objectName() == QLatin1String("goButton"))
            return item;
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = drawnButton(child))
                return found;
        }
        return nullptr;
    };
    QQuickItem* go = drawnButton(shown->contentItem());
    ASSERT_TRUE(go);
    QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, go->mapToScene(go->boundingRect().center()).toPoint());
    hiddenLoader->setProperty("active", false);
    settle();
    EXPECT_EQ(loader->property("item").value<QObject*>(), nullptr);
    ASSERT_TRUE(shown) << "the shown dialog's window was deleted with its dialog";
    ASSERT_TRUE(unshown) << "the hidden dialog's window was deleted with its dialog";
    for (QQuickWindow* window : {shown.data(), unshown.data()}) {
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->transientParent(), nullptr);
        EXPECT_EQ(window->modality(), Qt::NonModal);
        // Nothing of the dialog is left in it.
        EXPECT_EQ(drawnButton(window->contentItem()), nullptr);
    }

    // The next dialogs take those windows, and show in them as the first did.
    loader->setProperty("active", true);
    hiddenLoader->setProperty("active", true);
    settle();
    const QList<QQuickWindow*> taken = {windowOf(loader), windowOf(hiddenLoader)};
    EXPECT_TRUE(taken.contains(shown.data()) && taken.contains(unshown.data()));
    QQuickWindow* again = windowOf(loader);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->transientParent(), window_);
    EXPECT_EQ(again->size(), QSize(200, 120));
    EXPECT_EQ(QGuiApplication::focusWindow(), again);
    loader->setProperty("active", false);
    hiddenLoader->setProperty("active", false);
    settle();
}
