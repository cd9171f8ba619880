#pragma once
// The looks of the scenery across the hundred levels: each its own sky, hills, trees and ground.
#include <string>
#include <vector>

/// One look: the far, middle and near scenery pictures and the ground tile.
struct SceneryTheme {
    const char* name;
    const char* layers[3];
    const char* ground;
};

/// The day look of the first ten levels, which every screen outside a level shows too.
const SceneryTheme& daySceneryTheme();
/// The look of a level: day for 1–10, dusk for 11–30, desert for 31–50, snow for 51–70, night
/// for 71–100 (levels out of range take the nearest end).
const SceneryTheme& sceneryThemeForLevel(int level);
/// The four pictures of a look.
std::vector<std::string> sceneryThemePictures(const SceneryTheme& theme);
