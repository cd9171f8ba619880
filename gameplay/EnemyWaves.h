#pragma once
// The level's enemies over time: the release schedule, making each enemy kind and their deaths.
#include <functional>
#include <vector>

#include "util/EnemyBlackDelegate.h"
#include "util/EnemyDelegate.h"
#include "util/EnemyOrangeDelegate.h"
#include "util/EnemyRedDelegate.h"

class EnemyNinjaMelee;
class GameHud;
class LevelEntities;
class UserModel;
struct LevelStage;

/// The tag of the enemy-release timer, an action of the stage's layer.
constexpr int TAG_SPAWN_TIMER = 99881;

/// Releases the level's enemies one by one after their delays (the timer runs on the stage's
/// layer), puts each on the stage and in the entities' lists, keeps the level clock and hears the
/// enemies' deaths: a melee enemy is handed over, a dead one credits its coins.
class EnemyWaves : public EnemyDelegate,
                   public EnemyBlackDelegate,
                   public EnemyOrangeDelegate,
                   public EnemyRedDelegate {
public:
    EnemyWaves(const LevelStage& stage, LevelEntities& entities, GameHud& hud);
    EnemyWaves(const EnemyWaves&) = delete;
    EnemyWaves& operator=(const EnemyWaves&) = delete;

    /// Reads the level's enemy kinds, draws their delays and starts the release timer.
    void loadLevelInfo();
    float getEnemyDelayTime(int n, float x);
    /// Releases the next enemy and starts the timer for the one after.
    void generateNinja(float dt);
    /// The release timer stopped, and started again with what was left of its delay.
    void stopSpawnTimer();
    void resumeSpawnTimer();

    void onBlackDie(EnemyNinjaBlack* enemy) override;
    void onOrangeDie(EnemyNinjaOrange* enemy) override;
    void onRedDie(EnemyNinjaRed* enemy) override;
    void onEnemyDied(Ninja* enemy) override;

    // --- the level clock ---------------------------------------------------------------------
    /// The level clock and the time the pending release has waited, each advanced by dt.
    void advanceElapsedTime(float dt) { elapsedTime_ += static_cast<double>(dt); }
    void advanceWaitTime(float dt) { waitTimeLeft_ += dt; }
    double getElapsedTime() const { return elapsedTime_; }
    /// The level clock as a share of the level's total release time (0 to 1).
    float getProgress() const;

    // --- state ------------------------------------------------------------------------------
    virtual bool getIsAllEnemyAdded() const { return isAllEnemyAdded_; }
    virtual void setIsAllEnemyAdded(bool v) { isAllEnemyAdded_ = v; }
    virtual int getTotalLevelEnemy() const { return totalLevelEnemy_; }
    virtual void setTotalLevelEnemy(int v) { totalLevelEnemy_ = v; }
    virtual int getKilledLEvelEnemy() const { return killedLEvelEnemy_; }
    virtual void setKilledLEvelEnemy(int v) { killedLEvelEnemy_ = v; }
    virtual float getTotalLevelTime() const { return totalLevelTime_; }
    virtual void setTotalLevelTime(float v) { totalLevelTime_ = v; }
    virtual float getWaitTimeLeft() const { return waitTimeLeft_; }
    virtual void setWaitTimeLeft(float v) { waitTimeLeft_ = v; }
    /// The kinds still to be released, and their delays.
    const std::vector<int>& getEnemyTypes() const { return enemyTypes_; }
    const std::vector<float>& getEnemyDelays() const { return enemyDelays_; }

    /// Where the level's enemy kinds come from (LevelModel by default; tests inject a list).
    using EnemyTypesSource = std::function<std::vector<int>()>;
    static void setEnemyTypesSource(EnemyTypesSource source);
    /// Extra enemies (the level's kinds in turn) that all join at the spawn point when a level
    /// starts, to measure the game under load (--stress N); 0 for none.
    static void setStressEnemyCount(int count);

private:
    void startSpawnTimer(float delay);
    void spawnEnemy(int kind);
    void spawnStressEnemies();
    void spawnMelee(int kind, float playerY, float v);
    void spawnHeavy(int kind, float playerY, float v);
    void markMeleeDone(EnemyNinjaMelee* enemy);

    const LevelStage& stage_;
    LevelEntities& entities_;
    GameHud& hud_;
    UserModel* userModel_;
    bool isAllEnemyAdded_ = false;
    int totalLevelEnemy_ = 0;
    int killedLEvelEnemy_ = 0;
    float totalLevelTime_ = 0;
    float waitTimeLeft_ = 0;
    double elapsedTime_ = 0;
    std::vector<int> enemyTypes_;
    std::vector<float> enemyDelays_;
};
