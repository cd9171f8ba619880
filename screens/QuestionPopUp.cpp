#include "screens/QuestionPopUp.h"

#include <algorithm>
#include <utility>

#include "engine/loop/Director.h"
#include "engine/text/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "util/UiKit.h"

namespace {

// Above every screen's own pop-ups, below the focus highlight and the host's ads.
constexpr int QUESTION_Z = 1 << 18;
const ve::Color4B VEIL(0, 0, 0, 120);
// The panel never takes more of the screen than this (a narrow or low window).
constexpr float MAX_WIDTH = 0.9f, MAX_HEIGHT = 0.85f;

}  // namespace

ve::ui::Button* addAnswerButton(ve::Node* panel, const char* image, const std::string& title, const ve::Vec2& anchor,
                                const ve::Vec2& position, std::function<void()> onEnded) {
    ve::ui::Button* button = uikit::makeButton(image, anchor, position, std::move(onEnded));
    button->setTitleFontName(uikit::TITLE_FONT);
    const float size = 0.3f * button->getContentSize().height;
    button->setTitleFontSize(size);
    button->setTitleColor(ve::Color3B::WHITE);
    // The house outline keeps white clear of the bar's bright colour.
    button->setTitleOutline(uikit::DARK_GREEN_OUTLINE, std::max(1, static_cast<int>(0.08f * size)));
    button->setTitleText(title);
    panel->addChild(button);
    return button;
}

void QuestionPopUp::ask(const HostQuestion& question, std::function<void(int)> answer) {
    ve::Scene* scene = ve::Director::getInstance()->getRunningScene();
    QuestionPopUp* popUp = scene ? create(question, answer) : nullptr;
    if (!popUp) {
        if (answer) answer(-1);
        return;
    }
    popUp->setName(LAYER_NAME);
    scene->addChild(popUp, QUESTION_Z);
}

QuestionPopUp* QuestionPopUp::create(const HostQuestion& question, std::function<void(int)> answer) {
    return ve::createObject<QuestionPopUp>(question, std::move(answer));
}

bool QuestionPopUp::init(const HostQuestion& question, std::function<void(int)> answer) {
    question_ = question;
    if (question_.answers.empty()) question_.answers = {"OK"};
    answer_ = std::move(answer);
    return PopUpLayer::init();
}

QuestionPopUp::~QuestionPopUp() {
    // Gone unanswered (its scene was replaced): the asker still hears once.
    if (answer_) std::exchange(answer_, nullptr)(-1);
}

ve::ui::FocusScopeDef QuestionPopUp::focusScopeDef() {
    ve::ui::FocusScopeDef def;
    def.modal = true;
    def.onBack = [this] { choose(static_cast<int>(question_.answers.size()) - 1); };
    return def;
}

void QuestionPopUp::loadLayer() {
    addChild(ve::LayerColor::create(VEIL));
    uikit::swallowAllTouches(this);
    ve::Sprite* panel = uikit::addPanel(this, "popup_bg.png", ve::Vec2(0.5f, 0.5f),
                                        ve::Vec2(0.5f * visibleWidth_, 0.5f * visibleHeight_));
    const float bw = panel->getContentSize().width;
    const float bh = panel->getContentSize().height;
    if (bw > 0 && bh > 0)
        panel->setScale(std::min({1.0f, MAX_WIDTH * visibleWidth_ / bw, MAX_HEIGHT * visibleHeight_ / bh}));
    uikit::addPanelTitle(panel, question_.title, 0.055f * bw);
    // White with the house outline, as the exit pop-up: the panel's blue is no ground for dark green.
    const float messageSize = 0.06f * bw;
    if (ve::Label* message = uikit::makeLabel({question_.message, uikit::BANNER_FONT, messageSize, ve::Color3B::WHITE,
                                               static_cast<int>(0.06f * messageSize), ve::Vec2(0.5f, 1),
                                               ve::Vec2(0.5f * bw, 0.72f * bh)})) {
        message->setMaxLineWidth(0.8f * bw);
        message->setAlignment(ve::TextHAlignment::CENTER);
        panel->addChild(message);
    }
    // Shown left to right: the cancelling answer first, then the others in order.
    const int count = static_cast<int>(question_.answers.size());
    const int cancel = count - 1;
    ve::ui::Button* cancelButton = nullptr;
    for (int slot = 0; slot < count; ++slot) {
        const int index = slot == 0 ? cancel : slot - 1;
        const bool cancelling = index == cancel && count > 1;
        ve::Vec2 anchor(0.5f, 0),
            position(bw * static_cast<float>(slot + 1) / static_cast<float>(count + 1), 0.125f * bh);
        if (count == 2) {  // the exit pop-up's places: either side of the middle
            anchor = cancelling ? ve::Vec2(1, 0) : ve::Vec2(0, 0);
            position.x = cancelling ? 0.45f * bw : 0.55f * bw;
        }
        ve::ui::Button* button =
            addAnswerButton(panel, cancelling ? "button_bar_2.png" : "button_bar_yes.png", question_.answers[index],
                            anchor, position, [this, index] { choose(index); });
        if (index == cancel) cancelButton = button;
    }
    for (ve::Node* child : getChildren())
        if (auto* scope = dynamic_cast<ve::ui::FocusScope*>(child)) scope->setPreferred(cancelButton);
    appear();
}

void QuestionPopUp::choose(int answer) {
    if (!answer_) return;
    uikit::playButtonSound();
    auto told = std::exchange(answer_, nullptr);
    disappear();
    told(answer);
}
