#pragma once
// The host of an Android app: the game's calls go to static methods of the app's Java class, and
// its answers come back through native methods of the same class, registered here. The answers
// share the C boundary's queue, so they act on the game's main thread at its next frame.
#include <jni.h>

#include <memory>
#include <string>

#include "host/native/NativeHost.h"

/// Calls `static void name()`, `(String)` or `(int)` on the bound class from the game's thread
/// (attached to the VM once). A missing class or method is reported once (reportJni) when binding
/// and its calls then do nothing; an exception a method throws is logged and cleared.
class JniHost : public NativeHost {
public:
    /// The class the library binds to when Java loads it.
    static const char* const DEFAULT_CLASS_NAME;

    /// Looks className ("com/velmora/game/HostActivity") up with env, keeps it and its method ids
    /// and registers the native answers on it. Call from a thread Java started (JNI_OnLoad), where
    /// the app's class loader finds the class.
    JniHost(JavaVM* vm, JNIEnv* env, const std::string& className);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    /// Binds a host as above and makes it the game's host (keeping the game's listener).
    static void install(JavaVM* vm, JNIEnv* env, const std::string& className);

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

    /// Indexes of the methods called, in the order of the method table.
    enum Method {
        HIDE_ADMOB_BANNER,
        SHOW_ADMOB_BANNER,
        SHOW_ADMOB_FULL_AD,
        SHOW_REWARDED_AD,
        HIDE_FB_LIKE_BTN,
        QUERY_PRODUCT_LIST,
        PURCHASE_COIN,
        LOG_EVENT_WITH_FIREBASE,
        SHARE_FACEBOOK_DIALOG,
        SHOW_ACHIEVEMENT_BOARD,
        UNLOCK_ACHIEVEMENT,
        SHOW_CONFIRM_DIALOG,
        VIBRATE,
        METHOD_COUNT
    };

private:
    void findMethods(JNIEnv* env);
    void callPlain(Method method);
    void callText(Method method, const std::string& text);
    void callInt(Method method, int value);
    /// The environment and method id for a call, or null env when the call does nothing.
    JNIEnv* prepare(Method method, jmethodID& id) const;

    JavaVM* vm_;
    std::string className_;
    jclass class_ = nullptr;  // global reference
    jmethodID methods_[METHOD_COUNT] = {};
};
