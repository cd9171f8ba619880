#include "screens/OptionScene.h"

#include "app/HardKeyLayer.h"
#include "app/PluginHelper.h"
#include "data/UserModel.h"
#include "engine/loop/Director.h"
#include "engine/text/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/ui/Button.h"
#include "gameplay/world/BackgroundLayer.h"
#include "util/GameLog.h"
#include "util/UiKit.h"

namespace {

/// One switch of the screen: its label, how it reads and writes the profile, what else it changes.
struct SwitchDef {
    const char* label;
    bool (UserModel::*get)();
    void (UserModel::*set)(bool);
    void (*apply)(UserModel&, bool on);
    const char* eventOn;
    const char* eventOff;
};

// 0.125 and 1.0 when on, each times the player's volume level.
void applyMusic(UserModel& user, bool) { user.applyMusicVolume(); }
void applySoundFx(UserModel& user, bool) { user.applyEffectsVolume(); }
void applyNothing(UserModel&, bool) {}

const SwitchDef SWITCHES[3] = {
    {"Music", &UserModel::getIsMusic, &UserModel::setIsMusic, applyMusic, "Set_Music_On", "Set_Music_Off"},
    {"Sound Fx", &UserModel::getIsSoundFx, &UserModel::setIsSoundFx, applySoundFx, "Set_SoundFx_On", "Set_SoundFx_Off"},
    {"Vibration", &UserModel::getIsVibrate, &UserModel::setIsVibrate, applyNothing, "Set_Vibration_On",
     "Set_Vibration_Off"},
};

const char* switchImage(bool on) { return on ? "on_btn.png" : "off_btn.png"; }

void flip(ve::ui::Button* button, const SwitchDef& def) {
    uikit::playButtonSound();
    UserModel& user = *UserModel::getInstance();
    (user.*def.set)(!(user.*def.get)());
    const bool on = (user.*def.get)();
    button->loadTextureNormal(switchImage(on));
    button->loadTexturePressed(switchImage(on));
    def.apply(user, on);
    PluginHelper::logFireBaseEvent(on ? def.eventOn : def.eventOff);
}

}  // namespace

ve::Scene* OptionScene::createScene() { return uikit::sceneWith(create()); }

OptionScene* OptionScene::create() { return ve::createObject<OptionScene>(); }

bool OptionScene::init() {
    if (!ve::Layer::init()) return false;
    ve::Size visible = ve::Director::getInstance()->getVisibleSize();
    visibleWidth_ = visible.width;
    visibleHeight_ = visible.height;
    user_ = UserModel::getInstance();
    loadLayer();
    return true;
}

void OptionScene::loadLayer() {
    BackgroundLayer::addStill(this);
    HardKeyLayer::addTo(this, this);
    ve::Sprite* panel =
        uikit::addPanel(this, "popup_bg.png", ve::Vec2(0.5f, 1), ve::Vec2(0.5f * visibleWidth_, 0.97f * visibleHeight_));
    const float pw = panel->getContentSize().width;
    const float ph = panel->getContentSize().height;
    // The rows' text is 1.5 times 0.04 of the panel's width, the title 1.35 times.
    const float titleSize = 0.04f * pw;
    uikit::addPanelTitle(panel, "OPTIONS", 1.35f * titleSize);
    uikit::addBackButton(this, [this] { leave(); });

    ve::Vec2 labelPosition(0.2f * pw, 0.7f * ph);
    for (const SwitchDef& def : SWITCHES) {
        // White with the house outline: the panel's dark blue is no ground for a dark text.
        const float labelSize = 1.5f * titleSize;
        ve::Label* label =
            uikit::addLabel(panel, {def.label, "fonts/arial_black.ttf", labelSize, ve::Color3B::WHITE,
                                    static_cast<int>(0.08f * labelSize), ve::Vec2(0, 1), labelPosition});
        const float labelHeight = label ? label->getContentSize().height : 0;
        const bool on = ((*user_).*def.get)();
        ve::ui::Button* button = uikit::makeButton(
        switchImage(on), ve::Vec2(1, 0.5f), ve::Vec2(0.8f * pw, labelPosition.y - 0.5f * labelHeight), nullptr);
        uikit::onTouchEnded(button, [button, &def] { flip(button, def); });
        panel->addChild(button);
        labelPosition.y -= 1.75f * labelHeight;
    }
}

void OptionScene::leave() {
    uikit::playButtonSound();
    user_->commitSetting();
    ve::Director::getInstance()->popScene();
}

void OptionScene::onFirstKeyClick() { leave(); }

void OptionScene::onDoubleKey() {
    logEnter("virtual void OptionScene::onDoubleKey()");
}
