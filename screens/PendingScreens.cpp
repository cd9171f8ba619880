// Temporary bodies for the screens still being written; each moves to its own file when done.
#include "engine/Log.h"
#include "screens/BuyCoinScene.h"
#include "screens/DailyGiftScene.h"
#include "screens/GameResourceManager.h"
#include "screens/LevelLoadingScene.h"
#include "screens/ScreenKit.h"
#include "screens/ShopScene.h"
#include "screens/TestScene.h"
#include "screens/TutorialScene.h"

namespace {
void pending(const char* name) { ve::platformLog(ve::LogPriority::DEBUG, "Kovra", "%s is not built yet", name); }
}  // namespace

#define PENDING_SCREEN(Type)                                                   \
    ve::Scene* Type::createScene() { return screenkit::sceneWith(create()); } \
    Type* Type::create() { return ve::createObject<Type>(); }                  \
    bool Type::init() { pending(#Type); return ve::Layer::init(); }            \
    void Type::onFirstKeyClick() {}                                            \
    void Type::onDoubleKey() {}

PENDING_SCREEN(ShopScene)
PENDING_SCREEN(BuyCoinScene)
PENDING_SCREEN(TutorialScene)
PENDING_SCREEN(DailyGiftScene)
PENDING_SCREEN(TestScene)

void ShopScene::update(float) {}
void ShopScene::buyItem(int) {}
const std::vector<ShopItemDef>& ShopScene::items() { static std::vector<ShopItemDef> none; return none; }
void BuyCoinScene::onUserBuyCoin(int) {}
void BuyCoinScene::onPurchaseFail() {}
void BuyCoinScene::pressPack(int) {}
std::vector<std::string> BuyCoinScene::getProductList() {
    return {"ninja_coin_package_1", "ninja_coin_package_2", "ninja_coin_package_3"};
}
TutorialScene::~TutorialScene() = default;
void TutorialScene::update(float) {}
void TutorialScene::onGestureSwipe(GESTURE_DIRECTION) {}
void TutorialScene::onWeaponFire(WeaponButton*) {}
void TutorialScene::onTaskComplete() {}
void TutorialScene::moveToGameScene() {}
void DailyGiftScene::addCoinUpEffect() {}
void DailyGiftScene::addRandomCoinSp() {}
void DailyGiftScene::addCoinSound() {}
void DailyGiftScene::moveToLevelScene() {}
int TestScene::verifyLevelData(const std::vector<std::vector<int>>&) { return 0; }
int TestScene::verifyLevelData() { return 0; }

ve::Scene* LevelLoadingScene::createScene(const std::vector<int>& kinds) {
    LevelLoadingScene* layer = create();
    if (layer) {
        layer->setEnemyList(kinds);
        layer->setName("MAIN_LAYER");
    }
    return screenkit::sceneWith(layer);
}
LevelLoadingScene* LevelLoadingScene::create() { return ve::createObject<LevelLoadingScene>(); }
bool LevelLoadingScene::init() { pending("LevelLoadingScene"); return ve::Layer::init(); }
void LevelLoadingScene::onEnter() { ve::Layer::onEnter(); }
void LevelLoadingScene::startConcurrentlyLoading() {}
void LevelLoadingScene::goToGameScene() {}
void LevelLoadingScene::onImageLoaded(float) {}
void LevelLoadingScene::onImageFinishLoading() {}
void LevelLoadingScene::onFirstKeyClick() {}
void LevelLoadingScene::onDoubleKey() {}

GameResourceManager* GameResourceManager::getInstance() { static GameResourceManager manager; return &manager; }
GameResourceManager::GameResourceManager() = default;
void GameResourceManager::loadEnemyListConcurrently(const std::vector<std::string>&) {}
void GameResourceManager::loadEnemyListConcurrently(const std::vector<int>&) {}
void GameResourceManager::imageLoadedConcurrently(ve::Texture2D*, int) {}
bool GameResourceManager::isLoaded(const std::string&) const { return false; }
void GameResourceManager::request(int) {}
