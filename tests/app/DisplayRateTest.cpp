// The whole game at other display rates: a shown frame runs as many steps as its time, so the
// screens take the same time on a 25 Hz display as on a 60 or 120 Hz one.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>

#include "app/AppDelegate.h"
#include "engine/input/EventDispatcher.h"
#include "engine/loop/Director.h"
#include "engine/render/RenderView.h"
#include "engine/scene/Scene.h"
#include "harness/Harness.h"
#include "screens/DailyGiftScene.h"

namespace {

using Clock = std::chrono::steady_clock;

/// A display on a fake clock: a frame every 1/rate s; `onFrame` sees the seconds shown so far.
class FakeDisplay : public ve::RenderView {
public:
    FakeDisplay(double rate, double seconds)
        : RenderView("Velmora", ve::Size(1280, 720)), rate_(rate), seconds_(seconds) {}
    bool pollEvents() override {
        if (frames_ > 0) now += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / rate_));
        const double shown = frames_++ / rate_;
        if (onFrame) onFrame(shown);
        return shown < seconds_;
    }
    Clock::time_point now{};
    std::function<void(double seconds)> onFrame;

private:
    double rate_, seconds_;
    long frames_ = 0;
};

template <class Screen>
bool showing() {
    ve::Scene* scene = ve::Director::getInstance()->getRunningScene();
    return scene && !scene->getChildren().empty() && dynamic_cast<Screen*>(scene->getChildren().front());
}

/// Runs the game from its first start for `seconds` of fake time at `rate` frames a second.
void runAtRate(double rate, double seconds, const std::function<void(double)>& onFrame) {
    Harness harness(ve::Size(1280, 720));
    auto* display = new FakeDisplay(rate, seconds);
    display->autorelease();
    display->onFrame = onFrame;
    ve::Director::getInstance()->setRenderView(display);
    AppDelegate app;
    app.setFrameClock([display] { return display->now; });
    ve::LaunchOptions options;
    options.headless = true;
    ASSERT_EQ(app.run(options), 0);
}

}  // namespace

TEST(DisplayRate, TheDailyGiftTakesTheSameTimeAtAnyRate) {
    double sixty = 0;
    for (double rate : {60.0, 25.0, 120.0}) {
        SCOPED_TRACE(testing::Message() << rate << " Hz");
        double from = -1, to = -1;
        runAtRate(rate, 12, [&](double shown) {
            if (!showing<DailyGiftScene>()) return;
            if (from < 0) from = shown;
            to = shown;
        });
        ASSERT_GE(from, 0) << "no daily gift";
        const double length = to - from;
        if (rate == 60) sixty = length;
        EXPECT_GT(length, 3) << "the gift's animation and count";
        // Within the frames of the slowest display.
        EXPECT_NEAR(length, sixty, 2 / 25.0);
    }
}

TEST(DisplayRate, TheBackKeysDoublePressIsOneSecondAtAnyRate) {
    // On the daily gift a second back press within one second ends the game; later, it does not.
    struct Case {
        double rate, gap;
        bool ends;
    };
    const Case cases[] = {{25, 0.9, true}, {25, 1.1, false}, {120, 0.9, true}, {120, 1.1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, presses " << c.gap << " s apart");
        double first = -1, second = -1, last = 0;
        runAtRate(c.rate, 4, [&](double shown) {
            last = shown;
            if (!showing<DailyGiftScene>()) return;
            ve::EventDispatcher* input = ve::Director::getInstance()->getEventDispatcher();
            const bool pressNow = (first < 0) || (second < 0 && shown >= first + c.gap);
            if (!pressNow) return;
            input->queueKeyPressed(ve::KeyCode::BACK);
            input->queueKeyReleased(ve::KeyCode::BACK);
            (first < 0 ? first : second) = shown;
        });
        ASSERT_GE(second, 0);
        // An ended game shows no more frames.
        EXPECT_EQ(last < 3.9, c.ends) << "the last frame came at " << last << " s";
    }
}
