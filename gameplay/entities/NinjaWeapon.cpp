/*
 * Flies one projectile: it wraps an owned GameItem, takes its start values in initPosition() and
 * advances them once per update(). initPosition() has to come first, because it stores the screen
 * size and the picture size that the leaving test in update() compares against. The caller acts on
 * the result of update(); nothing here removes the projectile.
 */
#include "gameplay/entities/NinjaWeapon.h"

#include "data/GameUtils.h"
#include "engine/scene/Sprite.h"
#include "gameplay/entities/GameItem.h"

std::unique_ptr<NinjaWeapon> NinjaWeapon::initWithItem(std::unique_ptr<GameItem> item) {
    if (!item) return nullptr;
    std::unique_ptr<NinjaWeapon> weapon(new NinjaWeapon());
    if (item->getSprite()) item->getSprite()->setTag(TAG_WEAPON);
    weapon->setItem(item.release());
    return weapon;
}

NinjaWeapon::~NinjaWeapon() {
    // The scene may still hold the sprite after the item is gone, so its looping animation is
    // ended here.
    if (item_ && item_->getSprite()) item_->getSprite()->stopAllActions();
}

GameItem* NinjaWeapon::getItem() const { return item_.get(); }
void NinjaWeapon::setItem(GameItem* item) {
    // Resetting to the pointer already held would delete the item and keep a dangling pointer.
    if (item != item_.get()) item_.reset(item);
}
float NinjaWeapon::getX() const { return x_; }
void NinjaWeapon::setX(float x) { x_ = x; }
float NinjaWeapon::getY() const { return y_; }
void NinjaWeapon::setY(float y) { y_ = y; }
float NinjaWeapon::getVX() const { return vx_; }
void NinjaWeapon::setVX(float vx) { vx_ = vx; }
float NinjaWeapon::getVY() const { return vy_; }
void NinjaWeapon::setVY(float vy) { vy_ = vy; }
float NinjaWeapon::getAX() const { return ax_; }
void NinjaWeapon::setAX(float ax) { ax_ = ax; }
float NinjaWeapon::getAY() const { return ay_; }
void NinjaWeapon::setAY(float ay) { ay_ = ay; }
float NinjaWeapon::getW() const { return w_; }
void NinjaWeapon::setW(float w) { w_ = w; }
float NinjaWeapon::getH() const { return h_; }
void NinjaWeapon::setH(float h) { h_ = h; }
WEAPON_TYPE NinjaWeapon::getType() const { return type_; }
void NinjaWeapon::setType(WEAPON_TYPE type) { type_ = type; }
bool NinjaWeapon::getHasHit() const { return hasHit_; }
void NinjaWeapon::setHasHit(bool hit) { hasHit_ = hit; }
int NinjaWeapon::getBulletPower() const { return bulletPower_; }
void NinjaWeapon::setBulletPower(int power) { bulletPower_ = power; }

void NinjaWeapon::initPosition(float x, float y, float vx, float vy, float ax, float ay) {
    visibleSize_ = GameUtils::getInstance()->getVisibleSize();
    setX(x);
    setY(y);
    setVX(vx);
    setVY(vy);
    setAX(ax);
    setAY(ay);
    ve::Sprite* sprite = item_ ? item_->getSprite() : nullptr;
    if (!sprite) return;
    sprite->setAnchorPoint(ve::Vec2(0.0f, 0.5f));
    sprite->setPosition(x, y);
    setW(sprite->getContentSize().width);
    setH(sprite->getContentSize().height);
}

// The speed changes before the position does: with vy = 6 and ay = −0.18 the first step climbs
// 5.82.
bool NinjaWeapon::update() {
    setVX(getVX() + getAX());
    setVY(getVY() + getAY());
    setX(getX() + getVX());
    setY(getY() + getVY());
    if (item_ && item_->getSprite()) item_->getSprite()->setPosition(getX(), getY());
    const float x = getX(), y = getY(), w = getW(), h = getH();
    // The anchor (0, 0.5) makes x the left edge and y the middle, hence a full width on the left,
    // none on the right and half a height above and below.
    return x < -w || x > visibleSize_.width || y < -h * 0.5f || y > visibleSize_.height + h * 0.5f;
}
