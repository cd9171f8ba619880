/*
 * Makes projectiles through the player's own makers and stands the weapon buttons in a column. The
 * column is built upwards in one pass, each slot's rise depending on the button placed before it,
 * so the order of the array matters.
 */
#include "gameplay/entities/WeaponRack.h"

#include "gameplay/entities/NinjaWeapon.h"

#include "engine/ui/Button.h"
#include "gameplay/entities/Ninja.h"
#include "gameplay/entities/WeaponButton.h"

namespace {

struct ButtonPlace {
    float x;     ///< share of W
    float rise;  ///< share of the previous button's height above it
};
const ButtonPlace PLACES[WEAPON_BUTTON_COUNT] = {{0.8f, 0}, {0.82f, 1.4f}, {0.85f, 1.4f}, {0.9f, 1.2f}, {0.96f, 1.1f}};

}  // namespace

std::unique_ptr<NinjaWeapon> makePlayerWeapon(Ninja* ninja, WEAPON_TYPE type) {
    if (!ninja) return nullptr;
    // A switch rather than a table of member pointers: GCC's bounds sanitizer miscompiled the
    // table call in the sanitized build.
    switch (type) {
        case WEAPON_BASIC: return ninja->useWeapon();
        case WEAPON_ORANGE_BULLET: return ninja->useOrangeBullet();
        case WEAPON_GREEN_BULLET: return ninja->useGreenBullet();
        case WEAPON_RED_BULLET: return ninja->useRedBullet();
        case WEAPON_ROCKET: return ninja->useRocket();
        case WEAPON_LASER: return ninja->useLaser();
        case WEAPON_BLAST: return ninja->useBlast();
    }
    // Reached by a value cast to WEAPON_TYPE from outside its range.
    return nullptr;
}

void placeWeaponButtons(WeaponButton* const buttons[WEAPON_BUTTON_COUNT], ve::Node* parent, int z,
                        WeaponDelegate* delegate, const ve::Size& visible) {
    if (!parent) return;
    float y = 0.05f * visible.height;
    float previousHeight = 0;
    for (int t = 0; t < WEAPON_BUTTON_COUNT; ++t) {
        // An empty slot still adds its rise, using the height of the last button placed: with H
        // 600 and a first button 100 high, slot 0 stands at 30, slot 1 at 170, and slot 2 at 310
        // even when slot 1 is empty.
        y += PLACES[t].rise * previousHeight;
        WeaponButton* weapon = buttons[t];
        if (!weapon || !weapon->getButton()) continue;
        ve::ui::Button* button = weapon->getButton();
        button->setAnchorPoint(ve::Vec2(1, 0));
        button->setPosition(PLACES[t].x * visible.width, y);
        parent->addChild(button, z);
        weapon->setDelegate(delegate);
        previousHeight = button->getContentSize().height;
    }
    // The anchor is at the bottom, so the stretch grows upwards, where no further button stands.
    if (WeaponButton* last = buttons[WEAPON_BUTTON_COUNT - 1]) {
        if (last->getButton()) last->getButton()->setScaleY(1.5f);
    }
}
