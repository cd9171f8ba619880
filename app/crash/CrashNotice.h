#pragma once
// On the start after a crash, the player is told once that the game stopped and where its report is.
#include <string>

/// The notice for a crash report kept in folder: what happened, where, and a button that opens it.
struct Notice;
Notice crashNoticeFor(const std::string& folder);

/// When the data folder (ending with '/') holds a crash report the player was not told about,
/// queues its notice and remembers that it was told. True when it did.
bool postCrashNoticeOnce(const std::string& dataFolder);
