#pragma once
// Every run keeps its replay as it goes, so that a crash or a bug report can play it again.
#include <cstdio>
#include <memory>
#include <string>

#include "app/crash/KeptFrame.h"
#include "app/crash/ReportWriter.h"
#include "app/replay/FlightJournal.h"
#include "engine/loop/FrameTicker.h"

class ReplayRecorder;
namespace ve {
class Renderer;
}

/// Keeps a run's replay in memory and in "replays/" of the data folder (the newest KEPT_RUNS runs,
/// RUN_BYTES each at most), keeps the frame drawn once a second, and writes a report folder on a
/// crash or when asked. One at a time; not copyable.
class FlightRecorder {
public:
    static constexpr size_t KEPT_RUNS = 5;
    /// Five runs of this size make 20 MB.
    static constexpr size_t RUN_BYTES = 4 * 1000 * 1000;
    /// Frames between two kept pictures.
    static constexpr unsigned PICTURE_INTERVAL = 60;
    static constexpr const char* REPLAY_FOLDER = "replays";

    FlightRecorder();
    ~FlightRecorder();
    FlightRecorder(const FlightRecorder&) = delete;
    FlightRecorder& operator=(const FlightRecorder&) = delete;

    /// Starts keeping what recorder writes (call before the recorder opens or starts), in dataFolder
    /// (ending with '/'), after removing older runs beyond the limits, and catches crashes from now.
    /// The recorder must outlive stop().
    void start(ReplayRecorder& recorder, const std::string& dataFolder);
    /// Follows the recorder's clock and keeps pictures from the next step on.
    void attach();
    /// Writes a bug report now, with the frame as it is drawn now; its folder, or "" when it
    /// cannot be written.
    std::string saveBugReport();
    /// Stops catching crashes, lets go of the recorder and closes the file.
    void stop();
    /// The run's replay file ("" before start).
    const std::string& getPath() const { return path_; }
    const FlightJournal& getJournal() const { return journal_; }

private:
    void keep(const std::string& text);
    void tick();
    void observe(ve::Renderer& renderer);
    void keepPicture(ve::Renderer& renderer);
    /// Tells the writer where the run is: the replay's ticks and the game's steps so far.
    void updateClock();
    static void onCrash(int signal);

    FlightJournal journal_{RUN_BYTES};
    KeptFrame frame_;
    std::unique_ptr<ReportWriter> writer_;
    ve::FrameTicker ticker_;
    std::FILE* file_ = nullptr;
    std::string path_;
    std::string dataFolder_;
    ReplayRecorder* recorder_ = nullptr;  ///< not owned; its line observer is this until stop
    ve::Renderer* observed_ = nullptr;
    bool pictureWanted_ = false;
};
