#pragma once
// Starting straight into a level from the command line (no menus before it).

namespace ve {
class Scene;
}

/// The game scene of level (1 to 100, clamped) with what the menus would have prepared: the body
/// definitions read, the sound switches applied and the music playing; with autoplay the built-in player plays it.
ve::Scene* createLevelLaunchScene(int level, bool autoplay);
