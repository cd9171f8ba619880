#pragma once
// The ten heavier enemy kinds share one walker: numbers and animations come from a table row.
#include <memory>
#include <string>

#include "gameplay/entities/Ninja.h"

/// One animation of a kind: cache name, picture prefix and frame count.
struct HeavyAnimation {
    const char* name;
    const char* prefix;
    int frames;
};

/// Everything that tells one heavier kind from another.
struct HeavyDef {
    const char* className;
    int kind;  ///< enemy kind of the level tables
    int blood;
    int hitPower;
    int coins;
    const char* body;  ///< body definition attached 0.5 s after creation
    bool mirrored;     ///< sprite scale (-1, 1)
    HeavyAnimation walk;
    HeavyAnimation attack;
    HeavyAnimation death;
    bool barAgainOnDeath;  ///< the shield man shows its health bar once more as it dies
};

/// Rows for kinds 3 to 12, indexed by kind - 3.
extern const HeavyDef HEAVY_DEFS[10];
/// The row of an enemy kind (3 to 12); null otherwise.
const HeavyDef* heavyDef(int kind);

/// A heavier enemy: a Ninja that walks in at 1.2 × V0, strikes when near (the stroke is only an
/// animation; damage comes from its body's first touch), and dies by marking itself dead after
/// its death animation. Its walk, attack, die, step and hit replace the Ninja's.
class EnemyHeavy : public Ninja {
public:
    ~EnemyHeavy() override;

    virtual float getV0() const;
    virtual void setV0(float v0);

    /// Walking speed 1.2 × V0 and the looping walk animation.
    virtual void walk();
    /// One stroke of the attack animation's length; ignored while one is under way.
    virtual void attack();
    /// Death sound and animation; marked dead after the animation's length.
    virtual void die();
    /// Per-frame step; off the left edge the enemy is marked dead without reward.
    virtual void update();
    /// A weapon's hit: splash, blood −= damage, death on the first hit that leaves blood below 1.
    virtual void onNinjaGetHit(int damage);
    /// Back from a pause, which stopped a stroke's timed end: the attack flag is cleared (else the
    /// enemy would never strike or throw again) and the enemy walks on.
    virtual void resumeAfterPause();
    /// The looping flight sound, for the bats; nothing for walkers.
    virtual void stopFlightSound() {}

    const HeavyDef& getDef() const { return def_; }
    /// Seconds of one stroke and of the death (frames × 0.08 and frames × 0.05, single precision).
    float attackLength() const;
    float deathLength() const;

protected:
    explicit EnemyHeavy(const HeavyDef& def);
    /// Picture, numbers, mirroring, tag and delayed body; false when the picture is missing.
    bool setUp(const std::string& file);
    /// Anchor at the bottom centre and place at (x, y), then the speeds.
    void place(float x, float y, float vx, float vy);
    /// The Ninja step and the left-edge check; true when the enemy left the screen.
    bool stepAndCheckEdge();
    /// Sound, flag and attack animation: the start every attack shares. False when already attacking.
    bool beginAttack();
    /// Called on the killing hit before the will-die flag is set.
    virtual void onKillingHit() {}

private:
    const HeavyDef& def_;
    float v0_ = 0;
};

/// The creators every kind offers, made from its row.
template <class Self, int KIND>
class EnemyKind : public EnemyHeavy {
public:
    /// A new enemy with its picture; null when the picture is missing.
    static std::unique_ptr<Self> initWithFile(const std::string& file) {
        std::unique_ptr<Self> self(new Self());
        if (!self->setUp(file)) return nullptr;
        return self;
    }
    static std::unique_ptr<Self> initWithFileAndPos(const std::string& file, float x, float y) {
        return initWithFileAndPosAndVel(file, x, y, 0, 0);
    }
    static std::unique_ptr<Self> initWithFileAndPosAndVel(const std::string& file, float x, float y, float vx,
                                                          float vy) {
        std::unique_ptr<Self> self = initWithFile(file);
        if (self) self->place(x, y, vx, vy);
        return self;
    }

protected:
    EnemyKind() : EnemyHeavy(*heavyDef(KIND)) {}
};

class EnemyOnager : public EnemyKind<EnemyOnager, 6> {};
class EnemySkullStone : public EnemyKind<EnemySkullStone, 7> {};
class EnemyShieldMan : public EnemyKind<EnemyShieldMan, 8> {};
class EnemySpearMan : public EnemyKind<EnemySpearMan, 9> {};
class EnemyWarrior : public EnemyKind<EnemyWarrior, 10> {};
class EnemyGiant : public EnemyKind<EnemyGiant, 11> {};
class EnemyBoss : public EnemyKind<EnemyBoss, 12> {};
