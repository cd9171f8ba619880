// Placeholder log (to be completed with enablement from the command line and environment).
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>

namespace ve {
namespace {
// Guards the stderr output only; a sink receives lines whether this is on or off.
bool enabled = false;
LogSink sink;

// Text past 2047 characters is cut, since vsnprintf keeps the last byte of the buffer for the
// terminator. The caller starts and ends args.
std::string formatLine(const char* format, va_list args) {
    char buffer[2048];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    return buffer;
}
}  // namespace

void platformLog(LogPriority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatLine(format, args);
    va_end(args);
    // The sink gets tag and line separately; a null tag becomes an empty string here and on
    // stderr.
    if (sink) sink("platform", tag ? tag : "", line);
    if (enabled) std::fprintf(stderr, "D/%s: %s\n", tag ? tag : "", line.c_str());
}

void engineLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatLine(format, args);
    va_end(args);
    if (sink) sink("engine", "", line);
    if (enabled) std::fprintf(stderr, "engine: %s\n", line.c_str());
}

void setLogEnabled(bool on) { enabled = on; }
bool isLogEnabled() { return enabled; }
void setLogSink(LogSink s) { sink = std::move(s); }

}  // namespace ve
