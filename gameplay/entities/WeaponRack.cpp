#include "gameplay/entities/WeaponRack.h"

#include "engine/ui/Button.h"
#include "gameplay/entities/Ninja.h"
#include "gameplay/entities/WeaponButton.h"

namespace {

using WeaponMaker = NinjaWeapon* (Ninja::*)();
const WeaponMaker WEAPON_MAKERS[] = {&Ninja::useWeapon, &Ninja::useOrangeBullet, &Ninja::useGreenBullet,
                                     &Ninja::useRedBullet, &Ninja::useRocket, &Ninja::useLaser, &Ninja::useBlast};

struct ButtonPlace {
    float x;     ///< share of W
    float rise;  ///< share of the previous button's height above it
};
const ButtonPlace PLACES[WEAPON_BUTTON_COUNT] = {{0.8f, 0}, {0.82f, 1.4f}, {0.85f, 1.4f}, {0.9f, 1.2f}, {0.96f, 1.1f}};

}  // namespace

NinjaWeapon* makePlayerWeapon(Ninja* ninja, WEAPON_TYPE type) {
    if (!ninja || type < WEAPON_BASIC || type > WEAPON_BLAST) return nullptr;
    // Taken into a local first: indexing the table inside the call expression makes GCC's bounds
    // sanitizer reuse a register it has overwritten, and the sanitized build then reads far out.
    const WeaponMaker maker = WEAPON_MAKERS[type];
    return (ninja->*maker)();
}

void placeWeaponButtons(WeaponButton* const buttons[WEAPON_BUTTON_COUNT], ve::Node* parent, int z,
                        WeaponDelegate* delegate, const ve::Size& visible) {
    if (!parent) return;
    float y = 0.05f * visible.height;
    float previousHeight = 0;
    for (int t = 0; t < WEAPON_BUTTON_COUNT; ++t) {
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
    if (WeaponButton* last = buttons[WEAPON_BUTTON_COUNT - 1]) {
        if (last->getButton()) last->getButton()->setScaleY(1.5f);
    }
}
