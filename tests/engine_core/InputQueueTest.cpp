// The dispatcher's one input queue: what it lets in, what it drops while the app is away, the
// source of the last input, the mouse wheel and the resting pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace {

using ve::InputSource;
using ve::KeyCode;

// Attaches a touch and a key listener to one layer and writes every call they get into seen_ as
// short text. Tests queue input, then call take() to deliver it and compare what arrived.
class InputQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        ve::Scene* scene = ve::Scene::create();
        layer_ = ve::Layer::create();
        scene->addChild(layer_);
        harness_.runScene(scene);
        auto* touches = ve::EventListenerTouchOneByOne::create();
        // The comma expression notes the touch and then returns true, which claims it; an
        // unclaimed touch would never report its end or cancellation.
        touches->onTouchBegan = [this](ve::Touch* t, ve::Event*) { return note("began", t->getId()), true; };
        touches->onTouchEnded = [this](ve::Touch* t, ve::Event*) { note("ended", t->getId()); };
        touches->onTouchCancelled = [this](ve::Touch* t, ve::Event*) { note("cancelled", t->getId()); };
        events()->addEventListenerWithSceneGraphPriority(touches, layer_);
        auto* keys = ve::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode k, ve::Event* e) { noteKey("press", k, e); };
        keys->onKeyReleased = [this](KeyCode k, ve::Event* e) { noteKey("release", k, e); };
        events()->addEventListenerWithSceneGraphPriority(keys, layer_);
    }
    ve::EventDispatcher* events() { return harness_.director()->getEventDispatcher(); }
    void note(const char* what, int id) { seen_.push_back(std::string(what) + " " + std::to_string(id)); }
    void noteKey(const char* what, KeyCode key, ve::Event* e) {
        // A controller key gets the suffix " pad"; other sources get none, so a keyboard press
        // reads as just its code.
        const char* source = e->getSource() == InputSource::CONTROLLER ? " pad" : "";
        seen_.push_back(std::string(what) + " " + std::to_string(static_cast<int>(key)) + source);
    }
    // Queued input is delivered by a step, so this runs one frame before it hands over the notes.
    // The swap leaves seen_ empty, so each expectation covers what came since the previous take().
    std::vector<std::string> take() {
        harness_.step();
        std::vector<std::string> out;
        out.swap(seen_);
        return out;
    }

    Harness harness_;
    ve::Layer* layer_ = nullptr;
    std::vector<std::string> seen_;
};

// Key notes contain the numeric code, so the expected texts are built from the enum and don't
// depend on its values.
const std::string BACK = std::to_string(static_cast<int>(KeyCode::BACK));
const std::string PAD_A = std::to_string(static_cast<int>(KeyCode::GAMEPAD_A));

// A release needs an earlier press of the same key, and a move or end needs a touch that began
// with the same id. The second half shows that a full pair passes, even within one frame, while a
// repeated release is dropped.
TEST_F(InputQueueTest, EndsWithoutTheirBeginningAreDropped) {
    events()->queueKeyReleased(KeyCode::BACK);  // pressed before the game saw it
    events()->queueTouchEnded({10, 10}, 0);
    events()->queueTouchMoved({10, 10}, 3);
    EXPECT_TRUE(take().empty());

    events()->queueKeyPressed(KeyCode::GAMEPAD_A);
    events()->queueKeyReleased(KeyCode::GAMEPAD_A);
    events()->queueKeyReleased(KeyCode::GAMEPAD_A);  // a second release
    events()->queueTouchBegan({10, 10}, 0);
    events()->queueTouchEnded({10, 10}, 0);
    EXPECT_EQ(take(),
              (std::vector<std::string>{"press " + PAD_A + " pad", "release " + PAD_A + " pad", "began 0", "ended 0"}));
}

TEST_F(InputQueueTest, WhileBlockedInputIsDroppedNotKeptForLater) {
    // A click in progress and a key held when the app goes away.
    events()->queueTouchBegan({10, 10}, 0);
    events()->queueKeyPressed(KeyCode::BACK);
    // Delivers the press and the touch, so that both are truly in progress when input is blocked;
    // the notes themselves don't matter.
    take();
    // Input queued but not yet delivered goes too; the touch in progress is cancelled.
    events()->queueTouchBegan({20, 20}, 1);
    events()->setInputBlocked(true);
    for (int click = 0; click < 3; ++click) {
        events()->queueTouchBegan({30, 30}, 0);
        events()->queueTouchEnded({30, 30}, 0);
    }
    events()->queueKeyPressed(KeyCode::SPACE);
    // Touch 1 was still waiting in the queue, so no listener saw it begin and none is told of a
    // cancellation. Touch 0 had been delivered and gets its cancellation even while blocked. The
    // held key produces no release note.
    EXPECT_EQ(take(), std::vector<std::string>{"cancelled 0"});

    events()->setInputBlocked(false);
    // Ends of what began while away, or before, are not the player's input of now.
    events()->queueTouchEnded({30, 30}, 0);
    // Blocking also forgets which keys are held, so this release has no press to belong to,
    // although the press was delivered earlier. The fresh pair further down shows that the key
    // works again afterwards.
    events()->queueKeyReleased(KeyCode::BACK);
    events()->queueKeyReleased(KeyCode::SPACE);
    EXPECT_TRUE(take().empty());
    events()->queueKeyPressed(KeyCode::BACK);
    events()->queueKeyReleased(KeyCode::BACK);
    EXPECT_EQ(take(), (std::vector<std::string>{"press " + BACK, "release " + BACK}));
}

TEST_F(InputQueueTest, DerivedTouchesPassAndTheLastSourceFollowsDelivery) {
    // Before any input the source counts as touch.
    EXPECT_EQ(events()->getLastInputSource(), InputSource::TOUCH);
    events()->queueKeyPressed(KeyCode::ENTER);
    // The step is needed: the last source changes when an event is delivered, not when it is
    // queued.
    take();
    EXPECT_EQ(events()->getLastInputSource(), InputSource::KEYBOARD);
    // A touch made from a key keeps the key's source, so key hints and the focus stay shown.
    events()->queueDerivedTouch(ve::InputKind::TOUCH_BEGAN, {5, 5}, -2, InputSource::CONTROLLER);
    events()->queueDerivedTouch(ve::InputKind::TOUCH_ENDED, {5, 5}, -2, InputSource::CONTROLLER);
    // The touch listener gets a derived touch like any other, negative id included; what differs
    // is the source, which moves from keyboard to controller instead of to touch.
    EXPECT_EQ(take(), (std::vector<std::string>{"began -2", "ended -2"}));
    EXPECT_EQ(events()->getLastInputSource(), InputSource::CONTROLLER);
    events()->queueTouchBegan({10, 10}, 0);
    take();
    EXPECT_EQ(events()->getLastInputSource(), InputSource::TOUCH);
}

TEST_F(InputQueueTest, TheWheelReachesTheFrontMostListenerThatTakesIt) {
    std::vector<std::string> wheel;
    // The name and the takes flag are copied into the listener because it outlives this call,
    // while wheel lives until the test ends and is held by reference.
    auto listen = [&](ve::Node* node, const char* name, bool takes) {
        auto* mouse = ve::EventListenerMouse::create();
        mouse->onMouseScroll = [&wheel, name, takes](const ve::Vec2& at, float steps, ve::Event* e) {
            wheel.push_back(std::string(name) + " " + std::to_string(int(at.x)) + " " + std::to_string(int(steps)));
            if (takes) e->stopPropagation();
        };
        events()->addEventListenerWithSceneGraphPriority(mouse, node);
    };
    ve::Layer* front = ve::Layer::create();
    layer_->addChild(front, 1);
    listen(layer_, "back", true);
    // Registered last but called first: the front layer is drawn above its parent, and that order
    // decides. It doesn't stop the event, so the layer behind gets the same position and steps.
    listen(front, "front", false);
    events()->queueScroll({40, 50}, -2);
    harness_.step();
    EXPECT_EQ(wheel, (std::vector<std::string>{"front 40 -2", "back 40 -2"}));
}

TEST_F(InputQueueTest, APointerMoveIsOnePerFrameLeavesTheSourceAndAFingerForgetsIt) {
    std::vector<std::string> recorded;
    // The observer sees events as they are delivered, which makes the merging visible: three moves
    // are queued and one line with the last position, 50 60, is recorded.
    events()->setInputObserver([&](const ve::InputEvent& e) { recorded.push_back(ve::formatInputEvent(e)); });
    events()->queueKeyPressed(KeyCode::ENTER);
    events()->queuePointerMoved({10, 20});
    events()->queuePointerMoved({30, 40});
    events()->queuePointerMoved({50, 60});
    EXPECT_EQ(take(), std::vector<std::string>{"press " + std::to_string(static_cast<int>(KeyCode::ENTER))})
        << "a resting pointer presses nothing";
    EXPECT_EQ(recorded, (std::vector<std::string>{"key-pressed ENTER", "pointer-moved 50 60 0"}));
    EXPECT_EQ(events()->getPointerLocation(), std::optional<ve::Vec2>(ve::Vec2(50, 60)));
    EXPECT_EQ(events()->getLastInputSource(), InputSource::KEYBOARD) << "the key words stay while the mouse rests";

    // A mouse click keeps the pointer; a finger has none; the background forgets it.
    events()->queueTouchBegan({50, 60}, 0);
    // Id 0 stands for the mouse here and leaves the pointer where it was; the same click with id 1
    // below counts as a finger and clears the location.
    events()->queueTouchEnded({50, 60}, 0);
    take();
    EXPECT_TRUE(events()->getPointerLocation().has_value());
    events()->queueTouchBegan({50, 60}, 1);
    events()->queueTouchEnded({50, 60}, 1);
    take();
    EXPECT_FALSE(events()->getPointerLocation().has_value());
    events()->queuePointerMoved({5, 5});
    take();
    events()->setInputBlocked(true);
    // Checked without a step in between: blocking clears the location at once, and the move queued
    // while blocked doesn't bring it back.
    EXPECT_FALSE(events()->getPointerLocation().has_value());
    events()->queuePointerMoved({6, 6});
    take();
    EXPECT_FALSE(events()->getPointerLocation().has_value());
    events()->setInputBlocked(false);
    // The observer refers to the local list, while the dispatcher outlives the test body, so it is
    // removed before the list goes away.
    events()->setInputObserver(nullptr);
}

TEST_F(InputQueueTest, ThePointerHoversTheFrontMostWidgetThatWouldTakeATouch) {
    // Makes a 100 by 100 button centred at height 100, so the ones at x 100 and x 300 leave a gap
    // and never overlap each other. Overlap comes from reusing an x with a higher z.
    auto button = [this](float x, int z) {
        ve::ui::Button* b = ve::ui::Button::create();
        b->setContentSize(ve::Size(100, 100));
        b->setPosition(x, 100);
        layer_->addChild(b, z);
        return b;
    };
    ve::ui::Button* left = button(100, 0);
    ve::ui::Button* right = button(300, 0);
    ve::ui::Button* cover = button(300, 1);  // a cover over the right one
    // Being left out of the key focus doesn't stop a button from taking touches, so it still takes
    // the hover from the one beneath it.
    cover->setFocusable(false);
    struct Case {
        ve::Vec2 at;
        bool coverShown, leftEnabled;
        ve::ui::Button* hovered;
    };
    // At (300, 100) the cover wins while shown, and the right button gets the hover once it is
    // hidden. A disabled button takes no touch, so pointing at the left one then hovers nothing,
    // as does a point outside all three.
    const std::vector<Case> cases = {
        {{100, 100}, true, true, left},     {{300, 100}, true, true, cover},   {{300, 100}, false, true, right},
        {{100, 100}, true, false, nullptr}, {{700, 700}, true, true, nullptr},
    };
    for (const Case& c : cases) {
        cover->setVisible(c.coverShown);
        left->setEnabled(c.leftEnabled);
        harness_.pointerMove(c.at);
        // All three are checked, not just the expected one, so a hover left over from the previous
        // case would fail.
        for (ve::ui::Button* b : {left, right, cover})
            EXPECT_EQ(b->isPointerOver(), b == c.hovered) << c.at.x << "," << c.at.y << " cover " << c.coverShown;
    }
    // A pop-up opening under the resting pointer takes the hover at the next frame.
    harness_.pointerMove({100, 100});
    left->setEnabled(true);
    harness_.step();
    ASSERT_TRUE(left->isPointerOver());
    ve::ui::Button* popUp = button(100, 2);
    // The pointer hasn't moved since the last step, so this passes only if the hover is worked out
    // again each frame and not just on pointer moves. The new button has z 2 and lies over the
    // left one.
    harness_.step();
    EXPECT_FALSE(left->isPointerOver());
    EXPECT_TRUE(popUp->isPointerOver());
}

}  // namespace
