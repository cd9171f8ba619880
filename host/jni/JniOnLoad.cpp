// What Java runs when the app loads the library (System.loadLibrary): the host binds to the app's
// class here, on a Java thread whose class loader knows it, and keeps its ids for the game's
// thread, whose own lookups would only see the system's classes.
#include <jni.h>

#include "host/Host.h"
#include "host/jni/JniExceptions.h"
#include "host/jni/JniHost.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    JniHost::install(vm, static_cast<JNIEnv*>(env), JniHost::DEFAULT_CLASS_NAME);
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* /*vm*/, void* /*reserved*/) {
    reportRepeatedExceptions();
    // The class reference goes with the host; the game's listener stays for a host loaded again.
    if (dynamic_cast<JniHost*>(&Host::current())) NativeHost::install(static_cast<const VelmoraHostCalls*>(nullptr));
}
