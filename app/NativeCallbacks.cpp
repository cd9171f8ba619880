/*
 * Turns host calls, which may come on any thread, into actions that run on a later frame tick.
 * Each entry point packs its name and arguments into a HostAnswer beside a closure and hands both
 * to post, which queues them under mutex_. The ticker calls deliverPending, which takes a batch
 * off the queue and runs it in order with the lock released. replayAnswer sends recorded answers
 * through the same entry points, so they take the same path as live ones. The ticker delivers
 * nothing until install has attached it.
 */
#include "app/NativeCallbacks.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/HostConfig.h"
#include "app/PluginHelper.h"
#include "data/UserModel.h"
#include "engine/loop/Director.h"
#include "engine/scene/Scene.h"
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
    // A null child stays null through the cast, and a child that does not implement the delegate
    // becomes null too, so callers have one case to check.
    return dynamic_cast<NativeCallbackDelegate*>(scene->getChildByName(name));
}

}  // namespace

NativeCallbackDelegate* findCallbackScreen() {
    // The game screen wins when the running scene has both; the coin store is asked only when the
    // game screen gives null.
    if (NativeCallbackDelegate* game = findScreenNamed(GAME_SCENE_NAME)) return game;
    return findScreenNamed(COIN_STORE_NAME);
}

namespace {
/// Tells the screen that answers rewarded videos, or logs that none is running.
void tellCallbackScreen(const std::function<void(NativeCallbackDelegate&)>& tell) {
    // Looked up when the answer is delivered, not when it arrived, so the answer goes to the
    // screen that is there now.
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

// The callback keeps this, so the object must stay at its address while the ticker is attached.
NativeCallbacks::NativeCallbacks() : ticker_([this](float) { deliverPending(); }) {}

void NativeCallbacks::install() {
    Host::current().setListener(this);
    ticker_.attach();
}

void NativeCallbacks::post(HostAnswer answer, std::function<void()> action) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An answer refused here is lost, not delayed. The check and the push share one lock, so a
    // block holds for each later post, while answers queued before it are still delivered.
    // replaying_ lets the answer of replayAnswer through the block.
    if (liveBlocked_ && !replaying_) return;
    queue_.push_back({std::move(answer), std::move(action)});
}

void NativeCallbacks::setAnswerObserver(std::function<void(const HostAnswer&)> observer) {
    // observer_ is not covered by mutex_ and deliverPending reads it without the lock, so set it
    // on the main thread.
    observer_ = std::move(observer);
}

void NativeCallbacks::setLiveAnswersBlocked(bool blocked) {
    std::lock_guard<std::mutex> lock(mutex_);
    liveBlocked_ = blocked;
}

bool NativeCallbacks::replayAnswer(const HostAnswer& answer) {
    using Replay = void (*)(NativeCallbacks&, const HostAnswer&);
    // The names must equal those the entry points pass to post, because a recorded answer is
    // matched by that name. A new entry point needs a row here, or its recordings are turned away
    // with false.
    static const std::pair<const char*, Replay> ENTRY_POINTS[] = {
        {"onAdmobRewarded", [](NativeCallbacks& c, const HostAnswer& a) { c.onAdmobRewarded(a.number); }},
        {"onAdmobRewardedClosed", [](NativeCallbacks& c, const HostAnswer&) { c.onAdmobRewardedClosed(); }},
        {"exitApplication", [](NativeCallbacks& c, const HostAnswer&) { c.exitApplication(); }},
        {"setCoinPackagePrice",
         [](NativeCallbacks& c, const HostAnswer& a) { c.setCoinPackagePrice(a.text, a.number); }},
        {"onIAPItemConsumed", [](NativeCallbacks& c, const HostAnswer& a) { c.onIAPItemConsumed(a.text); }},
        {"onIAPFailedToConsume", [](NativeCallbacks& c, const HostAnswer&) { c.onIAPFailedToConsume(); }},
        {"onVideoRewardedAdReady", [](NativeCallbacks& c, const HostAnswer&) { c.onVideoRewardedAdReady(); }},
        {"onVideoRewardedAdFailed", [](NativeCallbacks& c, const HostAnswer&) { c.onVideoRewardedAdFailed(); }},
    };
    for (const auto& [name, replay] : ENTRY_POINTS) {
        if (answer.name != name) continue;
        {
            // The lock must be released before replay runs: the entry point calls post, which
            // locks the same non-recursive mutex and would deadlock.
            std::lock_guard<std::mutex> lock(mutex_);
            replaying_ = true;
        }
        replay(*this, answer);
        // post has returned by now, so the flag has done its work. The action itself is still
        // queued, and deliverPending does not look at the flag.
        std::lock_guard<std::mutex> lock(mutex_);
        replaying_ = false;
        return true;
    }
    return false;
}

std::size_t NativeCallbacks::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

void NativeCallbacks::deliverPending() {
    std::vector<Pending> due;
    {
        // Only the move out of the queue happens under the lock. The actions run after it is
        // released, so they may call entry points themselves, and host threads do not wait for
        // them.
        std::lock_guard<std::mutex> lock(mutex_);
        // With 40 answers queued, end lies 32 past the start and 8 stay for the next frame; with 5
        // queued, all 5 are taken.
        const auto end = queue_.begin() + static_cast<std::ptrdiff_t>(std::min(queue_.size(), MAX_ANSWERS_PER_FRAME));
        due.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(end));
        queue_.erase(queue_.begin(), end);
    }
    // Answers queued while these run wait for the next frame.
    for (Pending& pending : due) {
        if (observer_) observer_(pending.answer);
        pending.action();
    }
}

void NativeCallbacks::onAdmobRewarded(int reward) {
    post({"onAdmobRewarded", reward, ""}, [reward] {
        GAME_LOG("onAdmobRewarded: %d", reward);
        tellCallbackScreen([reward](NativeCallbackDelegate& screen) { screen.onAdmobRewarded(reward); });
    });
}

void NativeCallbacks::onAdmobRewardedClosed() {
    post({"onAdmobRewardedClosed", 0, ""}, [] {
        GAME_LOG("onAdmobRewardedClosed");
        tellCallbackScreen([](NativeCallbackDelegate& screen) { screen.onAdmobRewardedClosed(); });
    });
}

void NativeCallbacks::exitApplication() {
    post({"exitApplication", 0, ""}, [] {
        GAME_LOG("exitApplication");
        ve::Director::getInstance()->end();
    });
}

void NativeCallbacks::setCoinPackagePrice(const std::string& price, int pack) {
    // price is a reference that belongs to the caller and the closure runs after this call has
    // returned, so it captures a copy.
    post({"setCoinPackagePrice", pack, price}, [price, pack] {
        GAME_LOG("price str: %s", price.c_str());
        GAME_LOG("packageIdx: %d", pack);
        UserModel* model = UserModel::getInstance();
        using Setter = void (UserModel::*)(std::string);
        static constexpr Setter SETTERS[] = {&UserModel::setCoinPack1Price, &UserModel::setCoinPack2Price,
                                             &UserModel::setCoinPack3Price};
        // Packs count from 1, so pack 2 picks SETTERS[1]. A pack such as 0 or 4 is logged and then
        // ignored, which keeps the index inside the table.
        if (pack < 1 || pack > 3) return;
        (model->*SETTERS[pack - 1])(price);
        GAME_LOG("set price to: %s", price.c_str());
    });
}

void NativeCallbacks::onIAPItemConsumed(const std::string& productId) {
    post({"onIAPItemConsumed", 0, productId}, [productId] {
        PluginHelper::logFireBaseEvent("IAP_Consumed_ID_" + productId);
        PluginHelper::unlockAchievement(HostConfig::ACHIEVEMENT_PURCHASE);
        GAME_LOG("consumed item id: %s", productId.c_str());
        // The model is told before the store is looked up, so the purchase reaches it even when no
        // store screen is running; the screen only receives the coins it returned.
        int coins = UserModel::getInstance()->onUserConsumeIAPItem(productId);
        if (NativeCallbackDelegate* store = findCoinStoreScreen()) {
            GAME_LOG("buy coin scene running");
            store->onUserBuyCoin(coins);
        }
    });
}

void NativeCallbacks::onIAPFailedToConsume() {
    post({"onIAPFailedToConsume", 0, ""}, [] {
        PluginHelper::logEventWithFirebase("IAP_Failed_To_Consume");
        if (NativeCallbackDelegate* store = findCoinStoreScreen()) {
            GAME_LOG("buy coin scene running");
            store->onPurchaseFail();
        }
    });
}

void NativeCallbacks::onVideoRewardedAdReady() {
    post({"onVideoRewardedAdReady", 0, ""}, [] { UserModel::getInstance()->setIsRewardedVideoAdReady(true); });
}

void NativeCallbacks::onVideoRewardedAdFailed() {
    post({"onVideoRewardedAdFailed", 0, ""}, [] { UserModel::getInstance()->setIsRewardedVideoAdReady(false); });
}
