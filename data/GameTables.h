#pragma once
// The built-in content: which enemies make up each level, and the pictures of each enemy kind.
#include <string>
#include <vector>

/// Enemy kinds 0 to 12 (0 EnemyNinjaBlack ... 12 EnemyBoss); a kind indexes ENEMY_TEXTURE_FILES.
constexpr int ENEMY_KIND_COUNT = 13;
/// Levels 1 to LEVEL_COUNT; LEVEL_ENEMY_TYPES has LEVEL_COUNT + 1 entries (entry 0 is empty).
constexpr int LEVEL_COUNT = 100;

/// Per level, one enemy kind per enemy the level releases (order carries no meaning; it is shuffled
/// when read). Entry 0 is empty.
extern const std::vector<std::vector<int>> LEVEL_ENEMY_TYPES;
/// Per enemy kind, every picture file its animations use, in load order.
extern const std::vector<std::vector<std::string>> ENEMY_TEXTURE_FILES;
