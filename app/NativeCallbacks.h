#pragma once
// The entry points the host calls with its answers (the native callbacks).
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/ResetRegistry.h"
#include "engine/loop/FrameTicker.h"
#include "host/HostListener.h"

class NativeCallbackDelegate;

/// One host answer in words, for recordings: the entry point's name and its arguments.
struct HostAnswer {
    std::string name;  ///< "onAdmobRewarded", "setCoinPackagePrice", ...
    int number = 0;    ///< the reward or the pack, where the entry point takes one
    std::string text;  ///< the price or the product id, where it takes one
    bool operator==(const HostAnswer& other) const = default;
};

/// Receives the host's answers from any thread and acts on them on the main thread: every answer is
/// queued and delivered at the next frame, in the order it arrived, at most MAX_ANSWERS_PER_FRAME a
/// frame (a burst goes on in the frames after, still in order).
class NativeCallbacks : public HostListener {
public:
    /// So that a host sending thousands of answers at once cannot stall a frame for seconds.
    static constexpr std::size_t MAX_ANSWERS_PER_FRAME = 32;
    /// It holds a frame ticker on the director: reset while the director is there.
    static constexpr ve::ResetStage RESET_STAGE = ve::RESET_BEFORE_SCENES;

    static NativeCallbacks& getInstance();

    /// Becomes the current host's listener and starts the per-frame delivery on the current director.
    void install();
    /// Runs the queued answers now, the oldest MAX_ANSWERS_PER_FRAME of them (the per-frame delivery
    /// calls this; main thread only).
    void deliverPending();
    std::size_t pendingCount() const;
    /// Called with each answer just before it is acted on (a recording); null to stop.
    void setAnswerObserver(std::function<void(const HostAnswer&)> observer);
    /// While blocked, answers from the host are dropped (a replay plays its own).
    void setLiveAnswersBlocked(bool blocked);
    /// A recorded answer played back: queued as if the host had just sent it. False for a name that
    /// is no entry point.
    bool replayAnswer(const HostAnswer& answer);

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
    struct Pending {
        HostAnswer answer;
        std::function<void()> action;
    };
    void post(HostAnswer answer, std::function<void()> action);

    mutable std::mutex mutex_;
    std::deque<Pending> queue_;
    std::function<void(const HostAnswer&)> observer_;
    bool liveBlocked_ = false;
    bool replaying_ = false;
    ve::FrameTicker ticker_;
};

/// The screen of the running scene that takes host answers: the child named "GAME_SCENE_MAINLAYER"
/// or "BUY_COIN_LAYER", when it implements NativeCallbackDelegate; else null.
NativeCallbackDelegate* findCallbackScreen();
/// The running scene's "BUY_COIN_LAYER" screen, or null.
NativeCallbackDelegate* findCoinStoreScreen();
