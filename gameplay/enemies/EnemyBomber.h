#pragma once
#include "gameplay/enemies/EnemyHeavy.h"

/// Enemy kind 5: walks in like the warrior and, once within 65 % of the screen's width, throws a
/// bomb at the player every 0.72 s until it dies.
class EnemyBomber : public EnemyKind<EnemyBomber, 5> {
public:
    /// The throw: attack animation, one bomb, and the next throw 0.72 s later, for ever.
    void attack() override;
    /// The walker's step, then the throw once x ≤ 0.65 W.
    void update() override;
    /// One bomb flying from the bomber's hand to the player.
    void throwBomb();
};
