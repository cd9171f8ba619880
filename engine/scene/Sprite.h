#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace ve {

class SpriteFrame;
class Texture2D;

/// A node that draws a picture (a texture, a rect of one, or a sprite frame), tinted by its colour
/// and faded by its displayed opacity. Anchor defaults to (0.5, 0.5).
class Sprite : public Node {
public:
    /// A sprite with no picture.
    static Sprite* create();
    /// Null when the file is missing or not a picture.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// A frame of the sprite-frame cache; null when unknown.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    /// Changes the picture to a whole file (keeps the sprite as it is when the file is missing).
    void setTexture(const std::string& file);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    /// The rect of the texture drawn, in points; sets the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return spriteFrame_; }
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }
    /// Additive blending (particles and glows) instead of normal alpha blending.
    void setAdditiveBlending(bool additive) { additive_ = additive; }
    bool isAdditiveBlending() const { return additive_; }

    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

protected:
    Sprite() = default;
    template <class T, class... Args>
    friend T* createObject(Args&&... args);

private:
    Texture2D* texture_ = nullptr;
    SpriteFrame* spriteFrame_ = nullptr;
    Rect textureRect_;
    bool rotatedRect_ = false;
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool additive_ = false;
};

}  // namespace ve
