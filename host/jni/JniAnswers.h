#pragma once
// The native methods through which the app's Java class answers the game.
#include <jni.h>

#include <string>

/// Registers every answer the class declares as `static native` (onAdmobRewarded(int),
/// onAdmobRewardedClosed(), exitApplication(), setCoinPackagePrice(String, int),
/// onIAPItemConsumed(String), onIAPFailedToConsume(), onVideoRewardedAdReady(),
/// onVideoRewardedAdFailed()), one by one; each one the class lacks, and each one it declares
/// without static, is reported once on stderr.
/// Any Java thread may call them; the game acts on them on its main thread at its next frame.
void registerAnswers(JNIEnv* env, jclass hostClass, const std::string& className);
