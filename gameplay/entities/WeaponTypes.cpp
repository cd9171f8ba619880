/*
 * Holds the lookup tables that lead from a button type to its projectile and pictures, and from a
 * projectile type to its body name, with range checks in front of each.
 */
#include "gameplay/entities/WeaponTypes.h"

namespace {

// The row position must equal the enum value, since weaponButtonDef indexes by type.
constexpr WeaponButtonDef BUTTONS[WEAPON_BUTTON_COUNT] = {
    {WEAPON_BUTTON_GREEN, WEAPON_GREEN_BULLET, "Bullet_2_btn.png", "Bullet_2_btn_disable.png"},
    {WEAPON_BUTTON_ROCKET, WEAPON_ROCKET, "rocket_0_btn.png", "rocket_0_btn_disable.png"},
    {WEAPON_BUTTON_RED, WEAPON_RED_BULLET, "Bullet_3_btn.png", "Bullet_3_btn_disable.png"},
    {WEAPON_BUTTON_ORANGE, WEAPON_ORANGE_BULLET, "Bullet_1_btn.png", "Bullet_1_btn_disable.png"},
    {WEAPON_BUTTON_LASER, WEAPON_LASER, "Laser_btn.png", "Laser_btn_disable.png"},
};

// Indexed by WEAPON_TYPE; the blast never gets a body.
constexpr const char* BODY_NAMES[] = {"Weapon_000", "Bullet_1", "Bullet_2", "Bullet_3", "rocket_0", "Laser", nullptr};

}  // namespace

const WeaponButtonDef* weaponButtonDef(int buttonType) {
    if (buttonType < 0 || buttonType >= WEAPON_BUTTON_COUNT) return nullptr;
    return &BUTTONS[buttonType];
}

// Button and projectile numbers differ, so convert here rather than cast: button 3 (orange) fires
// projectile 1.
bool weaponTypeForButton(int buttonType, WEAPON_TYPE* out) {
    const WeaponButtonDef* def = weaponButtonDef(buttonType);
    if (!def || !out) return false;
    *out = def->fires;
    return true;
}

// A new WEAPON_TYPE needs both an entry in BODY_NAMES and a wider upper bound here.
const char* weaponBodyName(int weaponType) {
    if (weaponType < WEAPON_BASIC || weaponType > WEAPON_BLAST) return nullptr;
    return BODY_NAMES[weaponType];
}
