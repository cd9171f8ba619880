// Loading times, each on a fresh engine: level 100's loading screen until the game's first frame
// (after level 1, so the pictures all levels share are cached), and the first start's loading
// screen until it hands over to the next screen. Frames are paced as in a window; pictures decode on the loader threads
// meanwhile. The "ms" counters are the figures to watch.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>

#include "data/AssetFolders.h"
#include "data/GameTables.h"
#include "data/LevelModel.h"
#include "data/UserModel.h"
#include "engine/loop/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/render/TextureCache.h"
#include "gameplay/GameScene.h"
#include "harness/Harness.h"
#include "screens/LevelLoadingScene.h"
#include "screens/LoadingScene.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int FRAME_LIMIT = 60 * 30;
constexpr auto FRAME = std::chrono::microseconds(16667);

/// The first direct child of the running scene that is a T.
template <class T>
T* running(Harness& harness) {
    ve::Scene* scene = harness.runningScene();
    if (!scene) return nullptr;
    for (ve::Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

/// Shows the scene and steps frames paced at 60 a second, as a window runs them, until done()
/// holds; the frames it took.
int runUntil(Harness& harness, ve::Scene* scene, const std::function<bool(Harness&)>& done) {
    harness.runScene(scene);
    harness.step();  // the scene takes over
    int frames = 1;
    for (; frames < FRAME_LIMIT && !done(harness); ++frames) {
        const auto frameStart = Clock::now();
        harness.step();
        harness.director()->getTextureCache()->deliverUntil(frameStart + FRAME);
    }
    return frames;
}

bool gameRunning(Harness& harness) { return running<GameScene>(harness) != nullptr; }

/// A level's loading screen (not the player's first level).
ve::Scene* levelLoading(int level) {
    UserModel::getInstance()->setIsFirstOpen(false);
    LevelModel::getInstance()->setLevel(level);
    return LevelLoadingScene::createScene(LEVEL_ENEMY_TYPES[level]);
}

/// Milliseconds from showing make()'s scene until done() holds, with a fresh engine each time
/// on which warmUp ran first (untimed).
void timeLoading(benchmark::State& state, const std::function<void(Harness&)>& warmUp,
                 const std::function<ve::Scene*()>& make, const std::function<bool(Harness&)>& done) {
    double totalMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto harness = std::make_unique<Harness>(ve::Size(1920, 1080));
        ve::FileUtils::getInstance().setSearchResolutionsOrder(assetSubFolders());
        // Windows deliver pictures as they come rather than waiting for each frame's requests.
        ve::TextureCache* textures = harness->director()->getTextureCache();
        textures->setDeliverInNextFrame(false);
        warmUp(*harness);
        const std::size_t decodedBefore = textures->getDecodeCount();
        ve::Scene* scene = make();
        state.ResumeTiming();
        const auto start = Clock::now();
        state.counters["frames"] = runUntil(*harness, scene, done);
        totalMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.counters["decoded"] = static_cast<double>(textures->getDecodeCount() - decodedBefore);
        state.PauseTiming();
        harness.reset();
        state.ResumeTiming();
    }
    state.counters["ms"] = totalMs / static_cast<double>(state.iterations());
}

/// Level 100 from level select, in a session that has played level 1 (so the pictures every
/// level shares are in memory, as they are whenever level 100 is reached).
void BM_Level100Loading(benchmark::State& state) {
    timeLoading(
        state, [](Harness& h) { runUntil(h, levelLoading(1), gameRunning); }, [] { return levelLoading(100); },
        [](Harness& h) { return running<LevelLoadingScene>(h) == nullptr && gameRunning(h); });
}

void BM_FirstStartLoading(benchmark::State& state) {
    timeLoading(
        state, [](Harness&) {}, [] { return LoadingScene::createScene(); },
        [](Harness& h) { return running<LoadingScene>(h) == nullptr; });
}

}  // namespace

BENCHMARK(BM_Level100Loading)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstStartLoading)->Iterations(5)->Unit(benchmark::kMillisecond);
