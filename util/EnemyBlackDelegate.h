#pragma once

class EnemyNinjaBlack;

/// Told when a black melee ninja is finished with.
class EnemyBlackDelegate {
public:
    virtual ~EnemyBlackDelegate() = default;
    virtual void onBlackDie(EnemyNinjaBlack* enemy) = 0;
};
