#include "host/jni/JniAnswers.h"

#include <cassert>

#include "host/jni/JniReport.h"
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
    // Converted during the call, since env and the Java reference are valid only on this thread
    // until it returns; the queued answer keeps its own std::string.
    NativeHost::answerCoinPackagePrice(textFromJava(env, price), pack);
}

void JNICALL onIAPItemConsumed(JNIEnv* env, jclass, jstring productId) {
    NativeHost::answerItemConsumed(textFromJava(env, productId));
}

/// One table row (the desktop's header types the names as writable, the phone's as const).
JNINativeMethod native(const char* name, const char* signature, void* function) {
    return {const_cast<char*>(name), const_cast<char*>(signature), function};
}

// Each signature must agree with its function's parameters after JNIEnv* and jclass:
// "(Ljava/lang/String;I)V" means jstring, then jint. The casts to void* hide a mismatch from the
// compiler.
const JNINativeMethod ANSWERS[] = {
    native("onAdmobRewarded", "(I)V", reinterpret_cast<void*>(onAdmobRewarded)),
    native("onAdmobRewardedClosed", "()V", reinterpret_cast<void*>(onAdmobRewardedClosed)),
    native("exitApplication", "()V", reinterpret_cast<void*>(exitApplication)),
    native("setCoinPackagePrice", "(Ljava/lang/String;I)V", reinterpret_cast<void*>(setCoinPackagePrice)),
    native("onIAPItemConsumed", "(Ljava/lang/String;)V", reinterpret_cast<void*>(onIAPItemConsumed)),
    native("onIAPFailedToConsume", "()V", reinterpret_cast<void*>(onIAPFailedToConsume)),
    native("onVideoRewardedAdReady", "()V", reinterpret_cast<void*>(onVideoRewardedAdReady)),
    native("onVideoRewardedAdFailed", "()V", reinterpret_cast<void*>(onVideoRewardedAdFailed)),
};

/// True when the class declares the method, but not static: Java would hand the answer an instance
/// where it expects the class. The lookups' NoSuchMethodError is cleared.
bool isInstanceMethod(JNIEnv* env, jclass hostClass, const JNINativeMethod& answer) {
    if (env->GetStaticMethodID(hostClass, answer.name, answer.signature)) return false;
    env->ExceptionClear();
    const bool found = env->GetMethodID(hostClass, answer.name, answer.signature) != nullptr;
    env->ExceptionClear();
    return found;
}

}  // namespace

void registerAnswers(JNIEnv* env, jclass hostClass, const std::string& className) {
    assert(env && hostClass);
    if (!env || !hostClass) return;
    // One at a time: registering the table at once would stop at the first the class lacks.
    for (const JNINativeMethod& answer : ANSWERS) {
        // Bound all the same (the answers never look at their receiver), but the app has it wrong.
        if (isInstanceMethod(env, hostClass, answer)) {
            reportJni("the host class %s declares %s%s native but not static; declare it static native",
                      className.c_str(), answer.name, answer.signature);
        }
        if (env->RegisterNatives(hostClass, &answer, 1) == JNI_OK) continue;
        env->ExceptionClear();
        reportJni("the host class %s declares no static native %s%s; that answer never comes", className.c_str(),
                  answer.name, answer.signature);
    }
}
