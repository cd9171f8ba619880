#pragma once
// What the game scene's source files share among themselves (not for other code).
#include <cstdlib>
#include <vector>

#include "engine/Color.h"
#include "gameplay/GameScene.h"
#include "util/GameLog.h"

/// A uniform number in [0, 1]: rand() × 2^−31 in single precision.
inline float randomUnit() { return static_cast<float>(std::rand()) * (1.0f / 2147483648.0f); }

/// The level's enemy kinds: the injected source, else LevelModel's shuffled list.
std::vector<int> levelEnemyTypes();
/// The observer told at the hand-over to the level-complete screen or the game-over pop-up.
GameScene::HandOverObserver& handOverObserverSlot();

/// Plays a sound effect without looping at pitch 1.0, pan 0.0 and gain 1.0.
void playSceneEffect(const char* file);

constexpr const char* TITLE_FONT = "fonts/ComixLoud.ttf";
constexpr const char* BANNER_FONT = "fonts/FightingSpirit.ttf";
constexpr ve::Color3B DARK_GREEN(38, 87, 25);
constexpr ve::Color4B DARK_GREEN_OUTLINE(38, 87, 25, 255);
