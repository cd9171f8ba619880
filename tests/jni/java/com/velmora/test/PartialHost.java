package com.velmora.test;

/** An app class that offers only some of the calls and answers (and one with the wrong argument). */
public final class PartialHost {
    public static int vibrations;
    public static int purchases;

    private PartialHost() {}

    public static void vibrate(int milliseconds) { vibrations += milliseconds; }
    /** Takes a number where the game passes a product id: never called. */
    public static void purchaseCoin(int productId) { purchases++; }

    private static native void onAdmobRewarded(int reward);

    public static void sendReward() { onAdmobRewarded(7); }
}
