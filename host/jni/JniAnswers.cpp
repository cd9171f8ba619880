#include "host/jni/JniAnswers.h"

#include <cassert>
#include <cstdio>

#include "host/jni/JniStrings.h"
#include "host/native/NativeHost.h"
#include "host/native/velmora_host.h"

namespace {

void JNICALL onAdmobRewarded(JNIEnv*, jclass, jint reward) { velmora_on_admob_rewarded(reward); }
void JNICALL onAdmobRewardedClosed(JNIEnv*, jclass) { velmora_on_admob_rewarded_closed(); }
void JNICALL exitApplication(JNIEnv*, jclass) { velmora_exit_application(); }
void JNICALL onIAPFailedToConsume(JNIEnv*, jclass) { velmora_on_iap_failed_to_consume(); }
void JNICALL onVideoRewardedAdReady(JNIEnv*, jclass) { velmora_on_video_rewarded_ad_ready(); }
void JNICALL onVideoRewardedAdFailed(JNIEnv*, jclass) { velmora_on_video_rewarded_ad_failed(); }

// The text answers copy through UTF-16, so NUL and characters past U+FFFF arrive intact.
void JNICALL setCoinPackagePrice(JNIEnv* env, jclass, jstring price, jint pack) {
    NativeHost::answerCoinPackagePrice(textFromJava(env, price), pack);
}

void JNICALL onIAPItemConsumed(JNIEnv* env, jclass, jstring productId) {
    NativeHost::answerItemConsumed(textFromJava(env, productId));
}

const JNINativeMethod ANSWERS[] = {
    {const_cast<char*>("onAdmobRewarded"), const_cast<char*>("(I)V"), reinterpret_cast<void*>(onAdmobRewarded)},
    {const_cast<char*>("onAdmobRewardedClosed"), const_cast<char*>("()V"), reinterpret_cast<void*>(onAdmobRewardedClosed)},
    {const_cast<char*>("exitApplication"), const_cast<char*>("()V"), reinterpret_cast<void*>(exitApplication)},
    {const_cast<char*>("setCoinPackagePrice"), const_cast<char*>("(Ljava/lang/String;I)V"),
     reinterpret_cast<void*>(setCoinPackagePrice)},
    {const_cast<char*>("onIAPItemConsumed"), const_cast<char*>("(Ljava/lang/String;)V"),
     reinterpret_cast<void*>(onIAPItemConsumed)},
    {const_cast<char*>("onIAPFailedToConsume"), const_cast<char*>("()V"), reinterpret_cast<void*>(onIAPFailedToConsume)},
    {const_cast<char*>("onVideoRewardedAdReady"), const_cast<char*>("()V"), reinterpret_cast<void*>(onVideoRewardedAdReady)},
    {const_cast<char*>("onVideoRewardedAdFailed"), const_cast<char*>("()V"),
     reinterpret_cast<void*>(onVideoRewardedAdFailed)},
};

}  // namespace

void registerAnswers(JNIEnv* env, jclass hostClass, const std::string& className) {
    assert(env && hostClass);
    if (!env || !hostClass) return;
    // One at a time: registering the table at once would stop at the first the class lacks.
    for (const JNINativeMethod& answer : ANSWERS) {
        if (env->RegisterNatives(hostClass, &answer, 1) == JNI_OK) continue;
        env->ExceptionClear();
        std::fprintf(stderr, "velmora: the host class %s declares no static native %s%s; that answer never comes\n",
                     className.c_str(), answer.name, answer.signature);
    }
}
