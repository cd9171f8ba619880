/*
 * Builds the win screen from the player's saved balance and the star count for the level, then
 * runs it entirely through timed actions. init makes the panel and the star background first,
 * because updateCoin and updateStar place and measure their sprites on those two nodes. From then
 * on two independent animations play: stars fly into their slots, and a tagged repeating action on
 * the panel counts the coin label up to the balance. The buttons work from the start and do not
 * wait for either animation.
 */
#include "screens/CompleteLevelScene.h"

#include <algorithm>
#include <climits>

#include "app/HardKeyLayer.h"
#include "app/HostConfig.h"
#include "app/PluginHelper.h"
#include "data/LevelModel.h"
#include "data/UserModel.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/loop/Director.h"
#include "engine/text/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "gameplay/entities/GameItem.h"
#include "gameplay/world/BackgroundLayer.h"
#include "screens/ExitGamePopUp.h"
#include "screens/LevelLoadingScene.h"
#include "screens/PopUpLinks.h"
#include "screens/SelectLevelScene.h"
#include "screens/ShopScene.h"
#include "util/GameLog.h"
#include "util/UiKit.h"

namespace {
constexpr int COUNTING_TAG = 1234;
}  // namespace

ve::Scene* CompleteLevelScene::createScene() { return uikit::sceneWith(create()); }

CompleteLevelScene* CompleteLevelScene::create() { return ve::createObject<CompleteLevelScene>(); }

// The visible size is stored before loadLayer, which places the panel by it. loadLayer in turn has
// to come before the two update calls, since both use panel_ or starBackground_ without a null
// check.
bool CompleteLevelScene::init() {
    if (!ve::Layer::init()) return false;
    ve::Size visible = ve::Director::getInstance()->getVisibleSize();
    visibleWidth_ = visible.width;
    visibleHeight_ = visible.height;
    loadLayer();
    updateCoin(UserModel::getInstance()->getCoin());
    updateStar(LevelModel::getInstance()->calculateStar());
    return true;
}

void CompleteLevelScene::loadLayer() {
    BackgroundLayer::addStill(this);
    HardKeyLayer::addTo(this, this);
    panel_ = uikit::addPanel(this, "popup_bg_super_width.png", ve::Vec2(0.5f, 1),
                             ve::Vec2(0.5f * visibleWidth_, 0.97f * visibleHeight_));
    const float w = panel_->getContentSize().width;
    const float h = panel_->getContentSize().height;
    uikit::addPanelTitle(panel_, "LEVEL CLEARED!", 0.035f * uikit::artWidth());
    starBackground_ = uikit::makeSprite("win_star_bg_empty.png", ve::Vec2(0.5f, 1), ve::Vec2(0.5f * w, 0.82f * h));
    panel_->addChild(starBackground_);
    addButtonRow();
}

// Entries, captions and the made buttons are matched by index, so a button added or moved in one
// list has to change in the other, along with the count of 6 and the 13 gaps below. SHOP pushes
// its scene and leaves this one underneath to come back to, while NEXT and HOME replace it.
void CompleteLevelScene::addButtonRow() {
    ve::Director* director = ve::Director::getInstance();
    const std::vector<uikit::ButtonEntry> entries = {
        {"right_btn.png", [this] { goToNextLevel(); }},
        {"shop_btn.png", [director] { director->pushScene(ShopScene::createScene()); }},
        {"facebook_btn.png", [] { PluginHelper::shareFacebookDialog(uikit::SHARE_TEXT); }},
        {"cup_btn.png", [] { PluginHelper::showAchievementBoard(); }},
        {"star_btn.png", [] { openStorePage(); }},
        {"home_btn.png", [director] { director->replaceScene(SelectLevelScene::createScene()); }},
    };
    const char* const captions[6] = {"NEXT", "SHOP", "SHARE", "AWARDS", "RATE", "HOME"};
    const std::vector<ve::ui::Button*> buttons = uikit::makeSoundedButtons(entries, ve::Vec2(0, 0));
    const float w = panel_->getContentSize().width;
    const float h = panel_->getContentSize().height;
    float buttonWidth = 0, gap = 0;
    for (int i = 0; i < 6; ++i) {
        ve::ui::Button* button = buttons[i];
        // Button 4 is RATE: its own star_btn.png also serves as its pressed picture.
        if (i == 4) button->loadTexturePressed(entries[i].image);
        button->setScale(0.9f);
        // All six buttons are taken to be as wide as the first. The free width is cut into 13
        // gaps: four left of the row, five between buttons, four right of it. With w = 1120 and a
        // scaled width of 100 the gap is 40, so the left edges run from 160 to 860 in steps of
        // 140, and the last button ends at 960, again 160 from the edge.
        if (i == 0) {
            buttonWidth = 0.9f * button->getContentSize().width;
            gap = (w - 6 * buttonWidth) / 13;
        }
        // Raised by the captions' height, so the words under the icons stay inside the panel.
        button->setPosition(ve::Vec2(4 * gap + i * (buttonWidth + gap), 0.1f * h + uikit::buttonCaptionHeight()));
        panel_->addChild(button);
        uikit::addButtonCaption(button, captions[i]);
    }
}

// The level info is loaded before the enemy types and the level number are read, so the loading
// scene, the log line and the event name all describe the level that loadLevelInfo left in the
// model. For level 7 the event is "Next_Level_To_7".
void CompleteLevelScene::goToNextLevel() {
    LevelModel* levels = LevelModel::getInstance();
    levels->loadLevelInfo();
    std::vector<int> kinds = levels->getLevelEnemyTypes();
    GAME_LOG("Level: %d", levels->getLevel());
    PluginHelper::logFireBaseEvent("Next_Level_To_" + uikit::decimal(levels->getLevel()));
    ve::Director::getInstance()->replaceScene(LevelLoadingScene::createScene(kinds));
}

void CompleteLevelScene::updateStar(int stars) {
    // Requested each time the screen is built with three stars, not just on the first such win.
    if (stars > 2) PluginHelper::unlockAchievement(HostConfig::ACHIEVEMENT_THREE_STARS);
    const float sw = starBackground_->getContentSize().width;
    const float sh = starBackground_->getContentSize().height;
    // The middle slot is made first because its width spaces the other two, 1.15 slot widths to
    // either side. The slots lie in the star background's coordinates, and so do the stars'
    // flights and the particle bursts.
    ve::Sprite* middle = uikit::makeSprite("none_star.png", ve::Vec2(0.5f, 0.5f), ve::Vec2(0.5f * sw, 0.25f * sh));
    const float slotW = middle->getContentSize().width;
    const ve::Vec2 slots[3] = {ve::Vec2(middle->getPositionX() - 1.15f * slotW, middle->getPositionY()),
                               middle->getPosition(),
                               ve::Vec2(middle->getPositionX() + 1.15f * slotW, middle->getPositionY())};
    starBackground_->addChild(uikit::makeSprite("none_star.png", ve::Vec2(0.5f, 0.5f), slots[0]));
    starBackground_->addChild(middle);
    starBackground_->addChild(uikit::makeSprite("none_star.png", ve::Vec2(0.5f, 0.5f), slots[2]));

    // Each flight takes 0.5 s, so the stars land at about 0.51, 1.0 and 1.5 s, one arriving
    // roughly as the next leaves. Slots and delays have three entries, hence the cap at 3 in the
    // loop; a count of 0 leaves just the empty slots.
    const float delays[3] = {0.01f, 0.5f, 1.0f};
    for (int i = 0; i < std::min(stars, 3); ++i) {
        ve::Sprite* star = uikit::makeSprite("win_star_6.png", ve::Vec2(0.5f, 0.5f),
                                             ve::Vec2(-0.5f * visibleWidth_, 0.35f * visibleHeight_));
        starBackground_->addChild(star);
        // Copied so that the callback can hold it by value: slots is a local array and is gone by
        // the time the star lands.
        const ve::Vec2 target = slots[i];
        star->runAction(ve::Sequence::create({ve::DelayTime::create(delays[i]), ve::MoveTo::create(0.5f, target),
                                              ve::CallFunc::create([this, target] {
                                                  uikit::playButtonSound();
                                                  addParticle("star_level_win_particle.plist", target.x, target.y);
                                              }),
                                              ve::ScaleTo::create(0.25f, 1.35f), ve::ScaleTo::create(0.25f, 1.0f)}));
    }
}

void CompleteLevelScene::addParticle(const std::string& file, float x, float y) {
    ve::ParticleSystem* particles = ve::ParticleSystem::create(file);
    // Without its particle file a star still lands, sounds and pulses; just the burst is left out.
    if (!particles) return;
    particles->setAnchorPoint(ve::Vec2(0.5f, 0.5f));
    particles->setPosition(ve::Vec2(x, y));
    particles->setAutoRemoveOnFinish(true);
    starBackground_->addChild(particles);
}

void CompleteLevelScene::updateCoin(int coins) {
    const float w = panel_->getContentSize().width;
    const float h = panel_->getContentSize().height;
    // Label and coin share one line and stand on either side of the panel's middle: the number
    // ends at 0.49 of the width and the coin starts at 0.51, so a longer number grows to the left,
    // away from the coin.
    const float size = 0.05f * uikit::artWidth();
    ve::Label* label =
        uikit::addLabel(panel_, {"0", uikit::TITLE_FONT, size, ve::Color3B::WHITE, static_cast<int>(0.15f * size),
                                 ve::Vec2(1, 0.5f), ve::Vec2(0.49f * w, 0.45f * h)});
    ve::Sprite* coin = uikit::makeSprite("Coin_01.png", ve::Vec2(0, 0.5f), ve::Vec2(0.51f * w, 0.45f * h));
    panel_->addChild(coin);
    if (ve::Animation* animation = GameItem::addAnimation("COIN_ANIMATION", "Coin_0", 4, 0.08f, 1)) {
        coin->runAction(ve::RepeatForever::create(ve::Animate::create(animation)));
    }
    coin->setScale(0.75f);

    shownCoin_ = 0;
    // For 1 to 19 coins a twentieth is less than one whole coin and the count would never move;
    // count one coin a tick instead so it still ends on the balance and pulses.
    const float step = (coins > 0 && coins < 20) ? 1.0f : coins / 20.0f;
    ve::Node* panel = panel_;
    // Each tick shows the current value first and then advances it, so the first one shows 0. With
    // 100 coins the step is 5: tick 20 shows 95 and reaches exactly 100, which is not yet past the
    // target, and tick 21 ends the count after about 1.05 s. Fractions are dropped at every tick:
    // with 39 coins the step of 1.95 moves the value by 1, and tick 39 goes from 38 to 39.95,
    // writes 39 and stops.
    auto tick = [this, label, coins, step, coin, panel] {
        if (label) label->setString(uikit::decimal(shownCoin_));
        // In double: near a full purse the next value is past what an int holds.
        const double next = static_cast<double>(shownCoin_) + step;
        shownCoin_ = static_cast<int>(std::min(next, static_cast<double>(INT_MAX)));
        // The last value is written from coins itself, as the steps seldom hit it exactly.
        // Stopping by tag ends the repeating action, so the coin pulses once and returns to its
        // resting scale of 0.75.
        if (next > coins && panel->getActionByTag(COUNTING_TAG)) {
            if (label) label->setString(uikit::decimal(coins));
            panel->stopActionByTag(COUNTING_TAG);
            coin->runAction(
                ve::Sequence::create({ve::ScaleTo::create(0.25f, 1.0f), ve::ScaleTo::create(0.25f, 0.75f)}));
        }
    };
    ve::Action* counting =
        ve::RepeatForever::create(ve::Sequence::create({ve::DelayTime::create(0.05f), ve::CallFunc::create(tick)}));
    // The tag has to be on the action before it runs, because the tick finds and stops its own
    // action by it.
    counting->setTag(COUNTING_TAG);
    panel_->runAction(counting);
}

// A single press toggles the exit pop-up over this screen; a double press does nothing here except
// log.
void CompleteLevelScene::onFirstKeyClick() { ExitGamePopUp::toggleOn(this); }

void CompleteLevelScene::onDoubleKey() { logEnter("virtual void CompleteLevelScene::onDoubleKey()"); }
