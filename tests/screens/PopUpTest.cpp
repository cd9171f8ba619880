// The pop-ups: the game-over save-me continue, the exit confirmation and the back key.
#include "ScreensFixture.h"
#include "data/LevelModel.h"
#include "data/UserModel.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "host/desktop/DesktopHost.h"
#include "screens/BuyCoinScene.h"
#include "screens/CompleteLevelScene.h"
#include "screens/GameOverPopUp.h"
#include "screens/GameOverScene.h"
#include "screens/PausePopUp.h"
#include "engine/text/Label.h"
#include "engine/ui/FocusNavigator.h"
#include "util/UiKit.h"

#include <functional>

namespace {

/// Remembers the button that closed a pop-up.
class RecordingDelegate : public PopUpDelegate {
public:
    // Only notes the button, in the order of the calls, and acts on nothing. The tests can so look
    // at the pop-up's own behaviour without a scene reacting to it.
    void onPopUpClose(POPUP_TYPE, POPUP_BUTTON_TYPE button) override { closedWith.push_back(button); }
    std::vector<POPUP_BUTTON_TYPE> closedWith;
};

/// Every button below node (depth first).
void collectButtons(ve::Node* node, std::vector<ve::ui::Button*>& out) {
    // The node itself is not tested, and hidden buttons are included. A parent comes before its
    // children and siblings keep their child order, which the caption test below relies on.
    for (ve::Node* child : node->getChildren()) {
        if (auto* button = dynamic_cast<ve::ui::Button*>(child)) out.push_back(button);
        collectButtons(child, out);
    }
}

/// A layer in a running scene holding a game-over pop-up with the delegate.
GameOverPopUp* showGameOver(Harness& harness, PopUpDelegate* delegate) {
    ve::Scene* scene = ve::Scene::create();
    GameOverPopUp* popUp = GameOverPopUp::create(delegate);
    scene->addChild(popUp);
    harness.runScene(scene);
    harness.step(30);  // grown into view
    return popUp;
}

/// The coin save-me offer of a game-over pop-up (the one button at depth 1), or null.
ve::ui::Button* coinOffer(GameOverPopUp* popUp) {
    std::vector<ve::ui::Button*> buttons;
    collectButtons(popUp, buttons);
    // The local z-order is the only mark that sets this button apart here. Giving another button
    // order 1 could make the tests tap the wrong one.
    for (ve::ui::Button* button : buttons)
        if (button->getLocalZOrder() == 1) return button;
    return nullptr;
}

}  // namespace

TEST_F(ScreensTest, SaveMePriceFollowsTheLevel) {
    // The price is 29 plus 5 for each level: 29 + 5 = 34, 29 + 50 = 79 and 29 + 500 = 529.
    const int cases[][2] = {{1, 34}, {10, 79}, {100, 529}};
    for (const auto& c : cases) {
        LevelModel::getInstance()->setLevel(c[0]);
        EXPECT_EQ(GameOverPopUp::getSaveMePrice(), c[1]) << "level " << c[0];
    }
}

TEST_F(ScreensTest, ABalanceEqualToThePriceBuysTheContinueAndLeavesNothing) {
    LevelModel::getInstance()->setLevel(1);
    // Exactly the price at level 1, so the test fails if the purchase asks for more than the price
    // instead of at least the price.
    UserModel::getInstance()->setCoin(34);
    RecordingDelegate delegate;
    ve::ui::Button* coin = coinOffer(showGameOver(*harness_, &delegate));
    ASSERT_NE(coin, nullptr);
    // Forgets what was logged while the pop-up opened, so the list compared below holds only what
    // the tap caused.
    clearHost();
    tapNode(coin);
    step(30);
    EXPECT_EQ(UserModel::getInstance()->getCoin(), 0);
    EXPECT_EQ(delegate.closedWith, std::vector<POPUP_BUTTON_TYPE>{POPUP_BUTTON_SAVE_ME});
    EXPECT_EQ(events(), std::vector<std::string>{"SaveMe_Coin_Lv_1"});
}

TEST_F(ScreensTest, AShortBalanceOpensTheCoinStoreAndKeepsThePopUp) {
    LevelModel::getInstance()->setLevel(10);
    // One coin short of the 79 that level 10 costs.
    UserModel::getInstance()->setCoin(78);
    RecordingDelegate delegate;
    ve::ui::Button* coin = coinOffer(showGameOver(*harness_, &delegate));
    ASSERT_NE(coin, nullptr);
    clearHost();
    tapNode(coin);
    step(2);
    EXPECT_EQ(UserModel::getInstance()->getCoin(), 78);
    // Nothing may be reported as closed, or the level would act on an answer while the player is
    // still in the store.
    EXPECT_TRUE(delegate.closedWith.empty());
    EXPECT_NE(screen<BuyCoinScene>(), nullptr);
    // The order counts too: the tap is logged first, then the shortage, then the opening of the
    // store.
    EXPECT_EQ(events(),
              (std::vector<std::string>{"SaveMe_Coin_Lv_10", "SaveMe_Not_Enough_Coin", "Open_BuyCoin_Scene10"}));
}

TEST_F(ScreensTest, TheVideoOfferShowsOnLevelsOneToFiveOnly) {
    // The last level with the offer and the first one without it.
    for (int level : {5, 6}) {
        LevelModel::getInstance()->setLevel(level);
        RecordingDelegate delegate;
        GameOverPopUp* popUp = showGameOver(*harness_, &delegate);
        std::vector<ve::ui::Button*> buttons;
        collectButtons(popUp, buttons);
        // No video is ready here: the video button stands still (no pulse) but is shown up to level 5.
        bool videoShown = false;
        // The video button is recognised by its state: touch switched off, visible, and held by
        // some node below the pop-up instead of the pop-up itself. A second button like that would
        // make the check pass on level 6 wrongly.
        for (ve::ui::Button* button : buttons)
            if (!button->isTouchEnabled() && button->isVisible() && button->getParent() != popUp) videoShown = true;
        EXPECT_EQ(videoShown, level <= 5) << "level " << level;
    }
}

/// Buttons below node that are shown (themselves and every parent up to node).
int shownButtons(ve::Node* node) {
    int shown = 0;
    for (ve::Node* child : node->getChildren()) {
        // A hidden node is skipped with its whole branch, because a button's own flag may still
        // say visible under a hidden parent. collectButtons makes no such distinction.
        if (!child->isVisible()) continue;
        if (dynamic_cast<ve::ui::Button*>(child)) ++shown;
        shown += shownButtons(child);
    }
    return shown;
}

TEST_F(ScreensTest, AHostWithoutVideosGetsNoVideoOfferOnGameOverOrInTheCoinStore) {
    LevelModel::getInstance()->setLevel(3);
    // The same screens under a host that has videos (none ready) and one that has none at all.
    int shown[2][2] = {};
    // Round 0 uses the host without videos and round 1 the one that offers them. The first index
    // of shown is the host, the second the screen.
    for (int offered = 0; offered < 2; ++offered) {
        DesktopHostDef def;
        def.adsAndVideosOffered = offered == 1;
        // The host is replaced before either screen is built, so both are laid out under the host
        // being tested.
        Host::setCurrent(std::make_unique<DesktopHost>(def));
        RecordingDelegate delegate;
        shown[offered][0] = shownButtons(showGameOver(*harness_, &delegate));
        harness_->runScene(BuyCoinScene::createScene());
        step(2);
        ASSERT_NE(screen<BuyCoinScene>(), nullptr);
        shown[offered][1] = shownButtons(screen<BuyCoinScene>());
    }
    Host::setCurrent(nullptr);
    // Comparing the two hosts, instead of expecting a fixed number, lets other buttons be added or
    // removed without touching this test.
    EXPECT_EQ(shown[0][0], shown[1][0] - 1) << "game over: the video button is left out";
    EXPECT_EQ(shown[0][1], shown[1][1] - 1) << "coin store: the video card is left out";
}

TEST_F(ScreensTest, BackKeyTogglesTheExitPopUpOnTheGameOverScreen) {
    harness_->runScene(GameOverScene::createScene());
    step(2);
    harness_->releaseBack();
    step(2);
    EXPECT_NE(harness_->findByName("EXIT_POPUP_LAYER"), nullptr);
    // A quick second press is a double key: it only logs.
    harness_->releaseBack();
    step(2);
    EXPECT_NE(harness_->findByName("EXIT_POPUP_LAYER"), nullptr);
    // Takes the count past the 60 frames within which another press is treated as part of a double
    // key.
    step(70);
    harness_->releaseBack();  // re-arms only (more than 60 frames after the first click)
    // Follows the re-arming press with no frame between. The press before it left the pop-up
    // showing, so two presses are needed here to hide it.
    harness_->releaseBack();  // a new first click: hides it
    step(30);
    EXPECT_EQ(harness_->findByName("EXIT_POPUP_LAYER"), nullptr);
}

TEST_F(ScreensTest, GameOverSceneActsOnTheButtonAlone) {
    harness_->runScene(GameOverScene::createScene());
    step(2);
    auto* gameOver = screen<GameOverScene>();
    ASSERT_NE(gameOver, nullptr);
    const std::size_t depth = sceneStackSize();
    // The scene is called directly as the pop-up's delegate. The type is the same in all three
    // calls, so only the button can explain a difference in the stack.
    gameOver->onPopUpClose(POPUP_TYPE_DEFAULT, POPUP_BUTTON_RESUME);
    gameOver->onPopUpClose(POPUP_TYPE_DEFAULT, POPUP_BUTTON_SAVE_ME);
    // A frame is stepped before counting so that a scene change asked for by either call would
    // have shown up.
    step();
    EXPECT_EQ(sceneStackSize(), depth);
    gameOver->onPopUpClose(POPUP_TYPE_DEFAULT, POPUP_BUTTON_SHOP);
    step();
    // The shop is pushed on top, not swapped in, so the stack grows by exactly one.
    EXPECT_EQ(sceneStackSize(), depth + 1);
}

TEST_F(ScreensTest, APanelsFocusStartsOnItsMainActionAndEveryIconSaysWhatItDoes) {
    const struct {
        const char* name;
        // A function instead of a ready scene, because each scene must be made after startAt has
        // set up its round.
        std::function<ve::Scene*()> make;
        const char* first;
        std::vector<std::string> words;
    } cases[] = {
        {"game over",
         [] { return GameOverScene::createScene(); },
         "RETRY",
         {"RETRY", "SHOP", "SHARE", "AWARDS", "OPTIONS", "RATE", "HOME", "QUIT"}},
        {"pause",
         [] { return uikit::sceneWith(PausePopUp::create()); },
         "RESUME",
         {"RESUME", "SHOP", "SHARE", "OPTIONS", "AWARDS", "HOME"}},
        {"level cleared",
         [] { return CompleteLevelScene::createScene(); },
         "NEXT",
         {"NEXT", "SHOP", "SHARE", "AWARDS", "RATE", "HOME"}},
    };
    ve::ui::FocusNavigator& focus = ve::ui::FocusNavigator::getInstance();
    for (const auto& c : cases) {
        startAt(ve::Size(1920, 1080));
        focus.install();
        harness_->runScene(c.make());
        step(30);
        std::vector<ve::ui::Button*> buttons;
        collectButtons(harness_->runningScene(), buttons);
        std::vector<std::string> words;
        // An icon's caption is a label added as a child of the button. The button's own title
        // label is left out, so ordinary button text is not counted as a caption.
        for (ve::ui::Button* button : buttons)
            for (ve::Node* child : button->getChildren())
                if (auto* label = dynamic_cast<ve::Label*>(child); label && label != button->getTitleLabel())
                    words.push_back(label->getString());
        // The whole lists are compared, so a missing caption, an extra one or a different order
        // fails. The order is the depth-first order of the nodes, not their position on screen.
        EXPECT_EQ(words, c.words) << c.name;
        // Lets the navigator choose its starting focus for the new scene before it is asked for.
        focus.update();
        ve::ui::Widget* focused = focus.getFocused();
        ASSERT_NE(focused, nullptr) << c.name;
        std::string word;
        for (ve::Node* child : focused->getChildren())
            if (auto* label = dynamic_cast<ve::Label*>(child)) word = label->getString();
        EXPECT_EQ(word, c.first) << c.name;
        focus.uninstall();
    }
}

TEST_F(ScreensTest, CoinsBoughtFromTheGameOverPlusShowInItsPurseOnTheWayBack) {
    UserModel* user = UserModel::getInstance();
    user->setCoin(603);
    RecordingDelegate delegate;
    GameOverPopUp* popUp = showGameOver(*harness_, &delegate);
    ASSERT_NE(popUp->getCoinLabel(), nullptr);
    EXPECT_EQ(popUp->getCoinLabel()->getString(), "603");
    ve::ui::Button* plus = nullptr;
    std::vector<ve::ui::Button*> buttons;
    collectButtons(popUp, buttons);
    // The plus is found as the button placed directly on the pop-up at less than half scale.
    // Enlarging it or moving it under another node leaves plus null.
    for (ve::ui::Button* button : buttons)
        if (button->getParent() == popUp && button->getScale() < 0.5f) plus = button;
    ASSERT_NE(plus, nullptr);
    tapNode(plus);
    step(2);
    auto* store = screen<BuyCoinScene>();
    ASSERT_NE(store, nullptr);
    store->pressPack(0);
    // The balance is raised before the store is told, as 603 + 500 = 1103. The call below reports
    // the purchase, while the purse text is expected to follow the balance.
    user->setCoin(1103);  // the host's answer credits the pack
    store->onUserBuyCoin(500);
    step(10);
    // The game-over scene stayed on the stack under the store, so popUp still points to the same
    // pop-up and its label has to be refreshed, not rebuilt.
    harness_->director()->popScene();
    step(2);
    EXPECT_EQ(popUp->getCoinLabel()->getString(), "1103");
}

TEST_F(ScreensTest, ASmallIconsNameShowsWhileTheFocusOrThePointerIsOnIt) {
    ve::ui::FocusNavigator& focus = ve::ui::FocusNavigator::getInstance();
    focus.install();
    RecordingDelegate delegate;
    GameOverPopUp* popUp = showGameOver(*harness_, &delegate);
    ve::ui::Button* plus = nullptr;
    std::vector<ve::ui::Button*> buttons;
    collectButtons(popUp, buttons);
    for (ve::ui::Button* button : buttons)
        if (button->getParent() == popUp && button->getScale() < 0.5f) plus = button;
    ASSERT_NE(plus, nullptr);
    // The name is a label two levels down, inside a child of the icon, and it is that child that
    // is shown or hidden. An empty result means no name is visible.
    auto shownName = [plus] {
        std::string shown;
        for (ve::Node* child : plus->getChildren())
            for (ve::Node* part : child->getChildren())
                if (auto* label = dynamic_cast<ve::Label*>(part); label && child->isVisible())
                    shown = label->getString();
        return shown;
    };
    step();
    EXPECT_EQ(shownName(), "") << "hidden while the focus is elsewhere";
    focus.focus(plus);
    step();
    EXPECT_EQ(shownName(), "MORE COINS");
    // Any other button would do; moving the focus away must hide the name again.
    focus.focus(coinOffer(popUp));
    step();
    EXPECT_EQ(shownName(), "");
    const ve::Size box = plus->getContentSize();
    // The middle is taken in the button's own unscaled coordinates, and the conversion applies its
    // small scale. No frame is stepped afterwards, so the name has to appear on the move itself.
    harness_->pointerMove(plus->convertToWorldSpace(ve::Vec2(box.width / 2, box.height / 2)));
    EXPECT_EQ(shownName(), "MORE COINS") << "the pointer resting on it";
    // A corner of the window, well away from the icon.
    harness_->pointerMove(ve::Vec2(1, 1));
    EXPECT_EQ(shownName(), "");
    focus.uninstall();
}
