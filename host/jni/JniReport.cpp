/*
 * Formats the message once into a 1024-byte buffer, so that the log and stderr get the same text;
 * anything past 1023 bytes is cut off.
 */
#include "host/jni/JniReport.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/base/AppName.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

void reportJni(const char* format, ...) {
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    const std::string& name = ve::getAppName();
#ifdef __ANDROID__
    __android_log_write(ANDROID_LOG_WARN, name.c_str(), text);
#endif
    std::fprintf(stderr, "%s: %s\n", name.c_str(), text);
}
