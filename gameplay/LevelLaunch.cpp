#include "gameplay/LevelLaunch.h"

#include <algorithm>

#include "data/LevelModel.h"
#include "data/UserModel.h"
#include "engine/scene/Scene.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/GameScene.h"
#include "gameplay/entities/PhysicsShapeCache.h"
#include "util/UiKit.h"
#include "screens/LevelPictures.h"

ve::Scene* createLevelLaunchScene(int level, bool autoplay) {
    LevelModel::getInstance()->setLevel(std::clamp(level, 1, 100));
    PhysicsShapeCache::getInstance()->addGameBodies();
    UserModel* user = UserModel::getInstance();
    user->applySetting();
    // A player who starts a level straight away has skipped the tutorial for good, as the
    // level-loading screen's first play would have shown and cleared it.
    if (user->getIsFirstOpen()) {
        user->setIsFirstOpen(false);
        user->commitSetting();
    }
    // The music the loading screen would have started plays on through the level.
    uikit::playGameMusic();
    // No loading screen here: decode what the level can show now, not in the middle of play.
    LevelModel* model = LevelModel::getInstance();
    decodeLevelPictures(model->getLevel(), model->getLevelEnemyTypes());
    ve::Scene* scene = GameScene::createScene();
    if (autoplay && scene) AutoPlayer::attach(dynamic_cast<GameScene*>(scene->getChildByName(GAME_SCENE_NAME)));
    return scene;
}
