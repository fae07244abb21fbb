// Windows drawing at once on a display: with the turns taken, no two of
// their renderings overlap, from the end of a scene's sync to its swap, and
// a grab, which renders outside a frame, leaves the others drawing.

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

namespace {

class FrameTurnsTest : public ::testing::Test {
protected:
    static constexpr size_t Count = 3;

    void SetUp() override
    {
        if (QQuickWindow::graphicsApi() != QSGRendererInterface::OpenGL)
            GTEST_SKIP() << "frames are drawn on the GUI thread";
        qApp->installEventFilter(&turns_);
        for (size_t i = 0; i < Count; ++i) {
            auto& window = windows_[i];
            window = std::make_unique<QQuickWindow>();
            window->setGeometry(40 + int(i) * 420, 40, 400, 300);
            window->setColor(QColor::fromHsv(int(i) * 100, 120, 160));
            // Counted out before the turn is given back, counted in after it
            // is taken: the turns' own connections are made when the native
            // window is. A frame with nothing to render is not counted.
            QObject::connect(window.get(), &QQuickWindow::afterFrameEnd, window.get(), [this, i] {
                if (rendering_[i].exchange(false))
                    --drawing_;
            }, Qt::DirectConnection);
            window->create();
            QObject::connect(window.get(), &QQuickWindow::beforeRendering, window.get(), [this, i] {
                rendering_[i] = true;
                const int now = ++drawing_;
                int seen = most_.load();
                while (now > seen && !most_.compare_exchange_weak(seen, now)) {
                }
            }, Qt::DirectConnection);
            // Each swap asks for the next frame, while the window keeps drawing.
            QQuickWindow* raw = window.get();
            QObject::connect(raw, &QQuickWindow::frameSwapped, raw, [this, raw, i] {
                ++frames_[i];
                if (keepDrawing_[i])
                    raw->update();
            }, Qt::QueuedConnection);
            keepDrawing_[i] = true;
            window->show();
        }
    }

    void TearDown() override
    {
        for (auto& window : windows_)
            if (window)
                window->hide();
        qApp->removeEventFilter(&turns_);
    }

    // Whether each window has drawn the frames asked for, from `first` on.
    bool drawn(int frames, size_t first = 0)
    {
        return QTest::qWaitFor([&] {
            return std::all_of(frames_.begin() + first, frames_.end(),
                               [frames](const std::atomic<int>& count) { return count >= frames; });
        }, 30000);
    }

    FrameTurns turns_;
    std::atomic<int> drawing_{0};
    std::atomic<int> most_{0};
    std::array<std::atomic<bool>, Count> rendering_{};
    std::array<std::atomic<bool>, Count> keepDrawing_{};
    std::array<std::atomic<int>, Count> frames_{};
    std::array<std::unique_ptr<QQuickWindow>, Count> windows_;
};

} // namespace

TEST_F(FrameTurnsTest, WindowsDrawingAtOnceTakeTurns)
{
    EXPECT_TRUE(drawn(60)) << "each window drew " << frames_[0] << ", " << frames_[1] << " and " << frames_[2]
                           << " frames";
    EXPECT_EQ(most_.load(), 1) << "renderings at once";
}

TEST_F(FrameTurnsTest, AGrabLeavesTheOthersDrawing)
{
    ASSERT_TRUE(drawn(10));
    // The grabbed window then stays still: a turn its grab took would be
    // given back only at its next frame.
    keepDrawing_[0] = false;
    QTest::qWait(100);
    const QImage grabbed = windows_[0]->grabWindow();
    EXPECT_FALSE(grabbed.isNull());
    const int before = std::min(frames_[1].load(), frames_[2].load());
    EXPECT_TRUE(drawn(before + 30, 1)) << "the other windows drew " << frames_[1] << " and " << frames_[2]
                                       << " frames";
}
