#pragma once
// Small asset files the simulation tests write into a temporary folder.
#include <string>

namespace simtest {

/// A fresh folder under the system's temp folder, added in front of the file lookup's roots.
std::string makeAssetFolder(const std::string& name);
/// Writes a silent 16-bit mono WAV of this length; returns its full path.
std::string writeWav(const std::string& folder, const std::string& name, double seconds);
/// Writes a text file; returns its full path.
std::string writeText(const std::string& folder, const std::string& name, const std::string& text);

}  // namespace simtest
