/*
 * Makes sprite frames, each holding its own reference to the texture it is cut from. The creators
 * that take a file load it through the texture cache and then join the texture creator, whose
 * arguments end up in init. The destructor gives back the reference that init took.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/loop/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace ve {

SpriteFrame* SpriteFrame::create(const std::string& file) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    if (!texture) return nullptr;
    return createWithTexture(texture, rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    return createObject<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    // Returning before texture_ is set leaves the destructor nothing to release.
    if (!texture) return false;
    texture_ = texture;
    texture_->retain();
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    // A zero original size stands for an untrimmed picture: a 30 by 20 rect then reports 30 by 20.
    originalSize_ = originalSize == Size::ZERO ? rect.size : originalSize;
    return true;
}

}  // namespace ve
