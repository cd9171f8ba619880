/*
 * Holds the fixed table of looks and picks one by level; the references handed out point into that
 * table, so they stay valid while the program runs.
 */
#include "gameplay/world/SceneryTheme.h"

#include <iterator>

namespace {

const SceneryTheme THEMES[] = {
    {"day", {"bg_layer1.png", "bg_layer2.png", "bg_layer3.png"}, "slice18.png"},
    {"dusk", {"bg_dusk_layer1.png", "bg_dusk_layer2.png", "bg_dusk_layer3.png"}, "slice18_dusk.png"},
    {"desert", {"bg_desert_layer1.png", "bg_desert_layer2.png", "bg_desert_layer3.png"}, "slice18_desert.png"},
    {"snow", {"bg_snow_layer1.png", "bg_snow_layer2.png", "bg_snow_layer3.png"}, "slice18_snow.png"},
    {"night", {"bg_night_layer1.png", "bg_night_layer2.png", "bg_night_layer3.png"}, "slice18_night.png"},
};

/// The last level of each look, in the order of THEMES.
constexpr int LAST_LEVEL[] = {10, 30, 50, 70, 100};
// The tables are paired by index, so a new look needs its last level too.
static_assert(std::size(LAST_LEVEL) == std::size(THEMES));

}  // namespace

const SceneryTheme& daySceneryTheme() { return THEMES[0]; }

const SceneryTheme& sceneryThemeForLevel(int level) {
    // The first bound not below the level wins: 11 fails 10 and passes 30, so dusk; 0 gives day.
    for (std::size_t i = 0; i < std::size(THEMES); ++i)
        if (level <= LAST_LEVEL[i]) return THEMES[i];
    return THEMES[std::size(THEMES) - 1];
}

std::vector<std::string> sceneryThemePictures(const SceneryTheme& theme) {
    return {theme.layers[0], theme.layers[1], theme.layers[2], theme.ground};
}
