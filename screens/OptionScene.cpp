/*
 * Shows the player's options as three pages on one panel, with a row of tabs below it. init
 * fetches the user model and builds all pages at once; showPage then only changes which one is
 * visible and which tab is marked. Switches act on the user model as soon as they are touched,
 * through the SWITCHES table and flip. Both the back button and the back key go through leave,
 * which commits the settings before the scene is popped.
 */
#include "screens/OptionScene.h"

#include <vector>

#include "app/HardKeyLayer.h"
#include "app/PluginHelper.h"
#include "data/GameSettings.h"
#include "data/UserModel.h"
#include "engine/loop/Director.h"
#include "engine/text/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/ui/Button.h"
#include "gameplay/world/BackgroundLayer.h"
#include "screens/ControlsPage.h"
#include "screens/PlateButton.h"
#include "screens/SettingsPage.h"
#include "util/GameLog.h"
#include "util/UiKit.h"

namespace {

/// One switch of the screen: its label, how it reads and writes the profile, what else it changes.
struct SwitchDef {
    const char* label;
    bool (UserModel::*get)();
    void (UserModel::*set)(bool);
    // Called by flip after set, so it can read the new state from the model.
    void (*apply)(UserModel&, bool on);
    const char* eventOn;
    const char* eventOff;
};

// 0.125 and 1.0 when on, each times the player's volume level.
void applyMusic(UserModel& user, bool) { user.applyMusicVolume(); }
void applySoundFx(UserModel& user, bool) { user.applyEffectsVolume(); }
// Gives the vibration row something to call, so flip needs no null check.
void applyNothing(UserModel&, bool) {}

const SwitchDef SWITCHES[3] = {
    {"Music", &UserModel::getIsMusic, &UserModel::setIsMusic, applyMusic, "Set_Music_On", "Set_Music_Off"},
    {"Sound Fx", &UserModel::getIsSoundFx, &UserModel::setIsSoundFx, applySoundFx, "Set_SoundFx_On", "Set_SoundFx_Off"},
    {"Vibration", &UserModel::getIsVibrate, &UserModel::setIsVibrate, applyNothing, "Set_Vibration_On",
     "Set_Vibration_Off"},
};

const char* switchImage(bool on) { return optionSwitchImage(on); }

/// The tabs' words, in page order.
const char* const TAB_TITLES[OPTION_PAGE_COUNT] = {"SWITCHES", "VOLUME & SCREEN", "CONTROLS"};
/// The tabs' text size as a share of the panel's width, and their gap as a share of their height.
constexpr float TAB_TEXT_SIZE = 0.032f;
constexpr float TAB_GAP = 0.5f;

// Turns one switch over. The state is read back from the model after the write, so the picture,
// the applied effect and the logged event agree with what the model holds. The click sound is
// requested first, before a change to Sound Fx is applied.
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
    // Must be set before loadLayer, as the switches page reads each switch's state through it.
    user_ = UserModel::getInstance();
    loadLayer();
    return true;
}

void OptionScene::loadLayer() {
    BackgroundLayer::addStill(this);
    HardKeyLayer::addTo(this, this);
    ve::Sprite* panel = uikit::addPanel(this, "popup_bg.png", ve::Vec2(0.5f, 1),
                                        ve::Vec2(0.5f * visibleWidth_, 0.97f * visibleHeight_));
    const float pw = panel->getContentSize().width;
    const float ph = panel->getContentSize().height;
    // The rows' text is 1.5 times 0.04 of the panel's width, the title 1.35 times.
    const float titleSize = 0.04f * pw;
    uikit::addPanelTitle(panel, "OPTIONS", 1.35f * titleSize);
    uikit::addBackButton(this, [this] { leave(); });

    // This page is already added to the panel by addSwitchesPage; the other two are added in the
    // loop below, which passes over a page that could not be made.
    pages_[OPTION_PAGE_SWITCHES] = addSwitchesPage(panel, titleSize);
    settingsPage_ = SettingsPage::create(ve::Size(pw, ph));
    controlsPage_ = ControlsPage::create(ve::Size(pw, ph));
    pages_[OPTION_PAGE_SETTINGS] = settingsPage_;
    pages_[OPTION_PAGE_CONTROLS] = controlsPage_;
    for (ve::Node* page : {pages_[OPTION_PAGE_SETTINGS], pages_[OPTION_PAGE_CONTROLS]})
        if (page) panel->addChild(page);
    // The tabs have to exist before showPage, which marks the chosen one.
    addTabs(panel);
    showPage(OPTION_PAGE_SWITCHES);
}

// Lays the rows out from the top down. Labels hang from their top left corner, each button is
// centred on its label's height, and the next row starts 1.75 label heights lower. With ph = 800
// and labels 60 high, the label tops are at 560, 455 and 350 and the button centres at 530, 425
// and 320.
ve::Node* OptionScene::addSwitchesPage(ve::Sprite* panel, float titleSize) {
    ve::Node* page = ve::Node::create();
    panel->addChild(page);
    const float pw = panel->getContentSize().width;
    const float ph = panel->getContentSize().height;
    ve::Vec2 labelPosition(0.2f * pw, 0.7f * ph);
    for (const SwitchDef& def : SWITCHES) {
        // White with the house outline: the panel's dark blue is no ground for a dark text.
        const float labelSize = 1.5f * titleSize;
        ve::Label* label = uikit::addLabel(page, {def.label, "fonts/arial_black.ttf", labelSize, ve::Color3B::WHITE,
                                                  static_cast<int>(0.08f * labelSize), ve::Vec2(0, 1), labelPosition});
        const float labelHeight = label ? label->getContentSize().height : 0;
        const bool on = ((*user_).*def.get)();
        ve::ui::Button* button = uikit::makeButton(switchImage(on), ve::Vec2(1, 0.5f),
                                                   ve::Vec2(0.8f * pw, labelPosition.y - 0.5f * labelHeight), nullptr);
        // Keeping def by reference is fine because SWITCHES lives as long as the program; a copy
        // local to the loop would not outlast it.
        uikit::onTouchEnded(button, [button, &def] { flip(button, def); });
        page->addChild(button);
        labelPosition.y -= 1.75f * labelHeight;
    }
    return page;
}

// The tabs are children of the screen, not of the panel, so the panel's scale has to be multiplied
// into the text size by hand.
void OptionScene::addTabs(ve::Sprite* panel) {
    // A row centred under the panel, in the room between it and the screen's bottom.
    const float text = TAB_TEXT_SIZE * panel->getContentSize().width * panel->getScaleX();
    const ve::Rect box = panel->getBoundingBox();
    std::vector<PlateButton*> row;
    float width = 0;
    for (int p = 0; p < OPTION_PAGE_COUNT; ++p) {
        const auto page = static_cast<OPTION_PAGE>(p);
        // The position is left at zero until the widths of all tabs are known.
        PlateButton* tab = PlateButton::create(
            {TAB_TITLES[p], text, 0, ve::Vec2(0, 0.5f), ve::Vec2::ZERO, [this, page] { showPage(page); }});
        addChild(tab);
        tabs_[p] = tab;
        row.push_back(tab);
        width += tab->getContentSize().width;
    }
    // Widths of 200, 300 and 250 with a height of 60 give a gap of 30 and a total of 810. Around a
    // panel middle of 960 the tabs then start at 555, 785 and 1115, and the row ends at 1365.
    const float gap = TAB_GAP * row.front()->getContentSize().height;
    width += gap * static_cast<float>(row.size() - 1);
    float x = box.getMidX() - 0.5f * width;
    // Halfway between the screen's bottom and the panel's lower edge.
    const float y = 0.5f * box.getMinY();
    for (PlateButton* tab : row) {
        tab->setPosition(ve::Vec2(x, y));
        x += tab->getContentSize().width + gap;
    }
}

// A page outside the range changes nothing. The controls page is told to stop waiting on each
// valid call, even when the chosen page is the controls page itself.
void OptionScene::showPage(OPTION_PAGE page) {
    if (page < 0 || page >= OPTION_PAGE_COUNT) return;
    if (controlsPage_) controlsPage_->stopWaiting();
    page_ = page;
    for (int p = 0; p < OPTION_PAGE_COUNT; ++p) {
        if (pages_[p]) pages_[p]->setVisible(p == page);
        if (tabs_[p]) tabs_[p]->setIsChosen(p == page);
    }
}

PlateButton* OptionScene::getTab(OPTION_PAGE page) const {
    return page >= 0 && page < OPTION_PAGE_COUNT ? tabs_[page] : nullptr;
}

// Popping comes last: it can release this scene, so no member may be used after it.
void OptionScene::leave() {
    uikit::playButtonSound();
    user_->commitSetting();
    GameSettings::getInstance()->save();
    ve::Director::getInstance()->popScene();
}

void OptionScene::onFirstKeyClick() { leave(); }

// Only logs; leaving is done by the single press.
void OptionScene::onDoubleKey() { logEnter("virtual void OptionScene::onDoubleKey()"); }
