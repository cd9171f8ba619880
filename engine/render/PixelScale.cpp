#include "engine/render/PixelScale.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ve {

namespace {

/// One source pixel's share of a destination pixel along one axis.
struct Tap {
    int source;
    float weight;
};

/// The taps of each destination index of an axis, in one list: index i's are [first[i], first[i + 1]).
struct AxisTaps {
    std::vector<int> first;
    std::vector<Tap> taps;
    int count() const { return static_cast<int>(first.size()) - 1; }
    const Tap* begin(int i) const { return taps.data() + first[static_cast<std::size_t>(i)]; }
    const Tap* end(int i) const { return taps.data() + first[static_cast<std::size_t>(i) + 1]; }
};

/// Shrinking: the source pixels a destination pixel covers and their overlap (summing to 1).
void addAreaTaps(int sourceCount, int destCount, int i, std::vector<Tap>& taps) {
    const float span = static_cast<float>(sourceCount) / destCount;
    const float start = i * span, end = (i + 1) * span;
    const int first = static_cast<int>(std::floor(start));
    const int last = std::min(sourceCount - 1, static_cast<int>(std::ceil(end)) - 1);
    for (int s = first; s <= last; ++s) {
        const float overlap = std::min(end, s + 1.f) - std::max(start, static_cast<float>(s));
        if (overlap > 0) taps.push_back({s, overlap / span});
    }
}

/// Enlarging: the two source pixels whose centres lie either side of the destination pixel's
/// centre, weighted by nearness (the edges repeat their outer pixel).
void addLinearTaps(int sourceCount, int destCount, int i, std::vector<Tap>& taps) {
    const float centre = (i + 0.5f) * sourceCount / destCount - 0.5f;
    const float clamped = std::clamp(centre, 0.f, static_cast<float>(sourceCount - 1));
    const int first = static_cast<int>(std::floor(clamped));
    const int second = std::min(sourceCount - 1, first + 1);
    const float along = clamped - first;
    if (second == first || along <= 0) {
        taps.push_back({first, 1.f});
        return;
    }
    taps.push_back({first, 1 - along});
    taps.push_back({second, along});
}

/// The taps of destination indices [from, to) of an axis scaled from sourceCount to destCount.
AxisTaps axisTaps(int sourceCount, int destCount, int from, int to) {
    AxisTaps axis;
    axis.first.reserve(static_cast<std::size_t>(to - from) + 1);
    axis.taps.reserve(static_cast<std::size_t>(to - from) * 2);
    for (int i = from; i < to; ++i) {
        axis.first.push_back(static_cast<int>(axis.taps.size()));
        if (destCount > sourceCount)
            addLinearTaps(sourceCount, destCount, i, axis.taps);
        else
            addAreaTaps(sourceCount, destCount, i, axis.taps);
    }
    axis.first.push_back(static_cast<int>(axis.taps.size()));
    return axis;
}

// The loops below do the same sums in the same order four channels at a time where there is SSE2,
// so a picture resamples to the very same bytes either way.

/// One source row resampled horizontally, premultiplied, 4 floats a pixel.
void resampleRow(const uint8_t* line, const AxisTaps& taps, float* out) {
    for (int x = 0; x < taps.count(); ++x, out += 4) {
#if defined(__SSE2__)
        __m128 sum = _mm_setzero_ps();
        for (const Tap* tap = taps.begin(x); tap != taps.end(x); ++tap) {
            const uint8_t* p = line + tap->source * 4;
            const float alpha = p[3] / 255.f * tap->weight;
            const __m128 colour = _mm_set_ps(1.f, p[2], p[1], p[0]);
            sum = _mm_add_ps(sum, _mm_mul_ps(colour, _mm_set1_ps(alpha)));
        }
        _mm_storeu_ps(out, sum);
#else
        out[0] = out[1] = out[2] = out[3] = 0.f;
        for (const Tap* tap = taps.begin(x); tap != taps.end(x); ++tap) {
            const uint8_t* p = line + tap->source * 4;
            const float alpha = p[3] / 255.f * tap->weight;
            out[0] += p[0] * alpha, out[1] += p[1] * alpha, out[2] += p[2] * alpha, out[3] += alpha;
        }
#endif
    }
}

/// sum += from × weight over count floats (a multiple of 4).
void addWeighted(float* sum, const float* from, float weight, std::size_t count) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128 w = _mm_set1_ps(weight);
    for (; i < count; i += 4)
        _mm_storeu_ps(sum + i, _mm_add_ps(_mm_loadu_ps(sum + i), _mm_mul_ps(_mm_loadu_ps(from + i), w)));
#endif
    for (; i < count; ++i) sum[i] += from[i] * weight;
}

/// Premultiplied sums back to straight 8-bit pixels.
void storeRow(const float* sum, std::size_t floats, uint8_t* d) {
    for (std::size_t x = 0; x * 4 < floats; ++x, d += 4) {
        const float* s = sum + x * 4;
        if (s[3] <= 0) continue;
        // The sums are never negative: rounding is adding a half and cutting.
        const float unpremultiply = 1 / s[3];
#if defined(__SSE2__)
        const __m128 scaled =
            _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(s), _mm_set_ps(255.f, unpremultiply, unpremultiply, unpremultiply)),
                       _mm_set1_ps(0.5f));
        const __m128i whole = _mm_cvttps_epi32(_mm_min_ps(scaled, _mm_set1_ps(255.f)));
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(whole, whole), _mm_setzero_si128());
        const auto four = static_cast<uint32_t>(_mm_cvtsi128_si32(bytes));
        std::memcpy(d, &four, 4);
#else
        for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(std::min(255.f, s[c] * unpremultiply + 0.5f));
        d[3] = static_cast<uint8_t>(std::min(255.f, s[3] * 255 + 0.5f));
#endif
    }
}

}  // namespace

PixelBuffer resamplePixels(const PixelBuffer& source, int width, int height) {
    return resampleRegion(source, width, height, PixelRegion{0, 0, width, height});
}

PixelBuffer resampleRegion(const PixelBuffer& source, int width, int height, const PixelRegion& region) {
    PixelBuffer out;
    if (source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0) return out;
    if (region.left < 0 || region.top < 0 || region.right > width || region.bottom > height ||
        region.left >= region.right || region.top >= region.bottom)
        return out;
    out.width = region.right - region.left;
    out.height = region.bottom - region.top;
    out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    const AxisTaps columns = axisTaps(source.width, width, region.left, region.right);
    const AxisTaps rows = axisTaps(source.height, height, region.top, region.bottom);
    // Each source row the region reads is resampled across once, as the first destination row
    // that needs it comes, into a ring holding the most rows one destination row reads (the rows
    // read only move down), so the rows being combined stay in the cache.
    int window = 1;
    for (int y = 0; y < rows.count(); ++y)
        if (rows.begin(y) != rows.end(y))
            window = std::max(window, (rows.end(y) - 1)->source - rows.begin(y)->source + 1);
    const std::size_t rowFloats = static_cast<std::size_t>(out.width) * 4;
    std::vector<float> ring(rowFloats * static_cast<std::size_t>(window));
    std::vector<int> held(static_cast<std::size_t>(window), -1);
    auto across = [&](int r) {
        const auto slot = static_cast<std::size_t>(r % window);
        float* row = ring.data() + slot * rowFloats;
        if (held[slot] != r) {
            resampleRow(&source.rgba[static_cast<std::size_t>(r) * source.width * 4], columns, row);
            held[slot] = r;
        }
        return row;
    };
    std::vector<float> sum(rowFloats);
    for (int y = 0; y < out.height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.f);
        for (const Tap* tap = rows.begin(y); tap != rows.end(y); ++tap)
            addWeighted(sum.data(), across(tap->source), tap->weight, rowFloats);
        storeRow(sum.data(), rowFloats, &out.rgba[static_cast<std::size_t>(y) * out.width * 4]);
    }
    return out;
}

}  // namespace ve
