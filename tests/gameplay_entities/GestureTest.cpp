// Swipes and single touches from raw touches.
#include <vector>

#include "EntityTestWorld.h"
#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "gameplay/world/GestureLayer.h"

namespace {

using gptest::EntityTest;

// Keeps each report in order, so comparing the whole list also catches a gesture that is reported
// twice.
struct GestureRecorder : GestureDelegate {
    std::vector<GESTURE_DIRECTION> gestures;
    void onGestureSwipe(GESTURE_DIRECTION direction) override { gestures.push_back(direction); }
};

class GestureTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        layer_ = GestureLayer::create();
        layer_->setDelegate(&recorder_);
        // The layer joins the running scene, so the frames stepped by a test reach it.
        scene()->addChild(layer_);
    }
    ve::EventDispatcher* input() const { return ve::Director::getInstance()->getEventDispatcher(); }
    GestureLayer* layer_ = nullptr;
    GestureRecorder recorder_;
};

// The threshold T is 5 % of 1920, which is 96 points, and a move must exceed it. Measured by the
// height it would be 54, so the vertical move of 60 shows that the width is used on both axes.
TEST_F(GestureTest, ThresholdIsFivePercentOfTheWidthOnBothAxesHorizontalFirst) {
    const ve::Vec2 start(900, 500);
    struct Case {
        float dx, dy;
        std::vector<GESTURE_DIRECTION> whileDown;  // reported before the finger lifts
        std::vector<GESTURE_DIRECTION> all;
    };
    const Case cases[] = {
        {96, 0, {}, {SINGLE_TOUCH}},  // exactly T = 96 is not a swipe
        {97, 0, {SWIPE_RIGHT}, {SWIPE_RIGHT}},
        {-97, 0, {SWIPE_LEFT}, {SWIPE_LEFT}},
        {0, 97, {SWIPE_UP}, {SWIPE_UP}},
        {0, -97, {SWIPE_DOWN}, {SWIPE_DOWN}},
        {0, 96, {}, {SINGLE_TOUCH}},
        {0, 60, {}, {SINGLE_TOUCH}},              // more than 5 % of the height, but the width counts
        {-120, 120, {SWIPE_LEFT}, {SWIPE_LEFT}},  // diagonal: horizontal first
        {120, -120, {SWIPE_RIGHT}, {SWIPE_RIGHT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        // All cases share one layer and one recorder, so the earlier reports must go first.
        recorder_.gestures.clear();
        input()->dispatchTouchBegan(start);
        input()->dispatchTouchMoved(start + ve::Vec2(c.dx, c.dy));
        // Three frames with the finger held still show that a swipe is reported once and not again
        // on each frame.
        stepFrames(3);
        EXPECT_EQ(recorder_.gestures, c.whileDown);
        input()->dispatchTouchEnded(start + ve::Vec2(c.dx, c.dy));
        stepFrames(1);
        // After a swipe, lifting the finger adds nothing; without one, the lift reports the single
        // touch.
        EXPECT_EQ(recorder_.gestures, c.all);
    }
}

// The distance counts from where the touch began, not from the last move. Each step is only 10
// points, so step 9 stands at 90, still under 96, and step 10 reaches 100 and makes the swipe.
TEST_F(GestureTest, ASlowDragBecomesASwipeOnceFarEnough) {
    input()->dispatchTouchBegan(ve::Vec2(500, 500));
    for (int step = 1; step <= 10; ++step) {
        input()->dispatchTouchMoved(ve::Vec2(500 - 10.0f * step, 500));
        stepFrames(20);
    }
    EXPECT_EQ(recorder_.gestures, std::vector<GESTURE_DIRECTION>{SWIPE_LEFT});
    EXPECT_TRUE(logged("platform", "left swipe..."));
    EXPECT_TRUE(logged("engine", "left swipe..."));
}

TEST_F(GestureTest, CancelledTouchIsASingleTouchAndNoDelegateStillLogs) {
    input()->dispatchTouchBegan(ve::Vec2(100, 100));
    // No frame is stepped here, so the report has to come straight from the cancel event.
    input()->dispatchTouchCancelled(ve::Vec2(100, 100));
    EXPECT_EQ(recorder_.gestures, std::vector<GESTURE_DIRECTION>{SINGLE_TOUCH});
    EXPECT_TRUE(logged("engine", "single Touch..."));

    layer_->setDelegate(nullptr);
    input()->dispatchTouchBegan(ve::Vec2(100, 100));
    input()->dispatchTouchMoved(ve::Vec2(100, 300));
    stepFrames(1);
    input()->dispatchTouchEnded(ve::Vec2(100, 300));
    // The count is still the one from the cancelled touch: the upward swipe of 200 points shows
    // only in the log.
    EXPECT_EQ(recorder_.gestures.size(), 1u);
    EXPECT_TRUE(logged("platform", "up swipe..."));
}

}  // namespace
