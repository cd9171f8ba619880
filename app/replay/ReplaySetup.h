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

/// The header of a recording of this run. Gives the run a seed first when it has none, so that the
/// recording can say which one it had.
ReplayLog recordingHeader(CommandLine& commandLine, const std::string& hostKind);

/// Starts the run the way the recorded one started: its seed, window size and level (its length is
/// the player's to keep). False, with the reason, when the replay was made by another version and
/// anyVersion is not set.
bool applyReplay(const ReplayLog& log, bool anyVersion, CommandLine& commandLine, std::string& error);
