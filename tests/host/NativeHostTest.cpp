/*
 * Drives the host's C interface from both ends. On the way out, PluginHelper calls go through a
 * table of function pointers, whose entries note what they received in the AppSide passed as user
 * data. On the way in, the `velmora_*` answer functions are called as an app would call them, and
 * their effects are looked for in UserModel and a screen stub after the next frame. The table
 * CALLS pairs the two ends of each outgoing call, and most outgoing checks loop over it.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/HostConfig.h"
#include "app/NativeCallbacks.h"
#include "app/PluginHelper.h"
#include "data/UserModel.h"
#include "engine/loop/Director.h"
#include "harness/Harness.h"
#include "host/Host.h"
#include "host/native/velmora_host.h"
#include "tests/host/CallbackScreenStub.h"

namespace {

/// One call that reached the app's table, with the user data it came with.
struct Seen {
    std::string method;
    std::string argument;
    void* userData = nullptr;
    // Compares the user data pointer as well, so a call that arrives with another app's data does
    // not pass as equal.
    bool operator==(const Seen& other) const = default;
};

/// The app's side: what its function pointers were called with.
struct AppSide {
    std::vector<Seen> seen;
};

// The text is copied into a string, so the record does not depend on how long the caller's pointer
// stays valid. `userData` must point to a living AppSide.
void note(void* userData, const char* method, std::string argument = "") {
    static_cast<AppSide*>(userData)->seen.push_back({method, std::move(argument), userData});
}

/// One of the game's host calls: how the app fills its pointer, how the game makes the call, and
/// the argument the pointer should get.
struct CallRow {
    // `fill` sets one pointer and leaves the rest of the table alone, which lets a test build a
    // table with a single entry. The lambdas capture nothing, as they have to become plain C
    // function pointers; that is why the target comes in through the user data.
    const char* method;
    void (*fill)(VelmoraHostCalls&);
    void (*make)();
    const char* argument;
};

// A new host call needs a row here to be covered by the loops below. Each row notes its own method
// name, so a pointer wired to the wrong call shows up as a wrong name.
const CallRow CALLS[] = {
    {"hideAdmobBanner", [](VelmoraHostCalls& c) { c.hideAdmobBanner = [](void* u) { note(u, "hideAdmobBanner"); }; },
     [] { PluginHelper::hideAdmobBanner(); }, ""},
    {"showAdmobBanner", [](VelmoraHostCalls& c) { c.showAdmobBanner = [](void* u) { note(u, "showAdmobBanner"); }; },
     [] { PluginHelper::showAdmobBanner(); }, ""},
    {"showAdmobFullAd", [](VelmoraHostCalls& c) { c.showAdmobFullAd = [](void* u) { note(u, "showAdmobFullAd"); }; },
     [] { PluginHelper::showAdmobFullAd(); }, ""},
    {"showRewardedAd", [](VelmoraHostCalls& c) { c.showRewardedAd = [](void* u) { note(u, "showRewardedAd"); }; },
     [] { PluginHelper::showRewardedAd(); }, ""},
    {"hideFbLikeBtn", [](VelmoraHostCalls& c) { c.hideFbLikeBtn = [](void* u) { note(u, "hideFbLikeBtn"); }; },
     [] { PluginHelper::hideFbLikeBtn(); }, ""},
    {"queryProductList", [](VelmoraHostCalls& c) { c.queryProductList = [](void* u) { note(u, "queryProductList"); }; },
     [] { PluginHelper::queryProductList(); }, ""},
    {"purchaseCoin",
     [](VelmoraHostCalls& c) { c.purchaseCoin = [](void* u, const char* s) { note(u, "purchaseCoin", s); }; },
     [] { PluginHelper::purchaseCoin("ninja_coin_package_3"); }, "ninja_coin_package_3"},
    {"logEventWithFirebase",
     [](VelmoraHostCalls& c) {
         c.logEventWithFirebase = [](void* u, const char* s) { note(u, "logEventWithFirebase", s); };
     },
     [] { PluginHelper::getInstance()->logFireBaseEvent("Select_Level_7"); }, "Select_Level_7"},
    {"shareFacebookDialog",
     [](VelmoraHostCalls& c) {
         c.shareFacebookDialog = [](void* u, const char* s) { note(u, "shareFacebookDialog", s); };
     },
     [] { PluginHelper::shareFacebookDialog("I cleared level 7 \xF0\x9F\xA5\xB7"); },
     "I cleared level 7 \xF0\x9F\xA5\xB7"},
    {"showAchievementBoard",
     [](VelmoraHostCalls& c) { c.showAchievementBoard = [](void* u) { note(u, "showAchievementBoard"); }; },
     [] { PluginHelper::showAchievementBoard(); }, ""},
    {"unlockAchievement",
     [](VelmoraHostCalls& c) { c.unlockAchievement = [](void* u, const char* s) { note(u, "unlockAchievement", s); }; },
     [] { PluginHelper::unlockAchievement(HostConfig::ACHIEVEMENT_LEVEL_8); }, HostConfig::ACHIEVEMENT_LEVEL_8},
    {"showConfirmDialog",
     [](VelmoraHostCalls& c) { c.showConfirmDialog = [](void* u) { note(u, "showConfirmDialog"); }; },
     [] { PluginHelper::showConfirmDialog(); }, ""},
    {"vibrate",
     [](VelmoraHostCalls& c) { c.vibrate = [](void* u, int ms) { note(u, "vibrate", std::to_string(ms)); }; },
     [] { PluginHelper::vibrate(250); }, "250"},
};

// Starts from a zeroed table, so a pointer that no row fills stays null. The table keeps the
// address of `app`, which must live for as long as calls can go through it.
VelmoraHostCalls fullTable(AppSide& app) {
    VelmoraHostCalls calls{};
    calls.user_data = &app;
    for (const CallRow& row : CALLS) row.fill(calls);
    return calls;
}

void makeEveryCall() {
    for (const CallRow& row : CALLS) row.make();
}

class NativeHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::setCurrent(nullptr);  // no listener left over from another suite
        calls_ = fullTable(app_);
        // Installed after the old host is dropped, so the calls of each test go to this fixture's
        // own `app_`.
        velmora_host_install(&calls_);
    }

    /// What the game does at launch: its listener takes the host's answers, then the host starts.
    void listen() {
        NativeCallbacks::getInstance().install();
        Host::current().start();
    }
    CallbackScreenStub* runScreen(const char* name) { return CallbackScreenStub::runNamed(harness_, name); }
    /// Every answer the app can send, the exit last; the video reports end in "ready".
    static void answerEverything() {
        // Static, so that a thread can run it without an object.
        velmora_on_admob_rewarded(10);
        velmora_on_admob_rewarded_closed();
        velmora_set_coin_package_price("1,99 \xE2\x82\xAC", 1);
        velmora_on_iap_item_consumed("ninja_coin_package_2");
        velmora_on_iap_failed_to_consume();
        // Failed comes before ready on purpose: the flag ends up true only if the two are applied
        // in the order sent.
        velmora_on_video_rewarded_ad_failed();
        velmora_on_video_rewarded_ad_ready();
        velmora_exit_application();
    }
    /// Sends every answer (from a worker thread or this one) and checks that nothing acts before
    /// the next frame, and that all of it acts then, in order, on this thread.
    void checkEveryAnswerArrivesAtTheNextFrame(bool fromWorker) {
        listen();
        CallbackScreenStub* store = runScreen("BUY_COIN_LAYER");
        UserModel* model = UserModel::getInstance();
        // Known starting values, so that the checks before the frame can tell "not yet applied"
        // from "applied".
        model->setCoin(100);
        model->setCoinPack1Price("");
        model->setIsRewardedVideoAdReady(false);
        // Drops anything noted while the host started, leaving only the reactions to the answers.
        app_.seen.clear();
        if (fromWorker) {
            // Joined at once: all answers have been sent before the checks, and none may have
            // acted even so.
            std::thread(answerEverything).join();
        } else {
            answerEverything();
        }
        EXPECT_TRUE(store->calls.empty());
        EXPECT_EQ(model->getCoin(), 100);
        EXPECT_EQ(model->getCoinPack1Price(), "");
        EXPECT_FALSE(model->getIsRewardedVideoAdReady());
        EXPECT_FALSE(harness_.director()->isEnded());

        harness_.step();
        // The price and the two video reports are missing here because they go to UserModel and
        // not to the screen.
        EXPECT_EQ(store->calls, (std::vector<std::string>{"rewarded 10", "closed", "coins 1500", "failed"}));
        for (std::thread::id id : store->threads) EXPECT_EQ(id, std::this_thread::get_id());
        // 100 to begin with and 1500 from pack 2; the failure adds nothing.
        EXPECT_EQ(model->getCoin(), 1600);
        EXPECT_EQ(model->getCoinPack1Price(), "1,99 \xE2\x82\xAC");
        EXPECT_TRUE(model->getIsRewardedVideoAdReady()) << "failed then ready: ready wins";
        // The exit was sent last and acts in the same frame as the rest, so it must not cut off
        // the answers before it.
        EXPECT_TRUE(harness_.director()->isEnded());
        // The game's own reactions go back out through the app's table.
        const std::vector<Seen> expected = {
            {"logEventWithFirebase", "IAP_Consumed_ID_ninja_coin_package_2", &app_},
            {"unlockAchievement", HostConfig::ACHIEVEMENT_PURCHASE, &app_},
            {"logEventWithFirebase", "IAP_Failed_To_Consume", &app_},
        };
        EXPECT_EQ(app_.seen, expected);
    }

    Harness harness_;
    AppSide app_;
    VelmoraHostCalls calls_{};
};

TEST_F(NativeHostTest, EachCallReachesItsOwnPointerWithItsArgumentAndUserData) {
    for (const CallRow& row : CALLS) {
        // Cleared for each row, so the comparison also fails if a call arrives twice or sets off a
        // second pointer.
        app_.seen.clear();
        row.make();
        EXPECT_EQ(app_.seen, (std::vector<Seen>{{row.method, row.argument, &app_}})) << row.method;
    }
}

TEST_F(NativeHostTest, NullPointersAndANullTableDoNothing) {
    // The table is copied at install: clearing ours afterwards changes nothing.
    calls_ = VelmoraHostCalls{};
    for (const CallRow& only : CALLS) {
        // Just one pointer is set while all 13 calls are made: the other 12 meet a null pointer
        // and must pass without effect. Each install replaces the table of the round before.
        VelmoraHostCalls one{};
        one.user_data = &app_;
        only.fill(one);
        velmora_host_install(&one);
        app_.seen.clear();
        makeEveryCall();
        EXPECT_EQ(app_.seen, (std::vector<Seen>{{only.method, only.argument, &app_}})) << only.method;
    }
    // Installing no table at all is allowed and leaves every call without effect.
    velmora_host_install(nullptr);
    app_.seen.clear();
    makeEveryCall();
    EXPECT_TRUE(app_.seen.empty());
}

TEST_F(NativeHostTest, AnswersFromTheMainThreadActInOrderAtTheNextFrame) {
    // Sending from the game's own thread is no shortcut: the answers still wait for the frame.
    checkEveryAnswerArrivesAtTheNextFrame(false);
}

TEST_F(NativeHostTest, AnswersFromAnotherThreadActInOrderOnTheMainThreadAtTheNextFrame) {
    checkEveryAnswerArrivesAtTheNextFrame(true);
}

TEST_F(NativeHostTest, AnswersBeforeTheGameListensWaitForItAndAReinstalledHostKeepsTheListener) {
    UserModel* model = UserModel::getInstance();
    model->setIsRewardedVideoAdReady(false);
    model->setCoinPack3Price("");
    // Sent while no listener is installed. The frame that passes must not lose them; they arrive
    // in the first frame after `listen`.
    velmora_on_video_rewarded_ad_ready();
    velmora_set_coin_package_price("9,99", 3);
    harness_.step();
    EXPECT_FALSE(model->getIsRewardedVideoAdReady()) << "nobody listens yet";

    listen();
    harness_.step();
    EXPECT_TRUE(model->getIsRewardedVideoAdReady());
    EXPECT_EQ(model->getCoinPack3Price(), "9,99");

    AppSide other;
    VelmoraHostCalls otherCalls = fullTable(other);
    // A second install replaces where calls go but not who listens: the next answer reaches the
    // game without another `listen`.
    velmora_host_install(&otherCalls);
    velmora_on_video_rewarded_ad_failed();
    harness_.step();
    EXPECT_FALSE(model->getIsRewardedVideoAdReady());
    PluginHelper::vibrate(40);
    EXPECT_EQ(other.seen, (std::vector<Seen>{{"vibrate", "40", &other}}));
    // `app_` was not cleared in this test, so this also shows that starting the host made no calls
    // through the first table.
    EXPECT_TRUE(app_.seen.empty());
}

TEST_F(NativeHostTest, NullAndMalformedTextArrivesAsWellFormedUtf8) {
    listen();
    const std::string bad = "\xEF\xBF\xBD";  // U+FFFD
    struct Case {
        const char* given;
        std::string expected;
    };
    // Each byte that belongs to no valid sequence becomes one U+FFFD. For E2 82 followed by a
    // space, E2 wants two more bytes and gets one, so both bytes are replaced and the space is
    // kept. C0 AF would spell "/" in two bytes, ED A0 80 would be U+D800 and F4 90 80 80 would be
    // 0x110000; none of these is legal UTF-8.
    const Case cases[] = {
        {nullptr, ""},
        {"", ""},
        {"4,99 \xE2\x82\xAC", "4,99 \xE2\x82\xAC"},
        {"\xF0\x9F\xA5\xB7", "\xF0\x9F\xA5\xB7"},
        {"1\xC3", "1" + bad},                         // cut short at the end
        {"\xE2\x82 ", bad + bad + " "},               // cut short before a space
        {"a\xC0\xAFz", "a" + bad + bad + "z"},        // overlong form
        {"\xED\xA0\x80", bad + bad + bad},            // surrogate
        {"\xF4\x90\x80\x80", bad + bad + bad + bad},  // past U+10FFFF
        {"\xFF\x80", bad + bad},                      // never a lead byte; a lone continuation
    };
    UserModel* model = UserModel::getInstance();
    for (const Case& c : cases) {
        velmora_set_coin_package_price(c.given, 2);
        harness_.step();
        EXPECT_EQ(model->getCoinPack2Price(), c.expected) << (c.given ? c.given : "(null)");
    }

    // A null product id credits nothing but is still reported; text going out is well-formed too.
    model->setCoin(50);
    app_.seen.clear();
    velmora_on_iap_item_consumed(nullptr);
    harness_.step();
    EXPECT_EQ(model->getCoin(), 50);
    ASSERT_FALSE(app_.seen.empty());
    // The null id arrives as empty text, so nothing follows the prefix. Only the first call is
    // compared, which leaves room for further reactions.
    EXPECT_EQ(app_.seen.front(), (Seen{"logEventWithFirebase", "IAP_Consumed_ID_", &app_}));
    app_.seen.clear();
    // The same replacement applies on the way out, so the app's pointer is never handed the stray
    // byte.
    PluginHelper::shareFacebookDialog("ok \xFF");
    EXPECT_EQ(app_.seen, (std::vector<Seen>{{"shareFacebookDialog", "ok " + bad, &app_}}));
}

}  // namespace
