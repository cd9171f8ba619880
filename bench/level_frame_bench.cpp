// The busiest frame of level 50 drawn by the software renderer, against one opaque full-screen
// copy on the same renderer in the same run, at 1920x1080, 2560x1080 and 1280x720. The "ratio"
// counter (level frame / full-screen copy) is the figure to watch.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "app/AppDelegate.h"
#include "data/AssetFolders.h"
#include "engine/loop/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/RenderView.h"
#include "engine/render/SdlRenderer.h"
#include "gameplay/GameScene.h"
#include "gameplay/LevelLaunch.h"
#include "harness/Harness.h"

namespace {

constexpr int LEVEL = 50;
constexpr int SAMPLE_EVERY = 15;   // frames between the frames timed while looking for the busiest
constexpr int LEVEL_FRAMES = 60 * 40;

using Clock = std::chrono::steady_clock;

/// A headless level-50 run with the built-in player, at a given screen size.
struct LevelRun {
    explicit LevelRun(ve::Size size) : harness(size) {
        std::srand(1);
        ve::FileUtils::getInstance().setSearchResolutionsOrder(assetSubFolders());
        // Laid out for the window as the game does at launch.
        ve::Director* director = harness.director();
        director->getRenderView()->setDesignSize(AppDelegate::designSizeFor(size));
        director->setContentScaleFactor(AppDelegate::contentScaleFor(director->getVisibleSize()));
        harness.runScene(createLevelLaunchScene(LEVEL, true));
        renderer = dynamic_cast<ve::SdlRenderer*>(harness.renderer());
        // The built-in player's own observer (set in its first frame) would end the run with the level.
        harness.step();
        GameScene::setHandOverObserver(nullptr);
    }
    void draw() { renderer->renderScene(*harness.runningScene()); }

    Harness harness;
    ve::SdlRenderer* renderer = nullptr;
};

/// The frame of the level that takes longest to draw (sampled), found once per size.
int busiestFrame(ve::Size size) {
    LevelRun run(size);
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

/// An opaque picture the size of the frame, in the offscreen surface's format.
SDL_Texture* opaqueFullScreen(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * h, 0xff336699u);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return texture;
}

void BM_LevelFrameOverFullScreenCopy(benchmark::State& state) {
    const ve::Size size(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)));
    const int frame = busiestFrame(size);
    LevelRun run(size);
    run.harness.step(frame);
    run.draw();
    SDL_Renderer* sdl = run.renderer->getSdlRenderer();
    SDL_Texture* copy = opaqueFullScreen(sdl);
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
