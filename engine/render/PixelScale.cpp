#include "engine/render/PixelScale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ve {

namespace {

/// One source pixel's share of a destination pixel along one axis.
struct Tap {
    int source;
    float weight;
};

using AxisTaps = std::vector<std::vector<Tap>>;

/// Shrinking: the source pixels a destination pixel covers and their overlap (summing to 1).
std::vector<Tap> areaTaps(int sourceCount, int destCount, int i) {
    std::vector<Tap> taps;
    const float span = static_cast<float>(sourceCount) / destCount;
    const float start = i * span, end = (i + 1) * span;
    const int first = static_cast<int>(std::floor(start));
    const int last = std::min(sourceCount - 1, static_cast<int>(std::ceil(end)) - 1);
    for (int s = first; s <= last; ++s) {
        const float overlap = std::min(end, s + 1.f) - std::max(start, static_cast<float>(s));
        if (overlap > 0) taps.push_back({s, overlap / span});
    }
    return taps;
}

/// Enlarging: the two source pixels whose centres lie either side of the destination pixel's
/// centre, weighted by nearness (the edges repeat their outer pixel).
std::vector<Tap> linearTaps(int sourceCount, int destCount, int i) {
    const float centre = (i + 0.5f) * sourceCount / destCount - 0.5f;
    const float clamped = std::clamp(centre, 0.f, static_cast<float>(sourceCount - 1));
    const int first = static_cast<int>(std::floor(clamped));
    const int second = std::min(sourceCount - 1, first + 1);
    const float along = clamped - first;
    if (second == first || along <= 0) return {{first, 1.f}};
    return {{first, 1 - along}, {second, along}};
}

/// The taps of destination indices [from, to) of an axis scaled from sourceCount to destCount.
AxisTaps axisTaps(int sourceCount, int destCount, int from, int to) {
    AxisTaps taps;
    taps.reserve(to - from);
    for (int i = from; i < to; ++i)
        taps.push_back(destCount > sourceCount ? linearTaps(sourceCount, destCount, i)
                                               : areaTaps(sourceCount, destCount, i));
    return taps;
}

/// One source row resampled horizontally, premultiplied, 4 floats a pixel.
void resampleRow(const PixelBuffer& source, int row, const AxisTaps& taps, std::vector<float>& out) {
    std::fill(out.begin(), out.end(), 0.f);
    const uint8_t* line = &source.rgba[static_cast<std::size_t>(row) * source.width * 4];
    for (std::size_t x = 0; x < taps.size(); ++x) {
        float* d = &out[x * 4];
        for (const Tap& tap : taps[x]) {
            const uint8_t* p = line + tap.source * 4;
            const float alpha = p[3] / 255.f * tap.weight;
            d[0] += p[0] * alpha, d[1] += p[1] * alpha, d[2] += p[2] * alpha, d[3] += alpha;
        }
    }
}

/// Premultiplied sums back to straight 8-bit pixels.
void storeRow(const std::vector<float>& sum, uint8_t* d) {
    for (std::size_t x = 0; x * 4 < sum.size(); ++x, d += 4) {
        const float* s = &sum[x * 4];
        if (s[3] <= 0) continue;
        // The sums are never negative: rounding is adding a half and cutting.
        const float unpremultiply = 1 / s[3];
        for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(std::min(255.f, s[c] * unpremultiply + 0.5f));
        d[3] = static_cast<uint8_t>(std::min(255.f, s[3] * 255 + 0.5f));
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
    // Each source row the region reads is resampled across once, then the rows are combined.
    int firstRow = source.height, lastRow = -1;
    for (const std::vector<Tap>& taps : rows)
        for (const Tap& tap : taps) firstRow = std::min(firstRow, tap.source), lastRow = std::max(lastRow, tap.source);
    const std::size_t rowFloats = static_cast<std::size_t>(out.width) * 4;
    std::vector<float> across(rowFloats * static_cast<std::size_t>(std::max(0, lastRow - firstRow + 1)));
    std::vector<float> row(rowFloats), sum(rowFloats);
    for (int r = firstRow; r <= lastRow; ++r) {
        resampleRow(source, r, columns, row);
        std::copy(row.begin(), row.end(), across.begin() + static_cast<std::ptrdiff_t>((r - firstRow) * rowFloats));
    }
    for (int y = 0; y < out.height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.f);
        for (const Tap& tap : rows[y]) {
            const float* from = &across[(tap.source - firstRow) * rowFloats];
            for (std::size_t i = 0; i < rowFloats; ++i) sum[i] += from[i] * tap.weight;
        }
        storeRow(sum, &out.rgba[static_cast<std::size_t>(y) * out.width * 4]);
    }
    return out;
}

}  // namespace ve
