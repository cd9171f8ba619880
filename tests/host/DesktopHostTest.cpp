/*
 * Puts a DesktopHost into a 1280x720 harness and checks what it shows, asks, logs and reports
 * back. The fixture sits on both ends of the host: its questions are queued in `asked_` and
 * `pending_`, and its listener calls become lines of text in `answers_`. A test makes a host,
 * moves time on with `seconds`, taps or answers a question, then compares those lines in order.
 * The start-up report about the video arrives within 1.5 s, so tests about later answers wait that
 * long and drop it with `take` first.
 */
#include <gtest/gtest.h>

#include <functional>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/files/FileUtils.h"
#include "engine/render/PictureMemory.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/FocusNavigator.h"
#include "harness/Harness.h"
#include "host/HostListener.h"
#include "host/desktop/AnalyticsLog.h"
#include "host/desktop/DesktopHost.h"

namespace {

// Writes the listener calls down as text, so one vector comparison checks which answers came, with
// what values and in which order.
class AnswerRecorder : public HostListener {
public:
    void onAdmobRewarded(int reward) override { add("rewarded " + std::to_string(reward)); }
    void onAdmobRewardedClosed() override { add("closed"); }
    void exitApplication() override { add("exit"); }
    // The pack number goes before the price, the other way round from the parameters: price
    // "$1.99" for pack 1 is recorded as "price 1 $1.99".
    void setCoinPackagePrice(const std::string& price, int pack) override {
        add("price " + std::to_string(pack) + " " + price);
    }
    void onIAPItemConsumed(const std::string& id) override { add("consumed " + id); }
    void onIAPFailedToConsume() override { add("purchase failed"); }
    void onVideoRewardedAdReady() override { add("video ready"); }
    void onVideoRewardedAdFailed() override { add("no video"); }

    // Returns what has gathered and leaves the list empty, so the next check sees only later
    // answers. Reading `answers` directly leaves them in place, which suits a check that nothing
    // has come yet.
    std::vector<std::string> take() { return std::exchange(answers, {}); }
    std::vector<std::string> answers;

private:
    void add(std::string answer) { answers.push_back(std::move(answer)); }
};

using Answers = std::vector<std::string>;

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The host's overlay hangs from the running scene, so one is running before a test makes
        // its host.
        harness_.runScene(ve::Scene::create());
        harness_.step();
    }
    /// A started host; the player answers dialogs with `answer`.
    std::unique_ptr<DesktopHost> makeHost(DesktopHostDef def = {}) {
        // The answer function is stored, not called, so a question stays open while a test runs
        // frames or even destroys the host. `ask`, the products and the analytics path are
        // overwritten here whatever the caller passed; the other fields of `def` are kept.
        def.ask = [this](const HostQuestion& question, std::function<void(int)> answer) {
            asked_.push_back(question);
            pending_.push_back(std::move(answer));
        };
        def.products = {{"ninja_coin_package_1", "500 coins"},
                        {"ninja_coin_package_2", "1500 coins"},
                        {"ninja_coin_package_3", "4999 coins"}};
        def.analyticsPath = harness_.tempDataDir() + "analytics.log";
        auto host = std::make_unique<DesktopHost>(def);
        // The listener goes in before `start`, so the reports that follow from starting have
        // somewhere to go. It points at a fixture member, which outlives a host that is local to a
        // test body.
        host->setListener(&answers_);
        host->start();
        return host;
    }
    // Counts a frame as 1/60 s and rounds to the nearest whole frame: 0.5 s gives 30.5, cut to 30
    // frames, and 2.9 s gives 174. Without the added half, a product landing just under a whole
    // number would lose a frame.
    void seconds(float s) { harness_.step(static_cast<int>(s * 60 + 0.5f)); }
    void click(ve::Vec2 point) { harness_.tap(point); }

    Harness harness_{ve::Size(1280, 720)};
    AnswerRecorder answers_;
    /// The player answers the oldest open question.
    void answer(int choice) {
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_FALSE(pending_.empty());
        // The function is moved out and its entry erased before it runs, so an answer that leads
        // to another question can add to `pending_` without disturbing the call in progress.
        auto first = std::move(pending_.front());
        pending_.erase(pending_.begin());
        // The choice is an index into the question's `answers`: 0 is the first button, 1 the
        // second, and -1 means that the question closed without a choice.
        first(choice);
    }
    std::vector<HostQuestion> asked_;
    std::vector<std::function<void(int)>> pending_;
};

// Nothing may be reported in the first half second, and one report is due by 1.5 s: "video ready",
// or "no video" when the definition says there is none.
TEST_F(DesktopHostTest, VideoIsReadyShortlyAfterStartUnlessUnavailable) {
    auto host = makeHost();
    seconds(0.5f);
    EXPECT_TRUE(answers_.answers.empty());
    seconds(1.0f);
    EXPECT_EQ(answers_.take(), Answers{"video ready"});
    // The first host goes before the second is made, because both would write to the same
    // recorder.
    host.reset();

    DesktopHostDef none;
    none.videoAvailable = false;
    auto noVideo = makeHost(none);
    seconds(1.5f);
    EXPECT_EQ(answers_.take(), Answers{"no video"});
    // With no video to play, the request is answered at once, before another frame runs: "closed"
    // and no reward, so the game is not left waiting for an end.
    noVideo->showRewardedAd();
    EXPECT_EQ(answers_.take(), Answers{"closed"});
    EXPECT_FALSE(noVideo->isRewardedVideoShown());
}

TEST_F(DesktopHostTest, AHostWithoutAdsOrVideosDrawsNoStandIn) {
    DesktopHostDef page;
    // One flag turns off banner, full-screen ad and video together. The host still reports "no
    // video" on its own, so the game learns that it has none to offer.
    page.adsAndVideosOffered = false;
    auto host = makeHost(page);
    EXPECT_FALSE(host->offersAds());
    EXPECT_FALSE(host->offersVideos());
    seconds(1.5f);
    EXPECT_EQ(answers_.take(), Answers{"no video"});
    host->showAdmobBanner();
    host->showAdmobFullAd();
    host->showRewardedAd();
    // A frame runs before the checks, so something put up only at the next frame would be noticed
    // too.
    harness_.step();
    EXPECT_FALSE(host->isBannerShown());
    EXPECT_FALSE(host->isFullAdShown());
    EXPECT_FALSE(host->isRewardedVideoShown());
    EXPECT_EQ(answers_.take(), Answers{"closed"}) << "an asked-for video still gets its answer";
    EXPECT_TRUE(makeHost()->offersVideos()) << "a desktop host offers both";
}

TEST_F(DesktopHostTest, RewardedVideoCountsDownThenRewards) {
    auto host = makeHost();
    seconds(1.5f);
    answers_.take();
    host->showRewardedAd();
    EXPECT_TRUE(host->isRewardedVideoShown());
    // After 174 frames the countdown is still running, and the short wait after the click takes it
    // past its end. The reward must come before "closed", and each exactly once.
    seconds(2.9f);
    EXPECT_TRUE(answers_.answers.empty());
    click(ve::Vec2(100, 100));  // away from the close box: swallowed
    seconds(0.2f);
    EXPECT_EQ(answers_.take(), (Answers{"rewarded 10", "closed"}));
    EXPECT_FALSE(host->isRewardedVideoShown());
}

TEST_F(DesktopHostTest, ClosingTheVideoEarlyGivesNoReward) {
    auto host = makeHost();
    seconds(1.5f);
    answers_.take();
    host->showRewardedAd();
    seconds(1.0f);
    // The position comes from the host, so the test still holds if the box is moved.
    click(host->getVideoCloseBoxCenter());
    EXPECT_FALSE(host->isRewardedVideoShown());
    // About 2 s of the countdown were left, so a reward that closing failed to cancel would turn
    // up in these 3 s. What comes instead is a fresh "video ready": the next video is offered
    // without the game asking for it.
    seconds(3.0f);
    EXPECT_EQ(answers_.take(), (Answers{"closed", "video ready"}));
}

TEST_F(DesktopHostTest, BannerAndFullScreenAdFollowTheScenes) {
    auto host = makeHost();
    host->showAdmobBanner();
    harness_.step();
    EXPECT_TRUE(host->isBannerShown());
    // The overlay is a child of whichever scene is running, so a change of scene has to carry it
    // along. The banner check alone would not show that it is still attached to something drawn.
    EXPECT_EQ(host->getOverlayRoot()->getParent(), harness_.runningScene());
    harness_.runScene(ve::Scene::create());
    // Two frames leave room for the change of scene and for the overlay to follow it.
    harness_.step(2);
    EXPECT_EQ(host->getOverlayRoot()->getParent(), harness_.runningScene()) << "moves to the new scene";
    host->hideAdmobBanner();
    EXPECT_FALSE(host->isBannerShown());

    host->showAdmobFullAd();
    // Still up after 84 frames and gone 12 frames later: the ad closes by itself about 1.5 s after
    // it was shown.
    seconds(1.4f);
    EXPECT_TRUE(host->isFullAdShown());
    seconds(0.2f);
    EXPECT_FALSE(host->isFullAdShown());
    host->showAdmobFullAd();
    click(ve::Vec2(640, 360));
    EXPECT_FALSE(host->isFullAdShown()) << "a click closes it";
}

TEST_F(DesktopHostTest, QuestionsNameThePackAndItsPriceAndAnswerLater) {
    auto host = makeHost();
    host->purchaseCoin("ninja_coin_package_3");
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_NE(asked_[0].message.find("4999 coins"), std::string::npos) << asked_[0].message;
    EXPECT_NE(asked_[0].message.find("$9.99"), std::string::npos) << asked_[0].message;
    EXPECT_EQ(asked_[0].message.find("ninja_coin"), std::string::npos) << "not the raw product id";
    EXPECT_EQ(asked_[0].answers, (std::vector<std::string>{"BUY", "CANCEL"}));
    seconds(0.5f);  // the game runs on while the question is open
    EXPECT_TRUE(answers_.answers.empty());
    answer(0);
    // Answers 1 and -1 must both end as "purchase failed", so that the game hears the end of a
    // purchase whether the player declined or the question just went away.
    host->purchaseCoin("ninja_coin_package_1");
    answer(1);
    host->purchaseCoin("ninja_coin_package_1");
    answer(-1);                        // went away unanswered
    host->purchaseCoin("bogus_pack");  // nothing to sell: no question
    // Three questions for four purchases: the unknown pack is refused without asking, yet it still
    // gets its "purchase failed".
    EXPECT_EQ(asked_.size(), 3u);
    host->showConfirmDialog();
    // NO leaves no line at all; only the YES further down gives "exit".
    answer(1);
    host->showConfirmDialog();
    EXPECT_EQ(asked_.back().answers, (std::vector<std::string>{"YES", "NO"}));
    answer(0);
    host->queryProductList();
    // In order: pack 3 bought, then three failures (cancelled, unanswered, unknown pack), the YES
    // to leaving, and one price for each of the three products.
    EXPECT_EQ(answers_.take(), (Answers{"consumed ninja_coin_package_3", "purchase failed", "purchase failed",
                                        "purchase failed", "exit", "price 1 $1.99", "price 2 $4.99", "price 3 $9.99"}));
}

TEST_F(DesktopHostTest, AnAnswerAfterTheHostIsGoneAndAHostWithNobodyToAsk) {
    auto host = makeHost();
    host->purchaseCoin("ninja_coin_package_2");
    // The stored answer function now outlives its host, so calling it must neither touch the
    // destroyed host nor reach the listener.
    host.reset();
    answer(0);  // the run ended with the question open: nothing is credited, nothing breaks
    EXPECT_TRUE(answers_.answers.empty());

    DesktopHostDef silent;
    silent.products = {{"ninja_coin_package_1", "500 coins"}};
    // Built without `makeHost`, which would supply an `ask`. With nobody to ask, a purchase fails
    // at once, and the exit dialog counts as not confirmed: no "exit" is recorded.
    DesktopHost alone(silent);
    alone.setListener(&answers_);
    alone.purchaseCoin("ninja_coin_package_1");
    alone.showConfirmDialog();
    EXPECT_EQ(answers_.take(), Answers{"purchase failed"});
}

TEST_F(DesktopHostTest, AchievementsSharingAndNotesShowAToast) {
    auto host = makeHost();
    host->unlockAchievement("VLMR_ACH_LEVEL_005");
    EXPECT_EQ(host->getToastText(), "Achievement unlocked");
    // A new note replaces the one on show instead of waiting behind it, so the text changes at
    // once.
    host->showNote("Report saved");
    EXPECT_EQ(host->getToastText(), "Report saved");
    host->shareFacebookDialog("I cleared level 3");
    EXPECT_EQ(host->getToastText(), "Shared");
    // The 2.1 s count from the last toast; once it has run out the text is empty.
    seconds(2.1f);
    EXPECT_EQ(host->getToastText(), "");
}

TEST_F(DesktopHostTest, VibrationShakesThePictureAndPutsItBack) {
    std::vector<float> moves;
    DesktopHostDef def;
    // With `shakePicture` set, the offsets come here, as a share of the window's width: 6 of 1280
    // is 0.0046875. `moves` is declared before the host and so is still there for as long as the
    // host can call this.
    def.shakePicture = [&](float share) { moves.push_back(share); };
    auto host = makeHost(def);
    host->vibrate(100);
    seconds(0.5f);
    // The lower bound also guards the indexing below. The last offset has to be exactly 0, or the
    // picture would stay displaced; 100 ms are 6 frames, and the upper bound of 8 leaves a little
    // room for that closing move.
    ASSERT_GE(moves.size(), 4u);
    EXPECT_FLOAT_EQ(moves[0], 6.0f / 1280);
    EXPECT_FLOAT_EQ(moves[1], -6.0f / 1280);
    EXPECT_EQ(moves.back(), 0.0f);
    EXPECT_LE(moves.size(), 8u) << "about 0.1 s of shaking";
}

TEST_F(DesktopHostTest, WithScreenShakeOffAVibrationLeavesThePictureStill) {
    std::vector<float> moves;
    bool shake = false;
    DesktopHostDef def;
    def.shakePicture = [&](float share) { moves.push_back(share); };
    // The wish is asked for at the time of a vibration, not kept from when the host was made:
    // flipping `shake` later takes effect on the same host.
    def.shakeWanted = [&] { return shake; };
    auto host = makeHost(def);
    host->vibrate(100);
    seconds(0.5f);
    EXPECT_TRUE(moves.empty());
    shake = true;
    host->vibrate(100);
    seconds(0.5f);
    EXPECT_FALSE(moves.empty()) << "switched on again, it shakes";
}

TEST_F(DesktopHostTest, AShakenPictureStillFillsTheWholeWindow) {
    // The running scene moves by the shake and grows just enough that no edge of the window is
    // left bare (the window itself moved once, and a full-screen one showed a strip beside it).
    auto host = makeHost();
    ve::Scene* scene = ve::Scene::create();
    harness_.runScene(scene);
    harness_.step();
    const ve::Size visible = ve::Director::getInstance()->getVisibleSize();
    host->vibrate(250);
    // Six frames are 0.1 s, well inside the 250 ms of shaking, so the checks fall while the scene
    // is displaced.
    for (int frame = 0; frame < 6; ++frame) {
        harness_.step();
        // The visible area is carried through the scene's transform and must still cover the
        // window. A bare move of 6 to the right would put the left edge at 6 and fail; the added
        // scale has to make up for it.
        const ve::Rect box = scene->getNodeToWorldTransform().applyToRect(ve::Rect(ve::Vec2::ZERO, visible));
        EXPECT_LE(box.getMinX(), 0.0f) << frame;
        EXPECT_LE(box.getMinY(), 0.0f) << frame;
        EXPECT_GE(box.getMaxX(), visible.width) << frame;
        EXPECT_GE(box.getMaxY(), visible.height) << frame;
    }
    seconds(0.5f);
    // Compared exactly, so small errors left over from undoing each move would be caught.
    EXPECT_EQ(scene->getScale(), 1.0f);
    EXPECT_EQ(scene->getPosition(), ve::Vec2::ZERO);
}

TEST_F(DesktopHostTest, WithASoftwareRendererTheFramesShakeAndNoPictureIsMadeAgain) {
    // Drawn at a shaken scale, the scene made every picture again at that scale: a long frame at
    // the first hit, and the scenery's memory twice over. The finished frame moves instead.
    ve::Renderer* renderer = harness_.renderer();
    ASSERT_NE(renderer, nullptr);
    auto host = makeHost();
    ve::Scene* scene = ve::Scene::create();
    scene->addChild(ve::LayerColor::create(ve::Color4B(200, 0, 0, 255), 100, 720));
    // And a picture as large as scenery, which the shake must not make again at another size.
    ve::PixelBuffer pixels;
    pixels.width = 1100;
    pixels.height = 1000;
    // Each channel is 90, under the 100 that `red` asks for below, so this picture cannot be
    // mistaken for the red band.
    pixels.rgba.assign(std::size_t{1100} * 1000 * 4, 90);
    ve::Sprite* picture = ve::Sprite::createWithTexture(ve::Texture2D::createWithPixels(std::move(pixels)));
    picture->setPosition(700, 360);
    scene->addChild(picture);
    harness_.runScene(scene);
    harness_.step(2);
    auto drawn = [&](ve::PixelBuffer& out) {
        renderer->renderScene(*scene);
        return renderer->readPixels(out);
    };
    ve::PixelBuffer still, shaken, after;
    ASSERT_TRUE(drawn(still));
    // Counted after the still frame is drawn, when the copies needed at normal size exist. An
    // equal count after the shaken frame means that shaking made no further ones.
    const std::size_t copies = ve::PictureMemory::getInstance().copyCount();
    host->vibrate(250);
    harness_.step();
    ASSERT_TRUE(drawn(shaken));
    EXPECT_EQ(scene->getScale(), 1.0f);
    EXPECT_EQ(ve::PictureMemory::getInstance().copyCount(), copies);
    // The red band's right edge moved by the shake's share of the frame's width.
    auto red = [](const ve::PixelBuffer& frame, int x) { return frame.rgba[static_cast<std::size_t>(x) * 4] > 100; };
    // The shift is scaled to the frame actually read back: at a width of 1280 it is 6 pixels.
    // `red` looks at the buffer's first row only, which is enough because the band is as tall as
    // the window.
    const int shift = static_cast<int>(std::lround(6.0f / 1280 * still.width));
    // The edge is measured on the still frame. If it is column 100 and the shift is 6, the shaken
    // frame must be red at 105 and no longer at 106.
    int edge = 0;
    while (edge < still.width && red(still, edge)) ++edge;
    ASSERT_GT(edge, shift);
    EXPECT_TRUE(red(shaken, edge + shift - 1));
    EXPECT_FALSE(red(shaken, edge + shift));
    EXPECT_TRUE(red(shaken, 0)) << "the bare strip takes the edge's colour";
    seconds(0.5f);
    ASSERT_TRUE(drawn(after));
    EXPECT_EQ(after.rgba, still.rgba);
}

TEST_F(DesktopHostTest, AnalyticsAreAppendedAsEscapedJsonLines) {
    auto host = makeHost();
    host->logEventWithFirebase("Select_Level_3");
    // The event holds a quote, a backslash and a real line break. Escaping must keep it on one
    // line of the file, or the count below would be three.
    host->logEventWithFirebase("quote\" back\\ new\nline");
    std::ifstream file(harness_.tempDataDir() + "analytics.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    // `rfind` from position 0 tests for a prefix, since the time that follows differs from run to
    // run.
    EXPECT_EQ(lines[0].rfind(R"({"event":"Select_Level_3","time":")", 0), 0u);
    EXPECT_EQ(lines[1].rfind(R"({"event":"quote\" back\\ new\nline","time":")", 0), 0u);
    EXPECT_EQ(AnalyticsLog::formatLine("bad \xff byte", "t"), R"({"event":"bad ? byte","time":"t"})");
}

// The host is made before the run applies --data-dir; its events still go to that folder.
TEST_F(DesktopHostTest, AnalyticsFollowTheDataFolderChosenAfterTheHostWasMade) {
    // Made directly, because `makeHost` would fix a path. With none given, the log has to look up
    // the writable folder when it writes, not when the host is made.
    DesktopHost host{DesktopHostDef{}};
    const std::string chosen = harness_.tempDataDir() + "chosen/";
    ve::FileUtils::getInstance().setWritablePath(chosen);
    host.logEventWithFirebase("Select_Level_3");
    std::ifstream file(chosen + "analytics.log");
    std::string line;
    EXPECT_TRUE(std::getline(file, line));
    EXPECT_NE(line.find("Select_Level_3"), std::string::npos);
    // The folder belongs to a shared object, so it is put back for whatever runs next. The checks
    // above are EXPECTs, which lets a failing test still get here.
    ve::FileUtils::getInstance().setWritablePath(harness_.tempDataDir());
}

TEST_F(DesktopHostTest, AnAdOrVideoOnScreenHasTheKeysAndABackKeyClosesIt) {
    ve::ui::FocusNavigator::getInstance().install();
    auto host = makeHost();
    seconds(1.5f);
    answers_.take();
    int screenKeys = 0;
    auto* listener = ve::EventListenerKeyboard::create();
    // Stands for a game screen's own key handling and counts the presses that get past the host's
    // overlays.
    listener->onKeyPressed = [&screenKeys](ve::KeyCode, ve::Event*) { ++screenKeys; };
    harness_.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                      harness_.runningScene());
    ve::EventDispatcher* events = harness_.director()->getEventDispatcher();
    auto back = [&] {
        // Press and release are only queued here; the frames that follow deliver them.
        events->queueKeyPressed(ve::KeyCode::BACK);
        events->queueKeyReleased(ve::KeyCode::BACK);
        seconds(0.1f);
    };
    host->showAdmobFullAd();
    seconds(0.1f);
    back();
    EXPECT_FALSE(host->isFullAdShown());
    host->showRewardedAd();
    seconds(0.5f);
    back();
    EXPECT_FALSE(host->isRewardedVideoShown());
    EXPECT_EQ(answers_.take(), Answers{"closed"}) << "closed early: no reward";
    // Two back presses have been used up, one by the ad and one by the video, and neither may also
    // act on the screen beneath. The third finds nothing shown and counts.
    EXPECT_EQ(screenKeys, 0);
    back();
    EXPECT_EQ(screenKeys, 1) << "with nothing shown the keys reach the screen again";
}

}  // namespace
