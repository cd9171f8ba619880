#pragma once
// What a recorded or replayed run changes about how the game starts.
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/replay/ReplayLog.h"

class Host;

/// The host a run gets: "recording" headless, "desktop" in a window, "desktop-no-video" in a window
/// with VELMORA_NO_VIDEO=1.
std::string hostKindFor(const ve::LaunchOptions& launch);
/// A host of that kind (a recording host for a kind it does not know).
std::unique_ptr<Host> makeHost(const std::string& kind);

/// The generator's seed in a run that never seeds it, as the C library defines it.
inline constexpr unsigned UNSEEDED = 1;
/// The header of a recording of this run. With pickSeed, gives the run a seed first when it has none
/// (--record); without, an unseeded run stays unseeded and says UNSEEDED, which replays it alike
/// (the replay a window run keeps for its reports).
ReplayLog recordingHeader(CommandLine& commandLine, const std::string& hostKind, bool pickSeed = true);

/// Starts the run the way the recorded one started: its seed, window size and level (its length is
/// the player's to keep). False, with the reason, when the replay was made by another version and
/// anyVersion is not set.
bool applyReplay(const ReplayLog& log, bool anyVersion, CommandLine& commandLine, std::string& error);
