#pragma once
// The entry points the host calls with its answers (the native callbacks).
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/FrameTicker.h"
#include "host/HostListener.h"

class NativeCallbackDelegate;

/// Receives the host's answers from any thread and acts on them on the main thread: every answer is
/// queued and delivered at the next frame, in the order it arrived.
class NativeCallbacks : public HostListener {
public:
    static NativeCallbacks& getInstance();

    /// Becomes the current host's listener and starts the per-frame delivery on the current director.
    void install();
    /// Runs every queued answer now (the per-frame delivery calls this; main thread only).
    void deliverPending();
    std::size_t pendingCount() const;

    // Entry points (any thread).
    void onAdmobRewarded(int reward) override;
    void onAdmobRewardedClosed() override;
    void exitApplication() override;
    void setCoinPackagePrice(const std::string& price, int pack) override;
    void onIAPItemConsumed(const std::string& productId) override;
    void onIAPFailedToConsume() override;
    void onVideoRewardedAdReady() override;
    void onVideoRewardedAdFailed() override;

private:
    NativeCallbacks();
    void post(std::function<void()> action);

    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    ve::FrameTicker ticker_;
};

/// The screen of the running scene that takes host answers: the child named "GAME_SCENE_MAINLAYER"
/// or "BUY_COIN_LAYER", when it implements NativeCallbackDelegate; else null.
NativeCallbackDelegate* findCallbackScreen();
/// The running scene's "BUY_COIN_LAYER" screen, or null.
NativeCallbackDelegate* findCoinStoreScreen();
