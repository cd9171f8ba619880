#pragma once
// The kinds of projectile and of reloadable weapon button, and the tables that link them.

/// The kind of a projectile.
enum WEAPON_TYPE {
    WEAPON_BASIC = 0,
    WEAPON_ORANGE_BULLET = 1,
    WEAPON_GREEN_BULLET = 2,
    WEAPON_RED_BULLET = 3,
    WEAPON_ROCKET = 4,
    WEAPON_LASER = 5,
    WEAPON_BLAST = 6,
};

/// The kind of a reloadable weapon button.
enum WEAPON_BUTTON_TYPE {
    WEAPON_BUTTON_GREEN = 0,
    WEAPON_BUTTON_ROCKET = 1,
    WEAPON_BUTTON_RED = 2,
    WEAPON_BUTTON_ORANGE = 3,
    WEAPON_BUTTON_LASER = 4,
};

/// Number of WEAPON_BUTTON_TYPE values.
constexpr int WEAPON_BUTTON_COUNT = 5;

/// Sprite tag of every projectile's picture, by which the contact rules find projectiles.
constexpr int TAG_WEAPON = 1238;

/// What one button fires and the pictures it shows ready and reloading.
struct WeaponButtonDef {
    WEAPON_BUTTON_TYPE type;
    WEAPON_TYPE fires;
    const char* enableImg;
    const char* disableImg;
};

/// The row of a button type; null for a value outside 0 to 4.
const WeaponButtonDef* weaponButtonDef(int buttonType);

/// The weapon a button type fires; false (and *out untouched) for a value outside 0 to 4.
bool weaponTypeForButton(int buttonType, WEAPON_TYPE* out);

/// The body definition attached to a projectile of this type ("Weapon_000", "Bullet_1", ...);
/// null for the blast and for values outside 0 to 6.
const char* weaponBodyName(int weaponType);
