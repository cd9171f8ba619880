#pragma once
// The replay file: everything from outside that changed a run, one event a line.
#include <optional>
#include <string>
#include <vector>

#include "app/NativeCallbacks.h"
#include "engine/input/InputEvent.h"

/// One thing from outside, at the frame it reached the game.
struct ReplayEvent {
    enum Kind { INPUT, FOCUS, SIZE, HOST, CLOCK };
    unsigned frame = 0;
    Kind kind = INPUT;
    ve::InputEvent input;     ///< INPUT
    bool background = false;  ///< FOCUS: true on going to the background
    int width = 0;            ///< SIZE, in points
    int height = 0;
    HostAnswer answer;    ///< HOST
    long long clock = 0;  ///< CLOCK: the seconds since 1970 that the date was read from
};

/// A whole replay file.
struct ReplayLog {
    std::string version;  ///< the program's version that made it
    unsigned seed = 0;
    int width = 1280;  ///< the window's size at the start, in points
    int height = 720;
    /// "desktop", "desktop-no-video" or "recording": the host the run had.
    std::string host = "recording";
    /// The level started straight from the command line, if any.
    std::optional<int> level;
    std::vector<ReplayEvent> events;  ///< in the order they happened
    /// The number of frames the run lasted; empty when the file ends before its last line.
    std::optional<unsigned> frames;
};

/// The header lines ("velmora-replay 1", "version ...", "seed ...", "size WxH", "host ...",
/// optionally "level N"), each ending in a newline.
std::string formatReplayHeader(const ReplayLog& log);
/// "frame 12 input touch-began 640 360 0", "frame 30 focus background", "frame 40 size 1600x600",
/// "frame 50 host onAdmobRewarded 100", "frame 51 host setCoinPackagePrice 1 $1.99",
/// "frame 60 clock 1766505600"; with a newline.
std::string formatReplayEvent(const ReplayEvent& event);
/// "end 1234": the run lasted 1234 frames.
std::string formatReplayEnd(unsigned frames);

/// Reads a replay file's text. False with "line N: reason" in error for a line that cannot be read;
/// a last line cut short (no newline at its end) is left out, as is everything after "end".
bool parseReplayLog(const std::string& text, ReplayLog& out, std::string& error);
