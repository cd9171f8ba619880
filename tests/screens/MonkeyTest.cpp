// The whole game from launch under random input: taps on whatever buttons are showing, taps and
// drags anywhere, desktop keys, back presses, trips to the background and random answers from the
// host. Nothing may crash, and the profile stays in range. VELMORA_MONKEY_SEEDS="1 2 3",
// VELMORA_MONKEY_ACTIONS=N and VELMORA_MONKEY_SIZE=WxH run other sessions by hand.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <sstream>
#include <vector>

#include "ScreensFixture.h"
#include "app/AppDelegate.h"
#include "data/GameTables.h"
#include "data/UserModel.h"
#include "engine/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "host/recording/RecordingHost.h"

namespace {

std::vector<unsigned> monkeySeeds() {
    std::vector<unsigned> seeds;
    if (const char* text = std::getenv("VELMORA_MONKEY_SEEDS")) {
        std::istringstream in(text);
        for (unsigned seed; in >> seed;) seeds.push_back(seed);
    }
    if (seeds.empty()) seeds = {11, 12};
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
    void key(ve::KeyCode code) {
        ve::EventDispatcher* events = harness_->director()->getEventDispatcher();
        events->queueKeyPressed(code);
        step();
        events->queueKeyReleased(code);
        step();
    }
    void answerHost();
    void launch();

    std::mt19937 random_;
    std::unique_ptr<AppDelegate> app_;
};

void MonkeyTest::launch() {
    // A player somewhere in the game: some levels open, some coins, the tutorial seen or not.
    UserModel* user = UserModel::getInstance();
    const int open = 1 + pick(LEVEL_COUNT);
    user->setMaxOpenLv(open);
    user->setLevel_stars({9});
    for (int level = 1; level < open; ++level) user->updateStarForLevel(level, 1 + pick(3));
    user->setCoin(pick(4) ? pick(3000) : 0);
    user->setIsFirstOpen(pick(4) == 0);
    user->setPlayerBlood(1 + pick(UserModel::MAX_PLAYER_BLOOD));
    user->commitSetting();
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
            if (pick(3)) answers.onIAPItemConsumed(pick(4) ? call.argument : "bogus_pack");
            else answers.onIAPFailedToConsume();
        } else if (call.method == "queryProductList") {
            answers.setCoinPackagePrice("1,99 €", pick(5));
            if (pick(2)) answers.onVideoRewardedAdReady();
            else answers.onVideoRewardedAdFailed();
        }
    }
    clearHost();
}

void MonkeyTest::run(unsigned seed, int actions) {
    random_.seed(seed);
    std::srand(seed);
    launch();
    const ve::KeyCode keys[] = {ve::KeyCode::SPACE, ve::KeyCode::UP_ARROW, ve::KeyCode::KEY_F, ve::KeyCode::ENTER,
                                ve::KeyCode::KEY_1, ve::KeyCode::KEY_3, ve::KeyCode::KEY_5, ve::KeyCode::KEY_P};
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
            tapNode(buttons[pick(static_cast<int>(buttons.size()))]);
        } else if (roll < 60) {
            harness_->tap(anywhere());
        } else if (roll < 66) {
            harness_->touchDown(anywhere());
            harness_->touchMove(anywhere());
            harness_->touchUp(anywhere());
        } else if (roll < 78) {
            key(keys[pick(static_cast<int>(std::size(keys)))]);
        } else if (roll < 83) {
            harness_->pressBack();
            harness_->releaseBack();
        } else if (roll < 85) {
            app_->enterBackground();
            step(pick(5));
            app_->enterForeground();
        } else {
            step(1 + pick(180));
        }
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
}
