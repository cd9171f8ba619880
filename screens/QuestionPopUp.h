#pragma once
// The desktop host's questions, drawn by the game as its own pop-ups.
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "host/HostQuestion.h"
#include "screens/PopUpLayer.h"

namespace ve::ui {
class Button;
}

/// An answer button of the pop-ups' button bars: the picture with a white title at 0.3 of its
/// height, added to panel.
ve::ui::Button* addAnswerButton(ve::Node* panel, const char* image, const std::string& title, const ve::Vec2& anchor,
                                const ve::Vec2& position, std::function<void()> onEnded);

/// A question over the running screen, in the style of the game's pop-ups: the panel with the
/// title, the message and one button per answer (the last, the cancelling one, on the left). It
/// is modal: it takes every touch and every key while shown; the arrows, Tab and a controller
/// move the focus over its buttons (starting on the cancelling one), Enter, Space or A press,
/// the back keys give the last answer. The answer comes exactly once: -1 when the pop-up goes
/// away unanswered (its scene replaced).
class QuestionPopUp : public PopUpLayer {
public:
    /// Name of the pop-up in the running scene.
    static constexpr const char* LAYER_NAME = "HOST_QUESTION_LAYER";
    /// Asks over the running scene (the game's AskFunction for the desktop host); answers -1 at
    /// once when nothing runs.
    static void ask(const HostQuestion& question, std::function<void(int)> answer);
    static QuestionPopUp* create(const HostQuestion& question, std::function<void(int)> answer);
    using PopUpLayer::init;  // a pop-up with no question yet
    bool init(const HostQuestion& question, std::function<void(int)> answer);
    ~QuestionPopUp() override;
    void loadLayer() override;

    /// Gives an answer (the buttons and the back keys come here); later ones are ignored.
    void choose(int answer);
    const HostQuestion& getQuestion() const { return question_; }

protected:
    ve::ui::FocusScopeDef focusScopeDef() override;

private:
    HostQuestion question_;
    std::function<void(int)> answer_;
};
