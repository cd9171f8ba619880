// The keyboard and controller focus: which buttons take it, how keys move it, pressing through
// the touch path, scopes (pop-ups, a level's own keys, modal questions) and lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/ScrollView.h"

namespace {

using ve::KeyCode;
using ve::ui::Button;
using ve::ui::FocusNavigator;
using ve::ui::FocusScope;

class FocusNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ve::Scene* scene = ve::Scene::create();
        screen_ = ve::Layer::create();
        scene->addChild(screen_);
        harness_.runScene(scene);
        navigator().install();
    }
    static FocusNavigator& navigator() { return FocusNavigator::getInstance(); }
    ve::EventDispatcher* events() { return harness_.director()->getEventDispatcher(); }

    /// A 100×60 button named name centred at (x, y) in parent, noting its ends in pressed_.
    Button* button(ve::Node* parent, const std::string& name, float x, float y) {
        Button* b = Button::create();
        b->setContentSize(ve::Size(100, 60));
        b->setPosition(x, y);
        b->setName(name);
        b->setPressedActionEnabled(true);
        b->addTouchEventListener([this, name](ve::Ref*, ve::ui::TouchEventType type) {
            if (type == ve::ui::TouchEventType::ENDED) pressed_.push_back(name);
        });
        parent->addChild(b);
        return b;
    }
    /// A key pressed and released, a frame each.
    void key(KeyCode code) {
        events()->queueKeyPressed(code);
        harness_.step();
        events()->queueKeyReleased(code);
        harness_.step();
    }
    std::string focused() const {
        ve::ui::Widget* w = navigator().getFocused();
        return w ? w->getName() : "none";
    }
    std::vector<std::string> order() const {
        std::vector<std::string> names;
        for (ve::ui::Widget* w : navigator().getFocusables()) names.push_back(w->getName());
        return names;
    }
    /// A 3×2 grid: a b c on top, d e f below.
    void grid(ve::Node* parent) {
        const char* names[] = {"a", "b", "c", "d", "e", "f"};
        for (int i = 0; i < 6; ++i) button(parent, names[i], 300.0f + 300 * (i % 3), 700.0f - 200 * (i / 3));
    }

    Harness harness_;
    ve::Layer* screen_ = nullptr;
    std::vector<std::string> pressed_;
};

TEST_F(FocusNavigatorTest, OnlyButtonsAPlayerCouldTouchTakeTheFocusInReadingOrder) {
    grid(screen_);
    button(screen_, "disabled", 100, 100)->setEnabled(false);
    button(screen_, "hidden", 200, 100)->setVisible(false);
    button(screen_, "off screen", -500, 100);
    button(screen_, "cover", 960, 100)->setFocusable(false);
    Button* slightlyLower = button(screen_, "g", 1500, 690);  // within half a height: same row
    (void)slightlyLower;
    harness_.step();
    EXPECT_EQ(order(), (std::vector<std::string>{"a", "b", "c", "g", "d", "e", "f"}));
}

TEST_F(FocusNavigatorTest, KeysMoveTheFocusAndTheFirstKeyOnlyShowsIt) {
    grid(screen_);
    harness_.step();
    EXPECT_FALSE(navigator().isShown());
    struct Step {
        KeyCode key;
        const char* focus;
    };
    const Step steps[] = {
        {KeyCode::RIGHT_ARROW, "a"},  // shows the focus where it is
        {KeyCode::RIGHT_ARROW, "b"}, {KeyCode::DOWN_ARROW, "e"}, {KeyCode::DOWN_ARROW, "e"},  // nothing below
        {KeyCode::LEFT_ARROW, "d"},  {KeyCode::UP_ARROW, "a"},   {KeyCode::BACK_TAB, "f"},    // wraps around
        {KeyCode::TAB, "a"},         {KeyCode::DPAD_RIGHT, "b"}, {KeyCode::DPAD_DOWN, "e"},
    };
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(focused(), s.focus) << static_cast<int>(s.key);
    }
    EXPECT_TRUE(navigator().isShown());
    EXPECT_TRUE(pressed_.empty());
}

TEST_F(FocusNavigatorTest, EnterSpaceAndAPressTheFocusedButtonLikeAFinger) {
    grid(screen_);
    harness_.step();
    key(KeyCode::TAB);  // shows the focus on "a"
    Button* a = dynamic_cast<Button*>(navigator().getFocused());
    ASSERT_NE(a, nullptr);
    events()->queueKeyPressed(KeyCode::ENTER);
    harness_.step(2);                 // the key, then the touch it makes
    EXPECT_TRUE(a->isHighlighted());  // held: shown pressed (and zoomed)
    EXPECT_TRUE(pressed_.empty());    // and it acts on the release, as under a finger
    events()->queueKeyReleased(KeyCode::ENTER);
    harness_.step(2);
    EXPECT_EQ(pressed_, std::vector<std::string>{"a"});
    EXPECT_FALSE(a->isHighlighted());
    key(KeyCode::TAB);
    key(KeyCode::SPACE);
    key(KeyCode::GAMEPAD_A);
    harness_.step();
    EXPECT_EQ(pressed_, (std::vector<std::string>{"a", "b", "b"}));
    // A touch hides the highlight; the next key shows it again without pressing.
    harness_.tap({5, 5});
    harness_.step();
    EXPECT_FALSE(navigator().isShown());
    key(KeyCode::ENTER);
    harness_.step();
    EXPECT_TRUE(navigator().isShown());
    EXPECT_EQ(pressed_.size(), 3u);
}

TEST_F(FocusNavigatorTest, APopUpTakesTheFocusAndGivesItBack) {
    grid(screen_);
    harness_.step();
    key(KeyCode::TAB);
    key(KeyCode::TAB);
    EXPECT_EQ(focused(), "b");
    ve::Layer* popUp = ve::Layer::create();
    popUp->addChild(FocusScope::create());
    button(popUp, "no", 700, 400);
    Button* yes = button(popUp, "yes", 1200, 400);
    screen_->addChild(popUp, 10);
    harness_.step();
    EXPECT_EQ(order(), (std::vector<std::string>{"no", "yes"}));
    EXPECT_EQ(focused(), "no");
    key(KeyCode::RIGHT_ARROW);
    key(KeyCode::ENTER);
    harness_.step();
    EXPECT_EQ(pressed_, std::vector<std::string>{"yes"});
    (void)yes;
    popUp->removeFromParent();
    harness_.step();
    EXPECT_EQ(focused(), "a");  // no scope left: the whole scene, first in reading order
}

TEST_F(FocusNavigatorTest, ALevelKeepsItsKeysAndAModalQuestionTakesThemAll) {
    std::vector<KeyCode> screenKeys;
    auto* listener = ve::EventListenerKeyboard::create();
    listener->onKeyPressed = [&screenKeys](KeyCode k, ve::Event*) { screenKeys.push_back(k); };
    events()->addEventListenerWithSceneGraphPriority(listener, screen_);
    ve::ui::FocusScopeDef level;
    level.navigable = false;
    screen_->addChild(FocusScope::create(level));
    button(screen_, "shoot", 1700, 100);
    harness_.step();
    key(KeyCode::ENTER);
    harness_.step();
    EXPECT_EQ(screenKeys, std::vector<KeyCode>{KeyCode::ENTER});
    EXPECT_TRUE(pressed_.empty());  // the level's own keys decide what Enter does

    int backs = 0;
    ve::ui::FocusScopeDef question;
    question.modal = true;
    question.onBack = [&backs] { ++backs; };
    ve::Layer* dialog = ve::Layer::create();
    dialog->addChild(FocusScope::create(question));
    button(dialog, "ok", 960, 540);
    screen_->addChild(dialog, 10);
    harness_.step();
    screenKeys.clear();
    for (KeyCode k : {KeyCode::KEY_P, KeyCode::TAB, KeyCode::ENTER, KeyCode::BACK, KeyCode::GAMEPAD_B}) key(k);
    harness_.step();
    EXPECT_TRUE(screenKeys.empty());
    EXPECT_EQ(pressed_, std::vector<std::string>{"ok"});
    EXPECT_EQ(backs, 2);
}

TEST_F(FocusNavigatorTest, AFocusedRowOfAListScrollsIntoView) {
    auto* list = ve::ui::ScrollView::create();
    list->setContentSize(ve::Size(400, 300));
    list->setInnerContainerSize(ve::Size(400, 900));
    list->setPosition(760, 300);
    screen_->addChild(list);
    // Rows from the top of the list down; only the first two are in view.
    for (int row = 0; row < 6; ++row) button(list, "row" + std::to_string(row), 200, 850.0f - 150 * row);
    harness_.step();
    EXPECT_EQ(order().size(), 6u);
    key(KeyCode::DOWN_ARROW);
    for (int i = 0; i < 5; ++i) key(KeyCode::DOWN_ARROW);
    harness_.step(30);
    EXPECT_EQ(focused(), "row5");
    const ve::Rect box = ve::ui::worldBoxOf(navigator().getFocused());
    EXPECT_GE(box.origin.y, 300.0f - 0.5f);
    EXPECT_LE(box.origin.y + box.size.height, 600.0f + 0.5f);
    // The wheel scrolls too: back to the top.
    events()->queueScroll({960, 450}, 20);
    harness_.step(30);
    EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), 0.0f);
}

}  // namespace
