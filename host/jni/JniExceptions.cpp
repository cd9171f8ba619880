/*
 * Turns a Java exception left pending by a JNI call into one log line per place and kind, and
 * counts the repeats. clearPendingException holds on to the exception and clears it before
 * anything else, because kindOf and describe call back into Java, which JNI forbids while one is
 * pending. The class name and the place form the key of a process-wide, mutex-guarded map whose
 * count decides whether the full text is printed. reportRepeatedExceptions, or the map's
 * destructor at exit, prints the totals and empties it.
 */
#include "host/jni/JniExceptions.h"

#include <cassert>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "host/jni/JniReport.h"
#include "host/jni/JniStrings.h"

namespace {

/// Throwable.toString() of an exception, or "" when that fails too.
std::string describe(JNIEnv* env, jthrowable thrown) {
    std::string text;
    jclass throwable = env->FindClass("java/lang/Throwable");
    // Each lookup runs only if the one before it succeeded, so no lookup is made with an exception
    // pending.
    jmethodID toString = throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    auto described = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
    // The exception's own toString can throw too; the text then stays empty and the caller logs
    // the class name instead.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else if (described) {
        text = textFromJava(env, described);
    }
    if (described) env->DeleteLocalRef(described);
    if (throwable) env->DeleteLocalRef(throwable);
    return text;
}

/// The class name of an exception ("java.lang.IllegalStateException"), or "" when that fails.
std::string kindOf(JNIEnv* env, jthrowable thrown) {
    std::string text;
    jclass thrownClass = env->GetObjectClass(thrown);
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getName = classClass ? env->GetMethodID(classClass, "getName", "()Ljava/lang/String;") : nullptr;
    auto name = getName && thrownClass ? static_cast<jstring>(env->CallObjectMethod(thrownClass, getName)) : nullptr;
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else if (name) {
        text = textFromJava(env, name);
    }
    for (jobject local :
         {static_cast<jobject>(name), static_cast<jobject>(classClass), static_cast<jobject>(thrownClass)}) {
        if (local) env->DeleteLocalRef(local);
    }
    return text;
}

/// How often each place threw each kind of exception; reports the repeats when the process ends.
class ThrowCounts {
public:
    ~ThrowCounts() { reportRepeats(); }
    /// Counts one; the new count.
    long count(const std::string& where, const std::string& kind) {
        std::lock_guard<std::mutex> lock(mutex_);
        // A new key starts at 0, so its first throw returns 1, the value clearPendingException
        // tests for.
        return ++counts_[{where, kind}];
    }
    void reportRepeats() {
        std::map<std::pair<std::string, std::string>, long> counted;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Taking the map out under the lock lets the lines be written without holding it, and
            // a second report can't repeat these totals. The next throw of a known kind counts as
            // 1 again and is logged in full.
            counted.swap(counts_);
        }
        for (const auto& [place, times] : counted) {
            if (times > 1)
                reportJni("the host's %s threw %s %ld times in all", place.first.c_str(), place.second.c_str(), times);
        }
    }

private:
    std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, long> counts_;
};

ThrowCounts& throwCounts() {
    static ThrowCounts counts;
    return counts;
}

}  // namespace

void reportRepeatedExceptions() { throwCounts().reportRepeats(); }

bool clearPendingException(JNIEnv* env, const char* where) {
    assert(env);
    if (!env || !env->ExceptionCheck()) return false;
    // Must come before ExceptionClear, which would leave nothing to describe.
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string kind = thrown ? kindOf(env, thrown) : std::string();
    if (kind.empty()) kind = "an exception";
    // A host that throws on every call would otherwise fill the log: each place and kind once.
    if (throwCounts().count(where, kind) == 1) {
        const std::string text = thrown ? describe(env, thrown) : std::string();
        reportJni("the host's %s threw %s", where, text.empty() ? kind.c_str() : text.c_str());
    }
    if (thrown) env->DeleteLocalRef(thrown);
    return true;
}
