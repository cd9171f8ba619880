#include "TestJvm.h"

#include <cstdio>
#include <cstdlib>

#ifndef VELMORA_TEST_CLASS_PATH
#define VELMORA_TEST_CLASS_PATH ""
#endif

namespace {

constexpr const char* HOST_ACTIVITY = "com/velmora/game/HostActivity";

JavaVM* startVm() {
    std::string classPath = std::string("-Djava.class.path=") + VELMORA_TEST_CLASS_PATH;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},  // leaves the process's signals to the test runner
    };
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_6;
    arguments.nOptions = static_cast<jint>(std::size(options));
    arguments.options = options;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&vm, &env, &arguments) != JNI_OK) {
        std::fprintf(stderr, "cannot start a Java VM\n");
        std::abort();
    }
    return vm;
}

/// A test class and one of its static methods; aborts the test run when the class path is wrong.
jmethodID staticMethod(JNIEnv* env, jclass& found, const char* className, const char* method, const char* signature) {
    found = env->FindClass(className);
    jmethodID id = found ? env->GetStaticMethodID(found, method, signature) : nullptr;
    if (!id) {
        env->ExceptionDescribe();
        std::abort();
    }
    return id;
}

/// The tests' own Java helpers never throw; when one does, the run stops with its trace.
void failOnException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return;
    env->ExceptionDescribe();
    std::abort();
}

}  // namespace

// The VM lives until the process ends and frees nothing of its own then (nor what it unpacked
// its class files with): the leak checker of sanitized builds leaves those allocations alone.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\nleak:libz.so\n"; }

JavaVM* testVm() {
    static JavaVM* vm = startVm();
    return vm;
}

JNIEnv* testEnv() {
    void* env = nullptr;
    return testVm()->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

bool callStatic(const char* className, const char* method) {
    JNIEnv* env = testEnv();
    jclass found = nullptr;
    jmethodID id = staticMethod(env, found, className, method, "()V");
    env->CallStaticVoidMethod(found, id);
    bool threw = env->ExceptionCheck();
    env->ExceptionClear();
    env->DeleteLocalRef(found);
    return !threw;
}

std::vector<std::string> takeHostCalls() {
    JNIEnv* env = testEnv();
    jclass found = nullptr;
    jmethodID id = staticMethod(env, found, HOST_ACTIVITY, "takeCalls", "()[Ljava/lang/String;");
    auto calls = static_cast<jobjectArray>(env->CallStaticObjectMethod(found, id));
    failOnException(env);
    std::vector<std::string> lines;
    for (jsize k = 0; calls && k < env->GetArrayLength(calls); ++k) {
        // The lines are plain ASCII, which every encoding spells alike.
        auto line = static_cast<jstring>(env->GetObjectArrayElement(calls, k));
        const char* chars = env->GetStringUTFChars(line, nullptr);
        lines.emplace_back(chars);
        env->ReleaseStringUTFChars(line, chars);
        env->DeleteLocalRef(line);
    }
    if (calls) env->DeleteLocalRef(calls);
    env->DeleteLocalRef(found);
    return lines;
}

int hostCallThreadCount() {
    JNIEnv* env = testEnv();
    jclass found = nullptr;
    jmethodID id = staticMethod(env, found, HOST_ACTIVITY, "callThreadCount", "()I");
    int count = env->CallStaticIntMethod(found, id);
    failOnException(env);
    env->DeleteLocalRef(found);
    return count;
}

int staticInt(const char* className, const char* field) {
    JNIEnv* env = testEnv();
    jclass found = env->FindClass(className);
    jfieldID id = env->GetStaticFieldID(found, field, "I");
    int value = env->GetStaticIntField(found, id);
    env->DeleteLocalRef(found);
    return value;
}

void setStaticBoolean(const char* className, const char* field, bool value) {
    JNIEnv* env = testEnv();
    jclass found = env->FindClass(className);
    jfieldID id = env->GetStaticFieldID(found, field, "Z");
    env->SetStaticBooleanField(found, id, value ? JNI_TRUE : JNI_FALSE);
    env->DeleteLocalRef(found);
}

bool hostSeesThread(const char* name) {
    JNIEnv* env = testEnv();
    jclass found = nullptr;
    jmethodID id = staticMethod(env, found, HOST_ACTIVITY, "hasThreadNamed", "(Ljava/lang/String;)Z");
    jstring text = env->NewStringUTF(name);
    bool seen = env->CallStaticBooleanMethod(found, id, text);
    failOnException(env);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(found);
    return seen;
}
