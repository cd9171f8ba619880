#include "engine/render/PictureBlend.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ve {

namespace {

constexpr int ALPHA_SHIFT = 24;

/// x / 255 rounded, for x up to 255 × 255.
inline unsigned divide255(unsigned x) { return ((x + 128) * 257) >> 16; }

/// One channel-ordered modulation of the picture's bytes: colour channels by color, alpha by its alpha.
struct Modulation {
    unsigned byChannel[4];
    bool none;
};

Modulation modulationFor(const SDL_PixelFormat& format, const SDL_Color& color) {
    Modulation m{{255, 255, 255, color.a}, false};
    m.byChannel[format.Rshift / 8] = color.r;
    m.byChannel[format.Gshift / 8] = color.g;
    m.byChannel[format.Bshift / 8] = color.b;
    m.none = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
    return m;
}

inline uint32_t blendPixel(uint32_t source, uint32_t dest, const Modulation& m) {
    const unsigned alpha = divide255(((source >> ALPHA_SHIFT) & 0xff) * m.byChannel[3]);
    uint32_t out = 0;
    for (int channel = 0; channel < 4; ++channel) {
        const int shift = channel * 8;
        const unsigned s = shift == ALPHA_SHIFT ? 255 : divide255(((source >> shift) & 0xff) * m.byChannel[channel]);
        const unsigned d = (dest >> shift) & 0xff;
        out |= divide255(s * alpha + d * (255 - alpha)) << shift;
    }
    return out;
}

void blendRow(uint32_t* dest, const uint32_t* source, int count, const Modulation& m) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128), by257 = _mm_set1_epi16(257), full = _mm_set1_epi16(255);
    // The alpha lanes of two unpacked pixels (16 bits a channel).
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i modulation = _mm_set_epi16(static_cast<short>(m.byChannel[3]), static_cast<short>(m.byChannel[2]),
                                             static_cast<short>(m.byChannel[1]), static_cast<short>(m.byChannel[0]),
                                             static_cast<short>(m.byChannel[3]), static_cast<short>(m.byChannel[2]),
                                             static_cast<short>(m.byChannel[1]), static_cast<short>(m.byChannel[0]));
    auto divide = [&](__m128i x) { return _mm_mulhi_epu16(_mm_add_epi16(x, half), by257); };
    auto blendTwo = [&](__m128i s, __m128i d) {
        if (!m.none) s = divide(_mm_mullo_epi16(s, modulation));
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
        s = _mm_or_si128(_mm_andnot_si128(alphaLanes, s), _mm_and_si128(alphaLanes, full));
        return divide(_mm_add_epi16(_mm_mullo_epi16(s, alpha), _mm_mullo_epi16(d, _mm_sub_epi16(full, alpha))));
    };
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        // Four see-through pixels leave the frame as it is; four opaque ones unmodulated replace it.
        const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaBytes), alphaBytes));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaBytes), zero)) == 0xffff) continue;
        if (m.none && opaque == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest + i));
        const __m128i low = blendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i high = blendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i) dest[i] = blendPixel(source[i], dest[i], m);
}

}  // namespace

bool canBlendPicturesOver(const SDL_Surface* surface, Uint32 pictureFormat) {
    if (!surface || !surface->format || surface->format->BytesPerPixel != 4) return false;
    int bits = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (!SDL_PixelFormatEnumToMasks(pictureFormat, &bits, &r, &g, &b, &a) || bits != 32) return false;
    const SDL_PixelFormat& target = *surface->format;
    return a == 0xff000000u && r == target.Rmask && g == target.Gmask && b == target.Bmask &&
           (target.Amask == 0 || target.Amask == a);
}

bool blendPictureOver(SDL_Surface* surface, const SDL_Rect& target, const PicturePixels& picture, int sourceX,
                      int sourceY, const SDL_Color& color) {
    if (!surface || !surface->format || surface->format->BytesPerPixel != 4 || !picture.pixels) return false;
    if (target.w <= 0 || target.h <= 0) return true;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const Modulation m = modulationFor(*surface->format, color);
    for (int row = 0; row < target.h; ++row) {
        auto* dest = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                 static_cast<std::ptrdiff_t>(target.y + row) * surface->pitch) +
                     target.x;
        const auto* source = reinterpret_cast<const uint32_t*>(
                                 picture.pixels + static_cast<std::ptrdiff_t>(sourceY + row) * picture.pitch) +
                             sourceX;
        blendRow(dest, source, target.w, m);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

}  // namespace ve
