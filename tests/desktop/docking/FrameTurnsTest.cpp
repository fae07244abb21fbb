// Windows drawing at once on a display: with the turns taken, no two of
// their frames overlap, from a frame's start to its swap.

#include "docking/FrameTurns.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>

using zorvan_desktopclient::docking::FrameTurns;

TEST(FrameTurns, WindowsDrawingAtOnceTakeTurns)
{
    if (QQuickWindow::graphicsApi() != QSGRendererInterface::OpenGL)
        GTEST_SKIP() << "frames are drawn on the GUI thread";
    FrameTurns turns;
    qApp->installEventFilter(&turns);

    std::atomic<int> drawing{0};
    std::atomic<int> most{0};
    std::array<std::atomic<int>, 3> frames{};
    std::array<std::unique_ptr<QQuickWindow>, 3> windows;
    for (size_t i = 0; i < windows.size(); ++i) {
        auto& window = windows[i];
        window = std::make_unique<QQuickWindow>();
        window->setGeometry(40 + int(i) * 420, 40, 400, 300);
        window->setColor(QColor::fromHsv(int(i) * 100, 120, 160));
        // Counted out before the turn is given back, counted in after it is
        // taken: the turns' own connections are made when the native
        // window is.
        QObject::connect(window.get(), &QQuickWindow::afterFrameEnd, window.get(), [&drawing] { --drawing; },
                         Qt::DirectConnection);
        window->create();
        QObject::connect(window.get(), &QQuickWindow::beforeFrameBegin, window.get(), [&drawing, &most] {
            const int now = ++drawing;
            int seen = most.load();
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
        }, Qt::DirectConnection);
        // Each swap asks for the next frame.
        QQuickWindow* raw = window.get();
        QObject::connect(raw, &QQuickWindow::frameSwapped, raw, [raw, &count = frames[i]] {
            ++count;
            raw->update();
        }, Qt::QueuedConnection);
        window->show();
    }
    const bool drawn = QTest::qWaitFor([&] {
        return std::all_of(frames.begin(), frames.end(), [](const std::atomic<int>& count) { return count >= 60; });
    }, 30000);
    for (auto& window : windows)
        window->hide();
    qApp->removeEventFilter(&turns);

    EXPECT_TRUE(drawn) << "each window drew " << frames[0] << ", " << frames[1] << " and " << frames[2] << " frames";
    EXPECT_EQ(most.load(), 1) << "frames drawn at once";
}
