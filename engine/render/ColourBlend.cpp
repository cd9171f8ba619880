/*
 * Blends one colour over a rectangle of a 32-bit surface in place. The rectangle is cut to the
 * surface, the colour is packed once into the surface's pixel layout, and paintShownSegments hands
 * back the row pieces to paint, which are filled outright for an opaque colour and blended
 * otherwise. The four bytes of a pixel go through the same sum, so the blend needs no knowledge of
 * the channel order.
 */
#include "engine/render/ColourBlend.h"

#include <algorithm>
#include <cstdint>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ve {

namespace {

/// x / 255 rounded, for x up to 255 × 255.
inline unsigned divide255(unsigned x) { return ((x + 128) * 257) >> 16; }

/// One row of pixels: each byte d becomes (c × a + d × (255 − a)) / 255 with c the colour's byte.
void blendRow(uint32_t* row, int count, uint32_t colour, unsigned alpha) {
    const unsigned keep = 255 - alpha;
    int i = 0;
#if defined(__SSE2__)
    // (c × a + d × (255 − a) + 128) × 257 >> 16 is that division by 255, rounded, exactly.
    const __m128i zero = _mm_setzero_si128();
    const __m128i keepWide = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i by257 = _mm_set1_epi16(257);
    // Colour times alpha plus the rounding 128 is the same for every pixel, so it is worked out
    // once. The largest sum, 255 × 255 + 128 = 65153, still fits an unsigned 16-bit lane.
    const __m128i colourWide =
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero),
                                      _mm_set1_epi16(static_cast<short>(alpha))),
                      _mm_set1_epi16(128));
    auto blendHalf = [&](__m128i half) {
        return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(half, keepWide), colourWide), by257);
    };
    for (; i + 4 <= count; i += 4) {
        __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        __m128i low = blendHalf(_mm_unpacklo_epi8(pixels, zero));
        __m128i high = blendHalf(_mm_unpackhi_epi8(pixels, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i) {
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const unsigned d = (row[i] >> shift) & 0xff, c = (colour >> shift) & 0xff;
            // With c 200, alpha 128 and d 100 the sum is 25600 + 12700 = 38300, which gives 150.
            out |= divide255(c * alpha + d * keep) << shift;
        }
        row[i] = out;
    }
}

}  // namespace

bool blendColourOver(SDL_Surface* surface, const SDL_Rect& rect, const SDL_Color& color, const CoveredRow* covered) {
    if (!surface || !surface->format || surface->format->BytesPerPixel != 4) return false;
    SDL_Rect area;
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    // Nothing of rect lies on the surface, so there is no work and that counts as success.
    if (!SDL_IntersectRect(&rect, &whole, &area)) return true;
    // The spans in covered belong to the rows of rect as given, so a rect that had to be cut is
    // refused.
    if (covered && !SDL_RectEquals(&area, &rect)) return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    // The colour in the surface's layout, its alpha byte (if any) opaque.
    const uint32_t colour = SDL_MapRGBA(surface->format, color.r, color.g, color.b, 255);
    auto* frame = static_cast<uint8_t*>(surface->pixels);
    paintShownSegments(area.x, area.x + area.w, area.y, area.y + area.h, covered, [&](int x0, int x1, int y) {
        // pitch counts bytes, so the row is found in bytes before x0 is added in pixels.
        auto* row = reinterpret_cast<uint32_t*>(frame + static_cast<std::ptrdiff_t>(y) * surface->pitch) + x0;
        if (color.a == 255)
            std::fill(row, row + (x1 - x0), colour);
        else
            blendRow(row, x1 - x0, colour, color.a);
    });
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

}  // namespace ve
