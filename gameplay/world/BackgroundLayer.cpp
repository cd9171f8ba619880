#include "gameplay/world/BackgroundLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Director.h"
#include "engine/scene/Sprite.h"
#include "util/GameLog.h"

namespace {

/// One scenery layer: the z-order of copy A (copy B is one above) and its anchor; the pictures
/// come from the look.
struct SceneryDef {
    int z;
    float anchorY;  ///< copy A's anchor y (B's is the same); the far layer is centred
};

constexpr SceneryDef SCENERY[3] = {
    {100, 0.5f},
    {200, 0.0f},
    {300, 0.0f},
};

constexpr float START_X = 0.4f;               // of the visible width, copy A's centre
constexpr float WRAP_OVERLAP = 0.98f;         // a wrapped copy covers 1 % of its twin
constexpr float WRAP_OVERLAP_STEP = 0.99f;    // so copies stand 0.99 of a width apart
constexpr float BASE_SPEED = 0.25f * 0.004f;  // of the visible width, per frame

}  // namespace

BackgroundLayer* BackgroundLayer::create(const SceneryTheme& theme) { return ve::createObject<BackgroundLayer>(theme); }

BackgroundLayer* BackgroundLayer::addStill(ve::Node* screen) {
    BackgroundLayer* background = create();
    if (!background || !screen) return background;
    screen->addChild(background);
    background->unscheduleUpdate();
    return background;
}

bool BackgroundLayer::init() { return init(daySceneryTheme()); }

bool BackgroundLayer::init(const SceneryTheme& theme) {
    if (!ve::Layer::init()) return false;
    theme_ = &theme;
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

ve::Sprite* BackgroundLayer::getSpriteA(int layer) const {
    return layer >= 0 && layer < 3 && !copies_[layer].empty() ? copies_[layer][0] : nullptr;
}
ve::Sprite* BackgroundLayer::getSpriteB(int layer) const {
    return layer >= 0 && layer < 3 && copies_[layer].size() > 1 ? copies_[layer][1] : nullptr;
}
const std::vector<ve::Sprite*>& BackgroundLayer::getCopies(int layer) const {
    static const std::vector<ve::Sprite*> none;
    return layer >= 0 && layer < 3 ? copies_[layer] : none;
}

ve::Sprite* BackgroundLayer::addCopy(int layer, float anchorX, float x, int z) {
    ve::Sprite* copy = ve::Sprite::create(theme_->layers[layer]);
    if (!copy) return nullptr;
    copy->setScale(scale_);
    copy->setAnchorPoint(ve::Vec2(anchorX, SCENERY[layer].anchorY));
    copy->setPosition(x, SCENERY[layer].anchorY * visibleSize_.height);
    addChild(copy, z);
    copies_[layer].push_back(copy);
    return copy;
}

int BackgroundLayer::scrollingCopiesFor(float scaledWidth, float vx) const {
    // A copy leaves only once wholly off screen, so the others, each overlapping the one before by
    // 1 %, must reach past the right edge by a frame's step or two.
    if (scaledWidth <= 0) return 2;
    const float reach = visibleSize_.width + 2 * std::fabs(vx);
    return std::max(2, 1 + static_cast<int>(std::ceil(reach / (scaledWidth * (WRAP_OVERLAP + 1) * 0.5f))));
}

void BackgroundLayer::addFarCopies(float scaledWidth) {
    std::vector<ve::Sprite*>& far = copies_[0];
    if (far.size() < 2 || scaledWidth <= 0) return;
    float right = far.back()->getPositionX() + scaledWidth;
    while (right < visibleSize_.width && addCopy(0, 0.0f, right, SCENERY[0].z + 1)) right += scaledWidth;
    float left = far[0]->getPositionX() - 0.5f * scaledWidth;
    while (left > 0 && addCopy(0, 0.0f, left - scaledWidth, SCENERY[0].z + 1)) left -= scaledWidth;
}

void BackgroundLayer::loadLayer() {
    logEnter("void BackgroundLayer::loadLayer()");
    for (std::vector<ve::Sprite*>& copies : copies_) copies.clear();
    ve::Sprite* farA = ve::Sprite::create(theme_->layers[0]);
    scale_ = 1.0f;
    if (farA && farA->getContentSize().height > 0) scale_ = visibleSize_.height / farA->getContentSize().height;
    setVX1(-visibleSize_.width * BASE_SPEED);
    setVX2(getVX1() * 1.05f);
    setVX3(getVX1() * 3.0f);
    const float speeds[3] = {0.0f, getVX2(), getVX3()};
    // Copy A of each layer, centred at 0.4 of the width, then B and the others. The still sky's
    // copies just touch; a scrolling copy starts 1 % inside the one before, as it does once
    // wrapped, so its picture (which repeats every 0.99 of its width) runs on without a seam.
    for (int i = 0; i < 3; ++i) addCopy(i, 0.5f, START_X * visibleSize_.width, SCENERY[i].z);
    for (int i = 0; i < 3; ++i) {
        if (copies_[i].empty()) continue;
        const float width = copies_[i][0]->getContentSize().width * scale_;
        const int count = i == 0 ? 2 : scrollingCopiesFor(width, speeds[i]);
        const float step = i == 0 ? width : WRAP_OVERLAP_STEP * width;
        float left = copies_[i][0]->getPositionX() + 0.5f * width - (width - step);
        for (int k = 1; k < count && addCopy(i, 0.0f, left, SCENERY[i].z + 1); ++k) left += step;
    }
    addFarCopies(getSpriteA(0) ? getSpriteA(0)->getContentSize().width * scale_ : 0);
    setFillsWindowMargins(true);
}

void BackgroundLayer::stepCopy(ve::Sprite* moving, ve::Sprite* before, float vx) {
    const float width = moving->getContentSize().width * scale_;
    const float anchorX = moving->getAnchorPoint().x;
    float x = moving->getPositionX() + vx;
    // Strict: a copy wraps only once it is past the point of being wholly off screen; it then
    // starts 1 % of its width inside the right edge of the copy before it.
    if (x + (1 - anchorX) * width < 0) {
        const float beforeRight =
            before->getPositionX() + (1 - before->getAnchorPoint().x) * before->getContentSize().width * scale_;
        x = beforeRight - (1 - WRAP_OVERLAP) * 0.5f * width + anchorX * width;
    }
    moving->setPosition(x, moving->getPositionY());
}

void BackgroundLayer::update(float /*dt*/) {
    // The far scenery never moves. Copy by copy, middle before near: A wraps against the last
    // copy's place before this frame's move, every other copy against the one before as moved.
    const float speeds[3] = {0.0f, getVX2(), getVX3()};
    const std::size_t most = std::max(copies_[1].size(), copies_[2].size());
    for (std::size_t k = 0; k < most; ++k) {
        for (int layer = 1; layer < 3; ++layer) {
            const std::vector<ve::Sprite*>& copies = copies_[layer];
            if (copies.size() < 2 || k >= copies.size()) continue;
            stepCopy(copies[k], copies[k == 0 ? copies.size() - 1 : k - 1], speeds[layer]);
        }
    }
}

void BackgroundLayer::pauseBg() { unscheduleUpdate(); }

void BackgroundLayer::resumeBg() { scheduleUpdate(); }
