package com.velmora.game;

import java.util.ArrayList;
import java.util.List;

/**
 * The app's side of the game's host calls, as the tests see it: every call is recorded with its
 * argument (text as code points, so nothing is lost in the telling) and the thread it came on,
 * and every answer can be sent, from a thread of its own too.
 */
public final class HostActivity {
    private static final List<String> calls = new ArrayList<>();
    private static final List<Long> threads = new ArrayList<>();
    /** The next call records itself and then throws. */
    public static volatile boolean failNext;

    private HostActivity() {}

    public static void hideAdmobBanner() { record("hideAdmobBanner"); }
    public static void showAdmobBanner() { record("showAdmobBanner"); }
    public static void showAdmobFullAd() { record("showAdmobFullAd"); }
    public static void showRewardedAd() { record("showRewardedAd"); }
    public static void hideFbLikeBtn() { record("hideFbLikeBtn"); }
    public static void queryProductList() { record("queryProductList"); }
    public static void purchaseCoin(String productId) { record("purchaseCoin " + codePoints(productId)); }
    public static void logEventWithFirebase(String eventName) {
        record("logEventWithFirebase " + codePoints(eventName));
    }
    public static void shareFacebookDialog(String text) { record("shareFacebookDialog " + codePoints(text)); }
    public static void showAchievementBoard() { record("showAchievementBoard"); }
    public static void unlockAchievement(String achievementId) {
        record("unlockAchievement " + codePoints(achievementId));
    }
    public static void showConfirmDialog() { record("showConfirmDialog"); }
    public static void vibrate(int milliseconds) { record("vibrate " + milliseconds); }

    private static native void onAdmobRewarded(int reward);
    private static native void onAdmobRewardedClosed();
    private static native void exitApplication();
    private static native void setCoinPackagePrice(String price, int pack);
    private static native void onIAPItemConsumed(String productId);
    private static native void onIAPFailedToConsume();
    private static native void onVideoRewardedAdReady();
    private static native void onVideoRewardedAdFailed();

    /** Every answer once, the exit last: a price with a NUL and a character past U+FFFF, an item
     *  id with a lone surrogate, and the video reports ending in "ready". */
    public static void sendEverything() {
        onAdmobRewarded(10);
        onAdmobRewardedClosed();
        setCoinPackagePrice("1,99 \u20ac\u0000\ud83e\udd77", 1);
        onIAPItemConsumed("ninja_coin_package_2");
        onIAPItemConsumed("x\ud800y");
        onIAPFailedToConsume();
        onVideoRewardedAdFailed();
        onVideoRewardedAdReady();
        exitApplication();
    }

    /** sendEverything on a new thread, waiting for it to end. */
    public static void sendEverythingFromThread() throws InterruptedException {
        Thread sender = new Thread(HostActivity::sendEverything, "store thread");
        sender.start();
        sender.join();
    }

    /** The calls recorded so far, one line each, and forgets them. */
    public static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        threads.clear();
        return taken;
    }

    /** How many different threads the recorded calls came on. */
    public static synchronized int callThreadCount() {
        return (int) threads.stream().distinct().count();
    }

    /** Whether a live thread has this name. */
    public static boolean hasThreadNamed(String name) {
        return Thread.getAllStackTraces().keySet().stream().anyMatch(t -> t.getName().equals(name));
    }

    private static synchronized void record(String call) {
        calls.add(call);
        threads.add(Thread.currentThread().getId());
        if (failNext) {
            failNext = false;
            throw new IllegalStateException("no store today");
        }
    }

    /** "U+0041 U+1F977 ..." for each code point; a lone surrogate is shown as itself. */
    private static String codePoints(String text) {
        if (text == null) return "null";
        StringBuilder out = new StringBuilder();
        text.codePoints().forEach(c -> out.append(out.length() == 0 ? "" : " ").append(String.format("U+%04X", c)));
        return out.toString();
    }
}
