// Developer logs on stderr: "D/<tag>: text" for the platform log, "engine: text" for the engine's.
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/base/LogTail.h"

namespace ve {
namespace {

std::atomic<bool> enabled{false};
// The loader thread may log too; one lock keeps lines whole and the sink consistent.
std::recursive_mutex logMutex;  // recursive: a sink may log itself
LogSink sink;
// Silent again, with no sink, at a reset.
const ResetRegistration logReset(
    "engine: logs", RESET_SERVICES,
    [] {
        setLogSink(nullptr);
        setLogEnabled(false);
    },
    [] { return std::string(enabled ? "on" : "off") + (sink ? "+sink" : ""); });

char priorityLetter(LogPriority priority) {
    switch (priority) {
        case LogPriority::VERBOSE: return 'V';
        case LogPriority::DEBUG: return 'D';
        case LogPriority::INFO: return 'I';
        case LogPriority::WARN: return 'W';
        case LogPriority::ERROR: return 'E';
    }
    return 'D';
}

std::string formatLine(const char* format, va_list args) {
    if (!format) return "";
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed <= 0) return "";
    std::string line(static_cast<std::size_t>(needed), '\0');
    std::vsnprintf(line.data(), line.size() + 1, format, args);
    return line;
}

void emit(const char* channel, const std::string& tag, const std::string& line, const std::string& prefix) {
    std::lock_guard<std::recursive_mutex> lock(logMutex);
    // Kept for a crash report whether printed or not.
    rememberLogLine(prefix.c_str(), line.c_str());
    if (sink) sink(channel, tag, line);
    if (enabled) std::fprintf(stderr, "%s%s\n", prefix.c_str(), line.c_str());
}

}  // namespace

void platformLog(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatLine(format, args);
    va_end(args);
    std::string safeTag = tag ? tag : "";
    emit("platform", safeTag, line, std::string(1, priorityLetter(priority)) + "/" + safeTag + ": ");
}

void engineLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatLine(format, args);
    va_end(args);
    emit("engine", "", line, "engine: ");
}

void setLogEnabled(bool on) { enabled = on; }
bool isLogEnabled() { return enabled; }

void setLogSink(LogSink s) {
    std::lock_guard<std::recursive_mutex> lock(logMutex);
    sink = std::move(s);
}

}  // namespace ve
