#pragma once
// Strings across JNI, as UTF-16 code units (see Utf16Text.h).
#include <jni.h>

#include <string>

/// A new local Java string of UTF-8 text (malformed bytes as U+FFFD); null, with the VM's
/// exception pending, when it runs out of memory. The caller deletes the reference.
jstring javaString(JNIEnv* env, const std::string& text);
/// The UTF-8 of a Java string; a null reference gives "".
std::string textFromJava(JNIEnv* env, jstring text);
