#pragma once
// A small sprite-backed item with an integer position: coins and the pictures of projectiles.
#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace ve {
class Animation;
class Sprite;
}  // namespace ve

/// A picture with an integer position (points) and a float speed (points per frame).
/// The item holds one reference to its sprite and releases it when deleted, so a picture not yet
/// (or no longer) on the stage stays valid while the item lives.
class GameItem {
public:
    /// A new item with a new sprite of the picture; null when it is missing.
    static std::unique_ptr<GameItem> initWithFile(const std::string& file);
    /// Releases the sprite (the owner removes it from the scene first).
    virtual ~GameItem();
    GameItem(const GameItem&) = delete;
    GameItem& operator=(const GameItem&) = delete;

    /// The sprite; setting retains the new one and releases the old one.
    virtual ve::Sprite* getSprite() const;
    virtual void setSprite(ve::Sprite* sprite);
    virtual int getX() const;
    virtual void setX(int x);
    virtual int getY() const;
    virtual void setY(int y);
    virtual float getVX() const;
    virtual void setVX(float vx);
    virtual float getVY() const;
    virtual void setVY(float vy);
    virtual int getItemPos() const;
    virtual void setItemPos(int itemPos);

    /// The visible size captured when the item was made.
    ve::Size getVisibleSize() const { return visibleSize_; }

    /// Per-frame step: x = int(x + vx), y = int(y + vy) (single precision, truncated toward zero);
    /// the sprite is placed at (x, y).
    void update();
    /// The named animation from the cache, or built from count pictures prefix + (start + k) + ".png",
    /// delay seconds each, and cached. Not run.
    static ve::Animation* addAnimation(const std::string& name, const std::string& prefix, int count, float delay,
                                       int start);

protected:
    GameItem();

private:
    ve::Sprite* sprite_ = nullptr;
    int x_ = 0, y_ = 0;
    float vx_ = 0, vy_ = 0;
    int itemPos_ = 1;
    ve::Size visibleSize_;
};
