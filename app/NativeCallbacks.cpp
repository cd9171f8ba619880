#include "app/NativeCallbacks.h"

#include <utility>

#include "app/HostConfig.h"
#include "app/PluginHelper.h"
#include "data/UserModel.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "host/Host.h"
#include "util/GameLog.h"
#include "util/NativeCallbackDelegate.h"
#include "util/SingletonSlot.h"

namespace {

const char* const GAME_SCENE_NAME = "GAME_SCENE_MAINLAYER";
const char* const COIN_STORE_NAME = "BUY_COIN_LAYER";

NativeCallbackDelegate* findScreenNamed(const char* name) {
    ve::Scene* scene = ve::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    return dynamic_cast<NativeCallbackDelegate*>(scene->getChildByName(name));
}

}  // namespace

NativeCallbackDelegate* findCallbackScreen() {
    if (NativeCallbackDelegate* game = findScreenNamed(GAME_SCENE_NAME)) return game;
    return findScreenNamed(COIN_STORE_NAME);
}

namespace {
/// Tells the screen that answers rewarded videos, or logs that none is running.
void tellCallbackScreen(const std::function<void(NativeCallbackDelegate&)>& tell) {
    NativeCallbackDelegate* screen = findCallbackScreen();
    if (!screen) {
        GAME_LOG("not game scene");
        return;
    }
    tell(*screen);
}
}  // namespace

NativeCallbackDelegate* findCoinStoreScreen() { return findScreenNamed(COIN_STORE_NAME); }

NativeCallbacks& NativeCallbacks::getInstance() {
    return *SingletonSlot<NativeCallbacks>::get([] { return new NativeCallbacks(); });
}

NativeCallbacks::NativeCallbacks() : ticker_([this](float) { deliverPending(); }) {}

void NativeCallbacks::install() {
    Host::current().setListener(this);
    ticker_.attach();
}

void NativeCallbacks::post(std::function<void()> action) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(action));
}

std::size_t NativeCallbacks::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

void NativeCallbacks::deliverPending() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        due.swap(queue_);
    }
    // Answers queued while these run wait for the next frame.
    for (auto& action : due) action();
}

void NativeCallbacks::onAdmobRewarded(int reward) {
    post([reward] {
        GAME_LOG("onAdmobRewarded: %d", reward);
        tellCallbackScreen([reward](NativeCallbackDelegate& screen) { screen.onAdmobRewarded(reward); });
    });
}

void NativeCallbacks::onAdmobRewardedClosed() {
    post([] {
        GAME_LOG("onAdmobRewardedClosed");
        tellCallbackScreen([](NativeCallbackDelegate& screen) { screen.onAdmobRewardedClosed(); });
    });
}

void NativeCallbacks::exitApplication() {
    post([] {
        GAME_LOG("exitApplication");
        ve::Director::getInstance()->end();
    });
}

void NativeCallbacks::setCoinPackagePrice(const std::string& price, int pack) {
    post([price, pack] {
        GAME_LOG("price str: %s", price.c_str());
        GAME_LOG("packageIdx: %d", pack);
        UserModel* model = UserModel::getInstance();
        using Setter = void (UserModel::*)(std::string);
        static constexpr Setter SETTERS[] = {&UserModel::setCoinPack1Price, &UserModel::setCoinPack2Price,
                                             &UserModel::setCoinPack3Price};
        if (pack < 1 || pack > 3) return;
        (model->*SETTERS[pack - 1])(price);
        GAME_LOG("set price to: %s", price.c_str());
    });
}

void NativeCallbacks::onIAPItemConsumed(const std::string& productId) {
    post([productId] {
        PluginHelper::logFireBaseEvent("IAP_Consumed_ID_" + productId);
        PluginHelper::unlockAchievement(HostConfig::ACHIEVEMENT_PURCHASE);
        GAME_LOG("consumed item id: %s", productId.c_str());
        int coins = UserModel::getInstance()->onUserConsumeIAPItem(productId);
        if (NativeCallbackDelegate* store = findCoinStoreScreen()) {
            GAME_LOG("buy coin scene running");
            store->onUserBuyCoin(coins);
        }
    });
}

void NativeCallbacks::onIAPFailedToConsume() {
    post([] {
        PluginHelper::logEventWithFirebase("IAP_Failed_To_Consume");
        if (NativeCallbackDelegate* store = findCoinStoreScreen()) {
            GAME_LOG("buy coin scene running");
            store->onPurchaseFail();
        }
    });
}

void NativeCallbacks::onVideoRewardedAdReady() {
    post([] { UserModel::getInstance()->setIsRewardedVideoAdReady(true); });
}

void NativeCallbacks::onVideoRewardedAdFailed() {
    post([] { UserModel::getInstance()->setIsRewardedVideoAdReady(false); });
}
