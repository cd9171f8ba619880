#pragma once
// The non-humanoid characters: the two bats and the catapult.
#include "Canvas.h"

namespace assetgen {

enum class BatKind { SWORD, BOMB };
enum class BatAction { FLY, ATTACK, DIE };

/// A bat soldier; `t` in [0, 1) over the series. Faces left (towards the player).
void drawBat(Canvas& canvas, BatKind kind, BatAction action, double t);

enum class OnagerAction { WALK, ATTACK, DIE };

/// The catapult on wheels; faces left, the throwing arm swings over its top when attacking.
void drawOnager(Canvas& canvas, OnagerAction action, double t, double groundY);

}  // namespace assetgen
