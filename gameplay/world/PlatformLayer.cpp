#include "gameplay/world/PlatformLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "gameplay/world/PlatformLand.h"
#include "util/GameLog.h"

namespace {
constexpr int GROUND_TILE_TYPE = 0;
constexpr float GROUND_SPEED = 0.004f * 1.5f;  // of the visible width, per frame
constexpr float TILE_OVERLAP = 0.99f;          // a wrapped tile covers 1 % of its twin
}  // namespace

PlatformLayer* PlatformLayer::create(const SceneryTheme& theme) { return ve::createObject<PlatformLayer>(theme); }

PlatformLayer::~PlatformLayer() = default;

bool PlatformLayer::init() { return init(daySceneryTheme()); }

bool PlatformLayer::init(const SceneryTheme& theme) {
    theme_ = &theme;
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

int PlatformLayer::tilesFor(float tileWidth) const {
    // A tile leaves only once wholly off screen, so the others, each overlapping the one before by
    // 1 %, must reach past the right edge by a frame's step or two.
    if (tileWidth <= 0) return 2;
    const float reach = visibleSize_.width + 2 * std::fabs(getVX());
    return std::max(2, 1 + static_cast<int>(std::ceil(reach / (TILE_OVERLAP * tileWidth))));
}

void PlatformLayer::loadLayer() {
    logEnter("void PlatformLayer::loadLayer()");
    int count = 2;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<PlatformLand> owned = PlatformLand::initWithImgAndType(theme_->ground, GROUND_TILE_TYPE);
        if (!owned) return;
        PlatformLand* land = owned.get();
        lands_.push_back(std::move(owned));
        land->setState(LAND_STATE_LOOP);
        ve::Sprite* sprite = land->getSprite();
        sprite->setAnchorPoint(ve::Vec2(0.5f, 0.0f));
        // 1 % over the tile before, as after a wrap, so the ground's pattern (repeating every 0.99
        // of a tile) runs on without a seam.
        sprite->setPosition((0.5f + i * TILE_OVERLAP) * sprite->getContentSize().width, 0);
        addChild(sprite);
        if (i == 0) {
            count = tilesFor(sprite->getContentSize().width);
            setYBase(sprite->getContentSize().height);
        }
    }
    setFillsWindowMargins(true);
}

void PlatformLayer::update(float /*dt*/) {
    if (lands_.size() < 2) return;
    for (std::size_t i = 0; i < lands_.size(); ++i) {
        ve::Sprite* sprite = lands_[i]->getSprite();
        float x = sprite->getPositionX() + getVX();
        // Inclusive: a tile whose right edge is exactly on the left edge has left the screen.
        if (x <= -0.5f * sprite->getContentSize().width && lands_[i]->getState() == LAND_STATE_LOOP) {
            // The first tile goes after the last one's place before this frame's move, every
            // other after the tile before it as already moved.
            ve::Sprite* before = lands_[i == 0 ? lands_.size() - 1 : i - 1]->getSprite();
            x = before->getPositionX() + TILE_OVERLAP * before->getContentSize().width;
        }
        sprite->setPosition(x, sprite->getPositionY());
    }
}

void PlatformLayer::pausePlatform() { unscheduleUpdate(); }

void PlatformLayer::resumePlatform() { scheduleUpdate(); }
