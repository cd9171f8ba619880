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

/// For every destination index, the source indices it covers and their overlap (summing to 1).
std::vector<std::vector<Tap>> axisTaps(int sourceCount, int destCount) {
    std::vector<std::vector<Tap>> taps(destCount);
    float span = static_cast<float>(sourceCount) / destCount;
    for (int i = 0; i < destCount; ++i) {
        float start = i * span, end = (i + 1) * span;
        int first = static_cast<int>(std::floor(start));
        int last = std::min(sourceCount - 1, static_cast<int>(std::ceil(end)) - 1);
        for (int s = first; s <= last; ++s) {
            float overlap = std::min(end, s + 1.f) - std::max(start, static_cast<float>(s));
            if (overlap > 0) taps[i].push_back({s, overlap / span});
        }
    }
    return taps;
}

/// One source row resampled horizontally, premultiplied, 4 floats a pixel.
void resampleRow(const PixelBuffer& source, int row, const std::vector<std::vector<Tap>>& taps, std::vector<float>& out) {
    std::fill(out.begin(), out.end(), 0.f);
    const uint8_t* line = &source.rgba[static_cast<std::size_t>(row) * source.width * 4];
    for (std::size_t x = 0; x < taps.size(); ++x) {
        float* d = &out[x * 4];
        for (const Tap& tap : taps[x]) {
            const uint8_t* p = line + tap.source * 4;
            float alpha = p[3] / 255.f * tap.weight;
            d[0] += p[0] * alpha, d[1] += p[1] * alpha, d[2] += p[2] * alpha, d[3] += alpha;
        }
    }
}

}  // namespace

PixelBuffer resamplePixels(const PixelBuffer& source, int width, int height) {
    PixelBuffer out;
    if (source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0) return out;
    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    auto columns = axisTaps(source.width, width);
    auto rows = axisTaps(source.height, height);
    std::vector<float> row(static_cast<std::size_t>(width) * 4), sum(row.size());
    for (int y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.f);
        for (const Tap& tap : rows[y]) {
            resampleRow(source, tap.source, columns, row);
            for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += row[i] * tap.weight;
        }
        uint8_t* d = &out.rgba[static_cast<std::size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x, d += 4) {
            const float* s = &sum[static_cast<std::size_t>(x) * 4];
            if (s[3] <= 0) continue;
            for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(std::clamp(std::lround(s[c] / s[3]), 0l, 255l));
            d[3] = static_cast<uint8_t>(std::clamp(std::lround(s[3] * 255), 0l, 255l));
        }
    }
    return out;
}

}  // namespace ve
