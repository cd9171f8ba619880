#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/HostConfig.h"
#include "app/NativeCallbacks.h"
#include "app/PluginHelper.h"
#include "data/UserModel.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "harness/Harness.h"
#include "host/recording/RecordingHost.h"
#include "util/NativeCallbackDelegate.h"

namespace {

/// A screen that takes host answers and notes them with the thread they ran on.
class ScreenStub : public ve::Layer, public NativeCallbackDelegate {
public:
    static ScreenStub* create() { return ve::createObject<ScreenStub>(); }
    void onAdmobRewarded(int reward) override { note("rewarded " + std::to_string(reward)); }
    void onAdmobRewardedClosed() override { note("closed"); }
    void onUserBuyCoin(int coins) override { note("coins " + std::to_string(coins)); }
    void onPurchaseFail() override { note("failed"); }

    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;

private:
    void note(std::string call) {
        calls.push_back(std::move(call));
        threads.push_back(std::this_thread::get_id());
    }
};

class NativeCallbacksTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto recording = std::make_unique<RecordingHost>();
        host_ = recording.get();
        Host::setCurrent(std::move(recording));
        NativeCallbacks::getInstance().install();
    }
    void TearDown() override { Host::setCurrent(nullptr); }

    ScreenStub* runScreen(const char* name) {
        ve::Scene* scene = ve::Scene::create();
        ScreenStub* screen = ScreenStub::create();
        scene->addChild(screen, 0, name);
        harness_.runScene(scene);
        harness_.step();
        return screen;
    }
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
    PluginHelper::getInstance()->logFireBaseEvent("Select_Level_3");
    PluginHelper::shareFacebookDialog("hello");
    PluginHelper::showAchievementBoard();
    PluginHelper::unlockAchievement(HostConfig::ACHIEVEMENT_LEVEL_5);
    PluginHelper::showConfirmDialog();
    PluginHelper::vibrate(200);
    const std::vector<HostCall> expected = {
        {"showAdmobBanner", ""}, {"hideAdmobBanner", ""}, {"showAdmobFullAd", ""}, {"showRewardedAd", ""},
        {"hideFbLikeBtn", ""}, {"queryProductList", ""}, {"purchaseCoin", "ninja_coin_package_1"},
        {"logEventWithFirebase", "Select_Level_3"}, {"shareFacebookDialog", "hello"}, {"showAchievementBoard", ""},
        {"unlockAchievement", HostConfig::ACHIEVEMENT_LEVEL_5}, {"showConfirmDialog", ""}, {"vibrate", "200"},
    };
    EXPECT_EQ(host_->getCalls(), expected);
}

TEST_F(NativeCallbacksTest, AnswersFromAnotherThreadArriveOnTheMainThreadNextFrame) {
    ScreenStub* screen = runScreen("GAME_SCENE_MAINLAYER");
    std::thread worker([this] {
        fire().onAdmobRewarded(10);
        fire().onAdmobRewardedClosed();
    });
    worker.join();
    EXPECT_TRUE(screen->calls.empty()) << "nothing runs on the host's thread";
    harness_.step();
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"rewarded 10", "closed"}));
    for (std::thread::id id : screen->threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(NativeCallbacksTest, PurchaseAnswersReachTheCoinStore) {
    ScreenStub* store = runScreen("BUY_COIN_LAYER");
    UserModel* model = UserModel::getInstance();
    model->setCoin(100);
    fire().onIAPItemConsumed("ninja_coin_package_2");
    fire().onIAPFailedToConsume();
    harness_.step();
    EXPECT_EQ(store->calls, (std::vector<std::string>{"coins 1500", "failed"}));
    EXPECT_EQ(model->getCoin(), 1600);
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
    fire().setCoinPackagePrice("bogus", 4);
    fire().setCoinPackagePrice("bogus", 0);
    fire().onVideoRewardedAdReady();
    harness_.step();
    EXPECT_EQ(model->getCoinPack1Price(), "1,99 €");
    EXPECT_EQ(model->getCoinPack2Price(), "4,99 €");
    EXPECT_EQ(model->getCoinPack3Price(), "9,99 €");
    EXPECT_TRUE(model->getIsRewardedVideoAdReady());
    fire().onVideoRewardedAdFailed();
    harness_.step();
    EXPECT_FALSE(model->getIsRewardedVideoAdReady());
}

TEST_F(NativeCallbacksTest, WithoutAScreenVideoAnswersDoNothingAndExitEnds) {
    ScreenStub* other = runScreen("SOME_OTHER_LAYER");
    fire().onAdmobRewarded(10);
    fire().onAdmobRewardedClosed();
    harness_.step();
    EXPECT_TRUE(other->calls.empty());
    EXPECT_FALSE(harness_.director()->isEnded());
    fire().exitApplication();
    harness_.step();
    EXPECT_TRUE(harness_.director()->isEnded());
}

}  // namespace
