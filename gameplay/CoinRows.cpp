#include "gameplay/CoinRows.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "gameplay/GameHud.h"
#include "gameplay/LevelEntities.h"
#include "gameplay/LevelStage.h"
#include "gameplay/entities/GameItem.h"
#include "gameplay/entities/GemController.h"
#include "gameplay/entities/Ninja.h"
#include "util/GameLog.h"
#include "util/cuti.h"

namespace {
constexpr float COIN_TIMER_FIRST = 3.0f;  // first coin row within this many seconds
}  // namespace

CoinRows::~CoinRows() {
    if (GemController::getInstance()->getDelegate() == this) GemController::getInstance()->setDelegate(nullptr);
}

void CoinRows::start() {
    GemController::getInstance()->setDelegate(this);
    hud_.getCoinIcon()->runAction(ve::Sequence::create({ve::DelayTime::create(cuti::randomUnit() * COIN_TIMER_FIRST),
                                                        ve::CallFunc::create([this] { generateGem(0); })}));
}

void CoinRows::generateGem(float) {
    GAME_LOG("---------------- add gem");
    // While the world stands still (paused, lost) a row waits beyond the right edge; the next rows
    // would pile onto it for as long as the pause lasts, every coin touching every other, and the
    // physics step slows without end. One waiting row is enough.
    const float rightEdge = stage_.visibleSize.width;
    const auto& coins = entities_.getItemList();
    const bool rowWaiting = std::any_of(coins.begin(), coins.end(), [rightEdge](const auto& item) {
        return item && item->getSprite() && item->getSprite()->getPositionX() > rightEdge;
    });
    if (!rowWaiting) GemController::getInstance()->prepareGem();
    hud_.getCoinIcon()->runAction(ve::Sequence::create(
        {ve::DelayTime::create(5.0f + cuti::randomUnit() * 10.0f), ve::CallFunc::create([this] { generateGem(0); })}));
}

void CoinRows::onGemGenerated(GameItem* item) {
    if (!item || !item->getSprite()) return;
    ve::Sprite* sprite = item->getSprite();
    float y = stage_.groundTop() - 0.5f * 0.075f * sprite->getContentSize().height;
    if (item->getItemPos() == 0) y += 1.05f * entities_.getPlayer()->getSprite()->getContentSize().height;
    sprite->setAnchorPoint(ve::Vec2(sprite->getAnchorPoint().x, 0));
    float x = sprite->getPositionX();
    sprite->setPosition(x, y);
    stage_.node->addChild(sprite, 0);
    if (entities_.getIsNinjaFinishRunning() && stage_.ground) item->setVX(stage_.groundSpeed());
    item->setX(static_cast<int>(x));
    item->setY(static_cast<int>(y));
    entities_.addCoin(std::unique_ptr<GameItem>(item));
}
