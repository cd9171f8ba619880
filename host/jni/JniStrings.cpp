/*
 * Carries text over JNI in counted UTF-16 units, leaving the conversion itself to Utf16Text.
 */
#include "host/jni/JniStrings.h"

#include <cassert>

#include "host/jni/Utf16Text.h"

static_assert(sizeof(jchar) == sizeof(char16_t), "Java characters are UTF-16 code units");

jstring javaString(JNIEnv* env, const std::string& text) {
    assert(env);
    if (!env) return nullptr;
    std::u16string units = utf16FromUtf8(text);
    // The length is passed explicitly, so a NUL inside the text does not end it.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string textFromJava(JNIEnv* env, jstring text) {
    assert(env);
    if (!env || !text) return std::string();
    std::u16string units(static_cast<std::size_t>(env->GetStringLength(text)), u'\0');
    // Copies into our own buffer, so there are no borrowed characters to release.
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    return utf8FromUtf16(units);
}
