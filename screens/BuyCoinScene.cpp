/*
 * Builds the coin shop: four cards on a wide panel, the first paying for a watched video and the
 * others for store purchases. A press shows the hourglass and sends the request through
 * PluginHelper; the outcome comes back later through the onAdmob, onPurchaseFail and onUserBuyCoin
 * methods, which hide the hourglass again. A video's reward travels from one callback to the next
 * in UserModel, so its earned call must come before its closed call. A success then counts the
 * coin label up from the old balance while coins fly from the pressed card to the coin box.
 */
#include "screens/BuyCoinScene.h"

#include <algorithm>

#include "app/PluginHelper.h"
#include "data/LevelModel.h"
#include "data/UserModel.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/loop/Director.h"
#include "engine/text/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "screens/WidePanel.h"
#include "util/CoinDisplayDelegate.h"
#include "util/GameLog.h"
#include "util/UiKit.h"
#include "util/cuti.h"

namespace {
// Marks the counting action on the panel, so that a new count can stop a running one and countTick
// can tell whether it is still going.
constexpr int COUNTING_TAG = 12349;
constexpr int BURST_COINS = 70;
// Stored before a video is shown. It is not positive, so a video closed without a reward ends in
// onPurchaseFail.
constexpr int NO_REWARD_YET = -9999;
// Pack texts: the name's size as a share of the pack's height, the price's as a multiple of that.
constexpr float PACK_TEXT_SIZE = 0.075f;
constexpr float PRICE_SIZE = 1.1f;
constexpr float PRICE_BAND_Y = 0.082f;  // the middle of the price band drawn on the pack

// Heights are shares of the card's height, measured from its bottom; a null extra leaves that line
// out.
struct PackDef {
    const char* icon;
    const char* name;
    const char* extra;
    float iconScale;
    float iconY;
};
// The index is the pack number used throughout: 0 is the video, and 1 to 3 select the stored price
// and, less one, the product id.
const PackDef PACKS[4] = {
    {"play_video_btn.png", "10 FREE COINS", "FREE", 1.0f, 0.735f},
    {"coin_pack_1.png", "500 COINS", nullptr, 0.55f, 0.65f},
    {"coin_pack_2.png", "1500 COINS", nullptr, 0.75f, 0.735f},
    {"coin_pack_3.png", "4999 COINS", nullptr, 0.55f, 0.65f},
};

using cuti::randomUnit;
void logLine(const char* text) { GAME_LOG("%s", text); }

// Meant for packs 1 to 3, with 3 falling to the default; card 0 shows "GET" and never asks.
std::string storedPrice(int pack) {
    UserModel* user = UserModel::getInstance();
    switch (pack) {
        case 1: return user->getCoinPack1Price();
        case 2: return user->getCoinPack2Price();
        default: return user->getCoinPack3Price();
    }
}
}  // namespace

// The order matters: pressPack takes entry pack - 1, so pack 2 buys "ninja_coin_package_2".
std::vector<std::string> BuyCoinScene::getProductList() {
    return {"ninja_coin_package_1", "ninja_coin_package_2", "ninja_coin_package_3"};
}

void BuyCoinScene::addOpenButton(ve::Node* parent, const uikit::CoinBox& coinBox) {
    const ve::Size size = coinBox.box->getContentSize();
    // The button hangs by its left middle, 5% of the box's width beyond the box's right edge and
    // half its height down, which takes the box's position as its top left corner.
    ve::ui::Button* plus = uikit::makeButton(
        "plus_btn.png", ve::Vec2(0, 0.5f),
        ve::Vec2(coinBox.box->getPositionX() + 1.05f * size.width, coinBox.box->getPositionY() - 0.5f * size.height),
        [] {
            uikit::playButtonSound();
            ve::Director::getInstance()->pushScene(createScene());
        });
    plus->setScale(0.475f);
    parent->addChild(plus);
    uikit::addFocusName(plus, "MORE COINS");
}

ve::Scene* BuyCoinScene::createScene() { return uikit::sceneWith(create()); }

BuyCoinScene* BuyCoinScene::create() {
    BuyCoinScene* layer = ve::createObject<BuyCoinScene>();
    if (layer) layer->setName("BUY_COIN_LAYER");
    return layer;
}

bool BuyCoinScene::init() {
    if (!ve::Layer::init()) return false;
    PluginHelper::logFireBaseEvent("Open_BuyCoin_Scene" + uikit::decimal(LevelModel::getInstance()->getLevel()));
    ve::Size visible = ve::Director::getInstance()->getVisibleSize();
    visibleWidth_ = visible.width;
    visibleHeight_ = visible.height;
    // loadLayer comes first, because it sets panel_ and loads the hourglass frames that the next
    // two steps use.
    loadLayer();
    addLoadingAnimation();
    loadAllItems();
    return true;
}

void BuyCoinScene::loadLayer() {
    ve::Director::getInstance()->getTextureCache()->addImage("hourglass.png");
    ve::SpriteFrameCache::getInstance().addSpriteFramesWithFile("hourglass.plist");
    const WidePanel frame =
        addWidePanel(this, this, "MORE COINS", UserModel::getInstance()->getCoin(), [this] { leave(); });
    panel_ = frame.panel;
    coinBox_ = frame.coinBox.box;
    coinLabel_ = frame.coinBox.label;
}

void BuyCoinScene::addLoadingAnimation() {
    hourglass_ = ve::Sprite::createWithSpriteFrameName("hourglass_1.png");
    // An empty sprite stands in when the frame is missing, so the later uses of hourglass_ need no
    // null check.
    if (!hourglass_) hourglass_ = ve::Sprite::create();
    hourglass_->setAnchorPoint(ve::Vec2(0.5f, 0.5f));
    hourglass_->setPosition(ve::Vec2(0.5f * panel_->getContentSize().width, 0.4f * panel_->getContentSize().height));
    hourglass_->setScale(1.25f);
    panel_->addChild(hourglass_, 400);
    // The animation is built once and then shared by name through the cache. Frames that are not
    // found are skipped; with all six, one round takes 6 * 0.075 = 0.45 seconds.
    ve::AnimationCache& cache = ve::AnimationCache::getInstance();
    ve::Animation* turning = cache.getAnimation("HOURGLASS_ANIM");
    if (!turning) {
        turning = ve::Animation::create();
        for (int i = 1; i <= 6; ++i) {
            if (ve::SpriteFrame* frame = ve::SpriteFrameCache::getInstance().getSpriteFrameByName(
                    "hourglass_" + std::to_string(i) + ".png")) {
                turning->addSpriteFrame(frame);
            }
        }
        turning->setDelayPerUnit(0.075f);
        cache.addAnimation(turning, "HOURGLASS_ANIM");
    }
    hourglass_->runAction(ve::RepeatForever::create(ve::Animate::create(turning)));
    hourglass_->setVisible(false);
}

void BuyCoinScene::loadAllItems() {
    // Created only to read the card's size; it is never added to the panel.
    ve::Sprite* measure = ve::Sprite::create("coin_pack_bg_super_height.png");
    const ve::Size pack = measure ? measure->getContentSize() : ve::Size(300, 500);
    const float pw = panel_->getContentSize().width;
    const float ph = panel_->getContentSize().height;
    const float margin = 0.085f * pw;
    // Four cards and three gaps fill the space between the margins. With a panel 1600 wide and
    // cards of 300, the margin is 136 and the gap (1600 - 272 - 1200) / 3 = 42.7, so the last card
    // ends at 1464. pressPack repeats this sum to find the pressed card, so change both together.
    const float gap = (pw - 2 * margin - 4 * pack.width) / 3;
    float textSize = 0;
    // Read once while the cards are built; pressPack asks again before it shows a video.
    const bool videoReady = UserModel::getInstance()->getIsRewardedVideoAdReady();
    for (int i = 0; i < 4; ++i) {
        const PackDef& def = PACKS[i];
        ve::ui::Button* button =
            uikit::makeButton("coin_pack_bg_super_height.png", ve::Vec2(0, 1),
                              ve::Vec2(margin + i * (pack.width + gap), 0.675f * ph), [this, i] { pressPack(i); });
        panel_->addChild(button);
        ve::Sprite* icon =
            uikit::makeSprite(def.icon, ve::Vec2(0.5f, 0.5f), ve::Vec2(0.5f * pack.width, def.iconY * pack.height));
        icon->setScale(def.iconScale);
        button->addChild(icon);
        // Set on the first pass and kept for the other cards, so the loop has to begin with card
        // 0.
        if (i == 0) textSize = PACK_TEXT_SIZE * pack.height;
        if (i == 0 && !PluginHelper::hostOffersVideos()) {
            // A host without videos: its card is left out, the paid packs keep their places.
            button->setVisible(false);
            button->setTouchEnabled(false);
        } else if (i == 0 && !videoReady) {
            icon->setTexture("play_video_btn_disable.png");
            button->loadTextureNormal("coin_pack_bg_super_height_disable.png");
            button->loadTexturePressed("coin_pack_bg_super_height_disable.png");
            button->setTouchEnabled(false);
            button->setPressedActionEnabled(false);
        }
        // Dark green on the pack's light card reads better than a thin-outlined white.
        ve::Label* name = uikit::addLabel(button, {def.name, uikit::TITLE_FONT, textSize, uikit::DARK_GREEN, 0,
                                                   ve::Vec2(0.5f, 1), ve::Vec2(0.5f * pack.width, 0.4f * pack.height)});
        // Both labels hang from their top edge, so the extra line starts 1.4 name heights below
        // the name's top, leaving 0.4 of a height between them.
        if (def.extra && name) {
            const float extraSize = 1.35f * textSize;
            uikit::addLabel(button,
                            {def.extra, uikit::TITLE_FONT, extraSize, uikit::DARK_GREEN, 0, ve::Vec2(0.5f, 1),
                             ve::Vec2(0.5f * pack.width, name->getPositionY() - 1.4f * name->getContentSize().height)});
        }
        // Dark green on the pack's yellow price band (white read at 1.4:1 there), centred on it.
        const float priceSize = PRICE_SIZE * textSize;
        uikit::addLabel(button, {i == 0 ? "GET" : storedPrice(i), uikit::TEXT_FONT, priceSize, housestyle::DEEP_GREEN,
                                 0, ve::Vec2(0.5f, 0.5f), ve::Vec2(0.5f * pack.width, PRICE_BAND_Y * pack.height)});
    }
}

void BuyCoinScene::pressPack(int pack) {
    // Also keeps the product list index below within 0 to 2.
    if (pack < 0 || pack > 3) return;
    uikit::playButtonSound();
    hourglass_->setVisible(true);
    const float pw = panel_->getContentSize().width;
    ve::Sprite* measure = ve::Sprite::create("coin_pack_bg_super_height.png");
    const ve::Size size = measure ? measure->getContentSize() : ve::Size(300, 500);
    const float margin = 0.085f * pw;
    const float gap = (pw - 2 * margin - 4 * size.width) / 3;
    // The flying coins start at the middle of the pressed card. The height is 0.265 of the card
    // below its top edge, which is where an icon with iconY 0.735 has its centre.
    flyStartX_ = margin + pack * (size.width + gap) + 0.5f * size.width;
    flyStartY_ = 0.675f * panel_->getContentSize().height - 0.265f * size.height;
    UserModel* user = UserModel::getInstance();
    if (pack == 0) {
        if (user->getIsRewardedVideoAdReady()) {
            // Clears the reward of an earlier video, which would otherwise be celebrated again if
            // this one is cut short.
            user->setRewardCoin(NO_REWARD_YET);
            PluginHelper::showRewardedAd();
        } else {
            logLine("No rewarded video failed...");
            hourglass_->setVisible(false);
        }
        return;
    }
    PluginHelper::purchaseCoin(getProductList()[pack - 1]);
}

// Pays and saves the reward at once, without waiting for the video to close. The unclamped number
// is kept for onAdmobRewardedClosed: a reward of -5 adds nothing, and the close then counts as a
// failure.
void BuyCoinScene::onAdmobRewarded(int reward) {
    UserModel* user = UserModel::getInstance();
    // The host's number is not trusted to take coins away.
    user->addCoins(std::max(reward, 0));
    user->commitSetting();
    user->setRewardCoin(reward);
}

// Adds no coins itself, since onAdmobRewarded already did. A stored 10 starts the count-up for 10
// coins; a stored -9999 only hides the hourglass.
void BuyCoinScene::onAdmobRewardedClosed() {
    const int reward = UserModel::getInstance()->getRewardCoin();
    if (reward > 0) {
        PluginHelper::logFireBaseEvent("Receive_Rewarded_Video_Coin");
        onUserBuyCoin(reward);
    } else {
        onPurchaseFail();
    }
}

void BuyCoinScene::onPurchaseFail() {
    if (hourglass_) hourglass_->setVisible(false);
}

// Only shows the gain: the balance must already include the coins when this is called, because the
// count starts at the balance less coins.
void BuyCoinScene::onUserBuyCoin(int coins) {
    hourglass_->setVisible(false);
    UserModel* user = UserModel::getInstance();
    targetCoin_ = user->getCoin();
    // The count starts one thirtieth of the way in: 500 coins on a new balance of 700 start it at
    // 216.7.
    shownCoin_ = static_cast<double>(targetCoin_ - coins) + coins / 30.0f;
    // Larger gains get a smaller share per tick and so count for longer. For 500 coins the step is
    // 16.7 / 1.75 = 9.5, about 51 ticks or 2.5 seconds; for 10 coins it stays 0.33, about 1.5
    // seconds.
    float step = coins / 30.0f;
    if (step > 100)
        step /= 2.25f;
    else if (step > 10)
        step /= 1.75f;
    else if (step >= 1)
        step /= 1.5f;
    coinStep_ = step;
    GAME_LOG("dcoin: %f", coinStep_);
    tickCount_ = 0;
    panel_->stopActionByTag(COUNTING_TAG);  // a new count starts from the balance now
    ve::Action* counting = ve::RepeatForever::create(
        ve::Sequence::create({ve::DelayTime::create(0.05f), ve::CallFunc::create([this] { countTick(); })}));
    counting->setTag(COUNTING_TAG);
    panel_->runAction(counting);
    // The cast gives null when there is no handler or when it shows no coins, and the update is
    // then skipped.
    if (auto* display = dynamic_cast<CoinDisplayDelegate*>(user->getCoinHandler())) display->updateCoinValue();
}

void BuyCoinScene::countTick() {
    // The running value has a fraction, which is cut off for display.
    if (coinLabel_) coinLabel_->setString(uikit::decimal(static_cast<long long>(shownCoin_)));
    shownCoin_ += coinStep_;
    // The last step usually overshoots, so the label is set to the exact balance. Checking for the
    // tagged action keeps this ending, and its burst of coins, to one per count.
    if (shownCoin_ > targetCoin_ && panel_->getActionByTag(COUNTING_TAG)) {
        if (coinLabel_) coinLabel_->setString(uikit::decimal(targetCoin_));
        panel_->stopActionByTag(COUNTING_TAG);
        addRandomCoinEffect();
    }
    tickCount_ += 1;
    // Every second tick sends a coin, so about ten a second.
    if (tickCount_ % 2 == 0) addCoinFlyingAnimation(flyStartX_, flyStartY_);
}

void BuyCoinScene::addCoinFlyingAnimation(float x, float y) {
    ve::Sprite* coin = uikit::makeSprite("Coin_01.png", ve::Vec2(0.5f, 0.5f), ve::Vec2(x, y));
    coin->setScale(0.5f);
    panel_->addChild(coin, 9999);
    ve::Sprite* small = ve::Sprite::create("Coin_01_35pc.png");
    const ve::Size half = small ? small->getContentSize() * 0.5f : ve::Size();
    // The coin moves in the panel's coordinates but the coin box is placed in the layer's, so the
    // panel's lower left corner is subtracted. This takes the panel as centred across the screen
    // and positioned by its top edge: on a screen 1920 wide, a panel of 1600 starts at 160.
    const float panelLeft = 0.5f * visibleWidth_ - 0.5f * panel_->getContentSize().width;
    const float panelBottom = panel_->getPositionY() - panel_->getContentSize().height;
    const ve::Vec2 target(coinBox_->getPositionX() + half.width - panelLeft,
                          coinBox_->getPositionY() - half.height - panelBottom);
    // Time grows with distance, so coins from each card fly at the same speed, one screen height
    // in half a second.
    const float seconds = cuti::getDistance(x, y, target.x, target.y) / visibleHeight_ * 0.5f;
    coin->runAction(ve::Sequence::create(
        {ve::Spawn::create({ve::ScaleTo::create(seconds, 0.35f), ve::MoveTo::create(seconds, target)}),
         ve::CallFunc::create([coin] {
             coin->stopAllActions();
             coin->removeFromParent();
             logLine("++++++ coin is removed...");
         })}));
}

// Scatters coins over the whole screen, as children of the layer and not of the panel. Each waits
// a random moment, grows, blinks twice, shrinks and removes itself, so nothing has to keep track
// of them.
void BuyCoinScene::addRandomCoinEffect() {
    for (int i = 0; i < BURST_COINS; ++i) {
        ve::Sprite* coin = uikit::makeSprite("Coin_01.png", ve::Vec2(0.5f, 0.5f),
                                             ve::Vec2(randomUnit() * visibleWidth_, randomUnit() * visibleHeight_));
        coin->setScale(0);
        addChild(coin, 99999);
        coin->runAction(ve::Sequence::create(
            {ve::DelayTime::create(randomUnit() * 0.35f), ve::ScaleTo::create(0.25f + randomUnit() * 0.25f, 0.25f),
             ve::DelayTime::create(0.25f + randomUnit() * 0.25f), ve::Hide::create(), ve::DelayTime::create(0.25f),
             ve::Show::create(), ve::DelayTime::create(0.25f), ve::Hide::create(), ve::DelayTime::create(0.25f),
             ve::Show::create(), ve::DelayTime::create(0.25f), ve::ScaleTo::create(0.25f + randomUnit() * 0.25f, 0),
             ve::CallFunc::create([coin] {
                 coin->stopAllActions();
                 coin->removeFromParent();
             })}));
    }
}

// Shared by the panel's leave callback and the key handler. Popping returns to the screen below,
// which addOpenButton left on the stack by pushing this one.
void BuyCoinScene::leave() {
    UserModel::getInstance()->commitSetting();
    uikit::playButtonSound();
    ve::Director::getInstance()->popScene();
}

void BuyCoinScene::onFirstKeyClick() { leave(); }

// Only logs, as leaving is tied to the first key click.
void BuyCoinScene::onDoubleKey() { logEnter("virtual void BuyCoinScene::onDoubleKey()"); }
