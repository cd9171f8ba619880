#pragma once

class EnemyNinjaOrange;

/// Told when an orange melee ninja is finished with.
class EnemyOrangeDelegate {
public:
    virtual ~EnemyOrangeDelegate() = default;
    virtual void onOrangeDie(EnemyNinjaOrange* enemy) = 0;
};
