#pragma once
// Every picture a level can show, so that all of them are decoded before its first frame.
#include <string>
#include <vector>

/// The pictures of the game scene and of what follows a level (pop-ups, level complete) that do
/// not depend on the level's enemies: the player, weapons, coins, explosions, HUD, scenery.
const std::vector<std::string>& levelScenePictures();

/// levelScenePictures() and the scenery of that level's look, in the order they are best readied
/// for drawing: that look and what play draws first, what only follows play (pop-ups, the
/// level-complete screen and its day scenery) last.
std::vector<std::string> levelScenePicturesOf(int level);

/// levelScenePicturesOf(level) and the pictures of every enemy kind in kinds (each kind once),
/// the enemies' before what only follows play.
std::vector<std::string> levelPictures(int level, const std::vector<int>& kinds);

/// Decodes every picture of that level with enemies of these kinds that the texture cache does
/// not hold yet and waits for it: a level started without its loading screen then decodes
/// nothing during play.
void decodeLevelPictures(int level, const std::vector<int>& kinds);
