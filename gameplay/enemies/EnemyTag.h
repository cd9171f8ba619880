#pragma once

/// Sprite tag of every enemy, melee and heavier, by which the contact rules find enemies.
constexpr int TAG_ENEMY = 1237;
