#pragma once
#include <cstdint>
#include <vector>

namespace ve {

/// Decoded RGBA pixels, top row first, 4 bytes a pixel (straight, not premultiplied alpha).
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

}  // namespace ve
