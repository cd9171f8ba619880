/*
 * Builds sprites and turns their picture into one textured quad per draw. The static creators get
 * hold of a texture or frame and run an init method through a shared helper that settles
 * ownership. After the node's own set-up, the init methods fill in the picture through the same
 * setters that swap it later. Those setters keep the texture, frame, rotation flag, rect and
 * content size in step, and draw works from them.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/loop/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace ve {

namespace {
Texture2D* loadTexture(const std::string& file) { return Director::getInstance()->getTextureCache()->addImage(file); }

/// Runs init on a fresh sprite: autoreleased on success, deleted (null) on failure.
template <class Init>
Sprite* build(Sprite* fresh, Init init) {
    // A failed init may leave the sprite half set up; the destructor copes because it releases
    // only pointers that are not null.
    if (!init(*fresh)) {
        delete fresh;
        return nullptr;
    }
    fresh->autorelease();
    return fresh;
}
}  // namespace

Sprite* Sprite::create() { return createObject<Sprite>(); }

Sprite* Sprite::create(const std::string& file) { return createWithTexture(loadTexture(file)); }

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Texture2D* texture = loadTexture(file);
    return build(new Sprite(), [&](Sprite& s) { return s.initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    // This test must come first, since the next line already reads the texture's size.
    if (!texture) return nullptr;
    Rect whole(Vec2::ZERO, texture->getContentSize());
    return build(new Sprite(), [&](Sprite& s) { return s.initWithTexture(texture, whole); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return build(new Sprite(), [&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
    if (spriteFrame_) spriteFrame_->release();
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = loadTexture(file);
    return texture && initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    // The frame is tested before init, so a null frame fails without any node set-up.
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture || !init()) return false;
    assignRetained(texture_, texture);
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(const std::string& file) { setTexture(loadTexture(file)); }

void Sprite::setTexture(Texture2D* texture) {
    if (!texture) return;
    assignRetained(texture_, texture);
    // Dropping the frame makes draw use a zero trim offset, and lets a later setSpriteFrame with
    // that same frame take effect instead of returning early.
    assignRetained<SpriteFrame>(spriteFrame_, nullptr);
    rotatedRect_ = false;
    setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // A null frame, such as an unknown name, leaves the present picture in place.
    if (!frame || frame == spriteFrame_) return;
    assignRetained(spriteFrame_, frame);
    assignRetained(texture_, frame->getTexture());
    rotatedRect_ = frame->isRotated();
    textureRect_ = frame->getRect();
    // A trimmed frame keeps the size of the untrimmed picture.
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName));
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (!texture_) return;
    const Size& content = getContentSize();
    // The picture sits centred in the content, moved by the frame's trim offset.
    Vec2 offset = spriteFrame_ ? spriteFrame_->getOffset() : Vec2::ZERO;
    // With content 100 by 80, a rect of 60 by 40 and offset (5, -10), x0 is 20 + 5 = 25 and y0 is
    // 20 - 10 = 10, so the quad ends at (85, 50).
    float x0 = (content.width - textureRect_.size.width) * 0.5f + offset.x;
    float y0 = (content.height - textureRect_.size.height) * 0.5f + offset.y;
    float x1 = x0 + textureRect_.size.width, y1 = y0 + textureRect_.size.height;

    TexturedQuad quad;
    quad.texture = texture_;
    // The rect is kept in points while the quad wants pixels: at 2 pixels per point, a rect at
    // (10, 20) sized 30 by 40 becomes (20, 40) sized 60 by 80.
    const float scale = texture_->getPixelsPerPoint();
    quad.sourcePixels = Rect(textureRect_.origin * scale, textureRect_.size * scale);
    quad.rotated = rotatedRect_;
    // The corners run round the rectangle in order; the flips below rely on these indexes.
    quad.corners[0] = toWorld.apply(Vec2(x0, y0));
    quad.corners[1] = toWorld.apply(Vec2(x1, y0));
    quad.corners[2] = toWorld.apply(Vec2(x1, y1));
    quad.corners[3] = toWorld.apply(Vec2(x0, y1));
    // Flipping swaps corners and leaves the source rect alone, so the picture mirrors within the
    // area it already covers. Both flips together amount to a half turn.
    if (flippedX_) {
        std::swap(quad.corners[0], quad.corners[1]);
        std::swap(quad.corners[2], quad.corners[3]);
    }
    if (flippedY_) {
        std::swap(quad.corners[0], quad.corners[3]);
        std::swap(quad.corners[1], quad.corners[2]);
    }
    quad.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
    quad.additive = additive_;
    renderer.drawQuad(quad);
}

}  // namespace ve
