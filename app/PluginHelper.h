#pragma once
// The game's calls to the host activity (all fire and forget).
#include <string>

/// Static bridge to the current host (Host::current()). Answers arrive as native callbacks
/// (app/NativeCallbacks.h).
class PluginHelper {
public:
    /// The single instance, made on first use.
    static PluginHelper* getInstance();

    /// Each call forwards to the current host's request of the same name.
    static void hideAdmobBanner();
    static void showAdmobBanner();
    static void showAdmobFullAd();
    /// Later onAdmobRewarded and onAdmobRewardedClosed.
    static void showRewardedAd();
    static void hideFbLikeBtn();
    /// Later setCoinPackagePrice for packs 1 to 3.
    static void queryProductList();
    /// Later onIAPItemConsumed or onIAPFailedToConsume.
    static void purchaseCoin(const std::string& productId);
    static void logEventWithFirebase(const std::string& eventName);
    static void shareFacebookDialog(const std::string& text);
    static void showAchievementBoard();
    static void unlockAchievement(const std::string& achievementId);
    /// The host's exit confirmation; yes calls exitApplication.
    static void showConfirmDialog();
    static void vibrate(int milliseconds);
    /// Whether the host has rewarded videos at all (a browser page has none).
    static bool hostOffersVideos();

    /// Sends an analytics event by name (callable through the instance too).
    static void logFireBaseEvent(const std::string& eventName);

private:
    PluginHelper() = default;
};
