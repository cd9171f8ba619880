// What keeping a run for a crash report costs a window's frame: level 50 at 1280x720, stepped and
// drawn every frame as a window does, in blocks of a second with the flight recorder on and off in
// turn (its once-a-second kept frame included). "share_of_frame" is its cost per frame over the
// 1/60 s a frame may take (goal: under 0.01), "keep_share_of_frame" that of the kept picture alone,
// timed by itself (the block difference is within the noise of a frame); "line_us" is what one replay line costs to
// keep in memory and flush to its file, "replay_bytes_per_hour" how fast a run of taps fills its 4 MB.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "LevelRun.h"
#include "app/crash/KeptFrame.h"
#include "app/replay/FlightJournal.h"
#include "app/replay/FlightRecorder.h"
#include "app/replay/ReplayLog.h"
#include "app/replay/ReplayRecorder.h"

namespace {

constexpr int LEVEL = 50;
constexpr int BLOCK = 60;  // frames: one kept picture a block
constexpr double FRAME_SECONDS = 1.0 / 60;
/// A tap a second, each a press and a release: a busy player.
constexpr int LINES_A_SECOND = 2;

using Clock = std::chrono::steady_clock;

Clock::duration runBlock(bench::LevelRun& run) {
    const auto t0 = Clock::now();
    for (int i = 0; i < BLOCK; ++i) {
        run.harness.director()->requestDraw();
        run.harness.step();
    }
    return Clock::now() - t0;
}

void BM_FlightRecorderShareOfAFrame(benchmark::State& state) {
    bench::LevelRun run(LEVEL, ve::Size(1280, 720));
    run.harness.step(BLOCK);  // the level's pictures are prepared before anything is timed
    ReplayLog header;
    header.version = VELMORA_VERSION;
    Clock::duration with{}, without{};
    long blocks = 0;
    for (auto _ : state) {
        // In turn which block goes first, so that the level getting busier weighs on both alike.
        if (blocks % 2 == 0) without += runBlock(run);
        ReplayRecorder recorder;
        FlightRecorder flight;
        flight.start(recorder, run.harness.tempDataDir());
        recorder.start(header);
        flight.attach();
        with += runBlock(run);
        flight.stop();
        if (blocks % 2 == 1) without += runBlock(run);
        ++blocks;
    }
    const double frames = static_cast<double>(blocks) * BLOCK;
    const double extra = std::chrono::duration<double>(with - without).count() / frames;
    // The kept picture by itself, the recorder's one cost that grows with the window.
    KeptFrame kept;
    const auto t0 = Clock::now();
    constexpr int KEEPS = 20;
    for (int i = 0; i < KEEPS; ++i) kept.keep(*run.renderer, static_cast<unsigned>(i));
    const double keep = std::chrono::duration<double>(Clock::now() - t0).count() / KEEPS;
    state.counters["frame_ms"] = std::chrono::duration<double, std::milli>(without).count() / frames;
    state.counters["flight_us"] = extra * 1e6;
    state.counters["share_of_frame"] = extra / FRAME_SECONDS;
    state.counters["keep_picture_ms"] = keep * 1e3;
    state.counters["keep_share_of_frame"] = keep / BLOCK / FRAME_SECONDS;
}

void BM_FlightRecorderLine(benchmark::State& state) {
    FlightJournal journal(FlightRecorder::RUN_BYTES);
    std::FILE* file = std::tmpfile();
    ReplayEvent event;
    event.kind = ReplayEvent::INPUT;
    event.input = {ve::InputKind::TOUCH_BEGAN, ve::Vec2(640.5f, 360.25f), 0};
    size_t bytes = 0;
    Clock::duration spent{};
    for (auto _ : state) {
        event.frame += 30;
        const std::string line = formatReplayEvent(event);
        const auto t0 = Clock::now();
        // As the recorder keeps a line: in memory, then flushed to its file.
        if (!journal.append(line)) {
            state.SkipWithError("the journal filled up");
            break;
        }
        std::fputs(line.c_str(), file);
        std::fflush(file);
        spent += Clock::now() - t0;
        bytes += line.size();
    }
    std::fclose(file);
    const double lines = static_cast<double>(state.iterations());
    state.counters["line_us"] = std::chrono::duration<double, std::micro>(spent).count() / lines;
    state.counters["replay_bytes_per_hour"] = bytes / lines * LINES_A_SECOND * 3600;
    state.counters["hours_in_a_run"] = FlightRecorder::RUN_BYTES / (bytes / lines * LINES_A_SECOND * 3600);
}

}  // namespace

BENCHMARK(BM_FlightRecorderShareOfAFrame)->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlightRecorderLine)->Iterations(20000)->Unit(benchmark::kMicrosecond);
