// The game scene's set-up, its layers and player, and its destruction.
#include "gameplay/GameScene.h"

#include <algorithm>

#include <cstdlib>

#include "app/HardKeyLayer.h"
#include "app/PluginHelper.h"
#include "data/GameUtils.h"
#include "data/LevelModel.h"
#include "data/UserModel.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsWorld.h"
#include "gameplay/GameSceneInternal.h"
#include "gameplay/enemies/EnemyHeavy.h"
#include "gameplay/enemies/EnemyNinjaMelee.h"
#include "gameplay/entities/GameItem.h"
#include "gameplay/entities/GemController.h"
#include "gameplay/entities/IntroNinja.h"
#include "gameplay/entities/Ninja.h"
#include "gameplay/entities/NinjaWeapon.h"
#include "gameplay/entities/PhysicsShapeCache.h"
#include "gameplay/entities/WeaponButton.h"
#include "gameplay/world/BackgroundLayer.h"
#include "gameplay/world/GestureLayer.h"
#include "gameplay/world/PlatformLayer.h"
#include "util/GameLog.h"

namespace {

constexpr float PLAYER_START_X = 0.15f;    // of W: where the entry run ends
constexpr float PLAYER_GROUND_SINK = 0.45f;  // of the player's height, above the ground's top
constexpr float PLAYER_RUN_SPEED = 0.0075f;  // of W per frame
constexpr float COIN_TIMER_FIRST = 3.0f;  // first coin row within this many seconds

GameScene::EnemyTypesSource& enemyTypesSource() {
    static GameScene::EnemyTypesSource source;
    return source;
}

}  // namespace

int& stressEnemyCountSlot() {
    static int count = 0;
    return count;
}

void playSceneEffect(const char* file) { ve::AudioPlayer::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f); }

GameScene::HandOverObserver& handOverObserverSlot() {
    static GameScene::HandOverObserver observer;
    return observer;
}

void GameScene::setEnemyTypesSource(EnemyTypesSource source) { enemyTypesSource() = std::move(source); }
void GameScene::setHandOverObserver(HandOverObserver observer) { handOverObserverSlot() = std::move(observer); }
void GameScene::setStressEnemyCount(int count) { stressEnemyCountSlot() = std::max(count, 0); }

std::vector<int> levelEnemyTypes() {
    if (enemyTypesSource()) return enemyTypesSource()();
    return LevelModel::getInstance()->getLevelEnemyTypes();
}

ve::Scene* GameScene::createScene() {
    ve::Scene* scene = ve::Scene::createWithPhysics();
    if (!scene) return nullptr;
    if (ve::PhysicsWorld* world = scene->getPhysicsWorld()) {
        world->setDebugDrawEnabled(false);
        world->setGravity(ve::Vec2(0, 0));
    }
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
    playSceneEffect("Gong03.mp3");
    PhysicsShapeCache::getInstance()->setBaseNode(this);
    levelModel_ = LevelModel::getInstance();
    levelModel_->setHitCount(0);
    userModel_ = UserModel::getInstance();
    userModel_->setCoinHandler(this);
    visibleSize_ = ve::Director::getInstance()->getVisibleSize();
    gameUtils_ = GameUtils::getInstance();
    isNinjaFinishRunning_ = false;
    addLayersAndPlayer();
    if (!getPlayer()) {
        ve::engineLog("GameScene: the player's picture \"Run_000.png\" is missing; the level cannot start");
        return true;
    }
    addPauseButtonAndLevelLabel();
    addButton();
    loadLevelInfo();
    elapsedTime_ = 0;
    scheduleUpdate();
    addContactListener();
    if (HardKeyLayer* keys = HardKeyLayer::create()) {
        keys->setKeyDelegate(this);
        keys->setBackKeys(isLevelBackKey);
        addChild(keys);
    }
    drawBlood();
    drawCoin();
    addLevelProgress();
    addAllWeaponButton();
    updateWeaponWithShopItems();
    GemController::getInstance()->setDelegate(this);
    coinIcon_->runAction(ve::Sequence::create({ve::DelayTime::create(randomUnit() * COIN_TIMER_FIRST),
                                               ve::CallFunc::create([this] { generateGem(0); })}));
    addDesktopKeys();
    return true;
}

void GameScene::addLayersAndPlayer() {
    // Each stretch of levels has its own look; the loading screen has decoded its pictures.
    const SceneryTheme& theme = sceneryThemeForLevel(levelModel_->getLevel());
    bgLayer_ = BackgroundLayer::create(theme);
    if (bgLayer_) {
        bgLayer_->setName("bg_layer");
        bgLayer_->unscheduleUpdate();
        addChild(bgLayer_, 0);
    }
    platformLayer_ = PlatformLayer::create(theme);
    if (platformLayer_) {
        platformLayer_->setName("PLATFORM_LAYER");
        platformLayer_->unscheduleUpdate();
        addChild(platformLayer_);
    }
    gestureLayer_ = GestureLayer::create();
    if (gestureLayer_) {
        addChild(gestureLayer_);
        gestureLayer_->setName("swipe_layer");
        gestureLayer_->setDelegate(this);
    }
    const float w = visibleSize_.width, h = visibleSize_.height;
    Ninja* ninja = Ninja::initWithFileAndPosAndVel("Run_000.png", PLAYER_START_X * w, 0.5f * h, 0, 0);
    if (!ninja) return;
    introNinja_.reset(IntroNinja::initWithNinja(ninja));
    introNinja_->setDelegate(this);
    ninja->walk();
    ve::Sprite* sprite = ninja->getSprite();
    addChild(sprite, 0);
    float yBase = platformLayer_ ? platformLayer_->getYBase() : 0.0f;
    float y = yBase + PLAYER_GROUND_SINK * sprite->getContentSize().height;
    ninja->setY(y);
    sprite->setPosition(-0.5f * sprite->getContentSize().width, y);
    ninja->setX(sprite->getPositionX());
    ninja->setVX(PLAYER_RUN_SPEED * w);
    PhysicsShapeCache::getInstance()->setBodyOnSprite("Run_005", sprite, PhysicsShapeCache::CHARACTER_BODY_DELAY);
}

void GameScene::addContactListener() {
    auto* listener = ve::EventListenerPhysicsContact::create();
    listener->onContactBegin = [this](ve::PhysicsContact& contact) { return onContactBegin(contact); };
    ve::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

Ninja* GameScene::getPlayer() const { return introNinja_ ? introNinja_->getNinja() : nullptr; }

int GameScene::countEnemies() const {
    std::size_t n = 0;
    for (const auto& list : meleeLists_) n += list.size();
    for (const auto& list : heavyLists_) n += list.size();
    return static_cast<int>(n);
}

WeaponButton* GameScene::getWeaponButton(int type) const {
    if (type < 0 || type >= WEAPON_BUTTON_COUNT) return nullptr;
    return weaponButtons_[type].get();
}

std::array<WeaponButton*, WEAPON_BUTTON_COUNT> GameScene::weaponButtonViews() const {
    std::array<WeaponButton*, WEAPON_BUTTON_COUNT> views{};
    for (int t = 0; t < WEAPON_BUTTON_COUNT; ++t) views[t] = weaponButtons_[t].get();
    return views;
}

void GameScene::onImageLoaded(float) {}

void GameScene::onImageFinishLoading() { GAME_LOG("Finish loading all img"); }

namespace {
// Takes an entity's sprite off the stage for good, its actions stopped.
void detachSprite(ve::Sprite* sprite) {
    if (!sprite) return;
    sprite->stopAllActions();
    sprite->removeFromParentAndCleanup(false);
}
}  // namespace

GameScene::~GameScene() {
    if (userModel_ && userModel_->getCoinHandler() == this) userModel_->setCoinHandler(nullptr);
    stopBatSounds();
    if (PhysicsShapeCache::getInstance()->getBaseNode() == this) PhysicsShapeCache::getInstance()->setBaseNode(nullptr);
    if (GemController::getInstance()->getDelegate() == this) GemController::getInstance()->setDelegate(nullptr);
    if (Ninja* player = getPlayer()) detachSprite(player->getSprite());
    introNinja_.reset();
    for (auto& button : weaponButtons_) {
        if (button) button->prepareRemove();
        button.reset();
    }
    for (const auto& weapon : weaponList_) {
        if (weapon->getItem()) detachSprite(weapon->getItem()->getSprite());
    }
    weaponList_.clear();
    for (const auto& item : itemList_) detachSprite(item->getSprite());
    itemList_.clear();
    ninjaList_.clear();
    for (auto& list : meleeLists_) {
        for (const auto& enemy : list) {
            if (enemy->getNinja()) detachSprite(enemy->getNinja()->getSprite());
        }
        list.clear();
    }
    for (auto& list : heavyLists_) {
        for (const auto& enemy : list) detachSprite(enemy->getSprite());
        list.clear();
    }
}
