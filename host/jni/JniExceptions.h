#pragma once
// Java exceptions left pending by a JNI call.
#include <jni.h>

/// When an exception is pending: clears it and, the first time this place throws this kind of
/// exception, writes one line naming where it came from and the exception itself to stderr (later
/// ones are only counted); true then. The environment is usable again afterwards.
bool clearPendingException(JNIEnv* env, const char* where);
/// Writes one line for each place and kind that threw more than once, with its count, and starts
/// counting afresh (at unloading, and at the end of the process).
void reportRepeatedExceptions();
