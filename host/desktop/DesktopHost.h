#pragma once
// The host of a desktop run: stand-ins for ads, store and games service drawn over the game.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/loop/FrameTicker.h"
#include "host/Host.h"
#include "host/HostQuestion.h"
#include "host/desktop/AnalyticsLog.h"

namespace ve {
class EventListenerTouchOneByOne;
class Label;
class Node;
class Touch;
}  // namespace ve

/// A coin pack the desktop store sells: its product id and what the player sees it as.
struct DesktopProduct {
    std::string productId;
    std::string name;  ///< "500 coins"
};

/// Tuning of the desktop host.
struct DesktopHostDef {
    /// False: the host reports that no rewarded video is available.
    bool videoAvailable = true;
    /// False: a platform without ads or videos at all (a browser page): no banner strip or
    /// full-screen ad is drawn, no video is ever available and the game is told it offers none.
    bool adsAndVideosOffered = true;
    /// Seconds after start (and after a video) until a video is reported ready.
    float videoReadyDelay = 1.0f;
    float fullAdSeconds = 1.5f;
    float rewardedCountdownSeconds = 3.0f;
    int rewardCoins = 10;
    float toastSeconds = 2.0f;
    /// Display prices answered for coin packs 1 to 3.
    std::vector<std::string> packPrices{"$1.99", "$4.99", "$9.99"};
    /// The packs in store order (pack 1 first); each sells at the price of its place in packPrices.
    std::vector<DesktopProduct> products;
    /// Puts questions to the player, drawn by the game (with none set, every question is
    /// answered -1 at once: no purchase, no exit).
    AskFunction ask;
    /// Analytics file ("" for analytics.log in the data folder).
    std::string analyticsPath;
    /// Longest shake of the picture for one vibration, and how far it moves (a share of the
    /// window's width: 6 pixels of 1280).
    float maxShakeSeconds = 0.5f;
    float shakeShare = 6.0f / 1280;
    /// Moves the picture inside the window by this share of its width, or back at 0. When empty:
    /// the renderer's frames, their bare edge filled from the edge beside it, or where it cannot,
    /// the running scene, enlarged just enough to fill the window's edges. The window itself
    /// stays put: moved, a full-screen or edge-hugging window showed a strip of what lay behind.
    std::function<void(float share)> shakePicture;
    /// Whether a vibration shakes the picture now (empty: always).
    std::function<bool()> shakeWanted;
};

/// Banner strip, full-screen ad (about 1.5 s or a click), rewarded video with a count-down and a
/// close box, questions for purchases (naming the pack and its price) and exit, toasts for
/// achievements and sharing, analytics lines. Nothing blocks the game: answers come later.
class DesktopHost : public Host {
public:
    explicit DesktopHost(DesktopHostDef def = {});
    ~DesktopHost() override;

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
    bool offersAds() const override { return def_.adsAndVideosOffered; }
    bool offersVideos() const override { return def_.adsAndVideosOffered; }
    void showNote(const std::string& text) override { showToast(text); }

    /// What is on screen (tests look at these).
    bool isBannerShown() const;
    bool isFullAdShown() const;
    bool isRewardedVideoShown() const;
    /// The text of the toast on screen, "" when none.
    std::string getToastText() const;
    /// The overlay root, re-attached on top of whatever scene runs.
    ve::Node* getOverlayRoot() const { return root_; }
    /// The point of the video's close box, in world points.
    ve::Vec2 getVideoCloseBoxCenter() const;

private:
    void tick(float dt);
    void attachToRunningScene();
    void closeFullAd();
    void finishRewardedVideo(bool watched);
    void showToast(const std::string& text);
    void updateCountdownText();
    /// One frame of a shake: the picture to the other side, or back once it has lasted.
    void shakeWindow(float dt);
    /// The picture moved by a share of its width (0: back in place).
    void movePicture(float share);
    bool onTouchBegan(ve::Touch* touch);
    void onTouchEnded(ve::Touch* touch);
    /// A hidden full-screen overlay; a back key while it shows calls onBack.
    ve::Node* makeOverlay(const std::string& text, ve::Label** label, std::function<void()> onBack);
    /// Asks, and calls onAnswer with the answer unless this host is gone by then.
    void ask(const HostQuestion& question, std::function<void(int)> onAnswer);

    DesktopHostDef def_;
    AnalyticsLog analytics_;
    ve::FrameTicker ticker_;
    ve::EventListenerTouchOneByOne* touchListener_ = nullptr;
    ve::Node* root_ = nullptr;
    ve::Node* banner_ = nullptr;
    ve::Node* fullAd_ = nullptr;
    ve::Node* video_ = nullptr;
    ve::Label* countdownLabel_ = nullptr;
    ve::Node* toast_ = nullptr;
    std::string toastText_;
    float fullAdLeft_ = 0;
    float videoLeft_ = 0;
    float toastLeft_ = 0;
    /// Seconds until the next "video ready" report; negative when none is due.
    float videoReadyIn_ = -1;
    float shakeLeft_ = 0;
    int shakeFrame_ = 0;
    /// Answers that arrive after the host is gone find this expired.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
