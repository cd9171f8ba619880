#pragma once
// The reports and flight recordings in the data folder: which there are, which go, which was told.
#include <cstdint>
#include <string>
#include <vector>

namespace reports {

/// The names in folder that start with prefix, oldest first (their names carry a time stamp).
std::vector<std::string> listOldestFirst(const std::string& folder, const std::string& prefix);
/// Removes the oldest entries of folder with the prefix (files or folders with everything in them)
/// until at most keep are left and they take at most bytes together.
void removeOldest(const std::string& folder, const std::string& prefix, size_t keep, std::uintmax_t bytes);
/// The bytes a file or a folder with everything in it takes (0 when it is not there).
std::uintmax_t bytesOf(const std::string& path);

/// The newest crash report in the data folder (ending with '/') if it was not told about yet: its
/// path without a trailing '/', else "".
std::string untoldCrashReport(const std::string& dataFolder);
/// Remembers, in the report's folder, that the player was told about it.
void markTold(const std::string& reportFolder);

/// The names of report folders: "crash-YYYYMMDD-HHMMSS", "bug-YYYYMMDD-HHMMSS".
inline constexpr const char* CRASH_PREFIX = "crash-";
inline constexpr const char* BUG_PREFIX = "bug-";
/// A kind of report keeps its newest this many.
inline constexpr size_t KEPT_REPORTS = 5;

}  // namespace reports
