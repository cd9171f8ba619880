// Level 50 with the built-in player at every window size the game meets, every frame drawn by the
// software renderer on one core, each size in a child process of its own so its peak memory is its
// own. Per size: the draw per frame ÷ one opaque copy of the whole window (the mean, and the
// busiest second's), the peak memory of the process and of its pictures, the pictures decoded
// again from their files during play, and the frame rate the level runs at uncapped (stepping and
// drawing, nothing else).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "LevelRun.h"
#include "engine/render/PictureMemory.h"

namespace {

constexpr int LEVEL = 50;
constexpr int MAX_FRAMES = 60 * 60;
constexpr int SECOND = 60;
constexpr int COPIES_A_SECOND = 5;

using Clock = std::chrono::steady_clock;

struct SizeFigures {
    double meanRatio = 0, busiestRatio = 0, uncappedFps = 0, copyMs = 0, meanDrawMs = 0;
    double picturePeakMiB = 0;
    int frames = 0;
    /// Pictures decoded again from their files while the level ran (their pixels had been let go).
    int decodedAgain = 0;
};

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

/// One full-window copy, timed a few times a second between frames (the same machine state as the
/// frames around it); the median counts.
double copyMedianMs(const std::vector<double>& samples) {
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty() ? 0 : sorted[sorted.size() / 2];
}

SizeFigures measure(ve::Size size) {
    bench::LevelRun run(LEVEL, size);
    const std::size_t decodedAgainAtStart = ve::PictureMemory::getInstance().getDecodedAgainCount();
    bool over = false;
    GameScene::setHandOverObserver([&over](GameScene&, bool) { over = true; });
    SDL_Renderer* sdl = run.renderer->getSdlRenderer();
    SDL_Texture* copy = bench::opaqueFullScreen(sdl);
    std::vector<double> draws, copies;
    Clock::duration stepping{};
    for (int frame = 0; frame < MAX_FRAMES && !over; ++frame) {
        const auto t0 = Clock::now();
        run.harness.step();
        const auto t1 = Clock::now();
        run.draw();
        const auto t2 = Clock::now();
        stepping += t1 - t0;
        draws.push_back(ms(t2 - t1));
        if (frame % SECOND != SECOND - 1) continue;
        for (int i = 0; i < COPIES_A_SECOND; ++i) {
            const auto c0 = Clock::now();
            SDL_RenderCopy(sdl, copy, nullptr, nullptr);
            SDL_RenderFlush(sdl);
            copies.push_back(ms(Clock::now() - c0));
        }
    }
    GameScene::setHandOverObserver(nullptr);
    SDL_DestroyTexture(copy);
    SizeFigures figures;
    figures.frames = static_cast<int>(draws.size());
    figures.copyMs = copyMedianMs(copies);
    double total = 0, busiest = 0;
    for (std::size_t start = 0; start < draws.size(); start += SECOND) {
        const std::size_t end = std::min(draws.size(), start + SECOND);
        double second = 0;
        for (std::size_t i = start; i < end; ++i) second += draws[i];
        total += second;
        if (end - start == SECOND) busiest = std::max(busiest, second / SECOND);
    }
    figures.meanDrawMs = draws.empty() ? 0 : total / draws.size();
    if (figures.copyMs > 0) {
        figures.meanRatio = figures.meanDrawMs / figures.copyMs;
        figures.busiestRatio = busiest / figures.copyMs;
    }
    const double seconds = (total + ms(stepping)) / 1000;
    figures.uncappedFps = seconds > 0 ? figures.frames / seconds : 0;
    figures.picturePeakMiB = ve::PictureMemory::getInstance().getPeak() / 1048576.0;
    figures.decodedAgain =
        static_cast<int>(ve::PictureMemory::getInstance().getDecodedAgainCount() - decodedAgainAtStart);
    return figures;
}

/// The size measured in a child process; its peak resident memory comes back with its figures.
bool measureInChild(ve::Size size, SizeFigures& figures, double& peakMiB) {
    int channel[2];
    if (pipe(channel) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(channel[0]);
        const SizeFigures measured = measure(size);
        const bool sent = write(channel[1], &measured, sizeof measured) == static_cast<ssize_t>(sizeof measured);
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    const bool got = read(channel[0], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
    close(channel[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    peakMiB = usage.ru_maxrss / 1024.0;
    return got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_LevelDrawAtWindowSize(benchmark::State& state) {
    const ve::Size size(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)));
    SizeFigures figures;
    double peakMiB = 0;
    for (auto _ : state) {
        if (!measureInChild(size, figures, peakMiB)) state.SkipWithError("the measuring child failed");
    }
    state.counters["busiest"] = figures.busiestRatio;
    state.counters["mean"] = figures.meanRatio;
    state.counters["draw_ms"] = figures.meanDrawMs;
    state.counters["copy_ms"] = figures.copyMs;
    state.counters["fps"] = figures.uncappedFps;
    state.counters["peak_MiB"] = peakMiB;
    state.counters["pictures_MiB"] = figures.picturePeakMiB;
    state.counters["frames"] = figures.frames;
    state.counters["decoded_again"] = figures.decodedAgain;
}

}  // namespace

BENCHMARK(BM_LevelDrawAtWindowSize)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({2560, 1440})
    ->Args({3840, 2160})
    ->Args({1080, 1920})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
