// Sizes in the docking layer: a dock's minimum (set, or its guest's wish),
// kept through layouts, separators and window resizes; new docks placed at
// their preferred pixels, taking room from what has the most to spare, or
// tabbed when there is none; a closed dock's room going back; floating
// windows on the screen.

#include "DockingFixture.h"

#include <QGuiApplication>
#include <QScreen>

using namespace zorvan_desktopclient::docking;

namespace {

// G's guest asks for 350 pixels as a keypanel editor does; H's guest only
// has an implicit width.
const QByteArray Guests = R"(
    DockWidget { uniqueName: "G"; Item { property size kddockwidgets_min_size: Qt.size(350, 0) } }
    DockWidget { uniqueName: "H"; Item { implicitWidth: 280 } }
)";

class Sizes : public DockingFixture {
protected:
    void SetUp() override
    {
        DockingFixture::SetUp();
        load(Guests);
    }
    qreal width(const QString& name) const { return groupRect(name).width(); }
};

} // namespace

TEST_F(Sizes, MinimumsComeFromTheDockOrItsGuest)
{
    EXPECT_EQ(dock("G")->effectiveMinimumSize().width(), 350);
    EXPECT_EQ(dock("H")->effectiveMinimumSize().width(), 280);
    // Nothing said: a floor that still shows a title and a few lines.
    EXPECT_EQ(dock("A")->effectiveMinimumSize(), QSizeF(160, 100));
    dock("A")->setMinimumSize(QSizeF(220, 150));
    EXPECT_EQ(dock("A")->effectiveMinimumSize(), QSizeF(220, 150));
    // What a guest draws past the dock's edge is cut there.
    EXPECT_TRUE(dock("A")->clip());
}

TEST_F(Sizes, ADockShownLaterGetsItsPixelsFromTheWidestNeighbour)
{
    dock("A")->setMinimumSize(QSizeF(200, 100));
    dock("B")->setMinimumSize(QSizeF(220, 100));
    area()->addDockWidget(dock("A"), DockLocation::Left);
    area()->addDockWidget(dock("B"), DockLocation::Right, nullptr, QSize(250, 0));
    // Placed now, shown later: its 300 pixels are kept as pixels.
    area()->addDockWidget(dock("C"), DockLocation::Left, dock("B"), QSize(300, 0), DockLocation::StartHidden);
    settle();
    EXPECT_NEAR(width("B"), 250, 2);
    dock("C")->open();
    settle();
    EXPECT_NEAR(width("C"), 300, 2);
    // A had the room to spare; B, its neighbour, keeps its width.
    EXPECT_NEAR(width("B"), 250, 2);
    EXPECT_NEAR(width("A"), 900 - 250 - 300 - 2 * area()->separatorThickness(), 2);
    EXPECT_LT(groupRect("A").right(), groupRect("C").left());
    EXPECT_LT(groupRect("C").right(), groupRect("B").left());

    // Closed again: its room goes to its larger neighbour, B keeps its width.
    dock("C")->close();
    settle();
    EXPECT_NEAR(width("B"), 250, 2);
    EXPECT_NEAR(width("A"), 900 - 250 - area()->separatorThickness(), 2);
}

TEST_F(Sizes, NoDockIsSqueezedBelowItsMinimum)
{
    area()->addDockWidget(dock("A"), DockLocation::Left);
    area()->addDockWidget(dock("G"), DockLocation::Right, nullptr, QSize(400, 0));
    area()->addDockWidget(dock("H"), DockLocation::Right, nullptr, QSize(100, 0));
    settle();
    // Asked for less than its guest needs, it gets what its guest needs.
    EXPECT_NEAR(width("H"), 280, 2);
    EXPECT_GE(width("G"), 350 - 1);
    EXPECT_GE(width("A"), 160 - 1);

    // No room left for a fourth beside them: it becomes a tab instead.
    dock("B")->setMinimumSize(QSizeF(300, 100));
    area()->addDockWidget(dock("B"), DockLocation::Right, dock("H"));
    settle();
    EXPECT_TRUE(dock("B")->isTabbed());
    EXPECT_GE(width("G"), 350 - 1);
    EXPECT_GE(width("H"), 280 - 1);

    // A smaller window: the minimums hold while they fit.
    window_->resize(850, 600);
    settle();
    EXPECT_GE(width("G"), 350 - 1);
    EXPECT_GE(width("H"), 300 - 1);
    EXPECT_GE(width("A"), 160 - 1);
    EXPECT_NEAR(width("A") + width("G") + width("H") + 2 * area()->separatorThickness(), 850, 2);

    // A separator stops at the minimum on either side.
    const auto separators = area()->findChildren<DockSeparator*>();
    ASSERT_FALSE(separators.isEmpty());
    for (DockSeparator* separator : separators)
        separator->moveBy(-5000);
    settle();
    EXPECT_GE(width("A"), 160 - 1);
    EXPECT_GE(width("G"), 350 - 1);
}

TEST_F(Sizes, AFirstFloatingWindowHasItsSizeAndLiesOnTheScreen)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The platform may put the window inside a frame of a few pixels.
    const QRect screen = available.adjusted(-4, -4, 4, 4);
    dock("H")->setFloatingSize(QSizeF(500, 400));
    dock("H")->open();
    settle();
    ASSERT_TRUE(dock("H")->isFloating());
    const QRect placed = dock("H")->group()->floatingWindow()->geometry();
    EXPECT_EQ(placed.size(), QSize(500, 400).boundedTo(available.size()));
    EXPECT_TRUE(screen.contains(placed)) << placed.x() << "," << placed.y();

    // Larger than the screen, or floated off it: moved and cut to fit.
    dock("G")->setFloatingSize(QSizeF(available.width() * 2, available.height() * 2));
    dock("G")->open();
    settle();
    const QRect big = dock("G")->group()->floatingWindow()->geometry();
    EXPECT_TRUE(screen.contains(big)) << big.x() << "," << big.y() << " " << big.width() << "x" << big.height();
    DockPlace place = dock("A")->lastPlace();
    place.floating = true;
    place.floatingGeometry = QRect(available.right() + 500, available.bottom() + 500, 300, 200);
    dock("A")->setLastPlace(place);
    dock("A")->open();
    settle();
    EXPECT_TRUE(screen.contains(dock("A")->group()->floatingWindow()->geometry()));
}
