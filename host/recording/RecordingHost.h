#pragma once
// The host of headless runs and tests: remembers every call, answers nothing by itself.
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/HostListener.h"

/// One call the game made to the host.
struct HostCall {
    std::string method;
    /// The argument in decimal or as text; "" for calls without one.
    std::string argument;
    bool operator==(const HostCall& other) const = default;
};

/// Keeps every call in order. A test answers in the host's place through callbacks().
class RecordingHost : public Host {
public:
    /// The calls made so far, in order; clearCalls forgets them.
    const std::vector<HostCall>& getCalls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    /// The names of the calls made so far, in order.
    std::vector<std::string> getMethodNames() const;
    /// The listener to fire answers at (one that drops them when none is set).
    HostListener& callbacks();

    void hideAdmobBanner() override { record("hideAdmobBanner"); }
    void showAdmobBanner() override { record("showAdmobBanner"); }
    void showAdmobFullAd() override { record("showAdmobFullAd"); }
    void showRewardedAd() override { record("showRewardedAd"); }
    void hideFbLikeBtn() override { record("hideFbLikeBtn"); }
    void queryProductList() override { record("queryProductList"); }
    void purchaseCoin(const std::string& productId) override { record("purchaseCoin", productId); }
    void logEventWithFirebase(const std::string& eventName) override { record("logEventWithFirebase", eventName); }
    void shareFacebookDialog(const std::string& text) override { record("shareFacebookDialog", text); }
    void showAchievementBoard() override { record("showAchievementBoard"); }
    void unlockAchievement(const std::string& achievementId) override { record("unlockAchievement", achievementId); }
    void showConfirmDialog() override { record("showConfirmDialog"); }
    void vibrate(int milliseconds) override { record("vibrate", std::to_string(milliseconds)); }

private:
    void record(const char* method, std::string argument = "") { calls_.push_back({method, std::move(argument)}); }
    std::vector<HostCall> calls_;
};
