#pragma once
// The player's ninja controller.
#include <memory>

#include "engine/base/Geometry.h"
#include "util/NinjaDelegate.h"

class IntroNinjaDelegate;
class Ninja;

/// Sprite tag of the player's ninja.
constexpr int TAG_PLAYER = 1234;

/// Holds the player's Ninja (owned) and is its NinjaDelegate: sets its health from the profile,
/// runs the entry run, gives one second without a body after a survived hit and reports the death.
class IntroNinja : public NinjaDelegate {
public:
    /// Full health of the player.
    static constexpr int PLAYER_MAX_BLOOD = 35;

    /// A new controller owning ninja; null for a null ninja.
    static std::unique_ptr<IntroNinja> initWithNinja(std::unique_ptr<Ninja> ninja);
    /// Deletes the ninja.
    ~IntroNinja() override;
    IntroNinja(const IntroNinja&) = delete;
    IntroNinja& operator=(const IntroNinja&) = delete;

    /// The ninja survived a hit: its body is off for 1 s (the wait runs on the sprite's parent).
    void onNinjaGetHit() override;
    /// The ninja was killed: its death animation, then the delegate is told.
    void onNinjaDie() override;
    virtual Ninja* getNinja() const;
    /// Takes ownership of ninja (deleting the one held before).
    virtual void setNinja(Ninja* ninja);
    virtual IntroNinjaDelegate* getDelegate() const;
    virtual void setDelegate(IntroNinjaDelegate* delegate);
    virtual bool getIsHurting() const;
    virtual void setIsHurting(bool hurting);
    virtual bool getIsFinishFirstRun() const;
    virtual void setIsFinishFirstRun(bool finished);

    /// Per-frame step of the entry run: the ninja's step, and past the right edge it comes in again
    /// from the left with isFinishFirstRun set.
    void update();

protected:
    IntroNinja();

private:
    std::unique_ptr<Ninja> ninja_;
    IntroNinjaDelegate* delegate_ = nullptr;
    bool isHurting_ = false;
    bool isFinishFirstRun_ = false;
    ve::Size visibleSize_;
};
