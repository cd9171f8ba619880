// The player's seven weapon makers (operations of Ninja).
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "gameplay/entities/GameItem.h"
#include "gameplay/entities/Ninja.h"
#include "gameplay/entities/NinjaWeapon.h"
#include "util/GameLog.h"

namespace {

/// A looping animation shown on a projectile's picture.
struct ProjectileAnimation {
    const char* name;
    const char* prefix;
    int frames;
};

constexpr ProjectileAnimation BLACK_ANIMATION{"weapon_black_animation", "Weapon_00", 5};
constexpr ProjectileAnimation ROCKET_ANIMATION{"weapon_rocket_animation", "rocket_", 3};
constexpr float PROJECTILE_FRAME_DELAY = 0.08f;

// The weapon must hold an item, as makeWeapon() ensures. The loop runs on the sprite until
// NinjaWeapon's destructor stops it.
void runProjectileAnimation(NinjaWeapon* weapon, const ProjectileAnimation& def) {
    ve::Sprite* sprite = weapon->getItem()->getSprite();
    ve::Animation* animation = GameItem::addAnimation(def.name, def.prefix, def.frames, PROJECTILE_FRAME_DELAY, 0);
    ve::Animate* animate = ve::Animate::create(animation);
    if (sprite && animate) sprite->runAction(ve::RepeatForever::create(animate));
}

}  // namespace

// Returns null when the character has no sprite or the picture cannot be loaded, so makers that go
// on to animate the result test it first.
std::unique_ptr<NinjaWeapon> Ninja::makeWeapon(const std::string& picture, int weaponType, int power, bool arc) {
    if (!sprite_) return nullptr;
    std::unique_ptr<GameItem> item = GameItem::initWithFile(picture);
    if (!item) return nullptr;
    std::unique_ptr<NinjaWeapon> weapon = NinjaWeapon::initWithItem(std::move(item));
    // The start is the sprite's position, not x_ and y_, so a shot fired during a jump leaves from
    // the height of the jump.
    const float sx = sprite_->getPositionX();
    const float sy = sprite_->getPositionY();
    const float vx = visibleSize_.width * 0.02f;
    const float vy = arc ? visibleSize_.height * 0.01f : 0.0f;
    // An arcing shot starts 30% of the character's height lower: 30 points for a height of 100.
    const float y0 = arc ? sy - getH() * 0.3f : sy;
    // On a 1000 × 600 screen an arc has vx = 20, vy = 6, ax = −0.02 and ay = −0.18. It climbs for
    // 33 frames, about 97 points, and then falls. The 33 frames do not depend on the screen, since
    // ay is a fixed share of vy. Without an arc vy and ay are both 0.
    weapon->initPosition(sx, y0, vx, vy, -vx * 0.001f, -vy * 0.03f);
    weapon->setType(static_cast<WEAPON_TYPE>(weaponType));
    weapon->setBulletPower(power);
    return weapon;
}

std::unique_ptr<NinjaWeapon> Ninja::useWeapon() {
    logEnter("NinjaWeapon* Ninja::useWeapon()");
    // The power is fixed at 11 here; unlike the bullets, the rocket and the laser, it has no field
    // in Ninja.
    std::unique_ptr<NinjaWeapon> weapon = makeWeapon("Weapon_000.png", WEAPON_BASIC, 11, true);
    if (weapon) runProjectileAnimation(weapon.get(), BLACK_ANIMATION);
    return weapon;
}

std::unique_ptr<NinjaWeapon> Ninja::useOrangeBullet() {
    logEnter("NinjaWeapon* Ninja::useOrangeBullet()");
    // The orange bullet takes redPower_; the red one takes firePower_.
    return makeWeapon("Bullet_1.png", WEAPON_ORANGE_BULLET, getRedPower(), true);
}

std::unique_ptr<NinjaWeapon> Ninja::useGreenBullet() {
    logEnter("NinjaWeapon* Ninja::useGreenBullet()");
    return makeWeapon("Bullet_2.png", WEAPON_GREEN_BULLET, getGreenPower(), true);
}

std::unique_ptr<NinjaWeapon> Ninja::useRedBullet() {
    logEnter("NinjaWeapon* Ninja::useRedBullet()");
    return makeWeapon("Bullet_3.png", WEAPON_RED_BULLET, getFirePower(), true);
}

std::unique_ptr<NinjaWeapon> Ninja::useRocket() {
    logEnter("NinjaWeapon* Ninja::useRocket()");
    std::unique_ptr<NinjaWeapon> weapon = makeWeapon("rocket_1.png", WEAPON_ROCKET, getRocketPower(), true);
    // initPosition() has already run, so the projectile's w and h come from the still picture
    // rocket_1.png.
    if (weapon) runProjectileAnimation(weapon.get(), ROCKET_ANIMATION);
    return weapon;
}

std::unique_ptr<NinjaWeapon> Ninja::useLaser() {
    logEnter("NinjaWeapon* Ninja::useLaser()");
    return makeWeapon("Laser.png", WEAPON_LASER, getLaserPower(), true);
}

std::unique_ptr<NinjaWeapon> Ninja::useBlast() {
    logEnter("NinjaWeapon* Ninja::useBlast()");
    // The blast flies level and never hits.
    return makeWeapon("Blast.png", WEAPON_BLAST, 0, false);
}
