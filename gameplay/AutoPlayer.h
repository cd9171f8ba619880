#pragma once
// A simple built-in player for unattended runs: it presses the same controls a player would.
#include <optional>
#include <string>

#include "engine/scene/Node.h"

class GameScene;
class Ninja;

/// Plays a level by itself: throws at whatever comes near, fires loaded weapon buttons at the
/// heavier enemies, and jumps over walkers it cannot stop in time. At the hand-over to the
/// level-complete screen or the game-over pop-up it prints one result line on stdout and ends the
/// director. Every action goes through GameScene::pressControl, the path of the desktop keys.
class AutoPlayer : public ve::Node {
public:
    /// Adds an autoplayer to the scene and makes it the scene's hand-over observer.
    static AutoPlayer* attach(GameScene* scene);
    bool initWithScene(GameScene* scene);
    void update(float dt) override;

    /// What a run came to, as the result line tells it.
    struct Result {
        int level = 0;
        bool won = false;
        int stars = 0;
        double seconds = 0;
        int coins = 0;
        int timesHit = 0;
        int healthLeft = 0;
    };
    /// "level 1: won, 3 stars, 41.2 s, 23 coins, 2 hits, 64 health" /
    /// "level 1: lost, 12.3 s, 5 coins, 7 hits, 0 health".
    static std::string resultLine(const Result& result);
    /// Reads a result line back; empty for any other line.
    static std::optional<Result> parseResultLine(const std::string& line);
    /// Whether a scene it was attached to could not start its level (no player picture); the
    /// autoplayer then printed "level N: cannot start" and ended the director at once, since
    /// nothing would ever end the run.
    static bool getIsStartFailed();

private:
    /// The living enemy nearest ahead of the player, its gap in player widths (behind: negative).
    Ninja* nearestAhead(float* gap, bool* walker) const;
    void decide();

    GameScene* scene_ = nullptr;
    int level_ = 0;
    int startCoins_ = 0;
    int framesToShot_ = 0;
    int framesToWeapon_ = 0;
};
