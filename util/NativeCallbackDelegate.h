#pragma once

/// What a screen does with the host's answers. The native callbacks find the screen by its node
/// name ("GAME_SCENE_MAINLAYER" or "BUY_COIN_LAYER") in the running scene and call these on the main
/// thread; a screen overrides the ones it cares about.
class NativeCallbackDelegate {
public:
    virtual ~NativeCallbackDelegate() = default;
    /// The rewarded video was watched to the end.
    virtual void onAdmobRewarded(int /*reward*/) {}
    /// The rewarded video was closed (with or without a reward before it).
    virtual void onAdmobRewardedClosed() {}
    /// A bought coin pack was credited to the profile (coins already in the balance).
    virtual void onUserBuyCoin(int /*coins*/) {}
    /// A purchase failed.
    virtual void onPurchaseFail() {}
};
