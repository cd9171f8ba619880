/*
 * Builds the game-over panel and turns presses into a POPUP_BUTTON_TYPE. The factory stores the
 * delegate ahead of the base class's init. Buttons that leave the screen go through closeWith,
 * which records the choice and dismisses the pop-up; shop, settings and rate go through
 * tellDelegate, which calls the delegate at once and leaves the pop-up standing. Both ways of
 * paying for a continue end in the same save-me choice, and update keeps the coin label in step
 * with the profile.
 */
#include "screens/GameOverPopUp.h"

#include "app/PluginHelper.h"
#include "data/LevelModel.h"
#include "data/UserModel.h"
#include "engine/actions/ActionInterval.h"
#include "engine/loop/Director.h"
#include "engine/text/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "gameplay/world/BackgroundLayer.h"
#include "screens/BuyCoinScene.h"
#include "util/GameLog.h"
#include "util/UiKit.h"

namespace {
constexpr float BUTTON_SCALE = 0.85f;
constexpr float BUTTON_SPACING = 1.5f;       // of a button's width, left edge to left edge
constexpr float SAVE_ME_PRICE_SIZE = 0.75f;  // of the save-me line's text size

std::string levelText() { return uikit::decimal(LevelModel::getInstance()->getLevel()); }

/// Pulses a node for ever between two scales, half a second each way.
void pulse(ve::Node* node, float big, float normal) {
    node->runAction(ve::RepeatForever::create(
        ve::Sequence::create({ve::ScaleTo::create(0.5f, big), ve::ScaleTo::create(0.5f, normal)})));
}
}  // namespace

GameOverPopUp* GameOverPopUp::create() { return create(nullptr); }

GameOverPopUp* GameOverPopUp::create(PopUpDelegate* delegate) {
    auto* popUp = new GameOverPopUp();
    if (!popUp->initWithDelegate(delegate)) {
        popUp->release();  // the one reference it was made with
        return nullptr;
    }
    // From here the autorelease pool holds the reference, so the caller has to add the pop-up to a
    // parent to keep it.
    popUp->autorelease();
    return popUp;
}

bool GameOverPopUp::initWithDelegate(PopUpDelegate* delegate) {
    setPopUpDelegate(delegate);
    return PopUpLayer::init();
}

// At level 1 this is 34 coins, at level 10 it is 79. getSaveMePriceForLevel in the header repeats
// the formula, so the two have to change together.
int GameOverPopUp::getSaveMePrice() { return LevelModel::getInstance()->getLevel() * 5 + 29; }

void GameOverPopUp::loadLayer() {
    addTouchCover(visibleHeight_);
    if (BackgroundLayer* background = BackgroundLayer::create()) {
        addChild(background);
        // The background serves as a backdrop only: its per-frame update does not run behind the
        // panel.
        background->unscheduleUpdate();
    }
    ve::Sprite* panel = uikit::addPanel(this, "popup_bg.png", ve::Vec2(0.5f, 1),
                                        ve::Vec2(0.5f * visibleWidth_, 0.97f * visibleHeight_));
    const float titleSize = 0.04f * panel->getContentSize().width;
    uikit::addPanelTitle(panel, "GAME OVER", 1.35f * titleSize);
    // The rows come first: addSaveMeOffers reads rowX0_ and dereferences cupButton_ and
    // homeButton_, which are null until addButtonRows has set them.
    addButtonRows(panel);
    addSaveMeOffers(panel, titleSize);
    addCoinBox();
    appear();
}

void GameOverPopUp::addButtonRows(ve::Node* panel) {
    // Each icon with the word for what it does under it.
    const char* const captions[8] = {"RETRY", "SHOP", "SHARE", "AWARDS", "OPTIONS", "RATE", "HOME", "QUIT"};
    // The index ties things together: it picks the caption, the row (0 to 3 upper, 4 to 7 lower),
    // the sound rule for entry 0 and the buttons remembered at the end. Moving an entry means
    // changing all of these.
    const uikit::ButtonEntry entries[8] = {
        {"restart_btn.png",
         [this] {
             PluginHelper::logFireBaseEvent("Restart_From_GameOver_Lv_" + levelText());
             uikit::playButtonSound();
             closeWith(POPUP_BUTTON_RESTART);
         }},
        {"shop_btn.png", [this] { tellDelegate(POPUP_BUTTON_SHOP); }},
        {"facebook_btn.png", [] { PluginHelper::shareFacebookDialog(uikit::SHARE_TEXT); }},
        {"cup_btn.png", [] { PluginHelper::showAchievementBoard(); }},
        {"setting_btn.png", [this] { tellDelegate(POPUP_BUTTON_SETTINGS); }},
        {"star_btn.png", [this] { tellDelegate(POPUP_BUTTON_RATE); }},
        {"home_btn.png", [this] { closeWith(POPUP_BUTTON_HOME); }},
        {"exit_x_btn.png", [this] { closeWith(POPUP_BUTTON_EXIT); }},
    };
    const float bw = panel->getContentSize().width;
    const float bh = panel->getContentSize().height;
    ve::ui::Button* buttons[8];
    for (int i = 0; i < 8; ++i) {
        // Copied, because the entries array is gone by the time the button is pressed.
        auto action = entries[i].action;
        const bool soundFirst = i != 0;  // restart plays its sound after its event
        buttons[i] = uikit::makeButton(entries[i].image, ve::Vec2(0, 1), ve::Vec2::ZERO, [action, soundFirst] {
            if (soundFirst) uikit::playButtonSound();
            action();
        });
        buttons[i]->setScale(BUTTON_SCALE);
        panel->addChild(buttons[i]);
        uikit::addButtonCaption(buttons[i], captions[i]);
    }
    // Width of a button as displayed. A row of four takes 3 × 1.5 + 1 = 5.5 of them, so with a
    // panel 1000 wide and u = 100 the row starts at (1000 - 550) / 2 = 225.
    const float u = BUTTON_SCALE * buttons[0]->getContentSize().width;
    // Buttons a button and a half apart, so the words under them stand clear of each other.
    rowX0_ = (bw - (3 * BUTTON_SPACING + 1) * u) / 2;
    // The upper row steps by each button's own width and the lower one by u, the first button's,
    // so the columns line up as long as the images are equally wide.
    float x = rowX0_;
    for (int i = 0; i < 4; ++i) {
        buttons[i]->setPosition(ve::Vec2(x, 0.5f * bh));
        x += BUTTON_SPACING * BUTTON_SCALE * buttons[i]->getContentSize().width;
    }
    // The second row stands lower by the first row's captions.
    const float row2 = 0.5f * bh - 1.2f * u - uikit::buttonCaptionHeight();
    for (int i = 0; i < 4; ++i) buttons[4 + i]->setPosition(ve::Vec2(rowX0_ + BUTTON_SPACING * u * i, row2));
    setMainAction(buttons[0]);  // the keyboard and controller start on Retry
    // addSaveMeOffers aligns the video button with the cup's right edge and takes its text size
    // from the home button's height.
    cupButton_ = buttons[3];
    homeButton_ = buttons[6];
}

void GameOverPopUp::addSaveMeOffers(ve::Node* panel, float titleSize) {
    const float bh = panel->getContentSize().height;
    // "Save me : " line: a title-only button that does nothing when touched.
    const float textSize = 0.55f * BUTTON_SCALE * homeButton_->getContentSize().height;
    ve::ui::Button* saveMe = ve::ui::Button::create();
    saveMe->setTitleFontName(uikit::BANNER_FONT);
    saveMe->setTitleFontSize(textSize);
    saveMe->setTitleColor(ve::Color3B::WHITE);  // gold on the panel's blue reads at 2.4:1 only
    saveMe->setTitleOutline(uikit::DARK_GREEN_OUTLINE, static_cast<int>(0.15f * titleSize));
    saveMe->setTitleText("Save me : ");
    saveMe->setAnchorPoint(ve::Vec2(0, 0.5f));
    saveMe->setPosition(ve::Vec2(rowX0_, 0.6f * bh));
    saveMe->setFocusable(false);  // a caption: the focus goes to the offers beside it
    panel->addChild(saveMe);

    UserModel* user = UserModel::getInstance();
    // Readiness is asked again at the press, since it may have changed after the panel was built.
    ve::ui::Button* video = uikit::makeButton("play_video_btn.png", ve::Vec2(0.5f, 1), ve::Vec2::ZERO, [] {
        uikit::playButtonSound();
        if (UserModel::getInstance()->getIsRewardedVideoAdReady()) {
            PluginHelper::showRewardedAd();
        } else {
            GAME_LOG("video rewarded ad not loaded");
        }
    });
    const float videoW = video->getContentSize().width;
    const float videoH = video->getContentSize().height;
    // Right edge on the cup's right edge: a cup at 600, 200 wide at scale 0.85, ends at 770, so a
    // video button 100 wide is centred at 720.
    video->setPosition(ve::Vec2(
        cupButton_->getPositionX() + cupButton_->getContentSize().width * cupButton_->getScale() - 0.5f * videoW,
        saveMe->getPositionY() + 0.1f * saveMe->getContentSize().height + 0.5f * videoH));
    // Hidden rather than left out, because the coin and its price are placed from this button.
    video->setVisible(LevelModel::getInstance()->getLevel() <= 5 && PluginHelper::hostOffersVideos());
    panel->addChild(video);
    uikit::addFocusName(video, "WATCH A VIDEO");
    pulse(video, 1.25f, 1.0f);
    // This has to follow pulse(): stopAllActions ends the pulse just started, and a greyed button
    // would otherwise keep beating.
    if (!user->getIsRewardedVideoAdReady()) {
        video->loadTextureNormal("play_video_btn_disable.png");
        video->loadTexturePressed("play_video_btn_disable.png");
        video->setTouchEnabled(false);
        video->setPressedActionEnabled(false);
        video->stopAllActions();
    }

    ve::ui::Button* coin =
        uikit::makeButton("Coin_01.png", ve::Vec2(0.5f, 1), ve::Vec2::ZERO, [this] { onCoinSaveMe(); });
    const float coinW = coin->getContentSize().width;
    const float coinH = coin->getContentSize().height;
    // The coin hangs by its top edge and is shown at half size, so a top a quarter of its full
    // height above the video button's middle centres the two on one line. The 0.25 and the 0.5
    // scale below belong together.
    coin->setPosition(ve::Vec2(video->getPositionX() - videoW - 0.25f * coinW,
                               video->getPositionY() - 0.5f * videoH + 0.25f * coinH));
    coin->setScale(0.5f);
    panel->addChild(coin, 1);
    uikit::addFocusName(coin, "PAY TO GO ON");
    // ScaleTo sets absolute scales, so the resting value must repeat the 0.5 above; the default
    // pair would double the coin's size.
    pulse(coin, 0.625f, 0.5f);

    // The price stands on the coin's top edge, which is also the point the pulse scales about, so
    // the coin grows downwards, away from the number.
    uikit::addLabel(panel,
                    {uikit::decimal(getSaveMePrice()), uikit::TITLE_FONT, SAVE_ME_PRICE_SIZE * textSize,
                     ve::Color3B::WHITE, static_cast<int>(0.1f * titleSize), ve::Vec2(0.5f, 0), coin->getPosition()},
                    2);
}

void GameOverPopUp::addCoinBox() {
    // The balance follows the profile every frame, so coins bought from here show when the coin
    // store is left.
    const uikit::CoinBox coinBox =
        uikit::addCoinBox(this, ve::Vec2(0, 1), ve::Vec2(0.01f * visibleWidth_, 0.99f * visibleHeight_),
                          UserModel::getInstance()->getCoin());
    coinLabel_ = coinBox.label;
    BuyCoinScene::addOpenButton(this, coinBox);
    // Without this, update is not called and the label keeps the balance it was built with.
    scheduleUpdate();
}

void GameOverPopUp::update(float) {
    if (!coinLabel_) return;
    const std::string balance = uikit::decimal(UserModel::getInstance()->getCoin());
    // Set only on a difference, so a frame without a change leaves the label alone.
    if (coinLabel_->getString() != balance) coinLabel_->setString(balance);
}

// A balance equal to the price is enough: at level 10, 79 coins leave 0 and play goes on, while 78
// open the coin store with nothing taken. The store is pushed, so this pop-up is still there to
// try again afterwards. The first event is logged in both cases and so counts presses, not
// payments.
void GameOverPopUp::onCoinSaveMe() {
    PluginHelper::logFireBaseEvent("SaveMe_Coin_Lv_" + levelText());
    uikit::playButtonSound();
    UserModel* user = UserModel::getInstance();
    const int price = getSaveMePrice();
    if (user->getCoin() < price) {
        PluginHelper::logFireBaseEvent("SaveMe_Not_Enough_Coin");
        ve::Director::getInstance()->pushScene(BuyCoinScene::createScene());
        return;
    }
    user->setCoin(user->getCoin() - price);
    closeWith(POPUP_BUTTON_SAVE_ME);
}

// Takes no coins and checks nothing, so the caller must know that the reward was earned.
void GameOverPopUp::onSaveMeVideo() {
    PluginHelper::logFireBaseEvent("SaveMe_Video_Lv_" + levelText());
    closeWith(POPUP_BUTTON_SAVE_ME);
}

void GameOverPopUp::closeWith(POPUP_BUTTON_TYPE button) {
    // Recorded before closing, so getSelectBtnType already returns the choice while the pop-up
    // goes away.
    setSelectBtnType(button);
    disappear();
}

// Without a delegate, as after create() with no argument, the choice is recorded and nothing else
// happens.
void GameOverPopUp::tellDelegate(POPUP_BUTTON_TYPE button) {
    setSelectBtnType(button);
    if (PopUpDelegate* delegate = getPopUpDelegate()) delegate->onPopUpClose(POPUP_TYPE_DEFAULT, button);
}

void GameOverPopUp::disappear() { PopUpLayer::disappear(); }
