#include "gameplay/world/BackgroundLayer.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "util/GameLog.h"

namespace {

/// One scenery layer: its picture and the z-order of copy A (copy B is one above).
struct SceneryDef {
    const char* picture;
    int z;
    float anchorY;  ///< copy A's anchor y (B's is the same); the far layer is centred
};

constexpr SceneryDef SCENERY[3] = {
    {"bg_layer1.png", 100, 0.5f},
    {"bg_layer2.png", 200, 0.0f},
    {"bg_layer3.png", 300, 0.0f},
};

constexpr float START_X = 0.4f;     // of the visible width, copy A's centre
constexpr float WRAP_OVERLAP = 0.98f;  // a wrapped copy covers 1 % of its twin
constexpr float BASE_SPEED = 0.25f * 0.004f;  // of the visible width, per frame

}  // namespace

BackgroundLayer* BackgroundLayer::create() { return ve::createObject<BackgroundLayer>(); }

BackgroundLayer* BackgroundLayer::addStill(ve::Node* screen) {
    BackgroundLayer* background = create();
    if (!background || !screen) return background;
    screen->addChild(background);
    background->unscheduleUpdate();
    return background;
}

bool BackgroundLayer::init() {
    if (!ve::Layer::init()) return false;
    visibleSize_ = ve::Director::getInstance()->getVisibleSize();
    loadLayer();
    scheduleUpdate();
    return true;
}

float BackgroundLayer::getVX1() const { return vx1_; }
void BackgroundLayer::setVX1(float vx) { vx1_ = vx; }
float BackgroundLayer::getVX2() const { return vx2_; }
void BackgroundLayer::setVX2(float vx) { vx2_ = vx; }
float BackgroundLayer::getVX3() const { return vx3_; }
void BackgroundLayer::setVX3(float vx) { vx3_ = vx; }

ve::Sprite* BackgroundLayer::getSpriteA(int layer) const { return layer >= 0 && layer < 3 ? spritesA_[layer] : nullptr; }
ve::Sprite* BackgroundLayer::getSpriteB(int layer) const { return layer >= 0 && layer < 3 ? spritesB_[layer] : nullptr; }

void BackgroundLayer::loadLayer() {
    logEnter("void BackgroundLayer::loadLayer()");
    for (int i = 0; i < 3; ++i) spritesA_[i] = ve::Sprite::create(SCENERY[i].picture);
    scale_ = 1.0f;
    if (spritesA_[0] && spritesA_[0]->getContentSize().height > 0)
        scale_ = visibleSize_.height / spritesA_[0]->getContentSize().height;
    for (int i = 0; i < 3; ++i) {
        ve::Sprite* a = spritesA_[i];
        if (!a) continue;
        a->setScale(scale_);
        a->setAnchorPoint(ve::Vec2(0.5f, SCENERY[i].anchorY));
        a->setPosition(START_X * visibleSize_.width, SCENERY[i].anchorY * visibleSize_.height);
        addChild(a, SCENERY[i].z);
    }
    for (int i = 0; i < 3; ++i) {
        ve::Sprite* a = spritesA_[i];
        ve::Sprite* b = a ? ve::Sprite::create(SCENERY[i].picture) : nullptr;
        spritesB_[i] = b;
        if (!b) continue;
        // B starts with its left edge on A's right edge.
        b->setScale(scale_);
        b->setAnchorPoint(ve::Vec2(0.0f, SCENERY[i].anchorY));
        b->setPosition(a->getPositionX() + 0.5f * a->getContentSize().width * scale_, a->getPositionY());
        addChild(b, SCENERY[i].z + 1);
    }
    setVX1(-visibleSize_.width * BASE_SPEED);
    setVX2(getVX1() * 1.05f);
    setVX3(getVX1() * 3.0f);
}

void BackgroundLayer::stepCopy(ve::Sprite* moving, ve::Sprite* twin, float vx, bool isA) {
    if (!moving || !twin) return;
    const float width = moving->getContentSize().width * scale_;
    const float twinWidth = twin->getContentSize().width * scale_;
    float x = moving->getPositionX() + vx;
    // Strict: a copy wraps only once it is past the point of being wholly off screen.
    if (isA && x < -width * 0.5f) x = twin->getPositionX() + twinWidth + width * WRAP_OVERLAP * 0.5f;
    if (!isA && x < -width) x = twin->getPositionX() + twinWidth * WRAP_OVERLAP * 0.5f;
    moving->setPosition(x, moving->getPositionY());
}

void BackgroundLayer::update(float /*dt*/) {
    // The far scenery never moves. A copies wrap against B's old place, B copies against A's new one.
    stepCopy(spritesA_[1], spritesB_[1], getVX2(), true);
    stepCopy(spritesA_[2], spritesB_[2], getVX3(), true);
    stepCopy(spritesB_[1], spritesA_[1], getVX2(), false);
    stepCopy(spritesB_[2], spritesA_[2], getVX3(), false);
}

void BackgroundLayer::pauseBg() { unscheduleUpdate(); }

void BackgroundLayer::resumeBg() { scheduleUpdate(); }
