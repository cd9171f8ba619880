#pragma once
// Writing to a file descriptor with nothing but write(2): what a signal handler may do.
#include <cstddef>

namespace ve {

/// Writes all size bytes (again after a short write); false when a write fails. Async-signal-safe.
bool writeFully(int fd, const void* data, size_t size);
/// Writes a NUL-terminated text (nothing for null). Async-signal-safe.
bool writeText(int fd, const char* text);
/// Writes a number in decimal. Async-signal-safe.
bool writeNumber(int fd, unsigned long long value);
/// The number in decimal into out (at least 21 bytes), zero-padded to width digits; the digits
/// written, NUL-terminated. Async-signal-safe.
size_t formatNumber(char* out, unsigned long long value, int width = 0);

}  // namespace ve
