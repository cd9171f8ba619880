#include "host/jni/JniThread.h"

#include <cassert>

#include "host/jni/JniReport.h"

namespace {

/// Detaches the thread at its end when it was attached here (a thread the VM started, or one
/// that attached itself, is left alone).
struct Attachment {
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};

thread_local Attachment attachment;

}  // namespace

JNIEnv* threadEnv(JavaVM* vm) {
    assert(vm);
    if (!vm) return nullptr;
    void* env = nullptr;
    jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED) {
        reportJni("the Java VM offers no environment (%d)", static_cast<int>(state));
        return nullptr;
    }
    JavaVMAttachArgs arguments{JNI_VERSION_1_6, const_cast<char*>("velmora game"), nullptr};
    JNIEnv* attached = nullptr;
#ifdef __ANDROID__
    JNIEnv** target = &attached;  // the phone's header types this argument exactly
#else
    void** target = reinterpret_cast<void**>(&attached);
#endif
    if (vm->AttachCurrentThread(target, &arguments) != JNI_OK) {
        reportJni("the Java VM refused to attach the game's thread");
        return nullptr;
    }
    attachment.vm = vm;
    return attached;
}
