#pragma once
// The three sword-fighting ninjas: one controller with the colours' differences as data.
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "util/EnemyBlackDelegate.h"
#include "util/EnemyOrangeDelegate.h"
#include "util/EnemyRedDelegate.h"
#include "util/NinjaDelegate.h"

class Ninja;

/// What tells one melee colour from another: animations, sounds and log lines.
struct MeleeStyle {
    const char* className;
    const char* walkName;
    const char* walkPrefix;
    const char* attackName;
    const char* attackPrefix;
    const char* dieName;
    const char* diePrefix;
    const char* hurtSound;
    const char* deathSound;
    /// Played by the game scene when this ninja's body strikes the player.
    const char* strikeSound;
    /// Debug lines written when killed and when the death starts; null for none.
    const char* killedLog;
    const char* dyingLog;
};

/// Styles of the black, orange and red ninjas (enemy kinds 0, 1, 2).
extern const MeleeStyle MELEE_STYLE_BLACK;
extern const MeleeStyle MELEE_STYLE_ORANGE;
extern const MeleeStyle MELEE_STYLE_RED;

/// Controller of a melee ninja: holds its Ninja (owned) and is its NinjaDelegate. It walks the
/// ninja towards the player, strikes when asked, and hands itself to its delegate when its death
/// is over or when it has left the screen on the left.
class EnemyNinjaMelee : public NinjaDelegate {
public:
    /// Deletes the ninja (which releases its sprite) and the audio profile.
    ~EnemyNinjaMelee() override;
    EnemyNinjaMelee(const EnemyNinjaMelee&) = delete;
    EnemyNinjaMelee& operator=(const EnemyNinjaMelee&) = delete;

    /// Still alive after a hit: hurt sound (one at a time for all melee ninjas), health bar.
    void onNinjaGetHit() override;
    /// Killed: the death sequence.
    void onNinjaDie() override;

    virtual Ninja* getNinja() const;
    /// Takes ownership of ninja (deleting the one held before).
    virtual void setNinja(Ninja* ninja);
    virtual float getV0() const;
    virtual void setV0(float v0);

    /// Starts or resumes walking at 1.2 × V0.
    void walk();
    /// One sword stroke of 0.48 s; ignored while a stroke is under way.
    void attack();
    /// Death sound, death animation with fade, handed to the delegate 0.5 s later.
    void die();
    /// Back from a pause, which stopped a stroke's timed end: the attack flag is cleared so that
    /// the ninja can strike again, and it walks on.
    void resumeAfterPause();
    /// Per-frame step: moves the ninja; off the left edge it is handed to the delegate.
    void update();

    const MeleeStyle& getStyle() const { return style_; }
    /// The shared hurt-sound profile: "au_profile", one instance at a time.
    const ve::AudioProfile& getAudioProfile() const { return profile_; }

protected:
    explicit EnemyNinjaMelee(const MeleeStyle& style);
    /// The numbers, tag, delegate and delayed body every colour gives its ninja.
    void setUp(Ninja* ninja);
    /// Tells the colour's delegate that this enemy is done with.
    virtual void notifyDone() = 0;

private:
    const MeleeStyle& style_;
    std::unique_ptr<Ninja> ninja_;
    float v0_ = 0;
    float visibleWidth_ = 0;  ///< where a ninja that left on the left is put back
    ve::AudioProfile profile_;
};

/// One colour: its own delegate type and the delegate call that hands it back.
template <class Self, class Delegate, void (Delegate::*Done)(Self*), const MeleeStyle& STYLE>
class EnemyNinjaColour : public EnemyNinjaMelee {
public:
    /// Makes the controller for an already created ninja, which it then owns.
    static std::unique_ptr<Self> initWithNinja(std::unique_ptr<Ninja> ninja) {
        std::unique_ptr<Self> self(new Self());
        self->setUp(ninja.release());
        return self;
    }
    virtual Delegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(Delegate* delegate) { delegate_ = delegate; }

protected:
    EnemyNinjaColour() : EnemyNinjaMelee(STYLE) {}
    void notifyDone() override {
        if (delegate_) (delegate_->*Done)(static_cast<Self*>(this));
    }

private:
    Delegate* delegate_ = nullptr;
};

/// Enemy kind 0.
class EnemyNinjaBlack
    : public EnemyNinjaColour<EnemyNinjaBlack, EnemyBlackDelegate, &EnemyBlackDelegate::onBlackDie, MELEE_STYLE_BLACK> {
};
/// Enemy kind 1.
class EnemyNinjaOrange : public EnemyNinjaColour<EnemyNinjaOrange, EnemyOrangeDelegate,
                                                 &EnemyOrangeDelegate::onOrangeDie, MELEE_STYLE_ORANGE> {};
/// Enemy kind 2.
class EnemyNinjaRed
    : public EnemyNinjaColour<EnemyNinjaRed, EnemyRedDelegate, &EnemyRedDelegate::onRedDie, MELEE_STYLE_RED> {};
