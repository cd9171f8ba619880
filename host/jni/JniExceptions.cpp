/*
 * Takes a pending Java exception off the environment and reports it as one line of text.
 */
#include "host/jni/JniExceptions.h"

#include <cassert>
#include <string>

#include "host/jni/JniReport.h"
#include "host/jni/JniStrings.h"

namespace {

/// Throwable.toString() of an exception, or "" when that fails too.
std::string describe(JNIEnv* env, jthrowable thrown) {
    std::string text;
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString = throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    auto described = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
    // The lookups or toString() may throw in turn. That second exception is dropped, so the caller
    // gets "" and an environment with nothing pending.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else if (described) {
        text = textFromJava(env, described);
    }
    if (described) env->DeleteLocalRef(described);
    if (throwable) env->DeleteLocalRef(throwable);
    return text;
}

}  // namespace

bool clearPendingException(JNIEnv* env, const char* where) {
    assert(env);
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before describe(), because JNI forbids looking up or calling methods while an
    // exception is pending; the local reference keeps the exception itself reachable.
    env->ExceptionClear();
    std::string text = thrown ? describe(env, thrown) : std::string();
    if (thrown) env->DeleteLocalRef(thrown);
    reportJni("the host's %s threw %s", where, text.empty() ? "an exception" : text.c_str());
    return true;
}
