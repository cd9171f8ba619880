#include "engine/EngineReset.h"

#include "engine/AnimationCache.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioPlayer.h"

namespace ve {

void resetEngineState() {
    // Scenes go first: their destructors may still use the caches and the store.
    Director::destroyInstance();
    KeyValueStore::resetInstance();
    SpriteFrameCache::getInstance().removeAll();
    AnimationCache::getInstance().removeAll();
    AudioPlayer::getInstance().resetState();
    AudioEngine::end();
    forgetDamagedFonts();
    FileUtils::getInstance().resetToDefaults();
    setLogSink(nullptr);
    setLogEnabled(false);
}

}  // namespace ve
