#pragma once
// The looks of the scenery: one palette for each, and the file names the game knows them by. The
// day look keeps the pack's first names; every other look has its own.
#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

/// The colours of one look, sky to ground.
struct SceneryLook {
    std::string suffix;  ///< "" for the day look, else "_dusk", "_night", ...
    Rgb skyTop, skyBottom;
    Rgb sunGlow, sunCore;
    double sunY;  ///< the sun's (or the moon's) height in the sky picture
    bool stars;   ///< a night sky: stars instead of most clouds
    Rgb cloud;
    double cloudAlpha;
    Rgb farTop, farBottom;  ///< the far mountains
    Rgb hillTop, hillBottom;
    Rgb pagodaWall, pagodaRoof;
    Rgb pine;
    Rgb bamboo;
    Rgb nearTop, nearBottom;  ///< the near ridge
    Rgb bushTop, bushBottom;
    Rgb earthTop, earthBottom;
    Rgb stoneTop, stoneBottom;
    Rgb stripe;
    Rgb grassTop, grassBottom, tuft;
};

/// Every look, the day look first.
const std::vector<SceneryLook>& sceneryLooks();

/// The file names of a look: "bg_layer1.png" for the day look, "bg_dusk_layer1.png" for dusk;
/// the ground "slice18.png" and "slice18_dusk.png".
std::string sceneryLayerName(const SceneryLook& look, int layer);
std::string groundName(const SceneryLook& look);

}  // namespace assetgen
