#pragma once
// The last lines of the developer logs, kept in a fixed ring whether logging is enabled or not, so
// that a crash report can say what happened just before.

namespace ve {

/// Keeps one line (without its newline; cut at 255 bytes), dropping the oldest past 256 lines.
void rememberLogLine(const char* prefix, const char* text);
/// Writes the kept lines to the file descriptor, oldest first, one a line. Async-signal-safe: no
/// allocation, no lock; a line being kept at that moment may come out cut.
void writeLogTail(int fd);
/// Forgets every kept line.
void clearLogTail();

}  // namespace ve
