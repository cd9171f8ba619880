#include "engine/base/EngineReset.h"

#include "engine/scene/AnimationCache.h"
#include "engine/loop/Director.h"
#include "engine/files/FileDelivery.h"
#include "engine/files/FileUtils.h"
#include "engine/text/FontCache.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreWriteWatch.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/ui/FocusNavigator.h"

namespace ve {

void resetEngineState() {
    // The focus lets go of the last screen's buttons while their director is still there.
    ui::FocusNavigator::getInstance().uninstall();
    // Scenes go first: their destructors may still use the caches and the store.
    Director::destroyInstance();
    KeyValueStore::resetInstance();
    StoreWriteWatch::getInstance().reset();
    SpriteFrameCache::getInstance().removeAll();
    AnimationCache::getInstance().removeAll();
    AudioPlayer::getInstance().resetState();
    AudioEngine::end();
    forgetDamagedFonts();
    FileDelivery::getInstance().reset();
    FileUtils::getInstance().resetToDefaults();
    setLogSink(nullptr);
    setLogEnabled(false);
}

}  // namespace ve
