#pragma once
// Java exceptions left pending by a JNI call.
#include <jni.h>

/// When an exception is pending: clears it and writes one line naming where it came from and the
/// exception itself to stderr; true then. The environment is usable again afterwards.
bool clearPendingException(JNIEnv* env, const char* where);
