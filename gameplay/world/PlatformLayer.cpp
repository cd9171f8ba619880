#include "gameplay/world/PlatformLayer.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "gameplay/world/PlatformLand.h"
#include "util/GameLog.h"

namespace {
constexpr int GROUND_TILE_TYPE = 0;
constexpr float GROUND_SPEED = 0.004f * 1.5f;  // of the visible width, per frame
constexpr float TILE_OVERLAP = 0.99f;          // a wrapped tile covers 1 % of its twin
}  // namespace

PlatformLayer* PlatformLayer::create() { return ve::createObject<PlatformLayer>(); }

PlatformLayer::~PlatformLayer() {
    for (PlatformLand* land : lands_) delete land;
}

bool PlatformLayer::init() {
    ve::engineLog("Enter: %s", "virtual bool PlatformLayer::init()");
    if (!ve::Layer::init()) return false;
    visibleSize_ = ve::Director::getInstance()->getVisibleSize();
    lands_.clear();
    setVX(-visibleSize_.width * GROUND_SPEED);
    loadLayer();
    scheduleUpdate();
    return true;
}

float PlatformLayer::getVX() const { return vx_; }
void PlatformLayer::setVX(float vx) { vx_ = vx; }
float PlatformLayer::getYBase() const { return yBase_; }
void PlatformLayer::setYBase(float yBase) { yBase_ = yBase; }

void PlatformLayer::loadLayer() {
    logEnter("void PlatformLayer::loadLayer()");
    for (float place : {0.5f, 1.5f}) {
        PlatformLand* land = PlatformLand::initWithImgAndType(GROUND_PICTURE, GROUND_TILE_TYPE);
        if (!land) return;
        land->setState(LAND_STATE_LOOP);
        lands_.push_back(land);
        ve::Sprite* sprite = land->getSprite();
        sprite->setAnchorPoint(ve::Vec2(0.5f, 0.0f));
        sprite->setPosition(place * sprite->getContentSize().width, 0);
        addChild(sprite);
    }
    setYBase(lands_.front()->getSprite()->getContentSize().height);
}

void PlatformLayer::update(float /*dt*/) {
    if (lands_.size() < 2) return;
    for (std::size_t i = 0; i < lands_.size(); ++i) {
        ve::Sprite* sprite = lands_[i]->getSprite();
        float x = sprite->getPositionX() + getVX();
        // Inclusive: a tile whose right edge is exactly on the left edge has left the screen.
        if (x <= -0.5f * sprite->getContentSize().width && lands_[i]->getState() == LAND_STATE_LOOP) {
            ve::Sprite* twin = lands_[i == 0 ? 1 : 0]->getSprite();
            x = twin->getPositionX() + TILE_OVERLAP * twin->getContentSize().width;
        }
        sprite->setPosition(x, sprite->getPositionY());
    }
}

void PlatformLayer::pausePlatform() { unscheduleUpdate(); }

void PlatformLayer::resumePlatform() { scheduleUpdate(); }
