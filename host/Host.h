#pragma once
// The host activity: ads, store, achievements, sharing, analytics and vibration. Fire and forget;
// answers come back through the HostListener.
#include <memory>
#include <string>

class HostListener;

/// One implementation per platform: host/desktop (a window's stand-ins), host/recording (tests and
/// headless runs), host/jni (the Android activity) and host/native (the phone build, through a C function table).
/// Called on the main thread.
class Host {
public:
    Host() = default;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    virtual ~Host() = default;

    /// The host the game talks to. Until one is installed, a recording host (answers nothing).
    static Host& current();
    /// Installs a host (null puts a fresh recording host back). The old one is destroyed.
    static void setCurrent(std::unique_ptr<Host> host);

    /// Where the answers go (not owned; may be null: answers are dropped).
    void setListener(HostListener* listener) { listener_ = listener; }
    HostListener* getListener() const { return listener_; }
    /// Called once the engine runs its first scene (a host may start timers here).
    virtual void start() {}

    /// The requests, one per thing the game asks of its surroundings; each host does what its
    /// platform offers (the desktop draws stand-ins, the recording host only notes them).
    virtual void hideAdmobBanner() = 0;
    virtual void showAdmobBanner() = 0;
    virtual void showAdmobFullAd() = 0;
    virtual void showRewardedAd() = 0;
    virtual void hideFbLikeBtn() = 0;
    virtual void queryProductList() = 0;
    virtual void purchaseCoin(const std::string& productId) = 0;
    virtual void logEventWithFirebase(const std::string& eventName) = 0;
    virtual void shareFacebookDialog(const std::string& text) = 0;
    virtual void showAchievementBoard() = 0;
    virtual void unlockAchievement(const std::string& achievementId) = 0;
    virtual void showConfirmDialog() = 0;
    virtual void vibrate(int milliseconds) = 0;
    /// A short note to the player ("Report saved"); nothing where nobody sees one.
    virtual void showNote(const std::string& text) { (void)text; }

    /// False where the platform has no ads at all: the game then offers nothing that needs one.
    virtual bool offersAds() const { return true; }
    /// False where the platform has no rewarded videos at all: the game then shows no video offer
    /// (a host whose videos are only not ready yet answers true and reports them not ready).
    virtual bool offersVideos() const { return true; }

private:
    HostListener* listener_ = nullptr;
};
