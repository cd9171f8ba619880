#pragma once

class EnemyNinjaRed;

/// Told when a red melee ninja is finished with.
class EnemyRedDelegate {
public:
    virtual ~EnemyRedDelegate() = default;
    virtual void onRedDie(EnemyNinjaRed* enemy) = 0;
};
