#pragma once
// The one character entity: the player, the melee enemies' characters and the base of the heavier kinds.
#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace ve {
class Animation;
class FiniteTimeAction;
class Sprite;
}  // namespace ve

class EnemyDelegate;
class NinjaDelegate;
class NinjaWeapon;

/// Sprite tag of every enemy, melee and heavier, by which the contact rules find enemies.
constexpr int TAG_ENEMY = 1237;

/// Starting values of a character (the player's weapon powers included).
struct NinjaDef {
    int blood = 3;
    int rocketPower = 30;
    int greenPower = 28;
    int laserPower = 15;
    int firePower = 25;  ///< the red bullet
    int redPower = 20;   ///< the orange bullet
    int hitPower = 20;
};

/// A character: not a node, it owns a sprite (one reference) that its owner adds to the scene,
/// keeps its own position and speed in points and points per frame, and copies them to the sprite
/// in its per-frame step. Reports hits and death to its delegates.
class Ninja {
public:
    /// A new character with the picture file; null when the picture is missing.
    static std::unique_ptr<Ninja> initWithFile(const std::string& file);
    /// As initWithFile, then anchored at the centre and placed at (x, y).
    static std::unique_ptr<Ninja> initWithFileAndPos(const std::string& file, float x, float y);
    /// As initWithFileAndPos, then with the speed (vx, vy).
    static std::unique_ptr<Ninja> initWithFileAndPosAndVel(const std::string& file, float x, float y, float vx,
                                                           float vy);

    /// Releases the sprite (the owner removes it from the scene first).
    virtual ~Ninja();
    Ninja(const Ninja&) = delete;
    Ninja& operator=(const Ninja&) = delete;

    /// The sprite; setting retains the new one and releases the old one.
    virtual ve::Sprite* getSprite() const;
    virtual void setSprite(ve::Sprite* sprite);
    virtual NinjaDelegate* getDelegate() const;
    virtual void setDelegate(NinjaDelegate* delegate);
    virtual EnemyDelegate* getEnemyDelegate() const;
    virtual void setEnemyDelegate(EnemyDelegate* delegate);
    virtual float getX() const;
    virtual void setX(float x);
    virtual float getY() const;
    virtual void setY(float y);
    virtual float getVX() const;
    virtual void setVX(float vx);
    virtual float getVY() const;
    virtual void setVY(float vy);
    virtual float getW() const;
    virtual void setW(float w);
    virtual float getH() const;
    virtual void setH(float h);
    virtual bool getIsJumping() const;
    virtual void setIsJumping(bool jumping);
    virtual bool getHasBeginAttack() const;
    virtual void setHasBeginAttack(bool begun);
    virtual bool getIsDie() const;
    virtual void setIsDie(bool dead);
    virtual bool getWillDie() const;
    virtual void setWillDie(bool dying);
    virtual int getBlood() const;
    virtual void setBlood(int blood);
    virtual int getCoin() const;
    virtual void setCoin(int coin);
    virtual int getMaxBlood() const;
    virtual void setMaxBlood(int maxBlood);
    virtual ve::Size getVisibleSize() const;
    virtual void setVisibleSize(const ve::Size& size);
    virtual int getRocketPower() const;
    virtual void setRocketPower(int power);
    virtual int getGreenPower() const;
    virtual void setGreenPower(int power);
    virtual int getLaserPower() const;
    virtual void setLaserPower(int power);
    virtual int getFirePower() const;
    virtual void setFirePower(int power);
    virtual int getRedPower() const;
    virtual void setRedPower(int power);

    /// Stores the damage of the next melee hit.
    void setHitPower(int power);
    /// The stored melee damage, used up: the next call returns 0 until set again.
    int getHitPower();

    // --- motion and animation -----------------------------------------------------------------
    /// Per-frame step: x += vx, y += vy, sprite placed at (x, y).
    void update();
    /// Plays the run animation in a loop.
    void walk();
    /// Jumps (sprite only; y stays the ground line); does nothing while a jump is in progress.
    void jump();
    /// Plays the death animation; a character killed in the air drops to the ground first.
    void die();
    /// Stops the sprite's actions (dropping to the ground from a jump); nothing while dying.
    void pause();
    /// Takes the named animation from the animation cache or builds it from count numbered
    /// pictures prefix + i + ".png" (delay seconds each), then runs it: forever (tagged tag), once
    /// (tagged tag), or once followed by a 1 s fade-out and a move of x off the right edge.
    ve::Animation* addAnimation(const std::string& name, const std::string& prefix, int count, float delay, bool loop,
                                bool fadeOut, int tag);

    // --- health -------------------------------------------------------------------------------
    /// A hit of power: splash, blood −= power, then the hit or (once) the death is reported.
    void onNinjaGetHit(int power);
    /// Shows the blood splash over the sprite (one child, reused).
    void addBlood();
    /// 0 when blood <= 0, else blood × 100 / maxBlood truncated.
    int getBloodPercent();
    /// Shows or refreshes the health bar above the sprite and fades it out over fadeTime seconds.
    void addBloodBar(float fadeTime);

    // --- the player's weapon makers: each returns a new projectile whose picture is not on the
    // stage yet -------------------------------------------------------------------------------
    std::unique_ptr<NinjaWeapon> useWeapon();
    std::unique_ptr<NinjaWeapon> useOrangeBullet();
    std::unique_ptr<NinjaWeapon> useGreenBullet();
    std::unique_ptr<NinjaWeapon> useRedBullet();
    std::unique_ptr<NinjaWeapon> useRocket();
    std::unique_ptr<NinjaWeapon> useLaser();
    std::unique_ptr<NinjaWeapon> useBlast();

    /// Names of the player's animations and the splash / bar children, for tests and enemies.
    static constexpr const char* RUN_ANIMATION = "ninja_1_run_animation";
    static constexpr const char* JUMP_ANIMATION = "ninja_jump_animation";
    static constexpr const char* DIE_ANIMATION = "ninja_die_animation";
    static constexpr const char* BLOOD_CHILD = "ninja_blood";
    static constexpr const char* BLOOD_BG_BAR = "BLOOD_BG_BAR";
    static constexpr const char* BLOOD_INDEX_BAR = "BLOOD_INDEX_BAR";

protected:
    /// Derived kinds construct through initWithFile-like makers of their own.
    explicit Ninja(const NinjaDef& def = NinjaDef());
    /// Loads the picture into the sprite and sets w, h; false when the picture is missing.
    bool initSprite(const std::string& file);
    /// Moves the sprite back to (x, y) at the fall speed; returns the fall's duration in seconds.
    float dropToGround();

private:
    /// The move back to (x, y) at the fall speed, and its length in seconds.
    ve::FiniteTimeAction* makeDrop(float* seconds);
    /// Shared by the seven projectile makers (arc false: the blast's level flight).
    std::unique_ptr<NinjaWeapon> makeWeapon(const std::string& picture, int weaponType, int power, bool arc);

    ve::Sprite* sprite_ = nullptr;
    NinjaDelegate* delegate_ = nullptr;
    EnemyDelegate* enemyDelegate_ = nullptr;
    float x_ = 0, y_ = 0;
    float vx_ = 0, vy_ = 0;
    float w_ = 0, h_ = 0;
    bool isJumping_ = false;
    bool hasBeginAttack_ = false;
    bool isDie_ = false;
    bool willDie_ = false;
    int blood_ = 3;
    int coin_ = 0;
    int maxBlood_ = 3;
    ve::Size visibleSize_;
    int rocketPower_ = 30;
    int greenPower_ = 28;
    int laserPower_ = 15;
    int firePower_ = 25;
    int redPower_ = 20;
    int hitPower_ = 20;
};
