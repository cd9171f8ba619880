/*
 * Blends a rectangle of a 32-bit picture over a surface of the same channel order, optionally
 * tinted, faded or mirrored. blendPictureOver turns the colour into per-channel factors once,
 * takes the row segments that paintShownSegments hands it, and sends each to a plain copy or to a
 * blend loop. That loop has AVX2, SSE2 and plain C++ forms, which share one rounded division and
 * so give the same pixels. Picture colours are not premultiplied and their alpha has to sit in the
 * top byte; canBlendPicturesOver tests the formats and has to be asked before blending.
 */
#include "engine/render/PictureBlend.h"

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#include <immintrin.h>
// The AVX2 code is built through target attributes on single functions, so the rest of the file
// needs no AVX2; blendRowFastest chooses at run time.
#define VE_BLEND_AVX2 1
#endif
#endif

namespace ve {

namespace {

/// One channel-ordered modulation of the picture's bytes: colour channels by color, alpha by its alpha.
struct Modulation {
    unsigned byChannel[4];
    bool none;
};

// The factors are indexed by byte position within the pixel: a red shift of 16 puts color.r in
// slot 2. Slot 3 stays with alpha, as the picture's alpha is in the top byte even when the surface
// has none.
Modulation modulationFor(const SDL_PixelFormat& format, const SDL_Color& color) {
    Modulation m{{255, 255, 255, color.a}, false};
    m.byChannel[format.Rshift / 8] = color.r;
    m.byChannel[format.Gshift / 8] = color.g;
    m.byChannel[format.Bshift / 8] = color.b;
    // White at full opacity changes nothing, which lets the blends skip a multiplication and store
    // opaque pixels directly.
    m.none = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
    return m;
}

#if defined(__SSE2__)
/// Four pixels from source + i on (mirrored: from source - i back), in the target's order.
template <bool MIRRORED>
inline __m128i loadFour(const uint32_t* source, int i) {
    if (!MIRRORED) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    // Loads source[-i - 3] to source[-i] and reverses the four, so the first lane holds
    // source[-i].
    return _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source - i - 3)), 0x1b);
}
#endif

template <bool MIRRORED>
inline uint32_t pixelAt(const uint32_t* source, int i) {
    return MIRRORED ? source[-i] : source[i];
}

#if defined(__SSE2__)
/// The modulation and constants of the SSE2 blend, set up once a picture.
struct BlendLanes {
    // Factors for two pixels in 16-bit lanes, with alpha in lanes 3 and 7.
    __m128i modulation;
    bool none;
};

BlendLanes lanesFor(const Modulation& m) {
    auto lane = [&](int channel) { return static_cast<short>(m.byChannel[channel]); };
    // _mm_set_epi16 takes the highest lane first, hence the falling channel numbers.
    return BlendLanes{_mm_set_epi16(lane(3), lane(2), lane(1), lane(0), lane(3), lane(2), lane(1), lane(0)), m.none};
}

inline __m128i divide255(__m128i x) {
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

/// Two pixels unpacked to 16 bits a channel: the source (modulated) blended over the frame's.
inline __m128i blendTwo(__m128i s, __m128i d, const BlendLanes& lanes) {
    const __m128i full = _mm_set1_epi16(255);
    // The alpha lanes of two unpacked pixels.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    // Alpha is modulated along with the colours, so this has to come before alpha is spread below:
    // a source alpha of 128 under a colour alpha of 128 blends at 64.
    if (!lanes.none) s = divide255(_mm_mullo_epi16(s, lanes.modulation));
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    // The source's alpha lane becomes 255 once its value has been copied out, so the frame's alpha
    // moves towards opaque by the same sum as the colours. At alpha 64, a channel of 200 over 100
    // gives (12800 + 19100) / 255 = 125, and a frame alpha of 255 stays 255.
    s = _mm_or_si128(_mm_andnot_si128(alphaLanes, s), _mm_and_si128(alphaLanes, full));
    return divide255(_mm_add_epi16(_mm_mullo_epi16(s, alpha), _mm_mullo_epi16(d, _mm_sub_epi16(full, alpha))));
}

/// Four source pixels over the four frame pixels at dest.
inline void blendFour(uint32_t* dest, __m128i s, const BlendLanes& lanes) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphas = _mm_and_si128(s, _mm_set1_epi32(static_cast<int>(0xff000000u)));
    // Four see-through pixels leave the frame as it is; four opaque ones unmodulated replace it.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xffff) return;
    if (lanes.none &&
        _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, _mm_set1_epi32(static_cast<int>(0xff000000u)))) == 0xffff) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest), s);
        return;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest));
    const __m128i low = blendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), lanes);
    const __m128i high = blendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), lanes);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest), _mm_packus_epi16(low, high));
}

template <bool MIRRORED>
void blendRow(uint32_t* dest, const uint32_t* source, int count, const BlendLanes& lanes) {
    int i = 0;
    for (; i + 4 <= count; i += 4) blendFour(dest + i, loadFour<MIRRORED>(source, i), lanes);
    if (i == count) return;
    // The last one to three pixels through the same lanes (the rest see-through, so left alone).
    uint32_t s[4] = {0, 0, 0, 0}, d[4] = {0, 0, 0, 0};
    const int rest = count - i;
    for (int k = 0; k < rest; ++k) s[k] = pixelAt<MIRRORED>(source, i + k), d[k] = dest[i + k];
    blendFour(d, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), lanes);
    // Only the pixels of this segment go back, because those past count are not its to write.
    std::memcpy(dest + i, d, static_cast<std::size_t>(rest) * 4);
}

#if defined(VE_BLEND_AVX2)
/// blendFour eight pixels at a time, for processors with AVX2 (the same sums, so the same pixels).
__attribute__((target("avx2"))) inline __m256i divide255Wide(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

__attribute__((target("avx2"))) inline __m256i blendTwoWide(__m256i s, __m256i d, __m256i modulation, bool none) {
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    if (!none) s = divide255Wide(_mm256_mullo_epi16(s, modulation));
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xff), 0xff);
    s = _mm256_or_si256(_mm256_andnot_si256(alphaLanes, s), _mm256_and_si256(alphaLanes, full));
    return divide255Wide(
        _mm256_add_epi16(_mm256_mullo_epi16(s, alpha), _mm256_mullo_epi16(d, _mm256_sub_epi16(full, alpha))));
}

template <bool MIRRORED>
__attribute__((target("avx2"))) void blendRowWide(uint32_t* dest, const uint32_t* source, int count,
                                                  const BlendLanes& lanes) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const __m256i modulation = _mm256_broadcastsi128_si256(lanes.modulation);
    // Reverses all eight lanes; a shuffle confined to 128-bit halves could not carry pixels across
    // the middle.
    const __m256i backwards = _mm256_set_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256i s = MIRRORED ? _mm256_permutevar8x32_epi32(
                                   _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source - i - 7)), backwards)
                             : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
        const __m256i alphas = _mm256_and_si256(s, alphaBytes);
        // The mask has one bit for each of the 32 bytes, so all bits set reads as -1.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, zero)) == -1) continue;
        auto* at = reinterpret_cast<__m256i*>(dest + i);
        if (lanes.none && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, alphaBytes)) == -1) {
            _mm256_storeu_si256(at, s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(at);
        // Unpacking and packing both stay within 128-bit halves: low holds pixels 0, 1, 4 and 5,
        // high holds 2, 3, 6 and 7, and the pack puts them back in order.
        const __m256i low =
            blendTwoWide(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), modulation, lanes.none);
        const __m256i high =
            blendTwoWide(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), modulation, lanes.none);
        _mm256_storeu_si256(at, _mm256_packus_epi16(low, high));
    }
    if (i == count) return;
    // The last one to seven pixels under a mask (the lanes left out are neither read nor written).
    const int rest = count - i;
    alignas(32) static constexpr int LANES[16] = {-1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0};
    // With rest 3 this reads LANES[5] to LANES[12]: three set lanes, then five clear ones.
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(LANES + 8 - rest));
    __m256i s;
    if (MIRRORED) {
        // source[-i] back to source[-i - rest + 1]: the top lanes of the eight ending at source - i.
        const __m256i top =
            _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(LANES + rest)), _mm256_set1_epi32(-1));
        // With rest 3, top is set in lanes 5 to 7, which hold source[-i - 2] to source[-i]; the
        // reversal brings them to lanes 0 to 2, where first expects them.
        s = _mm256_permutevar8x32_epi32(_mm256_maskload_epi32(reinterpret_cast<const int*>(source - i - 7), top),
                                        backwards);
    } else {
        s = _mm256_maskload_epi32(reinterpret_cast<const int*>(source + i), first);
    }
    const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(dest + i), first);
    // The shortcuts of the loop above are not needed for the result: at alpha 0 the full sum
    // returns the frame's byte, and at alpha 255 the source's.
    const __m256i low =
        blendTwoWide(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), modulation, lanes.none);
    const __m256i high =
        blendTwoWide(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), modulation, lanes.none);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(dest + i), first, _mm256_packus_epi16(low, high));
}
#endif

/// The widest blend loop this processor runs.
template <bool MIRRORED>
void blendRowFastest(uint32_t* dest, const uint32_t* source, int count, const BlendLanes& lanes) {
#if defined(VE_BLEND_AVX2)
    if (__builtin_cpu_supports("avx2")) return blendRowWide<MIRRORED>(dest, source, count, lanes);
#endif
    blendRow<MIRRORED>(dest, source, count, lanes);
}
#else
using BlendLanes = Modulation;

constexpr int ALPHA_SHIFT = 24;

/// x / 255 rounded, for x up to 255 × 255.
inline unsigned divide255(unsigned x) { return ((x + 128) * 257) >> 16; }

// The one-pixel form of blendTwo: alpha is modulated first, and the alpha channel blends 255 in
// place of the source's byte.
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

// The plain loop uses the factors as they are; sharing the name lets blendPictureOver be written
// once for both builds.
BlendLanes lanesFor(const Modulation& m) { return m; }

template <bool MIRRORED>
void blendRowFastest(uint32_t* dest, const uint32_t* source, int count, const Modulation& m) {
    for (int i = 0; i < count; ++i) dest[i] = blendPixel(pixelAt<MIRRORED>(source, i), dest[i], m);
}
#endif

void copyRow(uint32_t* dest, const uint32_t* source, int count) {
    std::memcpy(dest, source, static_cast<std::size_t>(count) * 4);
}

// source points at the pixel meant for dest[0], the rightmost one read, and reading runs left from
// there.
void copyRowMirrored(uint32_t* dest, const uint32_t* source, int count) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i), loadFour<true>(source, i));
#endif
    for (; i < count; ++i) dest[i] = source[-i];
}

}  // namespace

bool canBlendPicturesOver(const SDL_Surface* surface, Uint32 pictureFormat) {
    if (!surface || !surface->format || surface->format->BytesPerPixel != 4) return false;
    int bits = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (!SDL_PixelFormatEnumToMasks(pictureFormat, &bits, &r, &g, &b, &a) || bits != 32) return false;
    const SDL_PixelFormat& target = *surface->format;
    // An ARGB8888 picture passes for an ARGB8888 surface and for one with the same colour masks
    // and no alpha. RGBA8888 fails because its alpha is the lowest byte.
    return a == 0xff000000u && r == target.Rmask && g == target.Gmask && b == target.Bmask &&
           (target.Amask == 0 || target.Amask == a);
}

// Expects target to lie inside the surface and the matching source area inside the picture, since
// neither is cut here. An empty target counts as done. False means nothing was drawn: no surface
// or picture pixels, another depth, or a failed lock.
bool blendPictureOver(SDL_Surface* surface, const SDL_Rect& target, const PicturePixels& picture, int sourceX,
                      int sourceY, const SDL_Color& color, const PictureRead& read) {
    if (!surface || !surface->format || surface->format->BytesPerPixel != 4 || !picture.pixels) return false;
    if (target.w <= 0 || target.h <= 0) return true;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const BlendLanes lanes = lanesFor(modulationFor(*surface->format, color));
    auto* frame = static_cast<uint8_t*>(surface->pixels);
    paintShownSegments(
        target.x, target.x + target.w, target.y, target.y + target.h, read.covered, [&](int x0, int x1, int y) {
            auto* dest = reinterpret_cast<uint32_t*>(frame + static_cast<std::ptrdiff_t>(y) * surface->pitch) + x0;
            // The source column the segment starts from; mirrored rows are read backwards.
            const int offset = x0 - target.x;
            // A mirrored picture with sourceX 10 and target width 8 starts at column 17; a segment
            // that begins 2 pixels in starts at column 15 and reads down from there.
            const int column = read.mirrored ? sourceX + target.w - 1 - offset : sourceX + offset;
            const auto* source =
                reinterpret_cast<const uint32_t*>(picture.pixels +
                                                  static_cast<std::ptrdiff_t>(sourceY + y - target.y) * picture.pitch) +
                column;
            // Opaque rows are copied as they are and color has no effect on them, so the flag
            // suits only a picture drawn without tint or fade.
            if (read.opaque)
                (read.mirrored ? copyRowMirrored : copyRow)(dest, source, x1 - x0);
            else
                (read.mirrored ? blendRowFastest<true> : blendRowFastest<false>)(dest, source, x1 - x0, lanes);
        });
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

}  // namespace ve
