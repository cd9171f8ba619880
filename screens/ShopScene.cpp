/*
 * Lists the offers in a scrolling panel and sells them for coins. An offer's index in the table
 * ties everything together: its row, its entries in icons_ and buttons_, its purchase count and
 * the number given to the user model. init() therefore runs in a fixed order: the user, the panel,
 * the rows, then the marks on what is already bought. A press goes to buyItem(), which either
 * opens the coin store or marks the row, moves the focus, takes the coins and records the
 * purchase.
 */
#include "screens/ShopScene.h"

#include <algorithm>
#include <cmath>

#include "app/PluginHelper.h"
#include "data/LevelModel.h"
#include "data/UserModel.h"
#include "engine/loop/Director.h"
#include "engine/text/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/ScrollView.h"
#include "gameplay/entities/ShopStock.h"
#include "screens/BuyCoinScene.h"
#include "screens/WidePanel.h"
#include "util/CoinDisplayDelegate.h"
#include "util/GameLog.h"
#include "util/UiKit.h"

namespace {
// The buy button: a bar sized by the row's text, green for sale, grey once bought.
constexpr const char* BUY_PICTURE = "button_bar_yes.png";
constexpr const char* BOUGHT_PICTURE = "button_bar_grey.png";
// Depends on the text size alone, so all buy buttons have the same height; the row spacing relies
// on that.
constexpr float BUY_WIDTH = 2.6f, BUY_HEIGHT = 1.3f;  // of the text size
const char* RELOAD_TEXT = "Reduce 1/2 loading time \n in this level";
const char* POWER_TEXT = "Double weapon power \n in this level";

void log(const char* format, double a, double b = 0) { GAME_LOG(format, a, b); }
}  // namespace

// The position in this table is the item number used for the stored purchases and the stock
// definitions. Reordering rows would show old purchases against other offers, so the order has to
// stay in step with those.
const std::vector<ShopOffer>& ShopScene::offers() {
    static const std::vector<ShopOffer> table = {
        {"rocket_0_shop_btn.png", RELOAD_TEXT, 19}, {"Bullet_1_btn.png", RELOAD_TEXT, 19},
        {"Bullet_2_btn.png", RELOAD_TEXT, 19},      {"Bullet_3_btn.png", RELOAD_TEXT, 19},
        {"Laser_shop_btn.png", RELOAD_TEXT, 19},    {"rocket_0_shop_btn.png", POWER_TEXT, 49},
        {"Bullet_1_btn.png", POWER_TEXT, 49},       {"Bullet_2_btn.png", POWER_TEXT, 49},
        {"Bullet_3_btn.png", POWER_TEXT, 49},       {"Laser_shop_btn.png", POWER_TEXT, 49},
    };
    return table;
}

ve::Scene* ShopScene::createScene() { return uikit::sceneWith(create()); }

ShopScene* ShopScene::create() { return ve::createObject<ShopScene>(); }

bool ShopScene::init() {
    if (!ve::Layer::init()) return false;
    user_ = UserModel::getInstance();
    loadLayer();
    loadAllItems();
    loadPurchasedItem();
    scheduleUpdate();
    return true;
}

// Reads the balance each frame, so coins gained in the store opened on top show up once this scene
// runs again.
void ShopScene::update(float) {
    if (coinLabel_) coinLabel_->setString(uikit::decimal(user_->getCoin()));
}

void ShopScene::loadLayer() {
    PluginHelper::logFireBaseEvent("Open_Shop_Scene" + uikit::decimal(LevelModel::getInstance()->getLevel()));
    const WidePanel frame = addWidePanel(this, this, "SHOP", user_->getCoin(), [this] { leave(); });
    panel_ = frame.panel;
    coinLabel_ = frame.coinBox.label;
    BuyCoinScene::addOpenButton(this, frame.coinBox);
}

void ShopScene::loadAllItems() {
    const float pw = panel_->getContentSize().width;
    const float ph = panel_->getContentSize().height;
    scrollView_ = ve::ui::ScrollView::create();
    scrollView_->setScrollBarAutoHideEnabled(true);
    scrollView_->setScrollBarAutoHideTime(0.1f);
    scrollView_->setContentSize(ve::Size(0.8f * pw, 0.65f * ph));
    scrollView_->setBounceEnabled(true);
    // A first height to place the rows in; fitListToRows() enlarges it if they reach too low.
    scrollView_->setInnerContainerSize(ve::Size(0.8f * pw, 2 * ph));
    scrollView_->setAnchorPoint(ve::Vec2(0.5f, 1));
    // The anchor is the middle of the top edge, so the list covers 0.10 to 0.75 of the panel's
    // height.
    scrollView_->setPosition(ve::Vec2(0.5f * pw, 0.75f * ph));
    scrollView_->addEventListener([this](ve::Ref*, ve::ui::ScrollEventType type) { onScrollEvent(type); });
    panel_->addChild(scrollView_);
    const ve::Size inner = scrollView_->getInnerContainerSize();
    log("inner size: %f, %f", inner.width, inner.height);
    log("scrollview size: %f, %f", scrollView_->getContentSize().width, scrollView_->getContentSize().height);

    ve::ui::Button* up = uikit::makeButton("up_arrow.png", ve::Vec2(1, 0), ve::Vec2::ZERO, [this] { scrollUp(); });
    // Placed after creation because the place depends on the button's own width. Its right edge
    // stands one button width in from 0.99 of the panel, and the down arrow shares that edge.
    up->setPosition(ve::Vec2(0.99f * pw - up->getContentSize().width, 0.45f * ph));
    panel_->addChild(up);
    uikit::addFocusName(up, "UP");
    ve::ui::Button* down = uikit::makeButton("down_arrow.png", ve::Vec2(1, 1), ve::Vec2(up->getPositionX(), 0.4f * ph),
                                             [this] { scrollDown(); });
    panel_->addChild(down);
    uikit::addFocusName(down, "DOWN");

    // Both values are carried from row to row: the button height spaces the rows, and the price
    // column is set by row 0 and reused by the rest. The zero height at the start does no harm,
    // since row 0 multiplies it by its index.
    float previousButtonHeight = 0;
    float priceColumnX = 0;
    for (int i = 0; i < static_cast<int>(offers().size()); ++i) {
        addItemRow(i, previousButtonHeight, priceColumnX);
        previousButtonHeight = buttons_.back()->getContentSize().height;
    }
    fitListToRows();
}

void ShopScene::fitListToRows() {
    // The list grows to hold its last row whole, with a margin below it as at its top.
    ve::Node* inner = scrollView_->getInnerContainer();
    float lowest = 0, highest = 0;
    bool first = true;
    for (ve::Node* row : inner->getChildren()) {
        // The scaled height is needed because the coin pictures are shrunk to a quarter.
        const float height = row->getContentSize().height * row->getScaleY();
        const float bottom = row->getPositionY() - row->getAnchorPoint().y * height;
        lowest = first ? bottom : std::min(lowest, bottom);
        highest = first ? bottom + height : std::max(highest, bottom + height);
        first = false;
    }
    if (first) return;
    const ve::Size size = scrollView_->getInnerContainerSize();
    const float margin = size.height - highest;
    // With a height of 1000, a highest edge of 960 and a lowest of -200, the margin is 40 and
    // raise is 240. The list becomes 1240 high, its rows reach from 40 to 1200, and both ends keep
    // a margin of 40.
    const float raise = margin - lowest;
    // The list is not shrunk when its rows already fit.
    if (raise <= 0) return;
    scrollView_->setInnerContainerSize(ve::Size(size.width, size.height + raise));
    // Positions count from the bottom of the list, so each child moves up by the added height to
    // keep its distance from the top.
    for (ve::Node* row : inner->getChildren()) row->setPositionY(row->getPositionY() + raise);
}

void ShopScene::addItemRow(int item, float previousButtonHeight, float& priceColumnX) {
    const ShopOffer& def = offers()[item];
    const ve::Size view = scrollView_->getContentSize();
    const float innerHeight = scrollView_->getInnerContainerSize().height;
    const float textSize = 0.08f * view.height;

    ve::Sprite* icon = uikit::makeSprite(def.icon, ve::Vec2(0, 1), ve::Vec2::ZERO);
    const float iconW = icon->getContentSize().width;
    const float iconH = icon->getContentSize().height;
    // The icon's top edge lies one icon height below the top of the list, and each row two button
    // heights below the one before. A view 500 high gives text of 40, buttons of 52 and a step of
    // 104.
    icon->setPosition(ve::Vec2(0.01f * view.width, innerHeight - iconH - 2 * item * previousButtonHeight));
    scrollView_->addChild(icon);
    icons_.push_back(icon);

    // The icon is anchored at its top left, so half its height down is the row's middle line,
    // which text, price, coin and button share.
    const ve::Vec2 textPosition(icon->getPositionX() + 1.25f * iconW, icon->getPositionY() - 0.5f * iconH);
    // The house outline keeps white text clear of the panel's light top.
    const int outline = static_cast<int>(0.06f * textSize);
    ve::Label* text = uikit::addLabel(scrollView_, {def.text, uikit::TEXT_FONT, textSize, ve::Color3B::WHITE,
                                                    2 * outline + 1, ve::Vec2(0, 0.5f), textPosition});
    if (text) text->setAlignment(ve::TextHAlignment::CENTER);
    // Every price stands in the column set by the first row's text.
    if (item == 0) priceColumnX = textPosition.x + (text ? text->getContentSize().width : 0) + 0.5f * iconW;
    // Prices stand large in the column: a thick outline carries them on the panel's lighter band.
    ve::Label* price =
        uikit::addLabel(scrollView_, {uikit::decimal(def.price), uikit::TEXT_FONT, textSize, ve::Color3B::WHITE,
                                      2 * outline + 1, ve::Vec2(0, 0.5f), ve::Vec2(priceColumnX, textPosition.y)});
    // The coin follows the end of the price, however many digits it has; without a price label it
    // stands at the start of the column.
    const float priceRight = priceColumnX + (price ? price->getContentSize().width : 0);
    ve::Sprite* coin =
        uikit::makeSprite("Coin_01.png", ve::Vec2(0, 0.5f), ve::Vec2(priceRight + 0.05f * iconW, textPosition.y));
    coin->setScale(0.25f);
    scrollView_->addChild(coin);

    // A green bar with a white word: it reads as a button (gold letters alone did not).
    ve::ui::Button* buy = ve::ui::Button::create(BUY_PICTURE);
    // Lets the bar picture stretch to the size set next.
    buy->setScale9Enabled(true);
    buy->setContentSize(ve::Size(BUY_WIDTH * textSize, BUY_HEIGHT * textSize));
    buy->setTitleFontName(uikit::BANNER_FONT);
    buy->setTitleFontSize(textSize);
    buy->setTitleColor(ve::Color3B::WHITE);
    buy->setTitleOutline(uikit::DARK_GREEN_OUTLINE, std::max(2, static_cast<int>(0.075f * textSize)));
    buy->setTitleText("BUY");
    buy->setAnchorPoint(ve::Vec2(1, 0.5f));
    buy->setPosition(ve::Vec2(0.97f * view.width, coin->getPositionY()));
    buy->setTouchEnabled(true);
    buy->setPressedActionEnabled(true);
    // Keeps the index and not the offer, because buyItem() needs it for the button, the icon and
    // the user model as well.
    uikit::onTouchEnded(buy, [this, item] { buyItem(item); });
    scrollView_->addChild(buy);
    buttons_.push_back(buy);
}

void ShopScene::loadPurchasedItem() {
    const std::vector<int> counts = user_->getShop_items();
    // Bounded by both lists, so stored counts that are shorter or longer than the table are
    // accepted.
    for (int i = 0; i < static_cast<int>(offers().size()) && i < static_cast<int>(counts.size()); ++i) {
        if (counts[i] > 0) markBought(i);
    }
}

// Adds a new check mark at each call, so it is meant to run once per item: at loading for old
// purchases or at the moment of buying.
void ShopScene::markBought(int item) {
    ve::Sprite* icon = icons_[item];
    icon->addChild(
        uikit::makeSprite("check_item.png", ve::Vec2(0.5f, 0.5f),
                          ve::Vec2(0.5f * icon->getContentSize().width, 0.5f * icon->getContentSize().height)));
    ve::ui::Button* buy = buttons_[item];
    // This is what prevents a second purchase from the row, and it is also how keepFocusInList()
    // recognises rows no longer for sale.
    buy->setTouchEnabled(false);
    buy->setPressedActionEnabled(false);
    buy->loadTextureNormal(BOUGHT_PICTURE);
    buy->setTitleColor(ve::Color3B::WHITE);
    buy->setTitleOutline(uikit::DARK_GREEN_OUTLINE, 0);
}

void ShopScene::buyItem(int item) {
    if (item < 0 || item >= static_cast<int>(offers().size())) return;
    const ShopOffer& def = offers()[item];
    uikit::playButtonSound();
    // A balance equal to the price is enough: 19 coins buy an offer at 19. With less, nothing is
    // changed or marked, and the coin store opens on top so that the player can return here and
    // press again.
    if (user_->getCoin() < def.price) {
        PluginHelper::logFireBaseEvent("Buy_Item_Not_Enough_Coin");
        ve::Director::getInstance()->pushScene(BuyCoinScene::createScene());
        return;
    }
    // Marking comes before the focus moves, since the search for the next button skips those with
    // touch off.
    markBought(item);
    keepFocusInList(item);
    user_->setCoin(user_->getCoin() - def.price);
    if (coinLabel_) coinLabel_->setString(uikit::decimal(user_->getCoin()));
    // The cast gives null when there is no handler or it does not display coins, and the update is
    // then skipped.
    if (auto* display = dynamic_cast<CoinDisplayDelegate*>(user_->getCoinHandler())) display->updateCoinValue();
    user_->onUserBuyShopItem(item);
    // An item without a stock definition is still sold; just its event is left out.
    if (const ShopItemDef* stock = shopItemDef(item))
        PluginHelper::logFireBaseEvent(std::string("Buy_Item_") + stock->name);
}

void ShopScene::keepFocusInList(int item) {
    // The bought row's button takes no more presses: the focus goes on to the next row still for
    // sale (or the one before), not back to the top of the screen.
    ve::ui::FocusNavigator& focus = ve::ui::FocusNavigator::getInstance();
    // When the focus is elsewhere, as it may be after a purchase by touch, it is left alone.
    if (focus.getFocused() != buttons_[item]) return;
    const int count = static_cast<int>(buttons_.size());
    // Searches outwards, the later row first: after buying item 4 it tries 5, 3, 6, 2 and so on.
    // If no other row is for sale, the focus is not moved.
    for (int step = 1; step < count; ++step)
        for (int next : {item + step, item - step})
            if (next >= 0 && next < count && buttons_[next]->isTouchEnabled()) {
                focus.focus(buttons_[next]);
                return;
            }
}

void ShopScene::onScrollEvent(ve::ui::ScrollEventType type) {
    GAME_LOG("on scrollview, type: %d", static_cast<int>(type));
    // The position is taken when an automatic scroll has come to rest. A press of an arrow during
    // the movement therefore still counts from the last resting place.
    if (type != ve::ui::ScrollEventType::AUTOSCROLL_ENDED) return;
    // The inner container's y when the top of the list shows; it is negative for a list taller
    // than the view, and y rises to 0 at the bottom.
    const float lowest = scrollView_->getContentSize().height - scrollView_->getInnerContainerSize().height;
    const float y = scrollView_->getInnerContainer()->getPositionY();
    // With a view of 650 and a list of 2000, lowest is -1350: y = -1350 gives 0, -675 gives 50 and
    // 0 gives 100. The quotient is negative, hence fabs(), and a list exactly as high as the view
    // would divide by zero.
    const float percent = lowest == 0 ? 0 : std::fabs((y - lowest) / lowest) * 100;
    currentPercent_ = std::max(0.0f, percent);
    GAME_LOG("current percent: %f", currentPercent_);
}

void ShopScene::scrollUp() {
    uikit::playButtonSound();
    // A press moves 30 percent in a time of 0.75, which is 0.025 for each percent. Nearer than 30
    // to the top, the time shrinks with the distance to keep that speed: from 20 it takes 0.5.
    const int whole = static_cast<int>(currentPercent_);
    if (whole < 30)
        scrollView_->scrollToPercentVertical(0, whole * 0.025f, true);
    else
        scrollView_->scrollToPercentVertical(static_cast<float>(whole - 30), 0.75f, true);
}

void ShopScene::scrollDown() {
    uikit::playButtonSound();
    // The mirror of scrollUp(): from 50 it goes to 80, and from 90 the last 10 percent take 0.25.
    const float percent = currentPercent_;
    if (percent > 70)
        scrollView_->scrollToPercentVertical(100, (100 - percent) * 0.025f, true);
    else
        scrollView_->scrollToPercentVertical(percent + 30, 0.75f, true);
}

// The way out for both the back button and the back key. The user's data is committed before the
// scene is popped.
void ShopScene::leave() {
    user_->commitSetting();
    uikit::playButtonSound();
    ve::Director::getInstance()->popScene();
}

void ShopScene::onFirstKeyClick() { leave(); }

// Just logs, because the first press of the back key already leaves the shop.
void ShopScene::onDoubleKey() { logEnter("virtual void ShopScene::onDoubleKey()"); }
