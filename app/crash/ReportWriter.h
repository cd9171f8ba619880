#pragma once
// Writes a report folder (the replay so far, the last frame, the log's last lines, the version,
// the machine and a backtrace) with async-signal-safe code, so that a crash handler can use it.
#include <atomic>
#include <cstddef>
#include <string>

class FlightJournal;
class KeptFrame;

/// What a report is made of, prepared on the main thread while the game runs. Not copyable.
class ReportWriter {
public:
    /// Reports go into dataFolder (ending with '/'), the replay from journal, the picture from
    /// frame (either may be null).
    ReportWriter(const std::string& dataFolder, const FlightJournal* journal, const KeptFrame* frame);
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;

    /// The machine's description for the next report (main thread).
    void setMachine(const std::string& text);
    /// Where the run is: the replay's ticks (a report's replay ends there) and the game's steps.
    void setClock(unsigned ticks, unsigned steps) {
        steps_.store(steps, std::memory_order_relaxed);
        ticks_.store(ticks, std::memory_order_release);
    }

    /// Writes "<prefix>YYYYMMDD-HHMMSS/" (local time; "-2" and so on after it when taken) in the data
    /// folder: run.replay, last-frame.png, log.txt, report.txt, and backtrace.txt for a crash
    /// (signal not 0). The folder's path goes into path (NUL-terminated, cut at size). False when
    /// the folder cannot be made. Async-signal-safe.
    bool write(const char* prefix, int signal, char* path, size_t size) const;

    /// The files of a report folder.
    static constexpr const char* REPLAY_FILE = "run.replay";
    static constexpr const char* PICTURE_FILE = "last-frame.png";
    static constexpr const char* LOG_FILE = "log.txt";
    static constexpr const char* ABOUT_FILE = "report.txt";
    static constexpr const char* BACKTRACE_FILE = "backtrace.txt";

private:
    bool makeFolder(const char* prefix, char* folder, size_t size) const;
    void writeReplay(const char* folder) const;
    void writeAbout(const char* folder, int signal) const;

    char dataFolder_[2048] = {};
    long utcOffset_ = 0;  ///< seconds east of UTC when the run started
    const FlightJournal* journal_;
    const KeptFrame* frame_;
    char machine_[2][512] = {};
    std::atomic<int> machineShown_{0};
    std::atomic<unsigned> ticks_{0};
    std::atomic<unsigned> steps_{0};
};
