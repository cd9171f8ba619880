#pragma once
// Small asset files the simulation tests write into a temporary folder.
#include <string>

namespace simtest {

/// Puts folder in front of the file lookup's roots (tests write their assets there); returns it.
std::string useAssetFolder(const std::string& folder);
/// Writes a silent 16-bit mono WAV of this length; returns its full path.
std::string writeWav(const std::string& folder, const std::string& name, double seconds);
/// Writes an opaque white PNG; false when it cannot be saved.
bool writePng(const std::string& folder, const std::string& name, int width, int height);
/// Writes a text file; returns its full path.
std::string writeText(const std::string& folder, const std::string& name, const std::string& text);

}  // namespace simtest
