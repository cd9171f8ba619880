/*
 * Makes a ground tile and keeps one reference to its picture for as long as the tile lives.
 */
#include "gameplay/world/PlatformLand.h"

#include "engine/scene/Sprite.h"

std::unique_ptr<PlatformLand> PlatformLand::initWithImgAndType(const std::string& file, int type) {
    ve::Sprite* sprite = ve::Sprite::create(file);
    if (!sprite) return nullptr;
    std::unique_ptr<PlatformLand> land(new PlatformLand());
    land->setSprite(sprite);
    land->setState(LAND_STATE_NEW);
    land->setType(type);
    return land;
}

PlatformLand::~PlatformLand() {
    // Gives back the reference taken in setSprite; a parent node that holds its own keeps the
    // sprite alive.
    if (sprite_) sprite_->release();
}

ve::Sprite* PlatformLand::getSprite() const { return sprite_; }
void PlatformLand::setSprite(ve::Sprite* sprite) { ve::assignRetained(sprite_, sprite); }
int PlatformLand::getType() const { return type_; }
void PlatformLand::setType(int type) { type_ = type; }
LAND_STATE PlatformLand::getState() const { return state_; }
void PlatformLand::setState(LAND_STATE state) { state_ = state; }
