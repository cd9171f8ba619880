#pragma once
#include <memory>
// One ground tile.
#include <string>

namespace ve {
class Sprite;
}

/// State of a ground tile.
enum LAND_STATE {
    LAND_STATE_NEW = 0,   ///< every tile when it is made
    LAND_STATE_LOOP = 2,  ///< on leaving the screen it moves to the right of the other tile
};

/// A ground tile: a picture only (no body). Holds one reference to its sprite.
class PlatformLand {
public:
    /// A new tile of the picture and type, state LAND_STATE_NEW; null when
    /// the picture is missing.
    static std::unique_ptr<PlatformLand> initWithImgAndType(const std::string& file, int type);
    /// Releases the sprite.
    virtual ~PlatformLand();
    PlatformLand(const PlatformLand&) = delete;
    PlatformLand& operator=(const PlatformLand&) = delete;

    /// Setting retains the new sprite and releases the old one.
    virtual ve::Sprite* getSprite() const;
    virtual void setSprite(ve::Sprite* sprite);
    virtual int getType() const;
    virtual void setType(int type);
    virtual LAND_STATE getState() const;
    virtual void setState(LAND_STATE state);

protected:
    PlatformLand() = default;

private:
    ve::Sprite* sprite_ = nullptr;
    int type_ = 0;
    LAND_STATE state_ = LAND_STATE_NEW;
};
