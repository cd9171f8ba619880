// The game scene's set-up, its per-frame step, the taps that make the player jump, and its end.
#include "gameplay/GameScene.h"
#include "engine/base/ResetRegistry.h"

#include <algorithm>

#include "app/HardKeyLayer.h"
#include "app/PluginHelper.h"
#include "data/GameUtils.h"
#include "data/LevelModel.h"
#include "data/UserModel.h"
#include "engine/base/Log.h"
#include "engine/loop/Director.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "gameplay/entities/IntroNinja.h"
#include "gameplay/entities/Ninja.h"
#include "gameplay/entities/PhysicsShapeCache.h"
#include "gameplay/entities/WeaponButton.h"
#include "gameplay/world/BackgroundLayer.h"
#include "gameplay/world/GestureLayer.h"
#include "gameplay/world/PlatformLayer.h"
#include "gameplay/world/SceneryTheme.h"
#include "util/GameLog.h"

namespace {

// Builds one level and drives it frame by frame. createScene hangs this layer in a physics scene;
// init makes the parts, then the world layers and the player, and after these the HUD's controls,
// the waves and the contact listener. The parts work on the same stage_ and entities_. From then
// on update steps them in a fixed order until every enemy has been added and none is found, when
// it unschedules itself and passes control to end_. The end comes back through handOver to an
// observer that belongs to no single scene.
constexpr float PLAYER_START_X = 0.15f;      // of W: where the player is made
// On a screen 1000 wide the run ends once the player's x reaches 150.
constexpr double ENTRY_RUN_END = 0.15;       // of W: where the entry run ends
// With the ground's top at 100 and a picture 200 high, the player's y is 100 + 90 = 190.
constexpr float PLAYER_GROUND_SINK = 0.45f;  // of the player's height, above the ground's top
// At this speed 0.15 of W takes 20 frames, plus those for the half picture that starts left of the
// screen.
constexpr float PLAYER_RUN_SPEED = 0.0075f;  // of W per frame
// An empty spot for a tap: left of the weapon buttons, below the HUD, beside the pop-up panels.
constexpr float TAP_X = 0.1f, TAP_Y = 0.6f;
// Above the HUD's buttons (their hints stand on them), below the pop-ups.
constexpr int Z_LEVEL_KEYS = 500;

GameScene::HandOverObserver& handOverObserver() {
    // A function-local static exists from the first call on, whoever makes it, and the reference
    // lets the setter and handOver work on the same observer.
    static ve::ResetValue<GameScene::HandOverObserver> observer("game: hand-over observer");
    return observer.value();
}

}  // namespace

// Replaces the observer set before; an empty function turns the telling off, since handOver tests
// for it. No scene need exist yet.
void GameScene::setHandOverObserver(HandOverObserver observer) { handOverObserver() = std::move(observer); }

ve::Scene* GameScene::createScene() {
    ve::Scene* scene = ve::Scene::createWithPhysics();
    if (!scene) return nullptr;
    if (ve::PhysicsWorld* world = scene->getPhysicsWorld()) {
        world->setDebugDrawEnabled(false);
        world->setGravity(ve::Vec2(0, 0));
    }
    // If the layer cannot be made, the caller still gets a scene, only without the level in it;
    // null means that the physics scene itself failed.
    if (GameScene* layer = GameScene::create()) {
        layer->setName(GAME_SCENE_NAME);
        scene->addChild(layer);
    }
    return scene;
}

GameScene* GameScene::create() { return ve::createObject<GameScene>(); }

bool GameScene::init() {
    if (!ve::Layer::init()) return false;
    PluginHelper::hideAdmobBanner();
    PluginHelper::hideFbLikeBtn();
    PluginHelper::queryProductList();
    playLevelEffect("Gong03.mp3");
    // Must come before addLayersAndPlayer, which asks this cache for the player's body.
    PhysicsShapeCache::getInstance()->setBaseNode(this);
    LevelModel::getInstance()->setHitCount(0);
    makeParts();
    UserModel::getInstance()->setCoinHandler(this);
    // The parts were handed stage_ while it was still blank and share it, so filling it here
    // reaches them. addLayersAndPlayer reads visibleSize, so this cannot move below it.
    stage_.node = this;
    stage_.visibleSize = ve::Director::getInstance()->getVisibleSize();
    GameUtils::getInstance();
    addLayersAndPlayer();
    // Without a player the scene stays up but inert. update must not be scheduled then, because
    // stepEntryRun uses the player without a null test.
    if (!entities_->getPlayer()) {
        ve::engineLog("GameScene: the player's picture \"Run_000.png\" is missing; the level cannot start");
        return true;
    }
    hud_->addPauseButtonAndLevelLabel([this] { flow_->onPauseBtn(); });
    hud_->addButton();
    waves_->loadLevelInfo();
    scheduleUpdate();
    contacts_->listen();
    if (HardKeyLayer* keys = HardKeyLayer::create()) {
        keys->setKeyDelegate(flow_.get());
        keys->setBackKeys(isLevelBackKey);
        addChild(keys);
    }
    hud_->drawBlood();
    hud_->drawCoin();
    hud_->addLevelProgress();
    hud_->addAllWeaponButton();
    hud_->updateWeaponWithShopItems();
    coinRows_->start();
    addDesktopKeys();
    return true;
}

// The order follows the constructors: each part takes references to parts made above it, so a part
// can move up only as far as the last one it needs.
void GameScene::makeParts() {
    entities_ = std::make_unique<LevelEntities>();
    hud_ = std::make_unique<GameHud>(stage_, *entities_);
    waves_ = std::make_unique<EnemyWaves>(stage_, *entities_, *hud_);
    coinRows_ = std::make_unique<CoinRows>(stage_, *entities_, *hud_);
    flow_ = std::make_unique<PauseFlow>(stage_, *entities_, *hud_, *waves_, this);
    end_ = std::make_unique<LevelEnd>(stage_, *entities_, *hud_, *flow_, [this](bool won) { handOver(won); });
    contacts_ = std::make_unique<ContactRules>(stage_, *entities_, *hud_, *flow_, *end_);
}

void GameScene::addLayersAndPlayer() {
    // Each stretch of levels has its own look; the loading screen has decoded its pictures.
    const SceneryTheme& theme = sceneryThemeForLevel(LevelModel::getInstance()->getLevel());
    stage_.background = BackgroundLayer::create(theme);
    if (stage_.background) {
        stage_.background->setName("bg_layer");
        // Holds the scenery still while the player runs in; stepEntryRun schedules it again when
        // the run is over. The ground below is treated the same way.
        stage_.background->unscheduleUpdate();
        addChild(stage_.background, 0);
    }
    stage_.ground = PlatformLayer::create(theme);
    if (stage_.ground) {
        stage_.ground->setName("PLATFORM_LAYER");
        stage_.ground->unscheduleUpdate();
        addChild(stage_.ground);
    }
    stage_.gestures = GestureLayer::create();
    if (stage_.gestures) {
        addChild(stage_.gestures);
        stage_.gestures->setName("swipe_layer");
        stage_.gestures->setDelegate(this);
    }
    const float w = stage_.visibleSize.width, h = stage_.visibleSize.height;
    std::unique_ptr<Ninja> made = Ninja::initWithFileAndPosAndVel("Run_000.png", PLAYER_START_X * w, 0.5f * h, 0, 0);
    if (!made) return;
    // The plain pointer is taken before the move: IntroNinja takes over the ownership, and made is
    // empty afterwards.
    Ninja* ninja = made.get();
    entities_->setIntroNinja(IntroNinja::initWithNinja(std::move(made)));
    entities_->getIntroNinja()->setDelegate(end_.get());
    ninja->walk();
    ve::Sprite* sprite = ninja->getSprite();
    addChild(sprite, 0);
    float y = stage_.groundTop() + PLAYER_GROUND_SINK * sprite->getContentSize().height;
    ninja->setY(y);
    // Starts the player half a picture left of the screen's edge: a picture 100 wide stands at x =
    // -50. The next line copies that into the ninja's own x, which still held 0.15 of W; left so,
    // the entry run would count as done almost at once.
    sprite->setPosition(-0.5f * sprite->getContentSize().width, y);
    ninja->setX(sprite->getPositionX());
    ninja->setVX(PLAYER_RUN_SPEED * w);
    PhysicsShapeCache::getInstance()->setBodyOnSprite("Run_005", sprite, PhysicsShapeCache::CHARACTER_BODY_DELAY);
}

void GameScene::addDesktopKeys() {
    LevelKeysDef def;
    def.tapPoint = ve::Vec2(TAP_X * stage_.visibleSize.width, TAP_Y * stage_.visibleSize.height);
    // Looks the button up at each call, so it need not exist yet when the keys are made. A control
    // that is neither shoot nor pause becomes a weapon index by subtraction:
    // LEVEL_CONTROL_WEAPON_0 + 2 asks for weapon 2, and a null button gives a null target.
    def.targetOf = [this](LEVEL_CONTROL control) -> ve::Node* {
        if (control == LEVEL_CONTROL_SHOOT) return hud_->getShootButton();
        if (control == LEVEL_CONTROL_PAUSE) return hud_->getPauseButton();
        WeaponButton* weapon = hud_->getWeaponButton(control - LEVEL_CONTROL_WEAPON_0);
        return weapon ? weapon->getButton() : nullptr;
    };
    // Paused, only the pause key (it resumes); once lost, nothing: the pop-up's focus takes over.
    def.accepts = [this](LEVEL_CONTROL control) {
        if (flow_->getIsGameOver()) return false;
        return !flow_->getIsPause() || control == LEVEL_CONTROL_PAUSE;
    };
    levelKeys_ = LevelKeys::create(std::move(def));
    if (levelKeys_) addChild(levelKeys_, Z_LEVEL_KEYS);
}

void GameScene::pressControl(int control) {
    if (levelKeys_) levelKeys_->press(static_cast<LEVEL_CONTROL>(control), ve::InputSource::TOUCH);
}

void GameScene::update(float dt) {
    waves_->advanceElapsedTime(dt);
    hud_->updateLevelProgress(waves_->getProgress());
    waves_->advanceWaitTime(dt);
    entities_->stepCoins();
    stepEntryRun();
    entities_->forgetDeadNinjas();
    entities_->stepWeapons();
    int found = entities_->stepMeleeEnemies();
    found += entities_->stepHeavyEnemies();
    // Both tests are needed: between two waves no enemy may be found although more will come, and
    // the last one may have been added while others still live.
    if (waves_->getIsAllEnemyAdded() && found == 0) {
        // Comes before the hand-over so that the next frame cannot complete the level a second
        // time. The return also skips the autosave on this last frame.
        unscheduleUpdate();
        end_->onLevelComplete();
        return;
    }
    autosave_.step(UserModel::getInstance(), dt);
}

// Once the player has reached the mark, the first branch runs again on each frame while x stays
// there, so coins added later also get the ground's current speed.
void GameScene::stepEntryRun() {
    Ninja* player = entities_->getPlayer();
    if (static_cast<double>(player->getX()) >= ENTRY_RUN_END * static_cast<double>(stage_.visibleSize.width)) {
        if (stage_.ground) stage_.ground->scheduleUpdate();
        if (stage_.background) stage_.background->scheduleUpdate();
        entities_->setIsNinjaFinishRunning(true);
        entities_->setCoinSpeed(stage_.groundSpeed());
    } else {
        entities_->getIntroNinja()->update();
    }
}

void GameScene::onGestureSwipe(GESTURE_DIRECTION direction) {
    if (direction != SINGLE_TOUCH || !entities_->getIsNinjaFinishRunning() || flow_->getIsPause()) return;
    if (Ninja* player = entities_->getPlayer()) player->jump();
}

void GameScene::onImageLoaded(float) {}

void GameScene::onImageFinishLoading() { GAME_LOG("Finish loading all img"); }

void GameScene::onAdmobRewarded(int reward) {
    // flow_ is null until makeParts has run and again late in the destructor; an answer from the
    // host at such a time is dropped.
    if (flow_) flow_->onAdmobRewarded(reward);
}

void GameScene::onAdmobRewardedClosed() {
    if (flow_) flow_->onAdmobRewardedClosed();
}

void GameScene::handOver(bool won) {
    // Calling an empty std::function would throw, so an unset observer is skipped.
    if (handOverObserver()) handOverObserver()(*this, won);
}

void GameScene::updateCoinValue() {
    if (hud_) hud_->updateCoinValue();
}

GameScene::~GameScene() {
    // On a restart the next scene is built before this one goes and has already registered itself.
    // Clearing without the comparison would take the handler away from the new scene; the base
    // node below is tested for the same reason.
    if (UserModel::getInstance()->getCoinHandler() == this) UserModel::getInstance()->setCoinHandler(nullptr);
    if (entities_) entities_->stopBatSounds();
    if (PhysicsShapeCache::getInstance()->getBaseNode() == this) PhysicsShapeCache::getInstance()->setBaseNode(nullptr);
    // The parts go in the reverse of makeParts' order, so none outlives a part it was given. The
    // player is removed while the HUD still exists, and entities_, which the others were built on,
    // goes last.
    contacts_.reset();
    end_.reset();
    flow_.reset();
    coinRows_.reset();
    waves_.reset();
    if (entities_) entities_->removePlayer();
    hud_.reset();
    entities_.reset();
}
