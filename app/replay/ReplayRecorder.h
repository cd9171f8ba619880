#pragma once
// Writes a replay file as the game runs.
#include <cstdio>
#include <functional>
#include <string>

#include "app/replay/ReplayLog.h"
#include "engine/base/Geometry.h"

namespace ve {
class Application;
}

/// Writes the header at once and then every outside event as it reaches the game, each line flushed
/// so that a run that is killed keeps everything up to its last whole line. Not copyable.
class ReplayRecorder {
public:
    ReplayRecorder() = default;
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    /// Creates the file and writes the header. False, with the reason, when it cannot be written.
    bool open(const std::string& path, const ReplayLog& header, std::string& error);
    /// Starts a recording without a file of its own: only the line observer keeps it.
    void start(const ReplayLog& header);
    /// Receives every text the recording writes (the header, each line, the end), file or not.
    /// Set it before open or start.
    void setLineObserver(std::function<void(const std::string& text)> observer) { lineObserver_ = std::move(observer); }
    bool isRecording() const { return recording_; }
    /// The tick events are recorded at now: the replay's clock (0 before attach).
    unsigned currentTick() const;
    /// Starts recording the app's input, focus changes, window sizes, host answers and clock reads.
    void attach(ve::Application& app);
    /// Writes the end line with the frames run and stops recording.
    void finish();

private:
    void write(ReplayEvent event);
    void emit(const std::string& text);
    std::FILE* file_ = nullptr;
    bool recording_ = false;
    std::function<void(const std::string&)> lineObserver_;
    ve::Application* app_ = nullptr;
    ve::Size size_;
};
