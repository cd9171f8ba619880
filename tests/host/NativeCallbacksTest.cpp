/*
 * Checks the traffic between game and host in both directions, with a RecordingHost as the current
 * host. Calls made through PluginHelper end up in its list; answers fired at its callbacks are
 * held back and act on the main thread when the harness steps a frame. A test therefore fires,
 * steps, and only then looks at the screen stub, at UserModel or at the calls the game made in
 * return.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/HostConfig.h"
#include "app/NativeCallbacks.h"
#include "app/PluginHelper.h"
#include "data/UserModel.h"
#include "engine/loop/Director.h"
#include "harness/Harness.h"
#include "host/recording/RecordingHost.h"
#include "tests/host/CallbackScreenStub.h"

namespace {

// Each test starts with a new recording host and the game's listener installed. A screen runs only
// if the test asks for one by name.
class NativeCallbacksTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto recording = std::make_unique<RecordingHost>();
        // Ownership goes to Host in the next line, so this plain pointer is kept for reading the
        // calls. It is good only while that host stays the current one.
        host_ = recording.get();
        Host::setCurrent(std::move(recording));
        NativeCallbacks::getInstance().install();
    }

    // The name decides which answers the stub receives: the game looks for its screens by name,
    // and a stub under another name gets nothing.
    CallbackScreenStub* runScreen(const char* name) { return CallbackScreenStub::runNamed(harness_, name); }
    HostListener& fire() { return host_->callbacks(); }

    Harness harness_;
    RecordingHost* host_ = nullptr;
};

TEST_F(NativeCallbacksTest, HostCallsAreRecordedInOrder) {
    PluginHelper::showAdmobBanner();
    PluginHelper::hideAdmobBanner();
    PluginHelper::showAdmobFullAd();
    PluginHelper::showRewardedAd();
    PluginHelper::hideFbLikeBtn();
    PluginHelper::queryProductList();
    PluginHelper::purchaseCoin("ninja_coin_package_1");
    // This call changes its name on the way: `logFireBaseEvent` reaches the host as
    // `logEventWithFirebase`.
    PluginHelper::getInstance()->logFireBaseEvent("Select_Level_3");
    PluginHelper::shareFacebookDialog("hello");
    PluginHelper::showAchievementBoard();
    PluginHelper::unlockAchievement(HostConfig::ACHIEVEMENT_LEVEL_5);
    PluginHelper::showConfirmDialog();
    PluginHelper::vibrate(200);
    // Calls without an argument are recorded with an empty one, and the duration as text, so 200
    // becomes "200".
    const std::vector<HostCall> expected = {
        {"showAdmobBanner", ""},
        {"hideAdmobBanner", ""},
        {"showAdmobFullAd", ""},
        {"showRewardedAd", ""},
        {"hideFbLikeBtn", ""},
        {"queryProductList", ""},
        {"purchaseCoin", "ninja_coin_package_1"},
        {"logEventWithFirebase", "Select_Level_3"},
        {"shareFacebookDialog", "hello"},
        {"showAchievementBoard", ""},
        {"unlockAchievement", HostConfig::ACHIEVEMENT_LEVEL_5},
        {"showConfirmDialog", ""},
        {"vibrate", "200"},
    };
    EXPECT_EQ(host_->getCalls(), expected);
}

TEST_F(NativeCallbacksTest, AnswersFromAnotherThreadArriveOnTheMainThreadNextFrame) {
    CallbackScreenStub* screen = runScreen("GAME_SCENE_MAINLAYER");
    std::thread worker([this] {
        fire().onAdmobRewarded(10);
        fire().onAdmobRewardedClosed();
    });
    // Joining first settles that both answers have been sent. The empty list after it then shows
    // that they are waiting, not that the worker is late.
    worker.join();
    EXPECT_TRUE(screen->calls.empty()) << "nothing runs on the host's thread";
    harness_.step();
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"rewarded 10", "closed"}));
    for (std::thread::id id : screen->threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(NativeCallbacksTest, PurchaseAnswersReachTheCoinStore) {
    CallbackScreenStub* store = runScreen("BUY_COIN_LAYER");
    UserModel* model = UserModel::getInstance();
    // From 100 coins, pack 2 adds 1500 for 1600. The store is told the amount added, not the new
    // total, and the failed purchase changes no coins.
    model->setCoin(100);
    fire().onIAPItemConsumed("ninja_coin_package_2");
    fire().onIAPFailedToConsume();
    harness_.step();
    EXPECT_EQ(store->calls, (std::vector<std::string>{"coins 1500", "failed"}));
    EXPECT_EQ(model->getCoin(), 1600);
    // The game's reactions also keep the order of the answers: the purchase is logged and its
    // achievement unlocked before the failure is logged.
    const std::vector<HostCall> expected = {
        {"logEventWithFirebase", "IAP_Consumed_ID_ninja_coin_package_2"},
        {"unlockAchievement", HostConfig::ACHIEVEMENT_PURCHASE},
        {"logEventWithFirebase", "IAP_Failed_To_Consume"},
    };
    EXPECT_EQ(host_->getCalls(), expected);
}

TEST_F(NativeCallbacksTest, ProfileAnswersNeedNoScreen) {
    UserModel* model = UserModel::getInstance();
    fire().setCoinPackagePrice("1,99 €", 1);
    fire().setCoinPackagePrice("4,99 €", 2);
    fire().setCoinPackagePrice("9,99 €", 3);
    // Only packs 1 to 3 exist. Numbers just outside on both sides must be ignored without
    // overwriting a price set above.
    fire().setCoinPackagePrice("bogus", 4);
    fire().setCoinPackagePrice("bogus", 0);
    fire().onVideoRewardedAdReady();
    harness_.step();
    EXPECT_EQ(model->getCoinPack1Price(), "1,99 €");
    EXPECT_EQ(model->getCoinPack2Price(), "4,99 €");
    EXPECT_EQ(model->getCoinPack3Price(), "9,99 €");
    EXPECT_TRUE(model->getIsRewardedVideoAdReady());
    // The flag follows the latest report, so a failure takes back an earlier "ready".
    fire().onVideoRewardedAdFailed();
    harness_.step();
    EXPECT_FALSE(model->getIsRewardedVideoAdReady());
}

TEST_F(NativeCallbacksTest, WithoutAScreenVideoAnswersDoNothingAndExitEnds) {
    // A screen is running, but not one that video answers are meant for: they are dropped without
    // an error. Exit needs no particular screen and still ends the director.
    CallbackScreenStub* other = runScreen("SOME_OTHER_LAYER");
    fire().onAdmobRewarded(10);
    fire().onAdmobRewardedClosed();
    harness_.step();
    EXPECT_TRUE(other->calls.empty());
    EXPECT_FALSE(harness_.director()->isEnded());
    fire().exitApplication();
    harness_.step();
    EXPECT_TRUE(harness_.director()->isEnded());
}

// A burst of 48,000 answers was delivered in one frame of 20 s. A frame now takes the oldest few
// dozen; the rest follow in the next frames, in the order sent.
TEST_F(NativeCallbacksTest, ABurstOfAnswersIsSpreadOverFramesInOrder) {
    CallbackScreenStub* screen = runScreen("GAME_SCENE_MAINLAYER");
    // A constant known at compile time, so the worker's lambda can read it without capturing it.
    const int burst = 1000;
    std::thread worker([this] {
        for (int reward = 1; reward <= burst; ++reward) fire().onAdmobRewarded(reward);
    });
    worker.join();
    std::size_t frames = 0;
    // The limit on frames keeps the loop finite. The checks inside hold each frame to between one
    // answer and the cap.
    while (screen->calls.size() < static_cast<std::size_t>(burst) && frames < 1000) {
        const std::size_t before = screen->calls.size();
        harness_.step();
        ++frames;
        ASSERT_LE(screen->calls.size() - before, NativeCallbacks::MAX_ANSWERS_PER_FRAME);
        ASSERT_GT(screen->calls.size(), before) << "every frame takes its share";
    }
    // The division rounds up. With a cap of 64, for example, 1000 answers would take 1063 / 64 =
    // 16 frames, the last one only partly filled. Any frame that took less than its full share
    // before the end would raise the count.
    EXPECT_EQ(frames, (burst + NativeCallbacks::MAX_ANSWERS_PER_FRAME - 1) / NativeCallbacks::MAX_ANSWERS_PER_FRAME);
    ASSERT_EQ(screen->calls.size(), static_cast<std::size_t>(burst));
    for (int reward = 1; reward <= burst; ++reward) {
        ASSERT_EQ(screen->calls[reward - 1], "rewarded " + std::to_string(reward));
    }
}

}  // namespace
