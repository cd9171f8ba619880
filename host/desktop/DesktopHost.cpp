/*
 * Stands in for ads, the store, sharing and vibration with coloured overlays, log lines and
 * questions. start builds a node tree under root_ once, its parts hidden at first, and attaches
 * the ticker; the show methods call it themselves. From then on tick drives what is timed: it
 * moves root_ to the running scene, shakes the picture, and counts down the full ad, the video,
 * the toast and the next video's readiness. Touches, back keys and timers end in the same closing
 * methods, and results go to the listener, if there is one.
 */
#include "host/desktop/DesktopHost.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/render/Renderer.h"
#include "engine/text/Label.h"
#include "engine/scene/Layer.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FocusScope.h"
#include "host/HostListener.h"

namespace {

constexpr int OVERLAY_Z = 1 << 20;
constexpr int TOUCH_PRIORITY = -1000;  // before every screen's own listeners
constexpr const char* FONT = "fonts/ComixLoud.ttf";
const ve::Color4B BANNER_COLOR(24, 24, 24, 230);
const ve::Color4B AD_COLOR(0, 0, 0, 235);
const ve::Color4B VIDEO_COLOR(12, 18, 48, 240);
const ve::Color4B CLOSE_COLOR(160, 40, 40, 255);
// Banner height and close box, as fractions of the visible size.
constexpr float BANNER_HEIGHT = 0.07f;
constexpr float CLOSE_SIZE = 0.08f;
constexpr float CLOSE_MARGIN = 0.02f;

ve::Size visibleSize() { return ve::Director::getInstance()->getVisibleSize(); }

ve::Rect closeBoxRect() {
    ve::Size size = visibleSize();
    float side = CLOSE_SIZE * size.height;
    // The margin is a share of the height on both axes: for 600 by 1000 the side is 80 and the
    // corner lies at (500, 900), which leaves 20 to the top and right edges.
    return ve::Rect(size.width - side - CLOSE_MARGIN * size.height, size.height - side - CLOSE_MARGIN * size.height,
                    side, side);
}

ve::Label* addLabel(ve::Node* parent, const std::string& text, float fontSize, const ve::Vec2& position) {
    ve::Label* label = ve::Label::createWithTTF(text, FONT, fontSize);
    if (!label) return nullptr;  // no font: the overlay still shows as a colour
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

#define HOST_LOG(...) ve::platformLog(ve::LogPriority::DEBUG, "Kovra", __VA_ARGS__)

}  // namespace

DesktopHost::DesktopHost(DesktopHostDef def)
    : def_(std::move(def)), analytics_(def_.analyticsPath), ticker_([this](float dt) { tick(dt); }) {
    // With no videos offered, later requests and readiness reports take the unavailable path.
    if (!def_.adsAndVideosOffered) def_.videoAvailable = false;
}

DesktopHost::~DesktopHost() {
    // Detached first, so that tick is not called on a host being torn down.
    ticker_.detach();
    if (shakeLeft_ > 0) movePicture(0);
    if (touchListener_) {
        ve::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_->release();
    }
    if (root_) {
        root_->removeFromParent();
        root_->release();
    }
}

// Needs root_, so start creates that first. label receives null when the text could not be made.
ve::Node* DesktopHost::makeOverlay(const std::string& text, ve::Label** label, std::function<void()> onBack) {
    ve::Size size = visibleSize();
    ve::LayerColor* layer = ve::LayerColor::create(text.empty() ? VIDEO_COLOR : AD_COLOR);
    ve::Label* made = addLabel(layer, text, size.height * 0.08f, ve::Vec2(size.width * 0.5f, size.height * 0.5f));
    if (label) *label = made;
    // While shown it has every key: the screen beneath hears none, a back key closes it.
    ve::ui::FocusScopeDef keys;
    keys.modal = true;
    keys.onBack = std::move(onBack);
    layer->addChild(ve::ui::FocusScope::create(keys));
    layer->setVisible(false);
    root_->addChild(layer);
    return layer;
}

void DesktopHost::start() {
    // Later calls do nothing, so the show methods can call this freely and the wait for the first
    // video is not restarted.
    if (root_) return;
    ve::Size size = visibleSize();
    root_ = ve::Node::create();
    root_->retain();
    root_->setContentSize(size);

    auto* banner = ve::LayerColor::create(BANNER_COLOR, size.width, size.height * BANNER_HEIGHT);
    addLabel(banner, "Advertisement", size.height * BANNER_HEIGHT * 0.5f,
             ve::Vec2(size.width * 0.5f, size.height * BANNER_HEIGHT * 0.5f));
    banner->setVisible(false);
    root_->addChild(banner);
    banner_ = banner;

    fullAd_ = makeOverlay("Advertisement", nullptr, [this] { closeFullAd(); });
    video_ = makeOverlay("", &countdownLabel_, [this] { finishRewardedVideo(false); });
    // This is only the look of the close box: onTouchEnded works out the same rectangle again for
    // the hit test, so both must use closeBoxRect.
    ve::Rect box = closeBoxRect();
    auto* close = ve::LayerColor::create(CLOSE_COLOR, box.size.width, box.size.height);
    close->setPosition(box.origin);
    addLabel(close, "X", box.size.height * 0.6f, ve::Vec2(box.size.width * 0.5f, box.size.height * 0.5f));
    video_->addChild(close);

    touchListener_ = ve::EventListenerTouchOneByOne::create();
    touchListener_->retain();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](ve::Touch* touch, ve::Event*) { return onTouchBegan(touch); };
    touchListener_->onTouchEnded = [this](ve::Touch* touch, ve::Event*) { onTouchEnded(touch); };
    ve::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(touchListener_,
                                                                                         TOUCH_PRIORITY);
    // Zero or more means a readiness report is due; tick lets it fall below zero, which marks it
    // as sent.
    videoReadyIn_ = def_.videoReadyDelay;
    ticker_.attach();
}

void DesktopHost::attachToRunningScene() {
    ve::Scene* scene = ve::Director::getInstance()->getRunningScene();
    if (!scene || root_->getParent() == scene) return;
    // Kept alive by our own reference while it moves from the old scene to the new one.
    root_->removeFromParentAndCleanup(false);
    scene->addChild(root_, OVERLAY_Z);
}

void DesktopHost::tick(float dt) {
    attachToRunningScene();
    shakeWindow(dt);
    if (fullAdLeft_ > 0 && (fullAdLeft_ -= dt) <= 0) closeFullAd();
    if (videoLeft_ > 0) {
        videoLeft_ -= dt;
        // Running out here is the one way to a reward; the close box and the back key pass false.
        if (videoLeft_ <= 0) {
            finishRewardedVideo(true);
        } else {
            updateCountdownText();
        }
    }
    if (toastLeft_ > 0 && (toastLeft_ -= dt) <= 0 && toast_) {
        toast_->removeFromParent();
        // The box was held only by its parent, so the pointer must be cleared once it is removed.
        toast_ = nullptr;
        toastText_.clear();
    }
    // Reports once: with 1 second to go and steps of 0.4 it reaches 0.6, 0.2 and then -0.2, when
    // the answer goes out. finishRewardedVideo starts the next wait.
    if (videoReadyIn_ >= 0 && (videoReadyIn_ -= dt) < 0) {
        HostListener* listener = getListener();
        if (!listener) return;
        if (def_.videoAvailable) {
            listener->onVideoRewardedAdReady();
        } else {
            listener->onVideoRewardedAdFailed();
        }
    }
}

// Claims a touch only while an ad or video is up; otherwise it goes on to the screen beneath.
bool DesktopHost::onTouchBegan(ve::Touch*) { return isFullAdShown() || isRewardedVideoShown(); }

void DesktopHost::onTouchEnded(ve::Touch* touch) {
    // A tap anywhere closes the full ad, but the video closes only when the finger lifts inside
    // the close box.
    if (isFullAdShown()) {
        closeFullAd();
    } else if (isRewardedVideoShown() && closeBoxRect().containsPoint(touch->getLocation())) {
        finishRewardedVideo(false);
    }
}

void DesktopHost::hideAdmobBanner() {
    if (banner_) banner_->setVisible(false);
}

void DesktopHost::showAdmobBanner() {
    if (!offersAds()) return;
    start();
    banner_->setVisible(true);
}

void DesktopHost::showAdmobFullAd() {
    if (!offersAds()) return;
    start();
    fullAd_->setVisible(true);
    fullAdLeft_ = def_.fullAdSeconds;
}

void DesktopHost::closeFullAd() {
    fullAd_->setVisible(false);
    // Stops the timer when a tap or the back key came first.
    fullAdLeft_ = 0;
}

void DesktopHost::showRewardedAd() {
    start();
    if (!def_.videoAvailable) {
        HOST_LOG("no rewarded video available");
        // The game still gets its closing answer, without a reward before it.
        if (HostListener* listener = getListener()) listener->onAdmobRewardedClosed();
        return;
    }
    video_->setVisible(true);
    videoLeft_ = def_.rewardedCountdownSeconds;
    updateCountdownText();
}

void DesktopHost::updateCountdownText() {
    if (!countdownLabel_) return;
    // Rounded up: 2.3 seconds left reads 3, and 0.4 still reads 1.
    int seconds = static_cast<int>(std::ceil(videoLeft_));
    countdownLabel_->setString("Reward in " + std::to_string(seconds));
}

void DesktopHost::finishRewardedVideo(bool watched) {
    // The state is settled before the listener is called, so a new video it asks for in the
    // closing answer is not hidden again here. A reward comes before the closing answer.
    video_->setVisible(false);
    videoLeft_ = 0;
    videoReadyIn_ = def_.videoReadyDelay;  // the next video "loads"
    HostListener* listener = getListener();
    if (!listener) return;
    if (watched) listener->onAdmobRewarded(def_.rewardCoins);
    listener->onAdmobRewardedClosed();
}

void DesktopHost::hideFbLikeBtn() { HOST_LOG("desktop host: no like button to hide"); }

void DesktopHost::queryProductList() {
    HostListener* listener = getListener();
    if (!listener) return;
    // Packs are numbered from 1, so price 0 goes out as pack 1; prices past the third are left
    // out.
    for (std::size_t pack = 0; pack < def_.packPrices.size() && pack < 3; ++pack) {
        listener->setCoinPackagePrice(def_.packPrices[pack], static_cast<int>(pack) + 1);
    }
}

void DesktopHost::ask(const HostQuestion& question, std::function<void(int)> onAnswer) {
    if (!def_.ask) {
        HOST_LOG("desktop host: nobody to ask \"%s\"", question.title.c_str());
        onAnswer(-1);
        return;
    }
    // The answer may come after this host is gone; the callbacks passed in capture this, so they
    // must not run then.
    std::weak_ptr<bool> alive = alive_;
    def_.ask(question, [alive, onAnswer](int answer) {
        if (!alive.expired()) onAnswer(answer);
    });
}

void DesktopHost::purchaseCoin(const std::string& productId) {
    const auto product = std::find_if(def_.products.begin(), def_.products.end(),
                                      [&productId](const DesktopProduct& p) { return p.productId == productId; });
    // Products and prices are paired by position: the second product costs packPrices[1]. One
    // without a price is refused like an unknown id.
    const auto index = static_cast<std::size_t>(product - def_.products.begin());
    if (product == def_.products.end() || index >= def_.packPrices.size()) {
        HOST_LOG("desktop store: no pack %s for sale", productId.c_str());
        if (HostListener* listener = getListener()) listener->onIAPFailedToConsume();
        return;
    }
    HostQuestion question{
        "BUY COINS",
        "Buy " + product->name + " for " + def_.packPrices[index] + "?\nDesktop store: nothing is charged.",
        {"BUY", "CANCEL"}};
    ask(question, [this, productId](int answer) {
        HostListener* listener = getListener();
        if (!listener) return;
        // Cancel (1) and unasked or unanswered (-1) both count as failed, so the game hears back
        // either way.
        if (answer == 0) {
            listener->onIAPItemConsumed(productId);
        } else {
            listener->onIAPFailedToConsume();
        }
    });
}

void DesktopHost::logEventWithFirebase(const std::string& eventName) { analytics_.append(eventName); }

void DesktopHost::shareFacebookDialog(const std::string& text) {
    HOST_LOG("share: %s", text.c_str());
    showToast("Shared");
}

void DesktopHost::showAchievementBoard() { showToast("Achievements"); }

void DesktopHost::unlockAchievement(const std::string& achievementId) {
    HOST_LOG("achievement unlocked: %s", achievementId.c_str());
    showToast("Achievement unlocked");
}

void DesktopHost::showConfirmDialog() {
    ask({"EXIT GAME", "Do you want to leave the game?", {"YES", "NO"}}, [this](int answer) {
        if (answer != 0) return;
        if (HostListener* listener = getListener()) listener->exitApplication();
    });
}

void DesktopHost::vibrate(int milliseconds) {
    HOST_LOG("vibrate %d ms", milliseconds);
    // Without a shakeWanted function, shaking counts as wanted. The request is logged either way.
    if (milliseconds <= 0 || (def_.shakeWanted && !def_.shakeWanted())) return;
    start();
    // A vibration during a shake only lengthens it.
    if (shakeLeft_ <= 0) shakeFrame_ = 0;
    shakeLeft_ = std::min(milliseconds / 1000.0f, def_.maxShakeSeconds);
}

// share is the sideways shift as a fraction of the visible width, and 0 puts the picture back. The
// function in def_ comes first, then the renderer, and the scene itself is moved last.
void DesktopHost::movePicture(float share) {
    if (def_.shakePicture) {
        def_.shakePicture(share);
        return;
    }
    ve::Director* director = ve::Director::getInstance();
    if (!director) return;
    // A renderer that moves its finished frames shakes them as they are: drawn at a shaken scale,
    // every picture would be made again at that scale.
    if (director->getRenderer() && director->getRenderer()->setFrameShift(share)) return;
    ve::Scene* scene = director->getRunningScene();
    if (!scene) return;
    // Elsewhere the scene is enlarged about the window's centre by twice the offset, then moved by
    // it: the scene still reaches past every edge, so no strip of the window is left bare.
    const ve::Size visible = director->getVisibleSize();
    // For width 1000 and a share of 0.01 the scale is 1.022: the scene is 1022 wide and spans -1
    // to 1021, or -21 to 1001 for -0.01. The extra 0.002 gives that one point to spare at the
    // edge.
    const float scale = 1 + 2 * std::fabs(share) + (share == 0 ? 0 : 0.002f);
    scene->setScale(scale);
    scene->setPosition(ve::Vec2::ZERO);
    // Measured at position zero, so subtracting the box's origin below cancels whatever shift the
    // scaling itself makes.
    const ve::Rect box = scene->getNodeToWorldTransform().applyToRect(ve::Rect(ve::Vec2::ZERO, visible));
    const ve::Vec2 wanted(share * visible.width - 0.5f * (box.size.width - visible.width),
                          -0.5f * (box.size.height - visible.height));
    scene->setPosition(wanted - box.origin);
}

void DesktopHost::shakeWindow(float dt) {
    if (shakeLeft_ <= 0) return;
    shakeLeft_ -= dt;
    if (shakeLeft_ <= 0) {
        movePicture(0);
        return;
    }
    // Frames alternate between the two sides: 0.1 seconds with steps of 0.04 gives +shakeShare,
    // then -shakeShare, then the return to rest.
    movePicture(shakeFrame_++ % 2 == 0 ? def_.shakeShare : -def_.shakeShare);
}

void DesktopHost::showToast(const std::string& text) {
    start();
    if (toast_) toast_->removeFromParent();
    // A dark box with the text on it; without the font the box alone still shows that something happened.
    ve::Size size = visibleSize();
    float height = size.height * 0.08f;
    auto* box = ve::LayerColor::create(BANNER_COLOR, size.width * 0.4f, height);
    box->setPosition(size.width * 0.3f, size.height * 0.12f);
    addLabel(box, text, height * 0.55f, ve::Vec2(size.width * 0.2f, height * 0.5f));
    root_->addChild(box);
    toast_ = box;
    toastText_ = text;
    toastLeft_ = def_.toastSeconds;
}

// The overlays do not exist before start, so null counts as not shown.
bool DesktopHost::isBannerShown() const { return banner_ && banner_->isVisible(); }
bool DesktopHost::isFullAdShown() const { return fullAd_ && fullAd_->isVisible(); }
bool DesktopHost::isRewardedVideoShown() const { return video_ && video_->isVisible(); }
std::string DesktopHost::getToastText() const { return toastText_; }

ve::Vec2 DesktopHost::getVideoCloseBoxCenter() const {
    ve::Rect box = closeBoxRect();
    return ve::Vec2(box.origin.x + box.size.width * 0.5f, box.origin.y + box.size.height * 0.5f);
}
