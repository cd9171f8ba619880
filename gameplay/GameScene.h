#pragma once
// The layer on which one level is played: world, player, enemies, projectiles, coins and HUD.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/ProfileAutosave.h"
#include "engine/scene/Layer.h"
#include "gameplay/LevelKeys.h"
#include "gameplay/entities/WeaponTypes.h"
#include "util/CoinDisplayDelegate.h"
#include "util/EnemyBlackDelegate.h"
#include "util/EnemyDelegate.h"
#include "util/EnemyOrangeDelegate.h"
#include "util/EnemyRedDelegate.h"
#include "util/GameDelegate.h"
#include "util/GemDelegate.h"
#include "util/GestureDelegate.h"
#include "util/IntroNinjaDelegate.h"
#include "util/PopUpDelegate.h"
#include "util/ResourceLoadingDelegate.h"
#include "util/NativeCallbackDelegate.h"
#include "util/WeaponDelegate.h"

namespace ve {
class Label;
class PhysicsContact;
class Scene;
class Sprite;
namespace ui {
class Button;
}
}  // namespace ve

class BackgroundLayer;
class EnemyHeavy;
class EnemyNinjaMelee;
class GameItem;
class GameUtils;
class GestureLayer;
class IntroNinja;
class LevelModel;
class Ninja;
class NinjaWeapon;
class PlatformLayer;
class UserModel;
class WeaponButton;

/// The heavier enemies' lists, in the order the per-frame step and the contact rules sweep them.
enum HEAVY_LIST {
    BOSS_LIST, WARRIOR_LIST, SPEAR_MAN_LIST, SKULL_STONE_LIST, SHIELD_MAN_LIST,
    ONAGER_LIST, GIANT_LIST, BOMBER_LIST, BAT_SWORD_LIST, BAT_BOMB_LIST, HEAVY_LIST_COUNT
};
/// The melee enemies' lists, black, orange, red (their enemy kinds 0, 1, 2).
enum MELEE_LIST { BLACK_LIST, ORANGE_LIST, RED_LIST, MELEE_LIST_COUNT };

/// Node names and tags the scene and its callers share.
constexpr const char* GAME_SCENE_NAME = "GAME_SCENE_MAINLAYER";
constexpr const char* PAUSE_LAYER_NAME = "pause_layer";
constexpr const char* GAMEOVER_LAYER_NAME = "gameover_layer";
constexpr int TAG_SPAWN_TIMER = 99881;

/// One level being played. Owns (one unique_ptr each) the player's controller, every enemy (one
/// list per kind), every projectile, coin and weapon button; drives them all from one per-frame step and ends the level as lost
/// (game-over pop-up, then a paid continue) or won (bookkeeping, then the level-complete screen).
class GameScene : public ve::Layer,
                  public GestureDelegate,
                  public GameDelegate,
                  public EnemyBlackDelegate,
                  public EnemyOrangeDelegate,
                  public EnemyRedDelegate,
                  public IntroNinjaDelegate,
                  public GemDelegate,
                  public WeaponDelegate,
                  public PopUpDelegate,
                  public ResourceLoadingDelegate,
                  public EnemyDelegate,
                  public CoinDisplayDelegate,
                  public NativeCallbackDelegate {
public:
    /// A physics scene (no gravity, no debug drawing) holding a new game scene named GAME_SCENE_NAME.
    static ve::Scene* createScene();
    static GameScene* create();
    /// Clears the profile's coin handler, stops the bats' sounds and deletes every entity.
    GameScene() = default;
    ~GameScene() override;
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;
    /// The level's set-up; false only when the engine layer's own set-up fails.
    bool init() override;
    /// The per-frame step (in GameSceneStep.cpp).
    void update(float dt) override;

    // --- delegates ---------------------------------------------------------------------------
    void onGestureSwipe(GESTURE_DIRECTION direction) override;
    void onFirstKeyClick() override;
    void onDoubleKey() override;
    void onBlackDie(EnemyNinjaBlack* enemy) override;
    void onOrangeDie(EnemyNinjaOrange* enemy) override;
    void onRedDie(EnemyNinjaRed* enemy) override;
    void onEnemyDied(Ninja* enemy) override;
    void onIntroNinjaDie(IntroNinja* player) override;
    void onGemGenerated(GameItem* item) override;
    void onWeaponFire(WeaponButton* button) override;
    void onPopUpClose(POPUP_TYPE type, POPUP_BUTTON_TYPE button) override;
    void onImageLoaded(float percent) override;
    void onImageFinishLoading() override;

    // --- state ------------------------------------------------------------------------------
    virtual bool getIsAllEnemyAdded() const { return isAllEnemyAdded_; }
    virtual void setIsAllEnemyAdded(bool v) { isAllEnemyAdded_ = v; }
    virtual bool getIsPause() const { return isPause_; }
    virtual void setIsPause(bool v) { isPause_ = v; }
    virtual bool getIsGameOver() const { return isGameOver_; }
    virtual void setIsGameOver(bool v) { isGameOver_ = v; }
    virtual bool getHasFinishVideo() const { return hasFinishVideo_; }
    virtual void setHasFinishVideo(bool v) { hasFinishVideo_ = v; }
    virtual int getTotalLevelEnemy() const { return totalLevelEnemy_; }
    virtual void setTotalLevelEnemy(int v) { totalLevelEnemy_ = v; }
    virtual int getKilledLEvelEnemy() const { return killedLEvelEnemy_; }
    virtual void setKilledLEvelEnemy(int v) { killedLEvelEnemy_ = v; }
    virtual float getTotalLevelTime() const { return totalLevelTime_; }
    virtual void setTotalLevelTime(float v) { totalLevelTime_ = v; }
    virtual float getWaitTimeLeft() const { return waitTimeLeft_; }
    virtual void setWaitTimeLeft(float v) { waitTimeLeft_ = v; }
    virtual bool getIsNinjaFinishRunning() const { return isNinjaFinishRunning_; }
    virtual void setIsNinjaFinishRunning(bool v) { isNinjaFinishRunning_ = v; }
    double getElapsedTime() const { return elapsedTime_; }

    // --- flow (GameScenePause.cpp, GameSceneEnd.cpp) -----------------------------------------
    void pauseGame();
    void resumeGame();
    void continueLevel();
    void onSaveMe();
    void restartGame();
    void onPauseBtn();
    void onLevelComplete();
    void onGameOver();
    /// After the player's ninja took a hit: vibration, stored health, health bar, hit count.
    void onNinjaGetHit();
    /// Shows n and counts down to the continue, one second per number.
    void addCountDownEffect(int n);
    ve::Vec2 getNinjaPos() const;
    /// Signed: an enemy behind the player is always near.
    bool isEnemyNearBy(Ninja* enemy) const;
    /// The host reports a finished rewarded video / the video closed (then save me by video).
    void onAdmobRewarded(int reward) override;
    void onAdmobRewardedClosed() override;

    // --- waves (GameSceneWaves.cpp) ----------------------------------------------------------
    void loadLevelInfo();
    float getEnemyDelayTime(int n, float x);
    void generateNinja(float dt);
    void generateGem(float dt);

    // --- contacts (GameSceneContacts.cpp) ----------------------------------------------------
    bool onContactBegin(ve::PhysicsContact& contact);
    bool checkBombNearPlayer(float x, int power);
    void addExplosion(float x, float y);
    void addParticle(const std::string& file, float x, float y, ve::Node* parent, float scale);

    // --- HUD (GameSceneHud.cpp) --------------------------------------------------------------
    void updateCoinValue() override;
    int updateLevelProgress();
    void StartSmallNinjaRun();
    void addCoinFlyingAnimation(float x, float y, int count, int value);
    void onPlayerUseWeapon(WEAPON_TYPE type);
    void fireWithWeaponType(WEAPON_BUTTON_TYPE type);
    void updateWeaponWithShopItems();

    // --- what the tests, the desktop keys and the autoplayer look at -------------------------
    /// A list that owns its entries; callers of the getters below only look.
    template <class T>
    using OwnedList = std::vector<std::unique_ptr<T>>;
    IntroNinja* getIntroNinja() const { return introNinja_.get(); }
    /// The player's ninja (null before set-up).
    Ninja* getPlayer() const;
    PlatformLayer* getPlatformLayer() const { return platformLayer_; }
    BackgroundLayer* getBgLayer() const { return bgLayer_; }
    GestureLayer* getGestureLayer() const { return gestureLayer_; }
    const OwnedList<NinjaWeapon>& getWeaponList() const { return weaponList_; }
    /// The ninjas of the living melee enemies in release order (owned by their controllers).
    const std::vector<Ninja*>& getNinjaList() const { return ninjaList_; }
    const OwnedList<EnemyNinjaMelee>& getMeleeList(MELEE_LIST list) const { return meleeLists_[list]; }
    const OwnedList<EnemyHeavy>& getHeavyList(HEAVY_LIST list) const { return heavyLists_[list]; }
    const OwnedList<GameItem>& getItemList() const { return itemList_; }
    const std::vector<int>& getEnemyTypes() const { return enemyTypes_; }
    const std::vector<float>& getEnemyDelays() const { return enemyDelays_; }
    /// Every enemy still on a list (dying ones included).
    int countEnemies() const;
    WeaponButton* getWeaponButton(int type) const;
    ve::ui::Button* getPauseButton() const { return pauseButton_; }
    ve::ui::Button* getShootButton() const { return shootButton_; }
    ve::Label* getLevelLabel() const { return levelLabel_; }
    ve::Label* getCoinLabel() const { return coinLabel_; }
    ve::Sprite* getBloodSlide() const { return bloodSlide_; }
    ve::Sprite* getCoinIcon() const { return coinIcon_; }
    ve::Sprite* getProgressRunner() const { return progressRunner_; }
    ve::Sprite* getProgressBar() const { return progressBar_; }

    /// Where the level's enemy kinds come from (LevelModel by default; tests inject a list).
    using EnemyTypesSource = std::function<std::vector<int>()>;
    static void setEnemyTypesSource(EnemyTypesSource source);
    /// Told at the hand-over to the level-complete screen (won) or the game-over pop-up (lost).
    using HandOverObserver = std::function<void(GameScene& scene, bool won)>;
    static void setHandOverObserver(HandOverObserver observer);
    /// Extra enemies (the level's kinds in turn) that all join at the spawn point when a level
    /// starts, to measure the game under load (--stress N); 0 for none.
    static void setStressEnemyCount(int count);

    /// The on-screen controls the desktop keys and the autoplayer press (GameSceneKeys.cpp).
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
    // set-up (GameScene.cpp)
    void addLayersAndPlayer();
    void addPauseButtonAndLevelLabel();
    void addContactListener();
    void addDesktopKeys();
    // per-frame sweeps (GameSceneStep.cpp)
    void stepCoins();
    void stepEntryRun();
    void stepWeapons();
    int stepMeleeEnemies();
    int stepHeavyEnemies();
    // waves
    void startSpawnTimer(float delay);
    void spawnEnemy(int kind);
    void spawnStressEnemies();
    void spawnMelee(int kind, float playerY, float v);
    void spawnHeavy(int kind, float playerY, float v);
    void markMeleeDone(EnemyNinjaMelee* enemy);
    /// Takes a melee controller's ninja off ninjaList_ before the controller, its owner, is
    /// deleted, so the view never holds a deleted ninja whatever order the sweeps run in.
    void unlistMeleeNinja(const EnemyNinjaMelee& enemy);
    // contacts
    void onWeaponHit(ve::Node* a, ve::Node* b);
    void onEnemyStrike(ve::Node* a, ve::Node* b);
    void onCoinPickUp(ve::Node* coin);
    // HUD
    void drawBlood();
    void drawCoin();
    void addLevelProgress();
    void addButton();
    void addAllWeaponButton();
    /// The weapon buttons as the rack and the shop stock take them (not owned; null where missing).
    std::array<WeaponButton*, WEAPON_BUTTON_COUNT> weaponButtonViews() const;
    /// Enemies whose will-die flag is false (melee: their Ninja), for pausing and resuming.
    void forEachLivingEnemy(const std::function<void(Ninja*)>& visit, const std::function<void(EnemyNinjaMelee*)>& melee,
                            const std::function<void(EnemyHeavy*)>& heavy);
    void stopBatSounds();
    /// The "GAME OVER" / "Level Complete!" banner and its dimming overlay.
    void showBanner(const std::string& text);
    void removeBanner();
    void handOver(bool won);

    bool isAllEnemyAdded_ = false;
    bool isPause_ = false;
    bool isGameOver_ = false;
    bool hasFinishVideo_ = false;
    int totalLevelEnemy_ = 0;
    int killedLEvelEnemy_ = 0;
    float totalLevelTime_ = 0;
    float waitTimeLeft_ = 0;
    bool isNinjaFinishRunning_ = false;
    double elapsedTime_ = 0;
    ve::Size visibleSize_;
    /// Puts the coins and stars won so far in the store about once a second of play.
    ProfileAutosave autosave_;

    std::unique_ptr<IntroNinja> introNinja_;
    // Children of the scene (the scene graph holds them).
    BackgroundLayer* bgLayer_ = nullptr;
    PlatformLayer* platformLayer_ = nullptr;
    GestureLayer* gestureLayer_ = nullptr;
    OwnedList<NinjaWeapon> weaponList_;
    /// A view: each entry is owned by the melee controller in meleeLists_ that holds it.
    std::vector<Ninja*> ninjaList_;
    std::array<OwnedList<EnemyNinjaMelee>, MELEE_LIST_COUNT> meleeLists_;
    std::array<OwnedList<EnemyHeavy>, HEAVY_LIST_COUNT> heavyLists_;
    OwnedList<GameItem> itemList_;
    std::vector<int> enemyTypes_;
    std::vector<float> enemyDelays_;

    ve::ui::Button* pauseButton_ = nullptr;
    ve::ui::Button* shootButton_ = nullptr;
    LevelKeys* levelKeys_ = nullptr;
    ve::Label* levelLabel_ = nullptr;
    ve::Sprite* bloodBg_ = nullptr;
    ve::Sprite* bloodSlide_ = nullptr;
    ve::Sprite* coinIcon_ = nullptr;
    ve::Label* coinLabel_ = nullptr;
    ve::Sprite* progressBar_ = nullptr;
    ve::Sprite* progressRunner_ = nullptr;
    std::array<std::unique_ptr<WeaponButton>, WEAPON_BUTTON_COUNT> weaponButtons_;
    ve::Label* banner_ = nullptr;
    ve::Node* bannerOverlay_ = nullptr;

    LevelModel* levelModel_ = nullptr;
    UserModel* userModel_ = nullptr;
    GameUtils* gameUtils_ = nullptr;
};
