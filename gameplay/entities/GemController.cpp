#include "gameplay/entities/GemController.h"

#include <algorithm>

#include "data/GameUtils.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "gameplay/entities/GameItem.h"
#include "util/GameLog.h"
#include "util/GemDelegate.h"
#include "util/SingletonSlot.h"
#include "util/cuti.h"

namespace {

constexpr int MAX_COINS = 10;
constexpr float COIN_SCALE = 0.5f;
constexpr float COIN_FRAME_DELAY = 0.07f;
// A category bit of their own (player 1, enemies 2, weapons 4): with the engine's default of every
// bit, coins would report with coins and with weapons, pairs the contact handler ignores anyway,
// and the physics world would test every such pair. Only the player (bit 0) picks coins up.
constexpr int COIN_CATEGORY = 8;

/// Circle body that only reports contacts with the player (collision mask 0), dynamic.
void attachCoinBody(ve::Sprite* sprite) {
    const float radius = sprite->getContentSize().width * 0.85f * 0.5f;
    ve::PhysicsBody* body = ve::PhysicsBody::createCircle(radius);
    if (!body) return;
    body->setCategoryBitmask(COIN_CATEGORY);
    body->setContactTestBitmask(1);
    body->setCollisionBitmask(0);
    body->setDynamic(true);
    sprite->setPhysicsBody(body);
}

void runCoinAnimation(ve::Sprite* sprite) {
    ve::Animation* animation = GameItem::addAnimation(GemController::COIN_ANIMATION, "Coin_0", 4, COIN_FRAME_DELAY, 1);
    if (ve::Animate* animate = ve::Animate::create(animation)) sprite->runAction(ve::RepeatForever::create(animate));
}

}  // namespace

GemController* GemController::getInstance() {
    return SingletonSlot<GemController>::get([] { return new GemController(); });
}

GemController::GemController() : visibleSize_(GameUtils::getInstance()->getVisibleSize()) {}

GemController::~GemController() = default;

int GemController::getGemPos() const { return gemPos_; }
void GemController::setGemPos(int gemPos) { gemPos_ = gemPos; }
int GemController::getGemCount() const { return gemCount_; }
void GemController::setGemCount(int gemCount) { gemCount_ = gemCount; }
GemDelegate* GemController::getDelegate() const { return delegate_; }
void GemController::setDelegate(GemDelegate* delegate) { delegate_ = delegate; }

void GemController::prepareGem() {
    logEnter("void GemController::prepareGem()");
    // A draw of exactly 1 would give a kind, height and length outside their ranges.
    const int type = std::min(static_cast<int>(cuti::randomUnit() * 3), 2);
    const float pos = cuti::randomUnit();
    setGemPos(std::min(static_cast<int>(pos + pos), 1));
    setGemCount(std::min(static_cast<int>(cuti::randomUnit() * 8 + 3), MAX_COINS));
    ve::Sprite* measure = ve::Sprite::create(COIN_PICTURE);
    const float halfWidth = measure ? measure->getContentSize().width * 0.5f : 0.0f;
    generateGem(static_cast<GEM_TYPE>(type), visibleSize_.width + halfWidth, 0);
}

void GemController::generateGem(GEM_TYPE /*type*/, float x, float y) {
    logEnter("void GemController::generateGem(GEM_TYPE, float, float)");
    for (int i = 0; i < getGemCount(); ++i) {
        std::unique_ptr<GameItem> item = GameItem::initWithFile(COIN_PICTURE);
        if (!item) return;
        ve::Sprite* sprite = item->getSprite();
        sprite->setPosition(x, y);
        sprite->setScale(COIN_SCALE);
        item->setX(static_cast<int>(x));
        item->setY(static_cast<int>(y));
        item->setItemPos(getGemPos());
        attachCoinBody(sprite);
        runCoinAnimation(sprite);
        sprite->setTag(TAG_COIN);
        // The next coin stands just to the right: the drawn width plus 1 %.
        const float step = sprite->getContentSize().width * COIN_SCALE * 1.01f;
        // The delegate takes the coin over (the interface hands it a plain pointer); with none
        // it goes at once.
        if (delegate_) {
            delegate_->onGemGenerated(item.release());
        } else {
            sprite->stopAllActions();
        }
        x += step;
    }
}
