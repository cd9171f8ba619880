/*
 * Holds the visible size, taken from the Director when the single instance is created; afterwards
 * it changes only through setVisibleSize().
 */
#include "data/GameUtils.h"

#include "engine/loop/Director.h"
#include "util/SingletonSlot.h"

GameUtils* GameUtils::getInstance() {
    return SingletonSlot<GameUtils>::get([] { return new GameUtils(); });
}

GameUtils::GameUtils() : visibleSize_(ve::Director::getInstance()->getVisibleSize()) {}

ve::Size GameUtils::getVisibleSize() { return visibleSize_; }

void GameUtils::setVisibleSize(float width, float height) { visibleSize_ = ve::Size(width, height); }
