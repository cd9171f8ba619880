#pragma once
// Rows of coins that come in from the right edge.
#include "engine/base/Geometry.h"

class GameItem;
class GemDelegate;

/// The kind of a coin row; every coin looks and counts the same whatever the kind.
enum GEM_TYPE {
    GEM_TYPE_0 = 0,
    GEM_TYPE_1 = 1,
    GEM_TYPE_2 = 2,
};

/// Sprite tag of every coin, by which the contact rules find coins.
constexpr int TAG_COIN = 918519;

/// Makes one row of coins at a time and hands each coin to the delegate. One per process.
class GemController {
public:
    static constexpr const char* COIN_PICTURE = "Coin_01.png";
    static constexpr const char* COIN_ANIMATION = "COIN_ANIMATION";

    static GemController* getInstance();
    virtual ~GemController();
    GemController(const GemController&) = delete;
    GemController& operator=(const GemController&) = delete;

    /// Row height: 0 raised (collected in a jump), 1 on the ground.
    virtual int getGemPos() const;
    virtual void setGemPos(int gemPos);
    /// Coins in the row, 3 to 10.
    virtual int getGemCount() const;
    virtual void setGemCount(int gemCount);
    virtual GemDelegate* getDelegate() const;
    virtual void setDelegate(GemDelegate* delegate);

    /// The visible size captured when the instance was made (tests may reset it).
    ve::Size getVisibleSize() const { return visibleSize_; }
    void setVisibleSize(const ve::Size& size) { visibleSize_ = size; }

    /// Draws the row's kind, height and length at random and makes it just off the right edge.
    void prepareGem();
    /// Makes gemCount coins from (x, y) rightwards (each with its body, animation and tag) and hands
    /// each to the delegate; without a delegate the coins are deleted again.
    void generateGem(GEM_TYPE type, float x, float y);

private:
    GemController();
    int gemPos_ = 1;
    int gemCount_ = 3;
    GemDelegate* delegate_ = nullptr;
    ve::Size visibleSize_;
};
