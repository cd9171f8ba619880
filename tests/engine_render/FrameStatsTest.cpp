// The frame-rate corner: what it measures, and that it shows only when switched on.
#include "RenderFixture.h"
#include "engine/loop/FrameStats.h"

namespace vtest {
namespace {

// Made-up time points go to frameBegan and frameEnded instead of real waiting, so the timings fed
// in are the same on a slow or busy machine.
TEST(FrameStatsTest, MeasuresFramesPerSecondAndWorkPerFrame) {
    using namespace std::chrono;
    struct Case {
        const char* name;
        milliseconds interval, work;
        double fps, ms;
    };
    // The rate follows from the interval between beginnings, not from the work: 1000 / 16 = 62.5
    // and 1000 / 33 is about 30.3, though the second case works 30 of its 33 ms.
    const Case cases[] = {
        {"sixty a second, 4 ms each", milliseconds(16), milliseconds(4), 62.5, 4},
        {"thirty a second, busy", milliseconds(33), milliseconds(30), 30.3, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ve::FrameStats stats;
        const ve::FrameStats::Clock::time_point start{};
        // Sixty frames span 59 intervals: 944 ms in the first case, 1947 ms in the second.
        for (int frame = 0; frame < 60; ++frame) {
            const auto began = start + c.interval * frame;
            stats.frameBegan(began);
            stats.frameEnded(began + c.work);
        }
        EXPECT_NEAR(stats.getFramesPerSecond(), c.fps, 1.0);
        EXPECT_NEAR(stats.getFrameMilliseconds(), static_cast<double>(c.ms), 0.01);
    }
}

TEST_F(RenderTest, TheFrameRateShowsInTheBottomLeftCornerOnlyWhenSwitchedOn) {
    runScene();
    ve::Director* director = ve::Director::getInstance();
    EXPECT_FALSE(director->isDisplayStats());
    // The scene itself must leave this corner black, or the later counts could not tell the
    // figures from the picture.
    EXPECT_EQ(FrameGrab::litPixels(grab_->grab(), 0, 0, 64, 24), 0);
    director->setDisplayStats(true);
    EXPECT_GT(FrameGrab::litPixels(grab_->grab(), 0, 0, 64, 24), 20);
    EXPECT_EQ(FrameGrab::litPixels(grab_->grab(), 0, 32, 64, 64), 0);  // a corner, not the frame
    director->setDisplayStats(false);
    EXPECT_EQ(FrameGrab::litPixels(grab_->grab(), 0, 0, 64, 24), 0);
}

}  // namespace
}  // namespace vtest
