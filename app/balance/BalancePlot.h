#pragma once
// The balance report's picture: win rate and mean stars for every level.
#include <string>
#include <vector>

#include "app/balance/BalanceSummary.h"

namespace ve {
class Scene;
}

/// A scene filling the visible size with the plot: one bar a level for its win rate (0 to 100 %),
/// one dot a level for its mean stars (0 to 3), grid lines, axis labels and a legend. Labels use the
/// asset pack's fonts; without them the plot is drawn bare.
ve::Scene* createBalancePlotScene(const std::vector<LevelBalance>& levels, const std::string& title);

/// Draws the plot headless at width x height and writes it as PNG. False when it cannot be written.
bool writeBalancePlot(const std::vector<LevelBalance>& levels, const std::string& title, const std::string& pngPath,
                      int width, int height);
