#include "data/GameUtils.h"

#include "engine/Director.h"

GameUtils* GameUtils::getInstance() {
    static GameUtils* instance = new GameUtils();
    return instance;
}

GameUtils::GameUtils() : visibleSize_(ve::Director::getInstance()->getVisibleSize()) {}

ve::Size GameUtils::getVisibleSize() { return visibleSize_; }

void GameUtils::setVisibleSize(float width, float height) { visibleSize_ = ve::Size(width, height); }
