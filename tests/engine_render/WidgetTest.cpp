// Button touch events, pressed zoom, swallowing and sizes; the scroll view's automatic scrolls and drags.
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace vtest {
namespace {

using ve::ui::TouchEventType;

// Drives buttons and scroll views by handing touches straight to the director's dispatcher and
// comparing the events and positions that result. A test builds its widgets, puts the scene into
// the director and steps a frame so that it is entered, and then sends began, moved and ended in
// that order. Time passes only through stepped frames of 1/60 s, so scrolls, flicks and bounces
// advance by exact amounts. Scroll positions are read from the inner container's y, which runs
// from a negative value at the top of the list to 0 at its bottom.
ve::EventDispatcher* input() { return ve::Director::getInstance()->getEventDispatcher(); }

/// A 20×20 button without pictures centred at (32, 32), recording its events.
ve::ui::Button* recordingButton(ve::Node* parent, std::vector<TouchEventType>& events) {
    // With no picture to take a size from, the content size alone sets the hit area: x and y from
    // 22 to 42.
    ve::ui::Button* button = ve::ui::Button::create();
    button->setContentSize(ve::Size(20, 20));
    button->setPosition(32, 32);
    // The listener keeps a reference to the caller's list, so the list has to live as long as the
    // button can be touched.
    button->addTouchEventListener([&events](ve::Ref*, TouchEventType type) { events.push_back(type); });
    parent->addChild(button);
    return button;
}

using WidgetTest = RenderTest;

// The point of lifting decides between ENDED and CANCELED, not the last move: in the third case
// the move goes out to 60 and the finger lifts at 40, inside the edge at 42. A touch that began
// outside stays silent even when it moves onto the button.
TEST_F(WidgetTest, ButtonEndsOnlyWhenLiftedInside) {
    struct Case {
        std::string name;
        ve::Vec2 down, move, up;
        std::vector<TouchEventType> expected;
    };
    const std::vector<Case> cases = {
        {"tap inside",
         {32, 32},
         {33, 33},
         {33, 33},
         {TouchEventType::BEGAN, TouchEventType::MOVED, TouchEventType::ENDED}},
        {"dragged out and lifted outside",
         {32, 32},
         {60, 60},
         {60, 60},
         {TouchEventType::BEGAN, TouchEventType::MOVED, TouchEventType::CANCELED}},
        {"out and back in",
         {32, 32},
         {60, 60},
         {40, 40},
         {TouchEventType::BEGAN, TouchEventType::MOVED, TouchEventType::ENDED}},
        {"began outside", {5, 5}, {32, 32}, {32, 32}, {}},
    };
    std::vector<TouchEventType> events;
    recordingButton(scene_, events);
    runScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The one button serves every case, so its list is emptied rather than replaced.
        events.clear();
        input()->dispatchTouchBegan(c.down);
        input()->dispatchTouchMoved(c.move);
        input()->dispatchTouchEnded(c.up);
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(WidgetTest, DisabledOrUntouchableButtonsIgnoreTouches) {
    std::vector<TouchEventType> events;
    ve::ui::Button* button = recordingButton(scene_, events);
    runScene();
    button->setEnabled(false);
    input()->dispatchTouchBegan({32, 32});
    input()->dispatchTouchEnded({32, 32});
    // Enabled again before touch is switched off, so that each switch is tested on its own.
    button->setEnabled(true);
    button->setTouchEnabled(false);
    input()->dispatchTouchBegan({32, 32});
    input()->dispatchTouchEnded({32, 32});
    EXPECT_TRUE(events.empty());
    button->setTouchEnabled(true);
    input()->dispatchTouchBegan({32, 32});
    input()->dispatchTouchEnded({32, 32});
    // BEGAN and ENDED, as no move was sent. This also shows that the silence before came from the
    // switches and not from a button out of reach.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(WidgetTest, SwallowingKeepsTheTouchFromWhatIsBehind) {
    for (bool swallow : {true, false}) {
        SCOPED_TRACE(swallow ? "swallowing" : "passing through");
        ve::Scene* scene = ve::Scene::create();
        int behind = 0;
        auto* listener = ve::EventListenerTouchOneByOne::create();
        // The comma counts the touch and then returns true, which claims it.
        listener->onTouchBegan = [&behind](ve::Touch*, ve::Event*) { return ++behind, true; };
        ve::Node* back = ve::Node::create();
        scene->addChild(back);
        // The listener takes its order from its node, and that node is added before the button, so
        // the button in front is asked first.
        input()->addEventListenerWithSceneGraphPriority(listener, back);
        std::vector<TouchEventType> events;
        recordingButton(scene, events)->setSwallowTouches(swallow);
        ve::Director::getInstance()->replaceScene(scene);
        stepFrames(1);
        input()->dispatchTouchBegan({32, 32});
        input()->dispatchTouchEnded({32, 32});
        EXPECT_EQ(events.size(), 2u);
        // A swallowed touch stops at the button and leaves 0; otherwise it goes on to the node
        // behind, which counts its beginning once.
        EXPECT_EQ(behind, swallow ? 0 : 1);
    }
}

TEST_F(WidgetTest, AListInAHiddenPageLeavesTheTouchToTheButtonsBehind) {
    ve::Scene* scene = ve::Scene::create();
    std::vector<TouchEventType> events;
    recordingButton(scene, events);
    // A page of the same screen, hidden, with a scroll view over the button.
    ve::Node* page = ve::Node::create();
    scene->addChild(page);
    auto* list = ve::ui::ScrollView::create();
    // Covers the whole frame, and its page is added after the button, so if it took touches it
    // would get them first.
    list->setContentSize(ve::Size(64, 64));
    list->setInnerContainerSize(ve::Size(64, 128));
    page->addChild(list);
    // Hides the page and not the list, so the list's own visible flag stays set and the hidden
    // parent must be what keeps it from the touch.
    page->setVisible(false);
    ve::Director::getInstance()->replaceScene(scene);
    stepFrames(1);
    input()->dispatchTouchBegan({32, 32});
    input()->dispatchTouchEnded({32, 32});
    EXPECT_EQ(events, (std::vector<TouchEventType>{TouchEventType::BEGAN, TouchEventType::ENDED}));
}

TEST_F(WidgetTest, PressedZoomGrowsTheTitleWhileHeld) {
    ve::ui::Button* button = ve::ui::Button::create();
    button->setTitleFontName(TEST_FONT);
    button->setTitleText("BUY");
    button->setPressedActionEnabled(true);
    button->setPosition(32, 32);
    scene_->addChild(button);
    runScene();
    ASSERT_NE(button->getTitleLabel(), nullptr);
    // A title-only button is as big as its title.
    EXPECT_EQ(button->getContentSize(), button->getTitleLabel()->getContentSize());
    input()->dispatchTouchBegan({32, 32});
    // The zoom is applied to the title and not to the button; the next check makes sure the
    // button's own scale, and with it the area that takes touches, stays as it was.
    EXPECT_FLOAT_EQ(button->getTitleLabel()->getScale(), 1.1f);
    EXPECT_EQ(button->getScale(), 1) << "the hit area must not grow";
    input()->dispatchTouchEnded({32, 32});
    EXPECT_FLOAT_EQ(button->getTitleLabel()->getScale(), 1);
}

TEST_F(WidgetTest, ScrollViewAutoScrollsToAPercentageAndReportsTheEnd) {
    ve::ui::ScrollView* view = ve::ui::ScrollView::create();
    view->setContentSize(ve::Size(40, 40));
    // The list is 100 points taller than the view, so a scroll of p percent puts the container at
    // y = p - 100: 0 gives -100, 50 gives -50 and 100 gives 0.
    view->setInnerContainerSize(ve::Size(40, 140));
    scene_->addChild(view);
    int ended = 0;
    view->addEventListener([&ended](ve::Ref*, ve::ui::ScrollEventType type) {
        // Other scroll events arrive here too, so just the ends of automatic scrolls are counted.
        if (type == ve::ui::ScrollEventType::AUTOSCROLL_ENDED) ++ended;
    });
    runScene();
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 0);
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionY(), -100);  // top of the list shown

    // 0.75 s is 45 frames of 1/60 s, so after 20 frames the scroll is still running and after 50
    // it is over.
    view->scrollToPercentVertical(30, 0.75f, true);
    stepFrames(20);
    EXPECT_TRUE(view->isAutoScrolling());
    ve::Node* bar = view->getChildren().back();  // the scroll bar sits above the content
    EXPECT_TRUE(bar->isVisible());
    float midway = view->getScrolledPercentVertical();
    // At an even speed 20 of 45 frames would reach 30 × 20 / 45 = 13.3 percent, so a value above
    // 15 needs a faster start.
    EXPECT_GT(midway, 15);  // attenuated: most of the way is done early
    EXPECT_LT(midway, 30);
    stepFrames(30);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_NEAR(view->getScrolledPercentVertical(), 30, 1e-3);
    EXPECT_EQ(ended, 1);
    // About five frames have passed since the scroll ended, too few for the bar to hide.
    EXPECT_TRUE(bar->isVisible());
    stepFrames(15);  // 0.2 s of rest
    EXPECT_FALSE(bar->isVisible()) << "the bar hides a moment after the scroll";
    // The shop's formula on the container's position gives the same percentage.
    float y = view->getInnerContainer()->getPositionY(), c = 40 - 140;
    // With y at -70 and c at -100 this is |(-70 + 100) / -100| × 100 = 30.
    EXPECT_NEAR(std::abs((y - c) / c) * 100, 30, 1e-3);

    view->scrollToPercentVertical(100, 0, true);  // no time: done on the next frame
    stepFrames(1);
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 100);
    EXPECT_EQ(ended, 2);
    view->jumpToPercentVertical(50);
    // The jump takes effect at once: no frame is stepped between the call and this check.
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionY(), -50);
}

TEST_F(WidgetTest, DraggingScrollsBouncesBackAndCancelsAButtonInTheList) {
    ve::ui::ScrollView* view = ve::ui::ScrollView::create();
    view->setContentSize(ve::Size(40, 40));
    view->setInnerContainerSize(ve::Size(40, 140));
    view->setBounceEnabled(true);
    // The view spans 12 to 52 on both axes, so the button's place on the frame is the view's
    // corner, plus the container's y, plus its own: 12 - 100 + 120 = 32.
    view->setPosition(12, 12);
    scene_->addChild(view);
    std::vector<TouchEventType> events;
    ve::ui::Button* button = ve::ui::Button::create();
    button->setContentSize(ve::Size(20, 10));
    button->setPosition(20, 120);  // world (32, 32) while the top of the list shows
    button->addTouchEventListener([&events](ve::Ref*, TouchEventType type) { events.push_back(type); });
    view->addChild(button);
    runScene();

    // A drag that starts on the button scrolls the list and does not press the button.
    input()->dispatchTouchBegan({32, 32});
    input()->dispatchTouchMoved({32, 42});
    input()->dispatchTouchMoved({32, 52});
    input()->dispatchTouchEnded({32, 52});
    // The press begins as usual and is called off once the touch turns into a drag, so the last
    // event is CANCELED where a tap would give ENDED.
    EXPECT_EQ(events.back(), TouchEventType::CANCELED);
    // The finger moved up 20 points and the container follows it one for one, from -100 to -80,
    // which is 20 percent of the 100 points.
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionY(), -80);
    EXPECT_NEAR(view->getScrolledPercentVertical(), 20, 1e-3);

    // A flick keeps the list moving after the finger is lifted.
    view->jumpToPercentVertical(20);
    input()->dispatchTouchBegan({20, 20});
    for (int i = 1; i <= 5; ++i) {
        // Each move of 3 points is followed by a frame, so the touch has a speed of 180 points a
        // second when it is lifted.
        input()->dispatchTouchMoved({20, 20.f + 3 * i});
        stepFrames(1);
    }
    float released = view->getInnerContainer()->getPositionY();
    input()->dispatchTouchEnded({20, 35});
    stepFrames(60);
    // The container must travel more than 20 points further with no finger on it, and the next
    // check holds it to 0, the bottom of the list.
    EXPECT_GT(view->getInnerContainer()->getPositionY(), released + 20);
    EXPECT_LE(view->getInnerContainer()->getPositionY(), 0);

    // Pulled past the top, it springs back once released.
    view->jumpToPercentVertical(0);
    input()->dispatchTouchBegan({20, 30});
    input()->dispatchTouchMoved({20, 10});
    input()->dispatchTouchMoved({20, 0});
    // The finger goes down 30 points while the list is already at its top, so with bouncing
    // enabled the container is pulled below its lowest resting place.
    EXPECT_LT(view->getInnerContainer()->getPositionY(), -100);
    input()->dispatchTouchEnded({20, 0});
    // Half a second, enough for the list to return exactly to its top.
    stepFrames(30);
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionY(), -100);
    // A hidden row cannot be pressed through the view's edge.
    events.clear();
    view->jumpToPercentVertical(100);  // the button moves to world y 132, above the view
    input()->dispatchTouchBegan({32, 60});
    input()->dispatchTouchEnded({32, 60});
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace vtest
