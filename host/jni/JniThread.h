#pragma once
// The JNI environment of the calling thread.
#include <jni.h>

/// The calling thread's environment in vm. A thread the VM does not know yet is attached on its
/// first call and stays attached until it ends (then it is detached), so the game's thread is
/// attached once. Null when the VM refuses.
JNIEnv* threadEnv(JavaVM* vm);
