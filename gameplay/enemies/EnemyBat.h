#pragma once
// The two bats: they fly in on a bouncing path with a looping flight sound.
#include "gameplay/enemies/EnemyHeavy.h"

/// How a bat bounces: below the floor line it is thrown up again at the bounce speed.
struct BatFlight {
    float floorLine;    ///< of the screen's height
    float bounceSpeed;  ///< of the screen's height, points per frame
};

/// What both bats add to the walker: the vertical pull, the flight sound and the bouncing step.
template <class Self, int KIND, const BatFlight& FLIGHT>
class EnemyBat : public EnemyKind<Self, KIND> {
public:
    virtual float getAY() const { return ay_; }
    virtual void setAY(float ay) { ay_ = ay; }
    virtual unsigned getSoundID() const { return soundID_; }
    virtual void setSoundID(unsigned id) { soundID_ = id; }

    /// vy += AY, thrown up below the floor line; then the walker's step. Leaving stops the sound.
    void update() override {
        float height = this->getVisibleSize().height;
        this->setVY(this->getVY() + ay_);
        if (this->getY() < FLIGHT.floorLine * height) this->setVY(FLIGHT.bounceSpeed * height);
        if (this->stepAndCheckEdge()) stopFlightSound();
    }
    /// The flight sound stops first.
    void die() override {
        stopFlightSound();
        EnemyHeavy::die();
    }
    void stopFlightSound() override;

private:
    float ay_ = 0;
    unsigned soundID_ = 0;
};

extern const BatFlight SWORD_BAT_FLIGHT;
extern const BatFlight BOMB_BAT_FLIGHT;

/// Enemy kind 4: bounces above a fifth of the screen's height and strikes like the warrior.
class EnemyBatSword : public EnemyBat<EnemyBatSword, 4, SWORD_BAT_FLIGHT> {};

/// Enemy kind 3: bounces above 0.375 of the screen's height and drops one volley of three bombs
/// in its whole life.
class EnemyBatBomb : public EnemyBat<EnemyBatBomb, 3, BOMB_BAT_FLIGHT> {
public:
    EnemyBatBomb();
    virtual float getYGround() const { return yGround_; }
    virtual void setYGround(float y) { yGround_ = y; }

    /// The volley: three bombs 0.25 s apart; the flag is never cleared, so only once.
    void attack() override;
    /// Walks on; the flag stays, since the bat has its one volley in its whole life.
    void resumeAfterPause() override { walk(); }
    /// Drops one bomb forward onto the ground.
    void throughBomb();
    int getBombsThrown() const { return bombsThrown_; }

    /// Tag of the action that drops the second and third bombs.
    static constexpr int VOLLEY_TAG = 9981;

protected:
    void onKillingHit() override;

private:
    float yGround_ = 0;
    int bombsThrown_ = 0;
};
