#pragma once
// Writes RGBA pixels as a PNG without allocating, locking or calling a library, so that a crash
// handler can save the last frame it kept.
#include <cstdint>

namespace ve {

/// Writes width × height RGBA pixels (top row first, 4 bytes a pixel) to the file descriptor as an
/// uncompressed opaque PNG (the alpha is left out). Async-signal-safe. False when a write fails or
/// the size is not positive.
bool writeSignalSafePng(int fd, const uint8_t* rgba, int width, int height);

}  // namespace ve
