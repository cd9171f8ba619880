#pragma once
// Developer logs: the platform log (priority and tag) and the engine log. Both are silent unless
// enabled (--verbose or NAME_LOG=debug, see AppName.h); a test sink sees every line either way.
#include <functional>
#include <string>

namespace ve {

enum class LogPriority { VERBOSE = 2, DEBUG = 3, INFO = 4, WARN = 5, ERROR = 6 };

/// printf-style line to the platform log.
void platformLog(LogPriority priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
/// printf-style line to the engine log.
void engineLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

void setLogEnabled(bool enabled);
bool isLogEnabled();
/// Receives every line (channel "platform" or "engine", tag, text) whether enabled or not; empty to remove.
using LogSink = std::function<void(const std::string& channel, const std::string& tag, const std::string& text)>;
void setLogSink(LogSink sink);

}  // namespace ve
