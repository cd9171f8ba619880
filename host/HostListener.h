#pragma once
// The host activity's answers, as the game receives them.
#include <string>

/// The native callbacks. A host may call these from any thread; the game delivers them on the main
/// thread in the next frame.
class HostListener {
public:
    virtual ~HostListener() = default;
    /// A rewarded video was watched to the end and earns reward coins.
    virtual void onAdmobRewarded(int reward) = 0;
    /// The rewarded video was closed (after onAdmobRewarded, or without it when closed early).
    virtual void onAdmobRewardedClosed() = 0;
    /// The player confirmed leaving the app.
    virtual void exitApplication() = 0;
    /// The store's display price of coin pack 1..3.
    virtual void setCoinPackagePrice(const std::string& price, int pack) = 0;
    /// A coin pack was bought and consumed.
    virtual void onIAPItemConsumed(const std::string& productId) = 0;
    virtual void onIAPFailedToConsume() = 0;
    virtual void onVideoRewardedAdReady() = 0;
    virtual void onVideoRewardedAdFailed() = 0;
};
