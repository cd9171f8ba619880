// The shop, the coin store, the options and the level data verifier.
#include "ScreensFixture.h"
#include "data/UserModel.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/ScrollView.h"
#include "host/recording/RecordingHost.h"
#include "screens/BuyCoinScene.h"
#include "screens/OptionScene.h"
#include "screens/ShopScene.h"
#include "screens/TestScene.h"

namespace {
// Puts the scene on top of the running one, which leaves the BACK key a scene to return to. Two
// frames pass before the running scene is handed back.
ve::Node* pushed(Harness& harness, ve::Scene* scene) {
    harness.director()->pushScene(scene);
    harness.step(2);
    return harness.runningScene();
}

// Counts matching sprites at any depth below the node, but not the node itself. The file name may
// match any part of the texture's path, and sprites without a texture are passed over.
int countNamed(ve::Node* node, const std::string& file) {
    int count = 0;
    for (ve::Node* child : node->getChildren()) {
        auto* sprite = dynamic_cast<ve::Sprite*>(child);
        if (sprite && sprite->getTexture() && sprite->getTexture()->getPath().find(file) != std::string::npos) ++count;
        count += countNamed(child, file);
    }
    return count;
}
}  // namespace

TEST_F(ScreensTest, ShopBuysWithAnExactBalanceAndSendsAShortOneToTheCoinStore) {
    UserModel* user = UserModel::getInstance();
    // Exactly the price of item 0: the purchase must go through and leave 0, which also makes the
    // next one fall short.
    user->setCoin(19);
    harness_->runScene(ShopScene::createScene());
    step(2);
    auto* shop = screen<ShopScene>();
    ASSERT_NE(shop, nullptr);
    clearHost();
    shop->buyItem(0);
    EXPECT_EQ(user->getCoin(), 0);
    EXPECT_EQ(user->getShop_items()[0], 1);
    EXPECT_EQ(events(), std::vector<std::string>{"Buy_Item_loading_rocket"});

    clearHost();
    shop->buyItem(9);
    step(2);
    EXPECT_EQ(user->getCoin(), 0);
    // A refused purchase changes neither the coins nor the item's count.
    EXPECT_EQ(user->getShop_items()[9], 0);
    // screen() looks in the running scene, so this holds once the coin store is the one on top.
    EXPECT_NE(screen<BuyCoinScene>(), nullptr);
    EXPECT_EQ(events().front(), "Buy_Item_Not_Enough_Coin");
}

TEST_F(ScreensTest, ShopShowsABoughtItemTickedWhenOpenedAgain) {
    // Bought before the shop is made, so the tick has to come from the stored items and not from a
    // press in the shop.
    UserModel::getInstance()->onUserBuyShopItem(3);
    harness_->runScene(ShopScene::createScene());
    step(2);
    auto* shop = screen<ShopScene>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(countNamed(shop, "check_item.png"), 1);
}

TEST_F(ScreensTest, LeavingTheShopByTheBackKeySavesTheProfile) {
    harness_->runScene(ShopScene::createScene());
    step(2);
    pushed(*harness_, ShopScene::createScene());
    // Changed in memory while the shop is open; the number can be found in the stored text only if
    // leaving the shop writes it.
    UserModel::getInstance()->setCoin(4321);
    harness_->releaseBack();
    step(2);
    EXPECT_NE(ve::KeyValueStore::getInstance().getStringForKey("SAVE_DATA").find("\"coin\":4321"), std::string::npos);
}

TEST_F(ScreensTest, CoinStorePurchaseCountsUpAndBurstsOnce) {
    UserModel* user = UserModel::getInstance();
    user->setCoin(100);
    harness_->runScene(BuyCoinScene::createScene());
    step(2);
    auto* store = screen<BuyCoinScene>();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getName(), "BUY_COIN_LAYER");
    // Drops what opening the store sent to the host, so the list below holds the purchase call
    // alone.
    clearHost();
    store->pressPack(1);
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"purchaseCoin ninja_coin_package_1"});
    EXPECT_TRUE(store->getWaitingAnimation()->isVisible());

    // The test plays the part of the finished purchase: the balance goes from 100 to 600 first,
    // then the store is told of the 500 to count up.
    user->setCoin(600);
    store->onUserBuyCoin(500);
    EXPECT_FALSE(store->getWaitingAnimation()->isVisible());
    // 500 coins: a step of 500 / 30 / 1.75 takes 51 ticks of 0.05 s; then 70 coins burst once.
    step(3 * 51 + 6);
    // The burst's coins are recognised by their z-order among the store's direct children.
    int burst = 0;
    for (ve::Node* child : store->getChildren())
        if (child->getLocalZOrder() == 99999) ++burst;
    EXPECT_EQ(burst, 70);
    // The count goes on from 70, so the limit of 140 leaves room for the first burst's coins that
    // are still on the screen.
    step(60);
    for (ve::Node* child : store->getChildren())
        if (child->getLocalZOrder() == 99999) ++burst;
    EXPECT_LE(burst, 140);  // no second burst started
}

TEST_F(ScreensTest, VideoClosedBeforeItsRewardOnlyHidesTheHourglass) {
    UserModel* user = UserModel::getInstance();
    // startAt leaves this false, so it has to be set before the store opens.
    user->setIsRewardedVideoAdReady(true);
    harness_->runScene(BuyCoinScene::createScene());
    step(2);
    auto* store = screen<BuyCoinScene>();
    ASSERT_NE(store, nullptr);
    // Closing without a reward must leave the balance as it was before the press.
    const int coins = user->getCoin();
    store->pressPack(0);
    EXPECT_EQ(user->getRewardCoin(), -9999);
    store->onAdmobRewardedClosed();
    EXPECT_FALSE(store->getWaitingAnimation()->isVisible());
    EXPECT_EQ(user->getCoin(), coins);
    EXPECT_EQ(user->getRewardCoin(), -9999);
}

TEST_F(ScreensTest, OptionSwitchesFlipTwiceAndLeavingSaves) {
    UserModel* user = UserModel::getInstance();
    user->setIsMusic(true);
    harness_->runScene(OptionScene::createScene());
    step(2);
    auto* options = screen<OptionScene>();
    ASSERT_NE(options, nullptr);
    std::vector<ve::ui::Button*> switches;
    // A std::function, because the lambda calls itself for the children and needs a name to do so.
    std::function<void(ve::Node*)> collect = [&](ve::Node* node) {
        for (ve::Node* child : node->getChildren()) {
            if (auto* button = dynamic_cast<ve::ui::Button*>(child);
                button && button->getAnchorPoint() == ve::Vec2(1, 0.5f))
                switches.push_back(button);
            collect(child);
        }
    };
    collect(options);
    // The anchor at the middle of the right edge picks the switches out from other buttons. They
    // come in tree order, and the first one turns the music on and off.
    ASSERT_EQ(switches.size(), 3u);
    clearHost();
    tapNode(switches[0]);
    EXPECT_FALSE(user->getIsMusic());
    EXPECT_FLOAT_EQ(ve::AudioPlayer::getInstance().getBackgroundMusicVolume(), 0.0f);
    tapNode(switches[0]);
    EXPECT_TRUE(user->getIsMusic());
    EXPECT_FLOAT_EQ(ve::AudioPlayer::getInstance().getBackgroundMusicVolume(), 0.125f);
    EXPECT_EQ(events(), (std::vector<std::string>{"Set_Music_Off", "Set_Music_On"}));
    // Flipping a switch changes the player in memory but stores nothing yet; the save is expected
    // on leaving, below.
    EXPECT_TRUE(ve::KeyValueStore::getInstance().getStringForKey("SAVE_DATA").empty());

    // A second options screen over the first, so that BACK leaves it in the usual way.
    pushed(*harness_, OptionScene::createScene());
    harness_->releaseBack();
    step(2);
    EXPECT_FALSE(ve::KeyValueStore::getInstance().getStringForKey("SAVE_DATA").empty());
}

TEST_F(ScreensTest, VerifierCountsEveryKindOutsideTheRange) {
    struct Case {
        std::vector<std::vector<int>> levels;
        int errors;
    };
    // These cases mark the bounds: 0 and 12 pass, -1 and 13 do not. In the second case the 13 and
    // the -1 are counted but the 0 beside the 13 is not, which makes 2 errors over two levels.
    const Case cases[] = {
        {{{}, {0, 12, 5}}, 0},
        {{{}, {13, 0}, {-1}}, 2},
        {{{}, {14, 20}}, 2},
    };
    for (const Case& c : cases) {
        // Lines pile up over the cases, and one left from an earlier case would satisfy logged().
        lines_.clear();
        EXPECT_EQ(TestScene::verifyLevelData(c.levels), c.errors);
        EXPECT_TRUE(logged(c.errors == 0 ? "verify successfully, no error found" : "verify failed, error found"));
        EXPECT_TRUE(logged("Error count: " + std::to_string(c.errors)));
        EXPECT_TRUE(logged("0. 0"));
    }
    lines_.clear();
    TestScene::verifyLevelData({{}, {13, 0}, {-1}});
    // The first number is the level's index in the list and the second the place within that
    // level.
    EXPECT_TRUE(logged("Error at: 1, 0"));
    EXPECT_TRUE(logged("Error at: 2, 0"));
    // An empty list has nothing to check and counts no error.
    EXPECT_EQ(TestScene::verifyLevelData({}), 0);
}

TEST_F(ScreensTest, TheShopsListFollowsTheFocusDownAndScrollsWithTheWheel) {
    ve::ui::FocusNavigator& focus = ve::ui::FocusNavigator::getInstance();
    focus.install();
    harness_->runScene(ShopScene::createScene());
    step(2);
    auto* shop = screen<ShopScene>();
    ASSERT_NE(shop, nullptr);
    ve::ui::ScrollView* list = shop->getScrollView();
    ASSERT_NE(list, nullptr);
    ve::EventDispatcher* input = harness_->director()->getEventDispatcher();
    // Press and release are a frame apart, and the twelve frames after them give the list time to
    // scroll to the new focus.
    auto key = [&](ve::KeyCode code) {
        input->queueKeyPressed(code);
        step();
        input->queueKeyReleased(code);
        step(12);
    };
    // Onto the first row's BUY, then down the list to the last row.
    focus.focus(shop->getBuyButtons().front());
    for (int row = 0; row < 12; ++row) key(ve::KeyCode::DOWN_ARROW);
    EXPECT_EQ(focus.getFocused(), shop->getBuyButtons().back());
    // Both boxes are in world space, so they can be compared directly; the half point allows for
    // rounding.
    const ve::Rect box = ve::ui::worldBoxOf(list);
    const ve::Rect last = ve::ui::worldBoxOf(shop->getBuyButtons().back());
    EXPECT_GE(last.origin.y, box.origin.y - 0.5f) << "the last row is in view";
    EXPECT_LE(last.origin.y + last.size.height, box.origin.y + box.size.height + 0.5f);
    EXPECT_GT(list->getScrolledPercentVertical(), 50.0f);
    // The wheel over the list, away from the player: back to the top.
    input->queueScroll(ve::Vec2(box.origin.x + 0.5f * box.size.width, box.origin.y + 0.5f * box.size.height), 30);
    // The list moves over several frames after the wheel, so its position is read after 30 of
    // them.
    step(30);
    EXPECT_LT(list->getScrolledPercentVertical(), 1.0f);
}

TEST_F(ScreensTest, TheShopsLastRowShowsWholeAndABuyKeepsTheFocusInTheList) {
    // Enough coins for the purchase below to go through, as a short balance would open the coin
    // store instead.
    UserModel::getInstance()->setCoin(1000);
    ve::ui::FocusNavigator& focus = ve::ui::FocusNavigator::getInstance();
    focus.install();
    harness_->runScene(ShopScene::createScene());
    step(2);
    auto* shop = screen<ShopScene>();
    ASSERT_NE(shop, nullptr);
    ve::ui::ScrollView* list = shop->getScrollView();
    // At the bottom of the list every part of the last row stands inside the list's view.
    list->scrollToPercentVertical(100, 0, false);
    step(2);
    const ve::Rect view = ve::ui::worldBoxOf(list);
    const ve::Node* inner = list->getInnerContainer();
    // The top of the last BUY button stands for the last row and tells its parts from those above.
    const float lastRowTop = ve::ui::worldBoxOf(shop->getBuyButtons().back()).getMaxY();
    for (ve::Node* part : inner->getChildren()) {
        const ve::Rect box = ve::ui::worldBoxOf(part);
        // A part reaching more than a tenth of the view's height above that button belongs to an
        // earlier row. With a view 600 high and a button top at 100, parts whose top is above 160
        // are skipped.
        if (box.getMaxY() > lastRowTop + view.size.height * 0.1f) continue;  // rows above the last
        EXPECT_GE(box.getMinY(), view.getMinY() - 0.5f) << "a part of the last row is cut by the list's edge";
    }
    // Buying the focused row with Enter moves the focus on to the next row for sale.
    list->scrollToPercentVertical(0, 0, false);
    step(2);
    focus.focus(shop->getBuyButtons()[0]);
    ve::EventDispatcher* input = harness_->director()->getEventDispatcher();
    input->queueKeyPressed(ve::KeyCode::ENTER);
    step();
    input->queueKeyReleased(ve::KeyCode::ENTER);
    step(3);
    // A bought row's button takes no more touches, so the focus cannot stay on it and goes to the
    // next one.
    EXPECT_FALSE(shop->getBuyButtons()[0]->isTouchEnabled()) << "bought";
    EXPECT_EQ(focus.getFocused(), shop->getBuyButtons()[1]);
    // The navigator is one shared object that outlives this test, so it is taken out of use here.
    focus.uninstall();
}
