/*
 * Keeps a small picture's position, speed and sprite reference, and moves the sprite one step per
 * frame. The position is stored in whole points, so the fraction of each step is dropped, not
 * carried into the next.
 */
#include "gameplay/entities/GameItem.h"

#include "data/GameUtils.h"
#include "engine/scene/Sprite.h"
#include "gameplay/entities/NumberedAnimation.h"

GameItem::GameItem() : visibleSize_(GameUtils::getInstance()->getVisibleSize()) {}

GameItem::~GameItem() {
    if (sprite_) sprite_->release();
}

std::unique_ptr<GameItem> GameItem::initWithFile(const std::string& file) {
    ve::Sprite* sprite = ve::Sprite::create(file);
    if (!sprite) return nullptr;
    std::unique_ptr<GameItem> item(new GameItem());
    item->setSprite(sprite);
    return item;
}

ve::Sprite* GameItem::getSprite() const { return sprite_; }
// The reference retained here is the one the destructor releases.
void GameItem::setSprite(ve::Sprite* sprite) { ve::assignRetained(sprite_, sprite); }
int GameItem::getX() const { return x_; }
void GameItem::setX(int x) { x_ = x; }
int GameItem::getY() const { return y_; }
void GameItem::setY(int y) { y_ = y; }
float GameItem::getVX() const { return vx_; }
void GameItem::setVX(float vx) { vx_ = vx; }
float GameItem::getVY() const { return vy_; }
void GameItem::setVY(float vy) { vy_ = vy; }
int GameItem::getItemPos() const { return itemPos_; }
void GameItem::setItemPos(int itemPos) { itemPos_ = itemPos; }

void GameItem::update() {
    // Truncation makes slow speeds uneven: from x = 100, a speed of 0.5 gives 100.5 and stays at
    // 100, while -0.5 gives 99.5 and moves to 99.
    setX(static_cast<int>(static_cast<float>(getX()) + getVX()));
    setY(static_cast<int>(static_cast<float>(getY()) + getVY()));
    if (sprite_) sprite_->setPosition(static_cast<float>(getX()), static_cast<float>(getY()));
}

ve::Animation* GameItem::addAnimation(const std::string& name, const std::string& prefix, int count, float delay,
                                      int start) {
    return numberedAnimation(name, prefix, count, delay, start);
}
