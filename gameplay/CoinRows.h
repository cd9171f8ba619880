#pragma once
// The level's timed rows of coins.
#include "util/GemDelegate.h"

class GameHud;
class LevelEntities;
struct LevelStage;

/// Asks GemController for a row of coins every 5 to 15 s (the timer runs on the HUD's hidden coin
/// icon, so pausing does not stop it) and puts each coin it makes on the stage and in the
/// entities' coin list. While started it is GemController's delegate.
class CoinRows : public GemDelegate {
public:
    CoinRows(const LevelStage& stage, LevelEntities& entities, GameHud& hud)
        : stage_(stage), entities_(entities), hud_(hud) {}
    ~CoinRows() override;
    CoinRows(const CoinRows&) = delete;
    CoinRows& operator=(const CoinRows&) = delete;

    /// Becomes GemController's delegate; the first row comes within 3 s.
    void start();
    /// Asks for a row (unless one is still waiting beyond the right edge) and times the next.
    void generateGem(float dt);
    void onGemGenerated(GameItem* item) override;

private:
    const LevelStage& stage_;
    LevelEntities& entities_;
    GameHud& hud_;
};
