// The busiest frame of level 50 drawn by the software renderer, against one opaque full-screen
// copy on the same renderer in the same run, at 1920x1080, 2560x1080 and 1280x720. The "ratio"
// counter (level frame / full-screen copy) is the figure to watch.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "LevelRun.h"

namespace {

constexpr int LEVEL = 50;
constexpr int SAMPLE_EVERY = 15;  // frames between the frames timed while looking for the busiest
constexpr int LEVEL_FRAMES = 60 * 40;

using Clock = std::chrono::steady_clock;

using LevelRun = bench::LevelRun;

/// The frame of the level that takes longest to draw (sampled), found once per size.
int busiestFrame(ve::Size size) {
    LevelRun run(LEVEL, size);
    int busiest = 0;
    Clock::duration longest{};
    bool over = false;
    GameScene::setHandOverObserver([&over](GameScene&, bool) { over = true; });
    for (int frame = 2; frame <= LEVEL_FRAMES && !over; ++frame) {
        run.harness.step();
        if (frame % SAMPLE_EVERY != 0) continue;
        run.draw();  // pictures seen for the first time are prepared here, not timed
        const auto t0 = Clock::now();
        run.draw();
        const auto spent = Clock::now() - t0;
        if (spent > longest) {
            longest = spent;
            busiest = frame;
        }
    }
    GameScene::setHandOverObserver(nullptr);
    return busiest;
}

void BM_LevelFrameOverFullScreenCopy(benchmark::State& state) {
    const ve::Size size(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)));
    const int frame = busiestFrame(size);
    LevelRun run(LEVEL, size);
    run.harness.step(frame);
    run.draw();
    SDL_Renderer* sdl = run.renderer->getSdlRenderer();
    SDL_Texture* copy = bench::opaqueFullScreen(sdl);
    Clock::duration level{}, full{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        run.draw();
        const auto t1 = Clock::now();
        SDL_RenderCopy(sdl, copy, nullptr, nullptr);
        SDL_RenderFlush(sdl);
        const auto t2 = Clock::now();
        level += t1 - t0;
        full += t2 - t1;
    }
    SDL_DestroyTexture(copy);
    const double n = static_cast<double>(state.iterations());
    state.counters["frame"] = frame;
    state.counters["level_ms"] = std::chrono::duration<double, std::milli>(level).count() / n;
    state.counters["copy_ms"] = std::chrono::duration<double, std::milli>(full).count() / n;
    state.counters["ratio"] = full.count() > 0 ? static_cast<double>(level.count()) / full.count() : 0;
}

}  // namespace

BENCHMARK(BM_LevelFrameOverFullScreenCopy)
    ->Args({1920, 1080})
    ->Args({2560, 1080})
    ->Args({1280, 720})
    ->Unit(benchmark::kMillisecond);
