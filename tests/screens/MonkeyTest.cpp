// The whole game from launch under random input: taps on whatever buttons are showing, taps and
// drags anywhere, desktop keys, back presses, trips to the background, random answers from the
// host, and now and then a player who plays a level well or looks away for half a minute. Nothing
// may crash, the profile stays in range, and every screen and pop-up a player can reach is reached.
// VELMORA_MONKEY_SEEDS="1 2 3", VELMORA_MONKEY_ACTIONS=N and VELMORA_MONKEY_SIZE=WxH run other
// sessions by hand.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "app/AppDelegate.h"
#include "data/GameTables.h"
#include "data/UserDataController.h"
#include "data/UserModel.h"
#include "engine/input/EventDispatcher.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/GameScene.h"
#include "host/recording/RecordingHost.h"
#include "screens/BuyCoinScene.h"
#include "screens/CompleteLevelScene.h"
#include "screens/DailyGiftScene.h"
#include "screens/LevelLoadingScene.h"
#include "screens/LoadingScene.h"
#include "screens/OptionScene.h"
#include "screens/SelectLevelScene.h"
#include "screens/ShopScene.h"
#include "screens/TutorialScene.h"

namespace {

std::vector<unsigned> monkeySeeds() {
    std::vector<unsigned> seeds;
    if (const char* text = std::getenv("VELMORA_MONKEY_SEEDS")) {
        std::istringstream in(text);
        for (unsigned seed; in >> seed;) seeds.push_back(seed);
    }
    // Five sessions: the default ones reach every screen and pop-up (see places()) with gcc's and
    // with clang's floating point alike, whose paths part after a while.
    if (seeds.empty()) seeds = {11, 12, 13, 15, 28};
    return seeds;
}

ve::Size monkeySize() {
    float width = 1920, height = 1080;
    if (const char* text = std::getenv("VELMORA_MONKEY_SIZE")) std::sscanf(text, "%fx%f", &width, &height);
    return ve::Size(width, height);
}

int monkeyActions() {
    const char* text = std::getenv("VELMORA_MONKEY_ACTIONS");
    return text ? std::atoi(text) : 400;
}

void collectButtons(ve::Node* node, std::vector<ve::Node*>& out) {
    if (!node->isVisible()) return;
    if (auto* button = dynamic_cast<ve::ui::Button*>(node); button && button->isTouchEnabled() && button->isEnabled())
        out.push_back(button);
    for (ve::Node* child : node->getChildren()) collectButtons(child, out);
}

}  // namespace

class MonkeyTest : public ScreensTest {
protected:
    void run(unsigned seed, int actions);

    ve::Vec2 anywhere() {
        const ve::Size size = monkeySize();
        return ve::Vec2(std::uniform_real_distribution<float>(0, size.width)(random_),
                        std::uniform_real_distribution<float>(0, size.height)(random_));
    }
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    /// A button of a randomly picked group (the buttons of one parent), so the many buttons of one
    /// kind on a screen (its levels) do not drown its few others (the page turners).
    ve::Node* pickButton(const std::vector<ve::Node*>& buttons) {
        std::vector<ve::Node*> parents;
        for (ve::Node* button : buttons) {
            if (std::find(parents.begin(), parents.end(), button->getParent()) == parents.end())
                parents.push_back(button->getParent());
        }
        ve::Node* parent = parents[static_cast<std::size_t>(pick(static_cast<int>(parents.size())))];
        std::vector<ve::Node*> group;
        for (ve::Node* button : buttons) {
            if (button->getParent() == parent) group.push_back(button);
        }
        return group[static_cast<std::size_t>(pick(static_cast<int>(group.size())))];
    }
    void key(ve::KeyCode code) {
        ve::EventDispatcher* events = harness_->director()->getEventDispatcher();
        events->queueKeyPressed(code);
        step();
        events->queueKeyReleased(code);
        step();
    }
    void answerHost();
    void launch();
    std::vector<std::pair<std::string, bool>> places() const;
    /// Notes which screens and pop-ups are showing.
    void lookAround();
    /// Frames stepped one by one, looking around after each.
    void wait(int frames);
    /// In a level, the built-in player takes over and plays it to its end (without ending the run
    /// there as it does on its own).
    void playWell();

    std::mt19937 random_;
    std::unique_ptr<AppDelegate> app_;
    std::set<std::string> reached_;
};

// Every screen and pop-up the flow of the game can show, and whether it is showing now. (The
// stand-alone game-over screen is entered by nothing in the game; a lost level shows the game-over
// pop-up over the level.)
std::vector<std::pair<std::string, bool>> MonkeyTest::places() const {
    return {
        {"loading", screen<LoadingScene>() != nullptr},
        {"daily gift", screen<DailyGiftScene>() != nullptr},
        {"level select", screen<SelectLevelScene>() != nullptr},
        {"level loading", screen<LevelLoadingScene>() != nullptr},
        {"tutorial", screen<TutorialScene>() != nullptr},
        {"level", screen<GameScene>() != nullptr},
        {"pause pop-up", harness_->findByName(PAUSE_LAYER_NAME) != nullptr},
        {"game-over pop-up", harness_->findByName(GAMEOVER_LAYER_NAME) != nullptr},
        {"level complete", screen<CompleteLevelScene>() != nullptr},
        {"shop", screen<ShopScene>() != nullptr},
        {"coin store", screen<BuyCoinScene>() != nullptr},
        {"options", screen<OptionScene>() != nullptr},
        {"exit pop-up", harness_->findByName("EXIT_POPUP_LAYER") != nullptr},
    };
}

void MonkeyTest::lookAround() {
    for (const auto& [name, showing] : places()) {
        if (showing) reached_.insert(name);
    }
}

void MonkeyTest::wait(int frames) {
    for (int frame = 0; frame < frames && !harness_->director()->isEnded(); ++frame) {
        settleLoads();
        step();
        lookAround();
    }
}

void MonkeyTest::playWell() {
    GameScene* game = screen<GameScene>();
    if (!game || game->getFlow().getIsGameOver() || game->getChildByName("skilled player")) return;
    if (AutoPlayer* player = AutoPlayer::attach(game)) player->setName("skilled player");
    // The built-in player ends the run at the level's end; this player goes on to what follows.
    GameScene::setHandOverObserver(nullptr);
    // ...and plays the level to its end (or two minutes of it) without another touch.
    auto playing = [&] {
        return screen<GameScene>() == game && (game->getFlow().getIsGameOver() || !game->getFlow().getIsPause()) &&
               !harness_->findByName(GAMEOVER_LAYER_NAME);
    };
    for (int frame = 0; frame < 60 * 120 && playing(); ++frame) wait(1);
}

void MonkeyTest::launch() {
    // A player somewhere in the game: some levels open, some coins, the tutorial seen or not.
    UserModel* user = UserModel::getInstance();
    const int open = 1 + pick(LEVEL_COUNT);
    user->setMaxOpenLv(open);
    user->setLevel_stars({9});
    for (int level = 1; level < open; ++level) user->updateStarForLevel(level, 1 + pick(3));
    user->setCoin(pick(4) ? pick(3000) : 0);
    user->setIsFirstOpen(pick(2) == 0);
    user->setPlayerBlood(1 + pick(UserModel::MAX_PLAYER_BLOOD));
    user->commitSetting();
    // Half the starts are the first of a day: the profile was last saved long ago.
    if (pick(2)) {
        ve::KeyValueStore::getInstance().setStringForKey(
            UserDataController::SAVE_KEY, UserDataController::getInstace()->writeUserData(user, "1", "1", "2000"));
    }
    app_ = std::make_unique<AppDelegate>();
    ASSERT_TRUE(app_->applicationDidFinishLaunching());
    step();
}

void MonkeyTest::answerHost() {
    HostListener& answers = host().callbacks();
    for (const HostCall& call : host().getCalls()) {
        if (call.method == "showRewardedAd") {
            if (pick(2)) answers.onAdmobRewarded(pick(3) * 50);
            answers.onAdmobRewardedClosed();
        } else if (call.method == "purchaseCoin") {
            if (pick(3))
                answers.onIAPItemConsumed(pick(4) ? call.argument : "bogus_pack");
            else
                answers.onIAPFailedToConsume();
        } else if (call.method == "queryProductList") {
            answers.setCoinPackagePrice("1,99 €", pick(5));
            if (pick(2))
                answers.onVideoRewardedAdReady();
            else
                answers.onVideoRewardedAdFailed();
        }
    }
    clearHost();
}

void MonkeyTest::run(unsigned seed, int actions) {
    random_.seed(seed);
    std::srand(seed);
    launch();
    const ve::KeyCode keys[] = {ve::KeyCode::SPACE, ve::KeyCode::UP_ARROW, ve::KeyCode::KEY_F, ve::KeyCode::ENTER,
                                ve::KeyCode::KEY_1, ve::KeyCode::KEY_3,    ve::KeyCode::KEY_5, ve::KeyCode::KEY_P};
    for (int action = 0; action < actions; ++action) {
        settleLoads();
        if (harness_->director()->isEnded()) {
            // Quitting is one of the things a player does; start the game again.
            app_.reset();
            harness_->start(monkeySize());
            launch();
            continue;
        }
        std::vector<ve::Node*> buttons;
        if (ve::Scene* scene = harness_->runningScene()) collectButtons(scene, buttons);
        const int roll = pick(100);
        if (roll < 45 && !buttons.empty()) {
            tapNode(pickButton(buttons));
        } else if (roll < 60) {
            harness_->tap(anywhere());
        } else if (roll < 66) {
            harness_->touchDown(anywhere());
            harness_->touchMove(anywhere());
            harness_->touchUp(anywhere());
        } else if (roll < 78) {
            key(keys[pick(static_cast<int>(std::size(keys)))]);
        } else if (roll < 88) {
            harness_->pressBack();
            harness_->releaseBack();
        } else if (roll < 90) {
            app_->enterBackground();
            step(pick(5));
            app_->enterForeground();
        } else if (roll < 93) {
            playWell();
        } else if (roll < 95) {
            wait(60 * (20 + pick(20)));
        } else {
            wait(1 + pick(180));
        }
        lookAround();
        answerHost();
        UserModel* user = UserModel::getInstance();
        ASSERT_GE(user->getCoin(), 0) << "seed " << seed << " action " << action;
        ASSERT_GE(user->getMaxOpenLv(), 1);
        ASSERT_LE(user->getMaxOpenLv(), LEVEL_COUNT);
    }
    app_.reset();
}

TEST_F(MonkeyTest, RandomInputThroughTheWholeGameNeverCrashes) {
    for (unsigned seed : monkeySeeds()) {
        SCOPED_TRACE(seed);
        harness_->start(monkeySize());
        run(seed, monkeyActions());
    }
    std::string missed;
    for (const auto& [place, showing] : places()) {
        if (!reached_.count(place)) missed += " [" + place + "]";
    }
    EXPECT_EQ(missed, "") << "never reached";
}
