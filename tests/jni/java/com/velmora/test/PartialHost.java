package com.velmora.test;

/**
 * An app class that offers only some of the calls and answers (one call with the wrong argument,
 * one answer declared without static).
 */
public final class PartialHost {
    public static int vibrations;
    public static int purchases;

    private PartialHost() {}

    public static void vibrate(int milliseconds) { vibrations += milliseconds; }
    /** Takes a number where the game passes a product id: never called. */
    public static void purchaseCoin(int productId) { purchases++; }

    private static native void onAdmobRewarded(int reward);

    /** Declared on instances by mistake. */
    private native void onIAPFailedToConsume();

    public static void sendReward() { onAdmobRewarded(7); }

    public static void sendFailureFromAnInstance() { new PartialHost().onIAPFailedToConsume(); }
}
