#include "app/GameReset.h"

#include <memory>

#include "app/CommandLine.h"
#include "app/GameLaunchOptions.h"
#include "app/NativeCallbacks.h"
#include "app/PluginHelper.h"
#include "data/DateUtils.h"
#include "data/GameSettings.h"
#include "data/GameUtils.h"
#include "data/LevelModel.h"
#include "data/ProfileWriter.h"
#include "data/UserDataController.h"
#include "data/UserModel.h"
#include "engine/base/AppName.h"
#include "engine/base/EngineReset.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/GameScene.h"
#include "gameplay/entities/GemController.h"
#include "gameplay/entities/PhysicsShapeCache.h"
#include "host/Host.h"
#include "host/recording/RecordingHost.h"
#include "screens/GameResourceManager.h"
#include "screens/NoticeShower.h"
#include "util/NoticeQueue.h"
#include "util/SingletonSlot.h"

void resetGameState() {
    // The host goes while the engine it may draw on is still there; a recording host answers
    // whatever the scenes' destructors still ask.
    Host::setCurrent(std::make_unique<RecordingHost>());
    ve::resetEngineState();
    ProfileWriter::getInstance().resetState();  // after the scenes, whose autosaves may still post
    SingletonSlot<UserModel>::reset();
    SingletonSlot<GameSettings>::reset();
    SingletonSlot<UserDataController>::reset();
    SingletonSlot<LevelModel>::reset();
    SingletonSlot<GameUtils>::reset();
    SingletonSlot<GemController>::reset();
    SingletonSlot<PhysicsShapeCache>::reset();
    SingletonSlot<GameResourceManager>::reset();
    SingletonSlot<PluginHelper>::reset();
    SingletonSlot<NativeCallbacks>::reset();
    SingletonSlot<NoticeShower>::reset();
    SingletonSlot<NoticeQueue>::reset();
    GameLaunchOptions::set({});
    GameScene::setEnemyTypesSource(nullptr);
    GameScene::setHandOverObserver(nullptr);
    GameScene::setStressEnemyCount(0);
    AutoPlayer::resetIsStartFailed();
    DateUtils::setClock(nullptr);
    ve::setAppName(GAME_NAME);
}
