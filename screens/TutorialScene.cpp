/*
 * Runs the tutorial as a row of numbered steps, with taskIdx_ choosing the caption and the guide
 * shown. Step 0 ends when the ninja has run in from the left, steps 1 to 3 end a moment after the
 * player jumps, fires the basic weapon and uses the rack, and steps 4 to 6 end on a timer. Each
 * ending goes through onTaskComplete(), which sets up the next step or, after the last, replaces
 * the scene with the game. The scene owns the ninja, weapons and rack buttons, while their sprites
 * hang in the node tree, so the destructor has to part the two.
 */
#include "screens/TutorialScene.h"

#include "app/HardKeyLayer.h"
#include "app/PluginHelper.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/loop/Director.h"
#include "engine/text/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "gameplay/GameScene.h"
#include "gameplay/entities/GameItem.h"
#include "gameplay/entities/IntroNinja.h"
#include "gameplay/entities/Ninja.h"
#include "gameplay/entities/NinjaWeapon.h"
#include "gameplay/entities/WeaponButton.h"
#include "gameplay/entities/WeaponRack.h"
#include "gameplay/world/BackgroundLayer.h"
#include "gameplay/LevelKeys.h"
#include "gameplay/world/GestureLayer.h"
#include "gameplay/world/PlatformLayer.h"
#include "screens/BackAgainNote.h"
#include "data/GameSettings.h"
#include "engine/input/EventDispatcher.h"
#include "screens/TutorialWords.h"
#include "util/UiKit.h"

namespace {
constexpr float CAPTION_SIZE = 0.06f;  // of the screen's height
// Shared by all the guide hands: addGuideSprite() finds the old ones by this name to remove them,
// and update() finds the jump's hand by it.
const char* GUIDE = "ACTION_GUIDE_SPRITE";
constexpr int JUMP_STEP = 1;

/// A hand sprite that pulses for ever between two scales.
ve::Sprite* makeHand(const ve::Vec2& anchor, const ve::Vec2& position, float scale, float smaller, float rotation) {
    ve::Sprite* hand = uikit::makeSprite("single_tap.png", anchor, position);
    hand->setScale(scale);
    hand->setRotation(rotation);
    hand->setName(GUIDE);
    // One pulse lasts 0.7 seconds and ends at the scale it began with, so the loop repeats without
    // a jump.
    hand->runAction(ve::RepeatForever::create(
        ve::Sequence::create({ve::ScaleTo::create(0.35f, smaller), ve::ScaleTo::create(0.35f, scale)})));
    return hand;
}
}  // namespace

ve::Scene* TutorialScene::createScene() { return uikit::sceneWith(create()); }

TutorialScene* TutorialScene::create() { return ve::createObject<TutorialScene>(); }

bool TutorialScene::init() {
    if (!ve::Layer::init()) return false;
    PluginHelper::hideFbLikeBtn();
    ve::Size visible = ve::Director::getInstance()->getVisibleSize();
    visibleWidth_ = visible.width;
    visibleHeight_ = visible.height;

    background_ = BackgroundLayer::create();
    ground_ = PlatformLayer::create();
    // Both layers stand still during the run-in; update() schedules them again once the ninja is
    // in place. The casts give the list a single element type.
    for (ve::Layer* layer : {static_cast<ve::Layer*>(background_), static_cast<ve::Layer*>(ground_)}) {
        if (!layer) continue;
        addChild(layer);
        layer->unscheduleUpdate();
    }
    if (HardKeyLayer* keys = HardKeyLayer::addTo(this, this)) keys->setBackKeys(isLevelBackKey);

    std::unique_ptr<Ninja> made =
        Ninja::initWithFileAndPosAndVel("Run_000.png", visibleWidth_ * 0.15f, visibleHeight_ * 0.5f, 0, 0);
    // The next line moves the ninja into player_ and leaves made empty, so the setup below needs
    // this plain pointer. It is used only if player_ was made, since player_ is then the owner.
    Ninja* ninja = made.get();
    player_ = IntroNinja::initWithNinja(std::move(made));
    if (player_ && ninja && ninja->getSprite()) {
        ninja->walk();
        ve::Sprite* sprite = ninja->getSprite();
        addChild(sprite);
        const float groundTop = ground_ ? ground_->getYBase() : 0;
        const float y = groundTop + sprite->getContentSize().height * 0.45f;
        ninja->setY(y);
        // The run-in starts half a sprite's width left of the screen's edge and update() stops it
        // at 15% of the screen's width: with a sprite 100 wide on a screen 1000 wide, from -50 to
        // 150.
        const float x = -sprite->getContentSize().width * 0.5f;
        sprite->setPosition(ve::Vec2(x, y));
        ninja->setX(x);
        ninja->setVX(visibleWidth_ * 0.0075f);
    }
    if (GestureLayer* gestures = GestureLayer::create()) {
        gestures->setDelegate(this);
        addChild(gestures);
    }
    addLevelKeys();
    scheduleUpdate();
    addGuideMsg(0);
    return true;
}

// Sprites are stopped and taken off their parent while the objects that hold them still exist;
// only then are the owners destroyed. The rack's buttons get the same chance through
// prepareRemove() before their list is cleared.
TutorialScene::~TutorialScene() {
    if (player_ && player_->getNinja() && player_->getNinja()->getSprite()) {
        ve::Sprite* sprite = player_->getNinja()->getSprite();
        sprite->stopAllActions();
        sprite->removeFromParent();
    }
    player_.reset();
    for (const auto& weapon : projectiles_) {
        if (weapon->getItem() && weapon->getItem()->getSprite()) {
            weapon->getItem()->getSprite()->stopAllActions();
            weapon->getItem()->getSprite()->removeFromParent();
        }
    }
    projectiles_.clear();
    for (const auto& button : weaponButtons_) button->prepareRemove();
    weaponButtons_.clear();
}

void TutorialScene::update(float) {
    Ninja* ninja = player_ ? player_->getNinja() : nullptr;
    if (!ninja) return;
    if (taskIdx_ == 0) player_->update();
    if (static_cast<double>(ninja->getX()) >= static_cast<double>(visibleWidth_) * 0.15 &&
        player_->getIsFinishFirstRun()) {
        ninja->setVX(0);
        if (ground_) ground_->scheduleUpdate();
        if (background_) background_->scheduleUpdate();
        // Makes the arrival happen once. The ninja stays beyond the mark with no speed, so with
        // the flag still set every later frame would complete another step.
        player_->setIsFinishFirstRun(false);
        onTaskComplete();
        setIsNinjaFinishRunning(true);
        // A tap or key the player gave while "WELCOME" showed is the first step's jump.
        if (tapKept_) {
            // Replayed only now because onGestureSwipe() needs both changes made just above: the
            // ninja jumps only after the run has finished, and the jump counts only once taskIdx_
            // is 1.
            tapKept_ = false;
            onGestureSwipe(SINGLE_TOUCH);
        }
    }
    // Checked each frame because the player may change from touch to keys in the middle of a step;
    // the label is rewritten only when the words differ.
    if (caption_ && taskIdx_ < TUTORIAL_STEP_COUNT) {
        const std::string words = captionFor(taskIdx_);
        if (caption_->getString() != words) caption_->setString(words);
    }
    // The jump's hand taps the screen: with keys or a pad the caption names the key instead.
    if (taskIdx_ == JUMP_STEP)
        if (ve::Node* hand = getChildByName(GUIDE))
            hand->setVisible(ve::Director::getInstance()->getEventDispatcher()->getLastInputSource() ==
                             ve::InputSource::TOUCH);
    for (const auto& weapon : projectiles_) weapon->update();
}

std::string TutorialScene::captionFor(int step) const {
    // The words follow the input last used: the key or button the player has bound, or a tap.
    const ve::InputSource source = ve::Director::getInstance()->getEventDispatcher()->getLastInputSource();
    return tutorialCaption(step, source, GameSettings::getInstance()->bindings());
}

void TutorialScene::addGuideMsg(int step) {
    // The label is made once, for step 0, and later steps only change its words. Setting its
    // opacity to 0 below lets the fade-in play again for each step.
    if (!caption_) {
        // Sized by the screen, like the other captions, so it reads at a glance mid-play.
        const float size = CAPTION_SIZE * visibleHeight_;
        caption_ = uikit::addLabel(
            this, {captionFor(step), uikit::TITLE_FONT, size, ve::Color3B::WHITE, static_cast<int>(size * 0.1f),
                   ve::Vec2(0.5f, 1), ve::Vec2(visibleWidth_ * 0.5f, visibleHeight_ * 0.95f)});
        uikit::addLabelPlate(caption_);
    } else {
        caption_->setString(captionFor(step));
    }
    if (caption_) {
        caption_->setOpacity(0);
        caption_->runAction(ve::Sequence::create({ve::FadeIn::create(0.33f), ve::DelayTime::create(1.0f)}));
    }
    addGuideSprite(step);
}

void TutorialScene::addGuideSprite(int step) {
    // Loops because getChildByName() gives one node at a time; none of the earlier hands may stay
    // when a new step begins.
    while (ve::Node* old = getChildByName(GUIDE)) {
        old->stopAllActions();
        removeChild(old, true);
    }
    switch (step) {
        case JUMP_STEP: {
            ve::Sprite* hand = uikit::makeSprite("single_tap.png", ve::Vec2(0.5f, 0.5f),
                                                 ve::Vec2(visibleWidth_ * 0.5f, visibleHeight_ * 0.5f));
            hand->setScale(0.5f);
            hand->setName(GUIDE);
            const float bob = visibleHeight_ * 0.025f;
            hand->runAction(ve::RepeatForever::create(ve::Sequence::create(
                {ve::MoveBy::create(0.35f, ve::Vec2(0, bob)), ve::MoveBy::create(0.35f, ve::Vec2(0, -bob))})));
            addChild(hand);
            break;
        }
        case 2: addBasicWeaponButton(); break;
        case 3: addSuperWeapons(); break;
        // These steps ask nothing of the player: each holds for a second and then completes
        // itself.
        case 4:
        case 5:
        case 6:
            runAction(ve::Sequence::create(
                {ve::DelayTime::create(1.0f), ve::CallFunc::create([this] { onTaskComplete(); })}));
            break;
        default: break;
    }
}

void TutorialScene::addBasicWeaponButton() {
    ve::ui::Button* button = uikit::makeButton("weapon_btn_black.png", ve::Vec2(1, 0),
                                               ve::Vec2(visibleWidth_ * 0.98f, visibleHeight_ * 0.05f), [this] {
                                                   // Every press fires, but only the first one
                                                   // schedules the next step, since completeAfter()
                                                   // does nothing once its flag is set.
                                                   fire(WEAPON_BASIC);
                                                   completeAfter(isBasicWeaponComplete_, 1.0f);
                                               });
    addChild(button, 101);
    basicButton_ = button;
    const ve::Size size = button->getContentSize();
    // The button hangs from its bottom right corner, so 1.5 widths left of its position is half a
    // width clear of its left edge: a button 100 wide at x = 980 starts at 880, and the hand's
    // anchor lands at 830.
    addChild(
        makeHand(ve::Vec2(1, 0.5f),
                 ve::Vec2(button->getPositionX() - size.width * 1.5f, button->getPositionY() + size.height * 0.25f),
                 0.5f, 0.35f, 135),
        999);
}

void TutorialScene::addSuperWeapons() {
    ve::Layer* rack = ve::Layer::create();
    // Starts 30% of the screen's width to the left and below, and the slide at the end of this
    // method moves it back by the same amount. It therefore rests at (0, 0), where positions
    // inside the rack equal the scene's; addHand relies on that when it places a child of the
    // scene by a button's position.
    rack->setPosition(ve::Vec2(-visibleWidth_ * 0.3f, -visibleWidth_ * 0.3f));
    addChild(rack, 9999);
    WeaponButton* buttons[WEAPON_BUTTON_COUNT] = {};
    for (int t = 0; t < WEAPON_BUTTON_COUNT; ++t) {
        std::unique_ptr<WeaponButton> button = WeaponButton::initWithType(static_cast<WEAPON_BUTTON_TYPE>(t));
        // An entry stays null when its button could not be made. The others remain valid after the
        // move, because the buttons themselves do not move when weaponButtons_ takes them over.
        buttons[t] = button.get();
        if (button) weaponButtons_.push_back(std::move(button));
    }
    placeWeaponButtons(buttons, rack, 111, this, ve::Size(visibleWidth_, visibleHeight_));
    // One hand, at the lowest button: the one the caption's key or button presses.
    auto addHand = [this, weapon = buttons[0]] {
        if (!weapon || !weapon->getButton()) return;
        ve::ui::Button* button = weapon->getButton();
        const ve::Size size = button->getContentSize();
        addChild(
            makeHand(ve::Vec2(1, 0.5f),
                     ve::Vec2(button->getPositionX() - size.width * 0.5f, button->getPositionY() - size.height * 0.5f),
                     0.25f, 0.15f, 90),
            999);
    };
    rack->runAction(
        ve::Sequence::create({ve::MoveBy::create(0.5f, ve::Vec2(visibleWidth_ * 0.3f, visibleWidth_ * 0.3f)),
                              ve::DelayTime::create(0.25f), ve::CallFunc::create(addHand)}));
}

void TutorialScene::addLevelKeys() {
    LevelKeysDef def;
    // Where the first hand points: the middle of the screen, clear of every button.
    def.tapPoint = ve::Vec2(visibleWidth_ * 0.5f, visibleHeight_ * 0.5f);
    // Looks the button up when asked, because init() calls this before steps 2 and 3 create any. A
    // weapon control is an offset from the first: LEVEL_CONTROL_WEAPON_0 + 2 finds the button of
    // type 2. A control without a button gives null.
    def.targetOf = [this](LEVEL_CONTROL control) -> ve::Node* {
        if (control == LEVEL_CONTROL_SHOOT) return basicButton_;
        for (const auto& weapon : weaponButtons_)
            if (weapon && weapon->getType() == control - LEVEL_CONTROL_WEAPON_0) return weapon->getButton();
        return nullptr;
    };
    // Above the sliding weapon rack, so the hints stand on its buttons.
    if (LevelKeys* keys = LevelKeys::create(std::move(def))) addChild(keys, 10000);
}

// The sprite joins the scene to be drawn, while the weapon goes into projectiles_, which update()
// steps each frame. If no weapon can be made, nothing is fired.
void TutorialScene::fire(int weaponType) {
    Ninja* ninja = player_ ? player_->getNinja() : nullptr;
    std::unique_ptr<NinjaWeapon> weapon(makePlayerWeapon(ninja, static_cast<WEAPON_TYPE>(weaponType)));
    if (!weapon) return;
    if (weapon->getItem() && weapon->getItem()->getSprite()) addChild(weapon->getItem()->getSprite());
    projectiles_.push_back(std::move(weapon));
}

// The flag is a member belonging to one step and is set before the wait, not after it. Otherwise
// two jumps within the one-second wait would both advance, taking taskIdx_ from 1 to 3 and
// skipping the basic weapon.
void TutorialScene::completeAfter(bool& flag, float seconds) {
    if (flag) return;
    flag = true;
    runAction(
        ve::Sequence::create({ve::DelayTime::create(seconds), ve::CallFunc::create([this] { onTaskComplete(); })}));
}

void TutorialScene::onGestureSwipe(GESTURE_DIRECTION direction) {
    if (direction != SINGLE_TOUCH) return;
    // Too early to jump during the run-in, so the tap is remembered and update() plays it back on
    // arrival.
    if (taskIdx_ == 0) tapKept_ = true;
    // Jumping is open in every step after the run-in; only in step 1 does it also complete the
    // task.
    if (isNinjaFinishRunning_ && player_ && player_->getNinja()) player_->getNinja()->jump();
    if (taskIdx_ == 1) completeAfter(isJumpTaskComplete_, 1.0f);
}

void TutorialScene::onWeaponFire(WeaponButton* button) {
    WEAPON_TYPE weapon;
    // weapon has no value until weaponTypeForButton() returns true, so fire() must stay behind
    // that test. The step completes either way, with 2.5 seconds to watch the weapon before the
    // next one.
    if (button && weaponTypeForButton(button->getType(), &weapon)) fire(weapon);
    completeAfter(isSuperWeaponComplete_, 2.5f);
}

void TutorialScene::onTaskComplete() {
    taskIdx_ += 1;
    // The counter has already gone up, so it equals TUTORIAL_STEP_COUNT once the last step is
    // done. update() tests the same bound, so no caption is asked for beyond the last step.
    if (taskIdx_ < TUTORIAL_STEP_COUNT)
        addGuideMsg(taskIdx_);
    else
        moveToGameScene();
}

void TutorialScene::moveToGameScene() { ve::Director::getInstance()->replaceScene(GameScene::createScene()); }

void TutorialScene::onFirstKeyClick() { showBackAgainNote(this); }

void TutorialScene::onDoubleKey() { uikit::endApplication(); }
