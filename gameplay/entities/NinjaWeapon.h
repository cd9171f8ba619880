#pragma once
// One projectile in flight.
#include <memory>

#include "engine/base/Geometry.h"
#include "gameplay/entities/WeaponTypes.h"

class GameItem;

/// A projectile: its picture (a GameItem, owned) moved each frame under a constant acceleration
/// until it leaves the screen.
class NinjaWeapon {
public:
    /// A new projectile owning item; the item's sprite gets TAG_WEAPON.
    static std::unique_ptr<NinjaWeapon> initWithItem(std::unique_ptr<GameItem> item);
    /// Destroys the item (which releases its sprite).
    virtual ~NinjaWeapon();
    NinjaWeapon(const NinjaWeapon&) = delete;
    NinjaWeapon& operator=(const NinjaWeapon&) = delete;

    virtual GameItem* getItem() const;
    /// Takes ownership of item (deleting the one held before).
    virtual void setItem(GameItem* item);
    virtual float getX() const;
    virtual void setX(float x);
    virtual float getY() const;
    virtual void setY(float y);
    virtual float getVX() const;
    virtual void setVX(float vx);
    virtual float getVY() const;
    virtual void setVY(float vy);
    virtual float getAX() const;
    virtual void setAX(float ax);
    virtual float getAY() const;
    virtual void setAY(float ay);
    virtual float getW() const;
    virtual void setW(float w);
    virtual float getH() const;
    virtual void setH(float h);
    virtual WEAPON_TYPE getType() const;
    virtual void setType(WEAPON_TYPE type);
    virtual bool getHasHit() const;
    virtual void setHasHit(bool hit);
    virtual int getBulletPower() const;
    virtual void setBulletPower(int power);

    /// Stores the visible size and the six values; anchors the sprite at (0, 0.5), places it at
    /// (x, y) and takes w, h from its size.
    void initPosition(float x, float y, float vx, float vy, float ax, float ay);
    /// Per-frame step: v += a, position += v, sprite placed. True when the projectile has left the
    /// screen (x < −w, x > W, y < −h/2 or y > H + h/2) and must be removed.
    bool update();

protected:
    NinjaWeapon() = default;

private:
    std::unique_ptr<GameItem> item_;
    float x_ = 0, y_ = 0;
    float vx_ = 0, vy_ = 0;
    float ax_ = 0, ay_ = 0;
    float w_ = 0, h_ = 0;
    WEAPON_TYPE type_ = WEAPON_BASIC;
    bool hasHit_ = false;
    int bulletPower_ = 0;
    ve::Size visibleSize_;
};
