/*
 * Runs JniHost against a real Java VM. The game's calls go out to static methods of a Java class,
 * which records them as lines of text for `takeHostCalls`; answers come back when a test has that
 * class call its native methods, and they act at the next frame. `load` binds through JNI_OnLoad,
 * while `bind` picks a class by name to try one that is missing or incomplete. The Java side lives
 * as long as the process, so the fixture clears what earlier tests left there.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "TestJvm.h"
#include "app/HostConfig.h"
#include "app/NativeCallbacks.h"
#include "data/UserModel.h"
#include "engine/base/AppName.h"
#include "engine/loop/Director.h"
#include "harness/Harness.h"
#include "host/Host.h"
#include "host/jni/JniExceptions.h"
#include "host/jni/JniHost.h"
#include "tests/host/CallbackScreenStub.h"

// The VM calls these two itself when it loads and unloads a library. They are declared here so
// that a test can call them at a moment of its choosing.
extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);
extern "C" void JNI_OnUnload(JavaVM* vm, void* reserved);

namespace {

using Lines = std::vector<std::string>;

// Class names are written with slashes, the form in which JNI looks classes up.
constexpr const char* HOST_ACTIVITY = "com/velmora/game/HostActivity";
constexpr const char* PARTIAL_HOST = "com/velmora/test/PartialHost";

/// One of the game's host calls and the line the Java side records for it.
struct CallRow {
    void (*make)(Host&);
    // Text arguments are recorded as code points, so an embedded NUL or a replaced byte can be
    // seen and compared; numbers are recorded as they are.
    const char* recorded;
};

// Text goes out with a character past U+FFFF, an embedded NUL and a malformed byte (as U+FFFD).
const CallRow CALLS[] = {
    {[](Host& h) { h.hideAdmobBanner(); }, "hideAdmobBanner"},
    {[](Host& h) { h.showAdmobBanner(); }, "showAdmobBanner"},
    {[](Host& h) { h.showAdmobFullAd(); }, "showAdmobFullAd"},
    {[](Host& h) { h.showRewardedAd(); }, "showRewardedAd"},
    {[](Host& h) { h.hideFbLikeBtn(); }, "hideFbLikeBtn"},
    {[](Host& h) { h.queryProductList(); }, "queryProductList"},
    {[](Host& h) { h.purchaseCoin("pack_3"); }, "purchaseCoin U+0070 U+0061 U+0063 U+006B U+005F U+0033"},
    {[](Host& h) { h.logEventWithFirebase(std::string("a\0b", 3)); }, "logEventWithFirebase U+0061 U+0000 U+0062"},
    {[](Host& h) { h.shareFacebookDialog("7 \xF0\x9F\xA5\xB7 \xE2\x82\xAC"); },
     "shareFacebookDialog U+0037 U+0020 U+1F977 U+0020 U+20AC"},
    {[](Host& h) { h.showAchievementBoard(); }, "showAchievementBoard"},
    {[](Host& h) { h.unlockAchievement("ok\xFF"); }, "unlockAchievement U+006F U+006B U+FFFD"},
    {[](Host& h) { h.showConfirmDialog(); }, "showConfirmDialog"},
    {[](Host& h) { h.vibrate(-250); }, "vibrate -250"},
};

/// "U+0041 U+0062" for ASCII text, as the Java side tells its arguments.
std::string codePoints(const std::string& ascii) {
    std::string out;
    // "U+0041" takes 6 characters and the closing NUL, so 8 bytes are enough for ASCII. A char
    // above 0x7F may be negative and would print as eight hex digits, cut off by the buffer.
    char unit[8];
    for (char c : ascii) {
        std::snprintf(unit, sizeof unit, "U+%04X", static_cast<unsigned>(c));
        out += (out.empty() ? "" : " ") + std::string(unit);
    }
    return out;
}

void makeEveryCall() {
    // The current host is looked up for each call, so the same loop serves before and after a
    // rebinding.
    for (const CallRow& row : CALLS) row.make(Host::current());
}

Lines everyRecordedCall() {
    Lines lines;
    for (const CallRow& row : CALLS) lines.emplace_back(row.recorded);
    return lines;
}

class JniHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testEnv(), nullptr);
        Host::setCurrent(nullptr);
        // Throws away lines recorded by earlier tests, which the Java class still holds.
        takeHostCalls();
    }
    void TearDown() override {
        Host::setCurrent(nullptr);
        // An exception left pending would upset the next JNI call of whatever test runs next, so
        // it is reported in the test that left it. The host is dropped first, which brings its
        // teardown under the check as well.
        EXPECT_FALSE(testEnv()->ExceptionCheck());
    }
    /// Binds as the app's loading of the library does.
    void load() { ASSERT_EQ(JNI_OnLoad(testVm(), nullptr), JNI_VERSION_1_6); }
    /// Binds to a class by name, returning what the binding said on stderr.
    std::string bind(const char* className) {
        ::testing::internal::CaptureStderr();
        // GoogleTest allows one stderr capture at a time, so a caller must have finished its own
        // before binding.
        JniHost::install(testVm(), testEnv(), className);
        return ::testing::internal::GetCapturedStderr();
    }
    void listen() {
        NativeCallbacks::getInstance().install();
        Host::current().start();
    }

    /// Has HostActivity send every answer (by the named method) and checks that nothing acts
    /// before the next frame, and all of it then, in order, on this thread.
    void checkEveryAnswerArrivesAtTheNextFrame(const char* sender) {
        load();
        listen();
        CallbackScreenStub* store = CallbackScreenStub::runNamed(harness_, "BUY_COIN_LAYER");
        UserModel* model = UserModel::getInstance();
        model->setCoin(100);
        model->setCoinPack1Price("");
        model->setIsRewardedVideoAdReady(false);
        // Drops what the host's start may have recorded, leaving only the reactions to the
        // answers.
        takeHostCalls();

        ASSERT_TRUE(callStatic(HOST_ACTIVITY, sender));
        EXPECT_TRUE(store->calls.empty());
        EXPECT_EQ(model->getCoinPack1Price(), "");
        EXPECT_FALSE(harness_.director()->isEnded());

        harness_.step();
        // Two purchases are answered here: pack 2 brings 1500, while the unknown id brings 0 but
        // is still reported to the store.
        EXPECT_EQ(store->calls, (Lines{"rewarded 10", "closed", "coins 1500", "coins 0", "failed"}));
        for (std::thread::id id : store->threads) EXPECT_EQ(id, std::this_thread::get_id());
        EXPECT_EQ(model->getCoin(), 1600);
        // The length is given because the price holds a NUL: 5 bytes of "1,99 ", 3 for the euro
        // sign, 1 for the NUL and 4 for the last character make 13. Without it the string would
        // stop at the NUL.
        EXPECT_EQ(model->getCoinPack1Price(), std::string("1,99 \xE2\x82\xAC\0\xF0\x9F\xA5\xB7", 13));
        EXPECT_TRUE(model->getIsRewardedVideoAdReady()) << "failed then ready: ready wins";
        EXPECT_TRUE(harness_.director()->isEnded());
        // The game's reactions go back out to Java, the lone surrogate as U+FFFD.
        const std::string unlock = "unlockAchievement " + codePoints(HostConfig::ACHIEVEMENT_PURCHASE);
        // Both purchases are logged and unlock the achievement, even the one that credited
        // nothing. The second id is "x", a lone surrogate and "y".
        const Lines expected = {
            "logEventWithFirebase " + codePoints("IAP_Consumed_ID_ninja_coin_package_2"),
            unlock,
            "logEventWithFirebase " + codePoints("IAP_Consumed_ID_x") + " U+FFFD U+0079",
            unlock,
            "logEventWithFirebase " + codePoints("IAP_Failed_To_Consume"),
        };
        EXPECT_EQ(takeHostCalls(), expected);
    }

    Harness harness_;
};

TEST_F(JniHostTest, LoadingBindsTheAppClassAndEachCallReachesItsStaticMethodWithItsArgument) {
    ::testing::internal::CaptureStderr();
    load();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the class has every method and answer";
    // Loading must also have made the JNI host the current one; otherwise the calls below would go
    // elsewhere.
    ASSERT_NE(dynamic_cast<JniHost*>(&Host::current()), nullptr);
    makeEveryCall();
    EXPECT_EQ(takeHostCalls(), everyRecordedCall());
}

TEST_F(JniHostTest, EveryAnswerFromJavaActsInOrderOnTheMainThreadAtTheNextFrame) {
    checkEveryAnswerArrivesAtTheNextFrame("sendEverything");
}

TEST_F(JniHostTest, EveryAnswerFromAJavaThreadOfItsOwnActsInOrderOnTheMainThreadAtTheNextFrame) {
    // The answers come from a Java thread. The checks rely on the sender returning only after that
    // thread has sent everything.
    checkEveryAnswerArrivesAtTheNextFrame("sendEverythingFromThread");
}

TEST_F(JniHostTest, AThreadOfTheGameIsAttachedOnceForAllItsCallsAndDetachedWhenItEnds) {
    load();
    // A thread started in C++ is unknown to the VM and has to be attached before it can call Java.
    // Looking for its name from inside, while it is still alive, shows that it was.
    std::thread game([] {
        makeEveryCall();
        makeEveryCall();
        EXPECT_TRUE(hostSeesThread("velmora game"));
    });
    game.join();
    // Attaching and detaching around each call would give a new Java thread every time and a
    // higher count. The name must be gone after the join, which shows that the thread was detached
    // at its end.
    EXPECT_EQ(hostCallThreadCount(), 1) << "every call on one attachment";
    EXPECT_EQ(takeHostCalls().size(), 2 * std::size(CALLS));
    EXPECT_FALSE(hostSeesThread("velmora game"));
}

TEST_F(JniHostTest, AnExceptionThrownByTheAppIsLoggedClearedAndTheNextCallStillGoesThrough) {
    load();
    // One call with a number, one with text and one without an argument. They are picked by
    // position, so reordering CALLS would pair them with the wrong names.
    const struct {
        void (*make)(Host&);
        const char* method;
    } throwing[] = {{CALLS[12].make, "vibrate"}, {CALLS[6].make, "purchaseCoin"}, {CALLS[0].make, "hideAdmobBanner"}};
    for (const auto& row : throwing) {
        setStaticBoolean(HOST_ACTIVITY, "failNext", true);
        ::testing::internal::CaptureStderr();
        row.make(Host::current());
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  ve::getAppName() + ": the host's " + row.method +
                      " threw java.lang.IllegalStateException: no store today\n");
        // JNI forbids most calls while an exception is pending, so it has to be cleared before
        // control returns to the game.
        EXPECT_FALSE(testEnv()->ExceptionCheck());
        row.make(Host::current());
        Lines calls = takeHostCalls();
        // Two lines, because the Java side records a call before it throws. The second call goes
        // through since `failNext` applies to one call only.
        ASSERT_EQ(calls.size(), 2u) << row.method;
        EXPECT_EQ(calls[0], calls[1]);
    }
}

TEST_F(JniHostTest, AMissingClassOrMethodIsReportedOnceAndItsCallsDoNothing) {
    // The missing class is reported when binding. The calls afterwards must stay silent, or a game
    // that makes many would flood the log.
    std::string said = bind("com/velmora/none/Nowhere");
    EXPECT_EQ(said, ve::getAppName() +
                        ": the host class com/velmora/none/Nowhere is missing; the game's host calls do nothing\n");
    ::testing::internal::CaptureStderr();
    makeEveryCall();
    makeEveryCall();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(takeHostCalls().empty());

    // This class has only some of the methods. The message must name the missing ones, while those
    // it has are bound and work.
    said = bind(PARTIAL_HOST);
    for (const char* missing : {"hideAdmobBanner()V", "purchaseCoin(Ljava/lang/String;)V", "unlockAchievement",
                                "onAdmobRewardedClosed()V", "setCoinPackagePrice(Ljava/lang/String;I)V"}) {
        EXPECT_NE(said.find(missing), std::string::npos) << missing << " in:\n" << said;
    }
    EXPECT_EQ(said.find("vibrate"), std::string::npos);
    // Searched with its signature, because the bare name is also the beginning of
    // `onAdmobRewardedClosed`, which is reported as missing.
    EXPECT_EQ(said.find("onAdmobRewarded(I)V"), std::string::npos);
    EXPECT_NE(said.find("declares onIAPFailedToConsume()V native but not static"), std::string::npos) << said;
    ::testing::internal::CaptureStderr();
    makeEveryCall();
    makeEveryCall();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // The call table is run twice, each time with -250, so -500 shows that both calls arrived.
    // `purchases` stays 0 because no method fitting `purchaseCoin` was found to bind.
    EXPECT_EQ(staticInt(PARTIAL_HOST, "vibrations"), -500);
    EXPECT_EQ(staticInt(PARTIAL_HOST, "purchases"), 0);

    // The answer it does declare still reaches the game.
    listen();
    CallbackScreenStub* store = CallbackScreenStub::runNamed(harness_, "BUY_COIN_LAYER");
    ASSERT_TRUE(callStatic(PARTIAL_HOST, "sendReward"));
    // Declared without `static`, this answer is complained about when binding but still works when
    // sent from an object.
    ASSERT_TRUE(callStatic(PARTIAL_HOST, "sendFailureFromAnInstance"));
    harness_.step();
    EXPECT_EQ(store->calls, (Lines{"rewarded 7", "failed"}));
}

// Every Java exception was a line of its own, without end for a host that throws on every call.
TEST_F(JniHostTest, ExceptionsAreLoggedOncePerMethodAndKindThenCounted) {
    load();
    ::testing::internal::CaptureStderr();
    // Settles the counts kept from earlier tests, so that the totals below start from zero. Its
    // output is captured only to be thrown away.
    reportRepeatedExceptions();  // what earlier tests of this process left
    ::testing::internal::GetCapturedStderr();
    const std::string threw = ve::getAppName() + ": the host's vibrate threw java.lang.IllegalStateException";
    ::testing::internal::CaptureStderr();
    // 500 identical exceptions must give a single line. The one from `hideAdmobBanner` is of the
    // same kind but another method, so it gets a line of its own.
    for (int k = 0; k < 500; ++k) {
        setStaticBoolean(HOST_ACTIVITY, "failNext", true);
        Host::current().vibrate(10);
    }
    setStaticBoolean(HOST_ACTIVITY, "failNext", true);
    Host::current().hideAdmobBanner();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              threw + ": no store today\n" + ve::getAppName() +
                  ": the host's hideAdmobBanner threw java.lang.IllegalStateException: no store today\n");
    ::testing::internal::CaptureStderr();
    // Unloading reports the totals. The 500 include the one already logged; `hideAdmobBanner`
    // threw once and is left out.
    JNI_OnUnload(testVm(), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), threw + " 500 times in all\n")
        << "only what threw more than once";
}

TEST_F(JniHostTest, AfterUnloadingCallsDoNothingAndAnswersStillReachTheGame) {
    load();
    // The listener is installed before unloading. Only the way out to Java ends with the host, so
    // the answers sent below still find the game.
    listen();
    CallbackScreenStub* store = CallbackScreenStub::runNamed(harness_, "BUY_COIN_LAYER");
    JNI_OnUnload(testVm(), nullptr);
    EXPECT_EQ(dynamic_cast<JniHost*>(&Host::current()), nullptr);
    makeEveryCall();
    EXPECT_TRUE(takeHostCalls().empty());
    ASSERT_TRUE(callStatic(HOST_ACTIVITY, "sendEverything"));
    harness_.step();
    ASSERT_FALSE(store->calls.empty());
    EXPECT_EQ(store->calls.front(), "rewarded 10");
}

TEST_F(JniHostTest, ManyCallsFromTheGameThreadLeaveNoLocalReferencesBehind) {
    // -Xcheck:jni reports a thread holding more local references than it planned for, and the
    // test fails on that report.
    load();
    // 13 calls 200 times over, 2600 in all, with no return to Java in between. The VM frees local
    // references by itself only on such a return, so each call has to release its own.
    for (int k = 0; k < 200; ++k) makeEveryCall();
    EXPECT_EQ(takeHostCalls().size(), 200 * std::size(CALLS));
}

}  // namespace
