#pragma once
// The host of the phone build: the game's calls go out through the C function table the embedding
// app installed (host/native/velmora_host.h), and the app's answers come back through its C entry
// points, from whatever thread the app uses.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "host/Host.h"
#include "host/HostListener.h"
#include "host/native/velmora_host.h"

/// Forwards each call to its function pointer (nothing for a null one), strings as well-formed
/// UTF-8. Answers are handed to the listener of the installed native host; those that come before
/// the game listens (start()) are kept in order and handed over then.
class NativeHost : public Host {
public:
    /// One answer, applied to the game's listener.
    using Answer = std::function<void(HostListener&)>;

    explicit NativeHost(const VelmoraHostCalls& calls);
    ~NativeHost() override;

    /// Makes a native host with these calls current (null: every call does nothing). It keeps the
    /// listener of the host it replaces, so installing before or after the game's listener works.
    /// Main thread, or before the game starts.
    static void install(const VelmoraHostCalls* calls);
    /// The same for a host of another binding (its calls go elsewhere; its answers come here).
    static void install(std::unique_ptr<NativeHost> host);
    /// Hands an answer to the installed native host's listener (any thread; the listener queues it
    /// for the main thread). Kept, in order, while no native host is installed or it does not
    /// listen yet.
    static void answer(Answer answer);
    /// A well-formed UTF-8 copy of a C string: null gives "", and every byte that is not part of a
    /// well-formed sequence becomes U+FFFD.
    static std::string textFromC(const char* text);
    /// The same for text of known length.
    static std::string wellFormedUtf8(std::string_view text);

    /// The answers that carry text, shared by the bindings (any thread; text already copied).
    static void answerCoinPackagePrice(std::string price, int pack);
    static void answerItemConsumed(std::string productId);

    /// The game listens from now on: answers kept so far are handed over.
    void start() override;

    void hideAdmobBanner() override;
    void showAdmobBanner() override;
    void showAdmobFullAd() override;
    void showRewardedAd() override;
    void hideFbLikeBtn() override;
    void queryProductList() override;
    void purchaseCoin(const std::string& productId) override;
    void logEventWithFirebase(const std::string& eventName) override;
    void shareFacebookDialog(const std::string& text) override;
    void showAchievementBoard() override;
    void unlockAchievement(const std::string& achievementId) override;
    void showConfirmDialog() override;
    void vibrate(int milliseconds) override;

private:
    using PlainCall = void (*)(void*);
    using TextCall = void (*)(void*, const char*);
    void call(PlainCall function) const;
    void call(TextCall function, const std::string& text) const;
    static void handOverLocked();

    VelmoraHostCalls calls_;
    /// Set once the game's listener is in place (guarded by the bridge's lock).
    bool listening_ = false;
};
