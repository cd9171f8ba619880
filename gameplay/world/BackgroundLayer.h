#pragma once
// The three-layer scenery behind everything: far (still), middle and near (scrolling, wrapping).
#include <vector>

#include "engine/scene/Layer.h"
#include "gameplay/world/SceneryTheme.h"

namespace ve {
class Sprite;
}

/// Copies (A, B and as many more as the width needs) of each of three pictures scaled to the
/// screen's height; the middle and near copies move by VX2 and VX3 points per frame and a copy
/// wholly off the left edge moves to the right of the copy before it. Screens other than the game
/// and the tutorial switch the per-frame step off and use it as a still backdrop. The scenery also
/// fills the window's margins when the window has another shape than the game.
class BackgroundLayer : public ve::Layer {
public:
    /// The scenery of a look (the day look unless told otherwise).
    static BackgroundLayer* create(const SceneryTheme& theme = daySceneryTheme());
    /// The still scenery every screen starts with: a new layer of the day look, its per-frame
    /// step off, added to screen (null-safe).
    static BackgroundLayer* addStill(ve::Node* screen);
    bool init() override;
    bool init(const SceneryTheme& theme);

    virtual float getVX1() const;
    virtual void setVX1(float vx);
    virtual float getVX2() const;
    virtual void setVX2(float vx);
    virtual float getVX3() const;
    virtual void setVX3(float vx);

    /// Builds the six sprites and sets the speeds.
    void loadLayer();
    /// Moves the middle and near scenery one step (dt is not used).
    void update(float dt) override;
    /// Switch the per-frame step off / on; pictures keep their places.
    void pauseBg();
    void resumeBg();

    /// The scale of all six pictures.
    float getBgScale() const { return scale_; }
    /// The sprites (null when a picture is missing), for tests: layer 0 far, 1 middle, 2 near.
    ve::Sprite* getSpriteA(int layer) const;
    ve::Sprite* getSpriteB(int layer) const;
    /// Every copy of a layer: A, B, then the extra ones (empty when the picture is missing).
    const std::vector<ve::Sprite*>& getCopies(int layer) const;

private:
    /// The copies a scrolling layer of this scaled width needs to cover the screen on every frame.
    int scrollingCopiesFor(float scaledWidth, float vx) const;
    /// Extra far copies where A and B leave the screen's edges bare (very wide screens).
    void addFarCopies(float scaledWidth);
    ve::Sprite* addCopy(int layer, float anchorX, float x, int z);
    /// Moves one copy and wraps it to the right of the copy before it when it is wholly off screen.
    void stepCopy(ve::Sprite* moving, ve::Sprite* before, float vx);

    float vx1_ = 0, vx2_ = 0, vx3_ = 0;
    float scale_ = 1;
    ve::Size visibleSize_;
    std::vector<ve::Sprite*> copies_[3];
    const SceneryTheme* theme_ = &daySceneryTheme();
};
