#pragma once
#include <memory>
// What the game scene and the tutorial share about the player's weapons: making a projectile of a
// type, and standing the five weapon buttons in their column at the lower right.
#include "engine/base/Geometry.h"
#include "gameplay/entities/WeaponTypes.h"

namespace ve {
class Node;
}
class Ninja;
class NinjaWeapon;
class WeaponButton;
class WeaponDelegate;

/// A new projectile of the type from the player's weapon makers (its picture is not on the stage
/// yet); null for a null ninja or a type outside 0 to 6.
std::unique_ptr<NinjaWeapon> makePlayerWeapon(Ninja* ninja, WEAPON_TYPE type);

/// Adds the five buttons (types 0 to 4, any may be null) to parent at depth z, anchor (1, 0), each
/// telling delegate: type 0 at (0.8 W, 0.05 H), each next one higher by a share of the previous
/// button's height (1.4, 1.4, 1.2, 1.1) at x 0.82, 0.85, 0.9, 0.96 W; the last stretched to 1.5 high.
void placeWeaponButtons(WeaponButton* const buttons[WEAPON_BUTTON_COUNT], ve::Node* parent, int z,
                        WeaponDelegate* delegate, const ve::Size& visible);
