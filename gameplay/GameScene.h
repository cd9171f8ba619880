#pragma once
// The layer on which one level is played, made of the parts that own its pieces.
#include <functional>
#include <memory>

#include "data/ProfileAutosave.h"
#include "engine/scene/Layer.h"
#include "gameplay/CoinRows.h"
#include "gameplay/ContactRules.h"
#include "gameplay/EnemyWaves.h"
#include "gameplay/GameHud.h"
#include "gameplay/LevelEnd.h"
#include "gameplay/LevelEntities.h"
#include "gameplay/LevelKeys.h"
#include "gameplay/LevelStage.h"
#include "gameplay/PauseFlow.h"
#include "util/CoinDisplayDelegate.h"
#include "util/GestureDelegate.h"
#include "util/NativeCallbackDelegate.h"
#include "util/ResourceLoadingDelegate.h"

namespace ve {
class Scene;
}

/// The game scene's node name in its scene.
constexpr const char* GAME_SCENE_NAME = "GAME_SCENE_MAINLAYER";

/// One level being played. It owns one of each part, made at set-up: the entities (player,
/// enemies, projectiles, coins), the HUD, the enemy waves, the coin rows, the pause flow, the
/// level's end and the contact rules; it runs the per-frame step over them in its fixed order,
/// makes the player jump on a tap and is the profile's coin display.
class GameScene : public ve::Layer,
                  public GestureDelegate,
                  public ResourceLoadingDelegate,
                  public NativeCallbackDelegate,
                  public CoinDisplayDelegate {
public:
    /// A physics scene (no gravity, no debug drawing) holding a new game scene named GAME_SCENE_NAME.
    static ve::Scene* createScene();
    static GameScene* create();
    GameScene() = default;
    /// Stops the bats' sounds, lets go of the singletons and deletes every entity.
    ~GameScene() override;
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;
    /// The level's set-up; false only when the engine layer's own set-up fails.
    bool init() override;
    /// The per-frame step.
    void update(float dt) override;

    /// A tap jumps, once the entry run is over and while the level is not paused.
    void onGestureSwipe(GESTURE_DIRECTION direction) override;
    void onImageLoaded(float percent) override;
    void onImageFinishLoading() override;
    /// The host's answers about the rewarded video go to the pause flow.
    void onAdmobRewarded(int reward) override;
    void onAdmobRewardedClosed() override;
    /// The scene is the profile's coin handler while it lives; its HUD shows the balance.
    void updateCoinValue() override;

    // --- the parts (made by init) -------------------------------------------------------------
    LevelEntities& getEntities() const { return *entities_; }
    GameHud& getHud() const { return *hud_; }
    EnemyWaves& getWaves() const { return *waves_; }
    CoinRows& getCoinRows() const { return *coinRows_; }
    PauseFlow& getFlow() const { return *flow_; }
    LevelEnd& getEnd() const { return *end_; }
    ContactRules& getContacts() const { return *contacts_; }
    /// The world layers and the visible size the parts share.
    const LevelStage& getStage() const { return stage_; }

    /// Told at the hand-over to the level-complete screen (won) or the game-over pop-up (lost).
    using HandOverObserver = std::function<void(GameScene& scene, bool won)>;
    static void setHandOverObserver(HandOverObserver observer);

    /// The on-screen controls the desktop keys and the autoplayer press.
    LevelKeys* getLevelKeys() const { return levelKeys_; }
    enum CONTROL {
        CONTROL_TAP = LEVEL_CONTROL_TAP,
        CONTROL_SHOOT = LEVEL_CONTROL_SHOOT,
        CONTROL_WEAPON_0 = LEVEL_CONTROL_WEAPON_0,
        CONTROL_PAUSE = LEVEL_CONTROL_PAUSE
    };
    /// Presses a control the way a finger would: a touch at its centre through the event dispatcher
    /// (a tap goes to an empty spot of the screen). Delivered at the start of the next frame.
    void pressControl(int control);

private:
    void makeParts();
    void addLayersAndPlayer();
    void addDesktopKeys();
    /// Ends the entry run once the player stands at its place, else runs it a frame further.
    void stepEntryRun();
    void handOver(bool won);

    LevelStage stage_;
    /// Puts the coins and stars won so far in the store about once a second of play.
    ProfileAutosave autosave_;
    std::unique_ptr<LevelEntities> entities_;
    std::unique_ptr<GameHud> hud_;
    std::unique_ptr<EnemyWaves> waves_;
    std::unique_ptr<CoinRows> coinRows_;
    std::unique_ptr<PauseFlow> flow_;
    std::unique_ptr<LevelEnd> end_;
    std::unique_ptr<ContactRules> contacts_;
    /// A child of the scene (the scene graph holds it).
    LevelKeys* levelKeys_ = nullptr;
};
