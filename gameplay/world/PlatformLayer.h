#pragma once
// The endless ground that moves to the left under the characters.
#include <memory>
#include <vector>

#include "engine/scene/Layer.h"
#include "gameplay/world/SceneryTheme.h"

class PlatformLand;

/// Ground tiles side by side (two, or as many as a very wide screen needs), moved by VX points per
/// frame; a tile that has left the screen on the left moves to the right of the tile before it.
/// YBase is the ground's top edge.
class PlatformLayer : public ve::Layer {
public:
    /// The ground of a look (the day look unless told otherwise); every look's tile has the
    /// same height.
    static PlatformLayer* create(const SceneryTheme& theme = daySceneryTheme());
    /// Deletes the tiles.
    ~PlatformLayer() override;
    bool init() override;
    bool init(const SceneryTheme& theme);

    virtual float getVX() const;
    virtual void setVX(float vx);
    virtual float getYBase() const;
    virtual void setYBase(float yBase);

    /// Makes the tiles and sets YBase.
    void loadLayer();
    /// Moves the ground one step (dt is not used: one step a frame).
    void update(float dt) override;
    /// Switch the per-frame step off / on; tiles keep their places.
    void pausePlatform();
    void resumePlatform();

    /// The tiles on screen, in list order (two or more after set-up).
    const std::vector<std::unique_ptr<PlatformLand>>& getLands() const { return lands_; }

private:
    /// The tiles of this width that cover the screen on every frame.
    int tilesFor(float tileWidth) const;

    float vx_ = 0;
    float yBase_ = 0;
    ve::Size visibleSize_;
    std::vector<std::unique_ptr<PlatformLand>> lands_;
    const SceneryTheme* theme_ = &daySceneryTheme();
};
