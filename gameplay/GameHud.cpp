// The head-up display: pause button, level label, health bar, coin counter with flying coins,
// the progress runner, the shoot button, the five weapon buttons and firing.
#include "gameplay/GameHud.h"

#include "data/LevelModel.h"
#include "data/UserModel.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/text/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "gameplay/LevelEntities.h"
#include "gameplay/LevelStage.h"
#include "gameplay/entities/GameItem.h"
#include "gameplay/entities/Ninja.h"
#include "gameplay/entities/NinjaWeapon.h"
#include "gameplay/entities/PhysicsShapeCache.h"
#include "gameplay/entities/ShopStock.h"
#include "gameplay/entities/WeaponButton.h"
#include "gameplay/entities/WeaponRack.h"
#include "util/GameLog.h"
#include "util/HouseStyle.h"
#include "util/UiKit.h"
#include "util/cuti.h"

namespace {

using housestyle::DARK_GREEN_OUTLINE;
using housestyle::TITLE_FONT;

constexpr int Z_SHOOT_BUTTON = 101;
// Above the shoot button, and both are above the other HUD parts, which are added at 0.
constexpr int Z_WEAPON_BUTTON = 111;
constexpr float LEVEL_LABEL_SIZE = 0.0275f;  // of W
// The key under which StartSmallNinjaRun stores the animation in the shared cache and finds it
// again.
constexpr const char* SMALL_NINJA_ANIMATION = "SMALL_NINJA_ANIMATION";

/// A sprite of the picture, or an empty one when it is missing (so the HUD never holds null).
ve::Sprite* hudSprite(const char* picture) {
    ve::Sprite* sprite = ve::Sprite::create(picture);
    return sprite ? sprite : ve::Sprite::create();
}

}  // namespace

// The stage and the entities are kept as references, so both must outlive the HUD.
GameHud::GameHud(const LevelStage& stage, LevelEntities& entities)
    : stage_(stage),
      entities_(entities),
      levelModel_(LevelModel::getInstance()),
      userModel_(UserModel::getInstance()) {}

GameHud::~GameHud() {
    for (auto& button : weaponButtons_) {
        // Each button gets prepareRemove while it still exists, then is destroyed. Slots are null
        // if addAllWeaponButton never ran.
        if (button) button->prepareRemove();
        button.reset();
    }
}

void GameHud::addPauseButtonAndLevelLabel(std::function<void()> onPause) {
    const float w = stage_.visibleSize.width, h = stage_.visibleSize.height;
    pauseButton_ =
        uikit::makeButton("pause_btn.png", ve::Vec2(1, 1), ve::Vec2(0.99f * w, 0.99f * h), std::move(onPause));
    if (pauseButton_) {
        pauseButton_->setSwallowTouches(true);
        stage_.node->addChild(pauseButton_, 0);
        // The level takes no menu focus, so the name shows only under a resting mouse pointer.
        uikit::addFocusName(pauseButton_, "PAUSE");
    }
    const int level = levelModel_->getLevel();
    const float base = LEVEL_LABEL_SIZE * uikit::artWidth();
    // Longer numbers get smaller letters to limit the label's width: level 7 uses the full size,
    // 42 uses 90% and 123 uses 80%.
    const float size = level < 10 ? base : (level < 100 ? 0.9f * base : 0.8f * base);
    levelLabel_ = ve::Label::createWithTTF("LEVEL " + cuti::doubleToString(level), TITLE_FONT, size);
    if (!levelLabel_) return;
    levelLabel_->setAnchorPoint(ve::Vec2(0.5f, 1));
    levelLabel_->setPosition(0.5f * w, 0.975f * h);
    levelLabel_->setTextColor(ve::Color4B::WHITE);
    // Taken from base rather than size, so the outline keeps its width when the letters shrink: a
    // base of 30 gives 4.
    levelLabel_->enableOutline(DARK_GREEN_OUTLINE, static_cast<int>(base * 0.15f));
    uikit::addLabelPlate(levelLabel_);  // white letters over any sky
    stage_.node->addChild(levelLabel_, 0);
}

// Must run before drawCoin and addLevelProgress, which both place their parts from bloodBg_
// without a null check.
void GameHud::drawBlood() {
    bloodBg_ = hudSprite("blood_bg.png");
    bloodBg_->setAnchorPoint(ve::Vec2(0, 1));
    bloodBg_->setPosition(0.005f * stage_.visibleSize.width, 0.99f * stage_.visibleSize.height);
    stage_.node->addChild(bloodBg_, 0);
    bloodSlide_ = hudSprite("blood_slide.png");
    // With the anchor on the left edge, scaling x moves only the right end, so the bar empties
    // from right to left.
    bloodSlide_->setAnchorPoint(ve::Vec2(0, 0.5f));
    const ve::Size bg = bloodBg_->getContentSize();
    // In the background's own coordinates, as the slide is its child. The full slide ends at 95%
    // of the width: a background 200 wide and a slide 150 wide give x = 190 - 150 = 40.
    bloodSlide_->setPosition(0.95f * bg.width - bloodSlide_->getContentSize().width, 0.535f * bg.height);
    bloodBg_->addChild(bloodSlide_);
    // Turns percent into a scale: 75 becomes 0.75.
    bloodSlide_->setScaleX(static_cast<float>(entities_.getPlayer()->getBloodPercent()) * 0.01f);
}

void GameHud::drawCoin() {
    // The top left corner for icon and plate, a small gap below the health bar: a bar at y = 990
    // and 60 high gives 990 - 63 = 927.
    const ve::Vec2 corner(bloodBg_->getPositionX(),
                          bloodBg_->getPositionY() - 1.05f * bloodBg_->getContentSize().height);
    coinIcon_ = hudSprite("Coin_01_35pc.png");
    coinIcon_->setAnchorPoint(ve::Vec2(0, 1));
    coinIcon_->setPosition(corner);
    stage_.node->addChild(coinIcon_, 0);
    // Hidden but kept, because addCoinFlyingAnimation reads its position and size as the coins'
    // target.
    coinIcon_->setVisible(false);
    ve::Sprite* plate = hudSprite("coin_bg.png");
    plate->setAnchorPoint(ve::Vec2(0, 1));
    plate->setPosition(corner);
    stage_.node->addChild(plate, 0);
    const ve::Size size = plate->getContentSize();
    coinLabel_ =
        ve::Label::createWithTTF(cuti::doubleToString(userModel_->getCoin()), TITLE_FONT,
                                 housestyle::COIN_COUNT_SIZE * size.height, ve::Size::ZERO, ve::TextHAlignment::CENTER);
    if (!coinLabel_) return;
    coinLabel_->setTextColor(ve::Color4B::WHITE);
    coinLabel_->enableOutline(DARK_GREEN_OUTLINE, static_cast<int>(housestyle::COIN_COUNT_OUTLINE * size.height));
    coinLabel_->setAnchorPoint(ve::Vec2(0.5f, 0.5f));
    coinLabel_->setPosition(0.6f * size.width, 0.5f * size.height);
    plate->addChild(coinLabel_);
}

void GameHud::updateCoinValue() {
    if (coinLabel_) coinLabel_->setString(cuti::doubleToString(userModel_->getCoin()));
}

// Launches one coin, then calls itself with count - 1 after 0.1 s, so a count of 3 starts coins at
// 0, 0.1 and 0.2 s. It needs coinIcon_, so drawCoin must have run.
void GameHud::addCoinFlyingAnimation(float x, float y, int count, int value) {
    logEnter("void GameHud::addCoinFlyingAnimation(float, float, int, int)");
    GAME_LOG("count: %d", count);
    if (count <= 0) return;
    ve::Sprite* coin = ve::Sprite::create("Coin_01.png");
    if (coin) {
        coin->setAnchorPoint(ve::Vec2(0.5f, 0.5f));
        coin->setPosition(x, y);
        stage_.node->addChild(coin);
        coin->setScale(0.5f);
        const ve::Size icon = coinIcon_->getContentSize();
        // The icon is anchored at its top left corner, so half its size to the right and down is
        // its middle.
        const ve::Vec2 target(coinIcon_->getPositionX() + 0.5f * icon.width,
                              coinIcon_->getPositionY() - 0.5f * icon.height);
        // Flight time grows with distance at half a second per stage height: 300 on a stage 600
        // high takes 0.25 s. Shrinking and moving share this time and so end together.
        const float t = cuti::getDistance(x, y, target.x, target.y) / stage_.visibleSize.height * 0.5f;
        coin->runAction(ve::ScaleTo::create(t, 0.35f));
        coin->runAction(
            ve::Sequence::create({ve::MoveTo::create(t, target), ve::CallFunc::create([this, coin, count, value] {
                                      coin->stopAllActions();
                                      coin->removeFromParent();
                                      GAME_LOG("++++++ coin is removed...");
                                      if (!coinLabel_) return;
                                      // The profile may already hold the full sum, so the earlier
                                      // coins count up from the number on the label and the last
                                      // one writes the true balance. From 50 with 3 coins worth 1,
                                      // the label shows 51, 52 and then the profile's 53.
                                      if (count > 1) {
                                          int shown = static_cast<int>(cuti::stringToDouble(coinLabel_->getString()));
                                          coinLabel_->setString(cuti::doubleToString(shown + value));
                                      } else {
                                          updateCoinValue();
                                      }
                                  })}));
    }
    // Outside the check on coin, so the chain runs on even when the picture is missing.
    if (count > 1) {
        // Runs on the layer, not on the coin, whose actions are stopped on arrival and could take
        // the rest of the chain with them.
        stage_.node->runAction(ve::Sequence::create(
            {ve::DelayTime::create(0.1f),
             ve::CallFunc::create([this, x, y, count, value] { addCoinFlyingAnimation(x, y, count - 1, value); })}));
    }
}

// Fits the bar between the health bar and the level label, so drawBlood must come first. Without a
// label, the middle of the stage serves as the limit.
void GameHud::addLevelProgress() {
    progressBar_ = hudSprite("loading_bar.png");
    ve::Sprite* flag = hudSprite("destination_flag.png");
    flag->setScale(0.3f);
    progressRunner_ = hudSprite("small_Run_000.png");
    const float labelX = levelLabel_ ? levelLabel_->getPositionX() : 0.5f * stage_.visibleSize.width;
    const float labelW = levelLabel_ ? levelLabel_->getContentSize().width : 0.0f;
    // Leaves room for the label and the scaled flag: a label 200 wide at x = 500 and a flag 100
    // wide at scale 0.3 give 500 - 120 - 30 = 350.
    const float right = labelX - 0.6f * labelW - flag->getContentSize().width * flag->getScaleX();
    const float length = right - (bloodBg_->getPositionX() + 1.2f * bloodBg_->getContentSize().width);
    progressBar_->setAnchorPoint(ve::Vec2(1, 0));
    progressBar_->setPosition(right, bloodBg_->getPositionY() - 0.95f * bloodBg_->getContentSize().height);
    stage_.node->addChild(progressBar_, 0);
    const float barWidth = progressBar_->getContentSize().width;
    // Stretches the picture to the free length: 165 to fill with a bar 330 wide gives 0.5. A
    // picture without width keeps scale 1, which avoids a division by zero.
    progressBar_->setScale(barWidth > 0 ? length / barWidth : 1.0f, 0.2f);
    // The bar is not shown, but its right end and scaled width remain the track that
    // updateLevelProgress measures.
    progressBar_->setVisible(false);
    progressRunner_->setAnchorPoint(ve::Vec2(0.5f, 0));
    progressRunner_->setPosition(progressBar_->getPositionX() - barWidth * progressBar_->getScaleX(),
                                 progressBar_->getPositionY() + 0.1f * progressRunner_->getContentSize().height);
    progressRunner_->setScale(0.9f);
    StartSmallNinjaRun();
    flag->setAnchorPoint(ve::Vec2(0, 1));
    flag->setPosition(progressBar_->getPositionX(), 0.995f * stage_.visibleSize.height);
    stage_.node->addChild(flag, 0);
    stage_.node->addChild(progressRunner_, 0);
}

int GameHud::updateLevelProgress(float p) {
    if (progressRunner_ && progressBar_) {
        // The bar is anchored at its right end, so the missing share is taken off from there. With
        // the end at 350 and a length of 165, p = 0.25 gives 350 - 123.75 = 226.25. p is not
        // limited here; getProgress caps it at 1.
        progressRunner_->setPositionX(progressBar_->getPositionX() -
                                      (1 - p) * progressBar_->getContentSize().width * progressBar_->getScaleX());
    }
    // The cast drops the fraction, so 0.259 returns 25. The value is returned even when there is
    // no runner.
    return static_cast<int>(p * 100);
}

void GameHud::StartSmallNinjaRun() {
    if (!progressRunner_) return;
    ve::AnimationCache& cache = ve::AnimationCache::getInstance();
    // The eight frames are loaded once and reused through the cache, also by a later HUD while the
    // entry is there.
    ve::Animation* animation = cache.getAnimation(SMALL_NINJA_ANIMATION);
    if (!animation) {
        animation = ve::Animation::create();
        for (int i = 0; i < 8; ++i)
            animation->addSpriteFrameWithFile("small_Run_00" + cuti::doubleToString(i) + ".png");
        animation->setDelayPerUnit(0.08f);
        // One pass of 8 x 0.08 = 0.64 s; the endless running comes from RepeatForever below.
        animation->setLoops(1);
        cache.addAnimation(animation, SMALL_NINJA_ANIMATION);
    }
    if (ve::Animate* animate = ve::Animate::create(animation))
        progressRunner_->runAction(ve::RepeatForever::create(animate));
}

void GameHud::addButton() {
    // The basic weapon goes straight to onPlayerUseWeapon, without the button-to-weapon mapping
    // the five other buttons use.
    shootButton_ = uikit::makeButton("weapon_btn_black.png", ve::Vec2(1, 0),
                                     ve::Vec2(0.98f * stage_.visibleSize.width, 0.05f * stage_.visibleSize.height),
                                     [this] { onPlayerUseWeapon(WEAPON_BASIC); });
    if (shootButton_) stage_.node->addChild(shootButton_, Z_SHOOT_BUTTON);
}

void GameHud::addAllWeaponButton() {
    // The slot number is the button type, which is what getWeaponButton relies on.
    for (int t = 0; t < WEAPON_BUTTON_COUNT; ++t)
        weaponButtons_[t] = WeaponButton::initWithType(static_cast<WEAPON_BUTTON_TYPE>(t));
    // The array of views is a temporary that lasts until this statement ends, so its address must
    // not be kept beyond the call.
    placeWeaponButtons(weaponButtonViews().data(), stage_.node, Z_WEAPON_BUTTON, this, stage_.visibleSize);
}

void GameHud::onWeaponFire(WeaponButton* button) {
    if (button) fireWithWeaponType(button->getType());
}

void GameHud::fireWithWeaponType(WEAPON_BUTTON_TYPE type) {
    WEAPON_TYPE weapon;
    // weapon has no value until weaponTypeForButton fills it, so it is read only when that call
    // returns true; a type without a weapon fires nothing.
    if (weaponTypeForButton(type, &weapon)) onPlayerUseWeapon(weapon);
}

// The shoot button and the weapon buttons meet here. The weapon is made for the player, its sprite
// goes on the stage, and the entities take ownership of the weapon.
void GameHud::onPlayerUseWeapon(WEAPON_TYPE type) {
    Ninja* player = entities_.getPlayer();
    std::unique_ptr<NinjaWeapon> weapon = makePlayerWeapon(player, type);
    // Covers a missing weapon, item or sprite alike: the method then returns with nothing added to
    // stage or list.
    ve::Sprite* sprite = weapon && weapon->getItem() ? weapon->getItem()->getSprite() : nullptr;
    if (!sprite) return;
    // Only types that have a body name get a physics shape; the others are fired without this
    // step.
    if (const char* body = weaponBodyName(type)) PhysicsShapeCache::getInstance()->setBodyOnSprite(body, sprite, -1);
    stage_.node->addChild(sprite, 0);
    entities_.addWeapon(std::move(weapon));
}

void GameHud::updateWeaponWithShopItems() {
    logEnter("void GameHud::updateWeaponWithShopItems()");
    applyShopStockFromProfile(weaponButtonViews().data(), WEAPON_BUTTON_COUNT, entities_.getPlayer());
}

void GameHud::stopSmallNinjaRun() {
    // Stops whatever actions the runner has, not just the running animation. Its position stays,
    // and updateLevelProgress can still move it.
    if (progressRunner_) progressRunner_->stopAllActions();
}

float GameHud::getBloodFill() const { return bloodSlide_ ? bloodSlide_->getScaleX() : 1.0f; }

void GameHud::setBloodFill(float share) {
    // The share goes in as it is, so the caller keeps it between 0 and 1; a larger one would
    // stretch the slide past its full length.
    if (bloodSlide_) bloodSlide_->setScaleX(share);
}

WeaponButton* GameHud::getWeaponButton(int type) const {
    // The type comes in as a plain int, so it is checked before it indexes the array.
    if (type < 0 || type >= WEAPON_BUTTON_COUNT) return nullptr;
    return weaponButtons_[type].get();
}

// Builds a fresh array on each call; the pointers are good only as long as weaponButtons_ holds
// the buttons.
std::array<WeaponButton*, WEAPON_BUTTON_COUNT> GameHud::weaponButtonViews() const {
    std::array<WeaponButton*, WEAPON_BUTTON_COUNT> views{};
    for (int t = 0; t < WEAPON_BUTTON_COUNT; ++t) views[t] = weaponButtons_[t].get();
    return views;
}
