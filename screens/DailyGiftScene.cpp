/*
 * Presents a gift whose coins are already in the player's balance, so it works backwards from the
 * balance to show them arriving. When the chest has opened, three things start together: the label
 * counts up, coins fly to the coin box, and a short run of sounds plays. The count and the flight
 * each set a flag when they finish, and the later of the two moves on to level selection; the
 * sounds are not waited for.
 */
#include "screens/DailyGiftScene.h"

#include <algorithm>

#include "app/HardKeyLayer.h"
#include "data/GiftDays.h"
#include "data/UserModel.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Animation.h"
#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/text/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioPlayer.h"
#include "gameplay/world/BackgroundLayer.h"
#include "screens/SelectLevelScene.h"
#include "screens/BackAgainNote.h"
#include "util/UiKit.h"
#include "util/cuti.h"

namespace {
constexpr int COUNT_UP_TAG = 123111;
constexpr int FLYING_COINS = 50;
constexpr int COIN_SOUNDS = 8;
}  // namespace

ve::Scene* DailyGiftScene::createScene(int creditedCoins) { return uikit::sceneWith(create(creditedCoins)); }

// Made by hand because creditedCoins_ has to be set before init: loadLayer already needs it for
// the starting balance and the gift's words. The autoreleased result must be added to a scene to
// stay alive.
DailyGiftScene* DailyGiftScene::create(int creditedCoins) {
    auto* gift = new DailyGiftScene();
    gift->creditedCoins_ = creditedCoins;
    if (!gift->init()) {
        gift->release();  // the one reference it was made with
        return nullptr;
    }
    gift->autorelease();
    return gift;
}

bool DailyGiftScene::init() {
    if (!ve::Layer::init()) return false;
    UserModel* user = UserModel::getInstance();
    user->applySetting();
    user->setPlayerBlood(35);
    ve::Size visible = ve::Director::getInstance()->getVisibleSize();
    visibleWidth_ = visible.width;
    visibleHeight_ = visible.height;
    // The screen asks nothing of the player: it takes every touch and ignores it.
    uikit::swallowAllTouches(this);
    loadLayer();
    return true;
}

void DailyGiftScene::loadLayer() {
    ve::AudioEngine::play2d("event7.mp3", false, 1.0f);
    BackgroundLayer::addStill(this);
    HardKeyLayer::addTo(this, this);
    // The box opens on the balance without the gift: with 500 coins of which 120 were just
    // credited it shows 380, and the count later climbs back to 500.
    const uikit::CoinBox coinBox = uikit::addCoinBox(
        this, ve::Vec2(1, 1), ve::Vec2(0.98f * visibleWidth_, 0.99f * visibleHeight_), coinsBeforeGift());
    coinBox_ = coinBox.box;
    coinLabel_ = coinBox.label;
    // The title goes above the label in the screen's children, as it is added before it.
    const float titleSize = 0.6f * coinBox_->getContentSize().height;
    const float titleTop = 0.95f * visibleHeight_;
    ve::Label* title = uikit::addLabel(
        this, {"DAILY REWARDS", uikit::TITLE_FONT, titleSize, ve::Color3B::WHITE, static_cast<int>(0.1f * titleSize),
               ve::Vec2(0.5f, 1), ve::Vec2(0.5f * visibleWidth_, titleTop)});
    uikit::addLabelPlate(title);
    // What the gift is and which day of a run of days it is, under the title, their plates apart.
    const float giftSize = 0.75f * titleSize;
    // The label can be missing, so its height is then estimated from the font size to keep the
    // next line in place.
    const float titleHeight = title ? title->getContentSize().height : 1.2f * titleSize;
    // The day number is whatever recordToday returns, and it is called each time this layer is
    // built. The line hangs 1.3 title heights below the title's top: for a title 50 high it starts
    // 65 down, leaving 15 between them for the plates. The outline is at least 2 even for small
    // text.
    uikit::addLabelPlate(
        uikit::addLabel(this, {giftWords(GiftDays::recordToday(), creditedCoins_), uikit::TITLE_FONT, giftSize,
                               ve::Color3B::WHITE, std::max(2, static_cast<int>(0.15f * giftSize)), ve::Vec2(0.5f, 1),
                               ve::Vec2(0.5f * visibleWidth_, titleTop - 1.3f * titleHeight)}));

    chest_ = uikit::makeSprite("BigChest_Disappear_0000.png", ve::Vec2(0.5f, 0.5f),
                               ve::Vec2(0.5f * visibleWidth_, 0.5f * visibleHeight_));
    chest_->setScale(1.5f);
    addChild(chest_);
    // There are 31 frames at 0.06 s, so the chest takes 1.86 s to open. The number is appended
    // without padding: frame 9 ends in 0009 and frame 10 in 00010, and the picture files must be
    // named that way.
    ve::Animation* opening = ve::Animation::create();
    for (int i = 0; i <= 30; ++i)
        opening->addSpriteFrameWithFile("BigChest_Disappear_000" + std::to_string(i) + ".png");
    opening->setDelayPerUnit(0.06f);
    opening->setLoops(1);
    // The coins and the count wait for the last frame, so nothing leaves the chest before it is
    // open.
    chest_->runAction(ve::Sequence::create({ve::Animate::create(opening), ve::CallFunc::create([this] {
                                                addCoinUpEffect();
                                                addRandomCoinSp();
                                                addCoinSound();
                                            })}));
}

// Adds 25 every 0.1 s until the value passes the balance, then writes the balance itself. From 380
// to 500 it shows 405, 430, 455 and 480; the fifth tick gets 505, which is cut to 500 and ends the
// count after half a second. Landing exactly on the balance takes one more tick, as the test is
// for going past it.
void DailyGiftScene::addCoinUpEffect() {
    shownCoin_ = coinsBeforeGift();
    auto tick = [this] {
        const int balance = UserModel::getInstance()->getCoin();
        shownCoin_ += 25;
        const bool reached = shownCoin_ > balance;
        if (reached) {
            shownCoin_ = balance;
            // Without this the action would repeat and ask to move on again at every tick.
            stopActionByTag(COUNT_UP_TAG);
        }
        if (coinLabel_) coinLabel_->setString(uikit::decimal(static_cast<long long>(shownCoin_)));
        if (reached) {
            countDone_ = true;
            moveOnWhenShown();
        }
    };
    ve::Action* countUp =
        ve::RepeatForever::create(ve::Sequence::create({ve::DelayTime::create(0.1f), ve::CallFunc::create(tick)}));
    countUp->setTag(COUNT_UP_TAG);
    runAction(countUp);
}

std::string DailyGiftScene::giftWords(int day, int coins) {
    return "DAY " + uikit::decimal(day) + " \u00b7 +" + uikit::decimal(coins);
}

// Both clamps keep the number sensible: a negative credit counts as 0, and a credit above the
// balance, say 120 against 100, gives 0 instead of -20. The label and the count both start from
// here, so the number does not jump when counting begins.
int DailyGiftScene::coinsBeforeGift() const {
    return std::max(0, UserModel::getInstance()->getCoin() - std::max(0, creditedCoins_));
}

void DailyGiftScene::addRandomCoinSp() {
    coinsInFlight_ = 0;
    const ve::Size chest = chest_->getContentSize();
    // The box hangs by its top right corner, so this is the middle of its left edge.
    const ve::Vec2 destination(coinBox_->getPositionX() - coinBox_->getContentSize().width,
                               coinBox_->getPositionY() - 0.5f * coinBox_->getContentSize().height);
    // Coins start at random within half a chest width to either side of the screen's middle, from
    // 0.6 of its height upwards by at most 0.4 of the chest's height.
    for (int i = 0; i < FLYING_COINS; ++i) {
        const float r = cuti::randomUnit();
        const float r2 = cuti::randomUnit();
        ve::Sprite* coin = uikit::makeSprite("Coin_01.png", ve::Vec2(0.5f, 0.5f),
                                             ve::Vec2(0.5f * visibleWidth_ + (2 * r - 1) * 0.5f * chest.width,
                                                      0.6f * visibleHeight_ + r2 * 0.4f * chest.height));
        coin->setScale(0.25f);
        addChild(coin);
        const ve::Vec2 target(destination.x + 0.25f * coin->getContentSize().width, destination.y);
        // Time grows with distance, so all coins fly at one speed: a full screen height takes 0.75
        // s, and 480 on a screen 720 high takes 0.5 s. Coins that start nearer arrive first.
        const float seconds =
            cuti::getDistance(coin->getPositionX(), coin->getPositionY(), target.x, target.y) / visibleHeight_ * 0.75f;
        coin->runAction(ve::Sequence::create(
            {ve::MoveTo::create(seconds, target), ve::CallFunc::create([this, coin] { onCoinArrived(coin); })}));
        coinsInFlight_ += 1;
    }
}

// Runs once for each coin at the end of its flight. The counter reached 50 before any coin had
// moved, so it drops below 1 just for the last one.
void DailyGiftScene::onCoinArrived(ve::Node* coin) {
    coin->stopAllActions();
    coin->removeFromParent();
    coinsInFlight_ -= 1;
    if (coinsInFlight_ < 1) {
        coinsLanded_ = true;
        moveOnWhenShown();
    }
}

// Called at the end of the count and of the flight. The first caller finds the other flag still
// unset and nothing happens; the second moves on, so the change of scene is scheduled once. A
// small gift waits for the coins, a large one for the count: 5000 coins need about 20 s.
void DailyGiftScene::moveOnWhenShown() {
    if (coinsLanded_ && countDone_) moveToLevelScene();
}

// Plays one sound and schedules itself again until eight have played, the last 0.875 s after the
// first. The counter is not reset, so a second run would give a single sound.
void DailyGiftScene::addCoinSound() {
    ve::AudioPlayer::getInstance().playEffect("coin_sound.mp3", false, 1.0f, 0.0f, 1.0f);
    coinSoundsPlayed_ += 1;
    if (coinSoundsPlayed_ < COIN_SOUNDS) {
        runAction(
            ve::Sequence::create({ve::DelayTime::create(0.125f), ve::CallFunc::create([this] { addCoinSound(); })}));
    }
}

// The pause of one second leaves the final balance on view before the level screen is asked for.
void DailyGiftScene::moveToLevelScene() {
    runAction(ve::Sequence::create(
        {ve::DelayTime::create(1.0f), ve::CallFunc::create([] { SelectLevelScene::showWhenReady(); })}));
}

// One press just shows the note about pressing again; the double press ends the application, even
// in the middle of the animation.
void DailyGiftScene::onFirstKeyClick() { showBackAgainNote(this); }

void DailyGiftScene::onDoubleKey() { uikit::endApplication(); }
