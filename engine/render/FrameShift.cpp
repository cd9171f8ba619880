/*
 * Slides each row of a 32-bit surface sideways in place and repeats the edge pixel over the gap,
 * with one move and one fill per row.
 */
#include "engine/render/FrameShift.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace ve {

void shiftFrameAcross(SDL_Surface* surface, int pixels) {
    if (!surface || !surface->format || surface->format->BytesPerPixel != 4 || pixels == 0 || surface->w < 2) return;
    const int width = surface->w;
    // At least one real column stays: at width 800 a shift of 1000 becomes 799, and moved is 1.
    const int by = std::clamp(pixels, -(width - 1), width - 1);
    const int moved = width - std::abs(by);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * surface->pitch);
        if (by > 0) {
            const uint32_t edge = row[0];
            // Source and destination may overlap, hence memmove. A row ABCDE shifted by 2 becomes
            // AAABC.
            std::memmove(row + by, row, static_cast<std::size_t>(moved) * 4);
            std::fill(row, row + by, edge);
        } else {
            const uint32_t edge = row[width - 1];
            // Shifted by -2, ABCDE becomes CDEEE.
            std::memmove(row, row - by, static_cast<std::size_t>(moved) * 4);
            std::fill(row + moved, row + width, edge);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

}  // namespace ve
