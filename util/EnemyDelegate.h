#pragma once

class Ninja;

/// Told by a heavy enemy kind when it died.
class EnemyDelegate {
public:
    virtual ~EnemyDelegate() = default;
    virtual void onEnemyDied(Ninja* enemy) = 0;
};
