// The desktop host's questions drawn by the game: modal over the screen, answered once by touch,
// keys or controller, and answered -1 when they go away unasked.
#include <optional>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/text/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "screens/QuestionPopUp.h"

namespace {

// Puts a bare layer on the running scene and lets it count the keys that reach it, so a test can
// tell whether the question above kept them. Answers gather in answers_ in the order they come,
// across several questions in one test.
class QuestionPopUpTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        ve::ui::FocusNavigator::getInstance().install();
        ve::Scene* scene = ve::Scene::create();
        screen_ = ve::Layer::create();
        scene->addChild(screen_);
        harness_->runScene(scene);
        step();
        auto* keys = ve::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](ve::KeyCode, ve::Event*) { ++screenKeys_; };
        events()->addEventListenerWithSceneGraphPriority(keys, screen_);
    }
    ve::EventDispatcher* events() { return harness_->director()->getEventDispatcher(); }
    // The callback stores its argument as it stands, so a second or stray answer shows up as an
    // extra entry in answers_.
    void ask() {
        QuestionPopUp::ask({"BUY COINS", "Buy 500 coins for $1.99?", {"BUY", "CANCEL"}},
                           [this](int answer) { answers_.push_back(answer); });
        step(20);  // grown to full size
    }
    QuestionPopUp* popUp() { return screen<QuestionPopUp>(); }
    // Searches the pop-up's tree with an explicit stack and stops at the first button with this
    // title, or gives null. The pop-up must be up, as the walk starts by reading its children.
    ve::ui::Button* buttonTitled(const std::string& title) {
        ve::ui::Button* found = nullptr;
        std::vector<ve::Node*> todo{popUp()};
        while (!todo.empty() && !found) {
            ve::Node* node = todo.back();
            todo.pop_back();
            auto* button = dynamic_cast<ve::ui::Button*>(node);
            if (button && button->getTitleText() == title) found = button;
            for (ve::Node* child : node->getChildren()) todo.push_back(child);
        }
        return found;
    }
    // Press and release fall in separate frames, and two more frames let their effects take place
    // before the test looks.
    void key(ve::KeyCode code) {
        events()->queueKeyPressed(code);
        step();
        events()->queueKeyReleased(code);
        step(2);
    }

    ve::Layer* screen_ = nullptr;
    int screenKeys_ = 0;
    std::vector<int> answers_;
};

TEST_F(QuestionPopUpTest, ShowsThePacksWordsAndAnswersByTouch) {
    ask();
    ASSERT_NE(popUp(), nullptr);
    ve::ui::Button* buy = buttonTitled("BUY");
    ve::ui::Button* cancel = buttonTitled("CANCEL");
    ASSERT_NE(buy, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_LT(cancel->convertToWorldSpace(ve::Vec2::ZERO).x, buy->convertToWorldSpace(ve::Vec2::ZERO).x)
        << "the cancelling answer on the left, as in the exit pop-up";
    tapNode(buy);
    step(20);
    // BUY is entry 0 of the list given to ask(), though it stands on the right: the answer is the
    // index in that list, not the place on the screen.
    EXPECT_EQ(answers_, std::vector<int>{0});
    EXPECT_EQ(popUp(), nullptr) << "closed after the answer";
}

TEST_F(QuestionPopUpTest, KeysMoveOverItsButtonsOnlyAndBackCancels) {
    ask();
    key(ve::KeyCode::TAB);  // shows the focus: on the cancelling answer first
    EXPECT_EQ(ve::ui::FocusNavigator::getInstance().getFocused(), buttonTitled("CANCEL"));
    key(ve::KeyCode::RIGHT_ARROW);
    EXPECT_EQ(ve::ui::FocusNavigator::getInstance().getFocused(), buttonTitled("BUY"));
    key(ve::KeyCode::GAMEPAD_A);
    step(20);
    EXPECT_EQ(answers_, std::vector<int>{0});
    EXPECT_EQ(screenKeys_, 0) << "the screen beneath heard no key while the question was up";

    ask();
    key(ve::KeyCode::BACK);
    step(20);
    // The 0 is still there from the first question. BACK adds 1, the index of CANCEL, and not the
    // -1 of a question that goes away.
    EXPECT_EQ(answers_, (std::vector<int>{0, 1}));
    key(ve::KeyCode::KEY_P);
    // One key after closing makes exactly one, so the BACK press that closed the question did not
    // reach the layer either.
    EXPECT_EQ(screenKeys_, 1) << "keys reach the screen again";
}

TEST_F(QuestionPopUpTest, AQuestionThatGoesAwayUnansweredAnswersOnce) {
    ask();
    // Replaces the scene under the open question without pressing anything.
    harness_->runScene(ve::Scene::create());
    step(3);
    EXPECT_EQ(answers_, std::vector<int>{-1});
}

}  // namespace
