#pragma once
#include <vector>

/// The level being played, its shuffled spawn list and its star rule. One instance per process.
class LevelModel {
public:
    /// The single instance, made on first use (level 1, no wins, no hits).
    static LevelModel* getInstance();

    virtual ~LevelModel() = default;
    /// The level being played or about to be played, 1 to 100.
    virtual int getLevel();
    virtual void setLevel(int level);
    /// Levels won since the app started (not saved).
    virtual int getWinLevelCount();
    virtual void setWinLevelCount(int count);
    /// Times the player was hit in the current attempt.
    virtual int getHitCount();
    virtual void setHitCount(int count);

    /// Replaces the enemy list with a shuffled copy of LEVEL_ENEMY_TYPES[getLevel()].
    void loadLevelInfo();
    /// loadLevelInfo(), then a copy of the enemy list (every call reshuffles).
    std::vector<int> getLevelEnemyTypes();
    /// 3 stars for at most 2 hits, 2 for 3 or 4, else 1.
    int calculateStar();

    /// The forward shuffle used for spawn lists: for i = 1..n-1, j = rand() % (i + 1), swap i and j.
    static void shuffle(std::vector<int>& list);

private:
    LevelModel() = default;
    int level_ = 1;
    int winLevelCount_ = 0;
    int hitCount_ = 0;
    std::vector<int> enemies_;
};
