// A scenery tile (512 columns of the art's 1080 rows, see-through above its hills) resampled to
// the window's scale, as each copy of a picture is made: shrunk for 1280x720, enlarged for
// 2560x1440 and 3840x2160. "per_pixel_ns" is the time per pixel made; "over_copy" the time against
// copying the same bytes once (the loading screen and a level's first hand-over pay this per picture).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "engine/render/PixelScale.h"

namespace {

using Clock = std::chrono::steady_clock;

ve::PixelBuffer sceneryTile() {
    ve::PixelBuffer tile;
    tile.width = 512;
    tile.height = 1080;
    tile.rgba.resize(static_cast<std::size_t>(tile.width) * tile.height * 4);
    for (int y = 0; y < tile.height; ++y) {
        for (int x = 0; x < tile.width; ++x) {
            uint8_t* p = &tile.rgba[(static_cast<std::size_t>(y) * tile.width + x) * 4];
            const int hill = 400 + (x * 7) % 120;
            p[0] = static_cast<uint8_t>(120 + y / 9);
            p[1] = static_cast<uint8_t>(90 + x / 4);
            p[2] = 60;
            p[3] = static_cast<uint8_t>(y < hill ? 0 : y < hill + 3 ? 90 : 255);
        }
    }
    return tile;
}

void BM_ResampleSceneryTile(benchmark::State& state) {
    const ve::PixelBuffer tile = sceneryTile();
    const double scale = static_cast<double>(state.range(0)) / 3;
    const int width = static_cast<int>(tile.width * scale), height = static_cast<int>(tile.height * scale);
    std::vector<uint8_t> copy(static_cast<std::size_t>(width) * height * 4);
    const std::vector<uint8_t> from(copy.size(), 7);
    Clock::duration resampling{}, copying{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ve::PixelBuffer made = ve::resamplePixels(tile, width, height);
        benchmark::DoNotOptimize(made.rgba.data());
        const auto t1 = Clock::now();
        std::memcpy(copy.data(), from.data(), copy.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        resampling += t1 - t0;
        copying += t2 - t1;
    }
    const double pixels = static_cast<double>(width) * height * static_cast<double>(state.iterations());
    state.counters["per_pixel_ns"] = std::chrono::duration<double, std::nano>(resampling).count() / pixels;
    state.counters["over_copy"] =
        copying.count() > 0 ? static_cast<double>(resampling.count()) / static_cast<double>(copying.count()) : 0;
}

}  // namespace

// Thirds of the art's scale: 2/3 (1280x720), 4/3 (2560x1440), 2 (3840x2160).
BENCHMARK(BM_ResampleSceneryTile)->Arg(2)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);
