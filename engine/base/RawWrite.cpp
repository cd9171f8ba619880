/*
 * Everything written goes through writeFully; numbers are first turned into digits in a stack
 * buffer, so nothing here allocates.
 */
#include "engine/base/RawWrite.h"

#include <unistd.h>

#include <cstring>

namespace ve {

bool writeFully(int fd, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t done = ::write(fd, bytes, size);
        // Zero counts as failure too, since retrying without progress could loop forever.
        if (done <= 0) return false;
        bytes += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

bool writeText(int fd, const char* text) { return !text || writeFully(fd, text, std::strlen(text)); }

size_t formatNumber(char* out, unsigned long long value, int width) {
    char reversed[21];
    size_t count = 0;
    // Digits come out lowest first, and the body runs at least once so that 0 gives "0".
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && count < sizeof reversed);
    while (static_cast<int>(count) < width && count < sizeof reversed) reversed[count++] = '0';
    // Turns the digits round: 42 at width 5 is held as "24000" and written as "00042".
    for (size_t i = 0; i < count; ++i) out[i] = reversed[count - 1 - i];
    out[count] = '\0';
    return count;
}

bool writeNumber(int fd, unsigned long long value) {
    char digits[22];
    const size_t count = formatNumber(digits, value);
    return writeFully(fd, digits, count);
}

}  // namespace ve
