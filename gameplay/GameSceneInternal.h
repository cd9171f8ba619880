#pragma once
// What the game scene's source files share among themselves (not for other code).
#include <vector>

#include "engine/base/Color.h"
#include "gameplay/GameScene.h"
#include "util/GameLog.h"
#include "util/HouseStyle.h"
#include "util/cuti.h"

using cuti::randomUnit;

/// The level's enemy kinds: the injected source, else LevelModel's shuffled list.
std::vector<int> levelEnemyTypes();
/// The observer told at the hand-over to the level-complete screen or the game-over pop-up.
GameScene::HandOverObserver& handOverObserverSlot();

/// Plays a sound effect without looping at pitch 1.0, pan 0.0 and gain 1.0.
void playSceneEffect(const char* file);

using housestyle::BANNER_FONT;
using housestyle::DARK_GREEN;
using housestyle::DARK_GREEN_OUTLINE;
using housestyle::TITLE_FONT;
