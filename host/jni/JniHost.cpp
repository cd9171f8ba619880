/*
 * Forwards the game's host calls to static methods of one Java class, through ids looked up once.
 * The constructor finds the class, pins it with a global reference, fills methods_ and then
 * registers the native answers. Each call passes its Method index to callPlain, callText or
 * callInt, which get the id and this thread's environment from prepare and clear whatever the Java
 * method threw. If binding stops early, methods_ stays all null and each call returns without
 * touching Java.
 */
#include "host/jni/JniHost.h"

#include <cassert>

#include "host/jni/JniAnswers.h"
#include "host/jni/JniExceptions.h"
#include "host/jni/JniReport.h"
#include "host/jni/JniStrings.h"
#include "host/jni/JniThread.h"

namespace {

/// The Java name and signature of each call, in the order of JniHost::Method.
struct MethodSignature {
    const char* name;
    const char* signature;
};

constexpr MethodSignature METHODS[] = {
    {"hideAdmobBanner", "()V"},
    {"showAdmobBanner", "()V"},
    {"showAdmobFullAd", "()V"},
    {"showRewardedAd", "()V"},
    {"hideFbLikeBtn", "()V"},
    {"queryProductList", "()V"},
    {"purchaseCoin", "(Ljava/lang/String;)V"},
    {"logEventWithFirebase", "(Ljava/lang/String;)V"},
    {"shareFacebookDialog", "(Ljava/lang/String;)V"},
    {"showAchievementBoard", "()V"},
    {"unlockAchievement", "(Ljava/lang/String;)V"},
    {"showConfirmDialog", "()V"},
    {"vibrate", "(I)V"},
};
// Checks the number of rows, not their order: two swapped rows would still compile and call the
// wrong Java method. VIBRATE is 12, for example, so the "vibrate" row must stay at index 12 of 13.
static_assert(std::size(METHODS) == JniHost::METHOD_COUNT, "one signature per call");

}  // namespace

#ifndef VELMORA_JNI_HOST_CLASS
// A build can define this to bind another class; FindClass takes the name with slashes, not dots.
#define VELMORA_JNI_HOST_CLASS "com/velmora/game/HostActivity"
#endif

const char* const JniHost::DEFAULT_CLASS_NAME = VELMORA_JNI_HOST_CLASS;

JniHost::JniHost(JavaVM* vm, JNIEnv* env, const std::string& className)
    : NativeHost(VelmoraHostCalls{}), vm_(vm), className_(className) {
    assert(vm && env);
    if (!vm || !env) return;
    jclass found = env->FindClass(className.c_str());
    if (!found) {
        env->ExceptionClear();
        reportJni("the host class %s is missing; the game's host calls do nothing", className.c_str());
        return;
    }
    // The local reference from FindClass ends when the thread returns to Java. The global one
    // lasts across threads and keeps the class loaded, without which the method ids would become
    // invalid.
    class_ = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
    if (!class_) {
        clearPendingException(env, "class reference");
        return;
    }
    findMethods(env);
    registerAnswers(env, class_, className_);
}

JniHost::~JniHost() {
    if (!class_) return;
    // An environment belongs to one thread, so the destructor asks for that of the thread it runs
    // on instead of keeping the constructor's.
    if (JNIEnv* env = threadEnv(vm_)) env->DeleteGlobalRef(class_);
}

void JniHost::install(JavaVM* vm, JNIEnv* env, const std::string& className) {
    NativeHost::install(std::make_unique<JniHost>(vm, env, className));
}

void JniHost::findMethods(JNIEnv* env) {
    for (int index = 0; index < METHOD_COUNT; ++index) {
        const MethodSignature& method = METHODS[index];
        // A failed lookup leaves NoSuchMethodError pending, which has to be cleared before the
        // next one. The null id it stores is what later turns that call into a no-op.
        methods_[index] = env->GetStaticMethodID(class_, method.name, method.signature);
        if (methods_[index]) continue;
        env->ExceptionClear();
        reportJni("the host class %s has no static void %s%s; that call does nothing", className_.c_str(), method.name,
                  method.signature);
    }
}

JNIEnv* JniHost::prepare(Method method, jmethodID& id) const {
    id = methods_[method];
    // A missing method gives a null environment without asking for the thread's, so callers need
    // only one check.
    return id ? threadEnv(vm_) : nullptr;
}

void JniHost::callPlain(Method method) {
    jmethodID id = nullptr;
    JNIEnv* env = prepare(method, id);
    if (!env) return;
    env->CallStaticVoidMethod(class_, id);
    clearPendingException(env, METHODS[method].name);
}

void JniHost::callText(Method method, const std::string& text) {
    jmethodID id = nullptr;
    JNIEnv* env = prepare(method, id);
    if (!env) return;
    jstring argument = javaString(env, text);
    // Without a string the Java method isn't called; an exception left by the conversion is
    // cleared and logged under the method's name.
    if (!argument) {
        clearPendingException(env, METHODS[method].name);
        return;
    }
    env->CallStaticVoidMethod(class_, id, argument);
    clearPendingException(env, METHODS[method].name);
    // The game's thread never returns to Java, so nothing would free this reference otherwise.
    env->DeleteLocalRef(argument);
}

void JniHost::callInt(Method method, int value) {
    jmethodID id = nullptr;
    JNIEnv* env = prepare(method, id);
    if (!env) return;
    // The arguments are variadic and unchecked, so the type passed must match the "(I)V" in the
    // table.
    env->CallStaticVoidMethod(class_, id, static_cast<jint>(value));
    clearPendingException(env, METHODS[method].name);
}

// Each override must use the helper that fits its row's signature: callPlain for "()V", callText
// for a String, callInt for "(I)V". The compiler can't catch a mismatch.
void JniHost::hideAdmobBanner() { callPlain(HIDE_ADMOB_BANNER); }
void JniHost::showAdmobBanner() { callPlain(SHOW_ADMOB_BANNER); }
void JniHost::showAdmobFullAd() { callPlain(SHOW_ADMOB_FULL_AD); }
void JniHost::showRewardedAd() { callPlain(SHOW_REWARDED_AD); }
void JniHost::hideFbLikeBtn() { callPlain(HIDE_FB_LIKE_BTN); }
void JniHost::queryProductList() { callPlain(QUERY_PRODUCT_LIST); }
void JniHost::purchaseCoin(const std::string& productId) { callText(PURCHASE_COIN, productId); }
void JniHost::logEventWithFirebase(const std::string& eventName) { callText(LOG_EVENT_WITH_FIREBASE, eventName); }
void JniHost::shareFacebookDialog(const std::string& text) { callText(SHARE_FACEBOOK_DIALOG, text); }
void JniHost::showAchievementBoard() { callPlain(SHOW_ACHIEVEMENT_BOARD); }
void JniHost::unlockAchievement(const std::string& achievementId) { callText(UNLOCK_ACHIEVEMENT, achievementId); }
void JniHost::showConfirmDialog() { callPlain(SHOW_CONFIRM_DIALOG); }
void JniHost::vibrate(int milliseconds) { callInt(VIBRATE, milliseconds); }
