#include "screens/LoadingScene.h"

#include <thread>

#include "app/HardKeyLayer.h"
#include "data/UserModel.h"
#include "engine/files/FileDelivery.h"
#include "engine/loop/Director.h"
#include "engine/scene/Scene.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Label.h"
#include "screens/DailyGiftScene.h"
#include "screens/GameResourceManager.h"
#include "screens/LoadingScreenLook.h"
#include "screens/SelectLevelScene.h"
#include "util/GameLog.h"
#include "screens/BackAgainNote.h"
#include "util/UiKit.h"

namespace {

/// How long set-up waits for the saved game at once: a store that opens as usual is open by then,
/// so the screen runs exactly as if it had opened in the same call.
constexpr auto STORE_FIRST_WAIT = std::chrono::milliseconds(500);
/// How long the player waits without a word before the caption says why.
constexpr auto STORE_WAIT_BEFORE_NOTICE = std::chrono::seconds(1);
constexpr auto STORE_POLL_PAUSE = std::chrono::milliseconds(5);
constexpr const char* STORE_WAIT_KEY = "store_wait";

/// prefix + n + suffix for n in [first, last], n padded to the digits of last ("Die_00" .. 0..9 .. ".png").
void addRun(std::vector<std::string>& names, const std::string& prefix, int first, int last,
            const std::string& suffix) {
    for (int n = first; n <= last; ++n) names.push_back(prefix + std::to_string(n) + suffix);
}

}  // namespace

std::vector<std::string> LoadingScene::preloadImages() {
    std::vector<std::string> names = {"weapon_btn_black.png", "slice18.png"};
    addRun(names, "Weapon_00", 0, 4, ".png");
    const char* singles[] = {
        "Bullet_2_btn.png", "rocket_0_btn.png", "Bullet_3_btn.png", "Bullet_1_btn.png",     "Laser_btn.png",
        "Blast.png",        "Bullet_1.png",     "Bullet_2.png",     "Bullet_3.png",         "Laser.png",
        "rocket_0.png",     "rocket_1.png",     "rocket_2.png",     "destination_flag.png", "on_btn.png",
        "off_btn.png"};
    names.insert(names.end(), std::begin(singles), std::end(singles));
    addRun(names, "Die_00", 0, 9, ".png");
    addRun(names, "Jump_00", 0, 5, ".png");
    addRun(names, "Run_00", 0, 7, ".png");
    addRun(names, "small_Run_00", 0, 7, ".png");
    addRun(names, "EXPLOSIONS", 1, 7, ".png");
    // The chest frames carry the frame number after a fixed "000", without padding.
    addRun(names, "BigChest_Disappear_000", 0, 30, ".png");
    return names;
}

const std::vector<std::string>& LoadingScene::preloadSounds() {
    static const std::vector<std::string> sounds = {"Button_2.mp3",
                                                    "Button07.mp3",
                                                    "black_attack.mp3",
                                                    "MaleA_Death02.mp3",
                                                    "MaleA_Wound05.mp3",
                                                    "MaleB_Death06.mp3",
                                                    "MaleB_Wound06.mp3",
                                                    "MaleC_Death01.mp3",
                                                    "MaleC_Wound01.mp3",
                                                    "orange_attack.mp3",
                                                    "red_attack.mp3",
                                                    "KatanaSwoosh01.mp3",
                                                    "MovementJump.mp3",
                                                    "Gong03.mp3",
                                                    "event7.mp3",
                                                    "event3.mp3",
                                                    "MaleC_Wound03_Player.mp3",
                                                    "bomb_explosion.mp3",
                                                    "bird_fly.mp3",
                                                    "coin_sound.mp3"};
    return sounds;
}

ve::Scene* LoadingScene::createScene() { return uikit::sceneWith(create()); }

// Matters when the screen goes away before loading has ended; after moveToLevelScene() the
// delegate is already cleared and this changes nothing.
LoadingScene::~LoadingScene() { GameResourceManager::getInstance()->forgetDelegate(this); }

LoadingScene* LoadingScene::create() { return ve::createObject<LoadingScene>(); }

bool LoadingScene::init() {
    if (!ve::Layer::init()) return false;
    // Another program holding the saved game locked is waited for while the screen is up.
    ve::KeyValueStore::startOpening();
    waitStart_ = std::chrono::steady_clock::now();
    while (!ve::KeyValueStore::isReady() && std::chrono::steady_clock::now() - waitStart_ < STORE_FIRST_WAIT) {
        std::this_thread::sleep_for(STORE_POLL_PAUSE);
    }
    loadLayer();
    if (ve::KeyValueStore::isReady()) {
        startLoading();
    } else {
        schedule([this](float) { checkStoreOpened(); }, 0.0f, STORE_WAIT_KEY);
    }
    return true;
}

void LoadingScene::loadLayer() {
    LoadingScreenLook look = addLoadingScreenLook(this, LoadingScreenLook::LOOK_ORDER_TITLE_PERCENT_CAPTION);
    bar_ = look.bar;
    percentLabel_ = look.percent;
    caption_ = look.caption;
    HardKeyLayer::addTo(this, this);
}

void LoadingScene::checkStoreOpened() {
    if (ve::KeyValueStore::isReady()) {
        unschedule(STORE_WAIT_KEY);
        if (caption_) caption_->setString(LOADING_CAPTION);
        startLoading();
    } else if (caption_ && std::chrono::steady_clock::now() - waitStart_ >= STORE_WAIT_BEFORE_NOTICE) {
        caption_->setString(STORE_WAIT_CAPTION);
    }
}

void LoadingScene::startLoading() {
    prepareFirstScreen();
    uikit::playGameMusic();
    loadResource();
}

void LoadingScene::loadResource() {
    GameResourceManager* manager = GameResourceManager::getInstance();
    manager->setDelegate(this);
    // What is still on its way (a browser page fetches the level's pictures later) is loaded with
    // the level instead.
    manager->loadEnemyListConcurrently(ve::FileDelivery::getInstance().present(preloadImages()));
}

// Scaled so that the pictures end at 90: half of them loaded shows 45 %.
void LoadingScene::onImageLoaded(float percent) { showLoadingProgress(bar_, percentLabel_, percent * 0.9f); }

void LoadingScene::onImageFinishLoading() { loadSoundEffect(); }

void LoadingScene::loadSoundEffect() {
    // As with the pictures: a sound still on its way is read when first played.
    const std::vector<std::string> sounds = ve::FileDelivery::getInstance().present(preloadSounds());
    ve::AudioPlayer& audio = ve::AudioPlayer::getInstance();
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        audio.preloadEffect(sounds[i]);
        showLoadingProgress(bar_, percentLabel_, 90 + 10.0f * (i + 1) / sounds.size());
    }
    moveToLevelScene();
}

void LoadingScene::moveToLevelScene() {
    // The preloader must not call back into this screen once it is replaced.
    GameResourceManager::getInstance()->setDelegate(nullptr);
    UserModel* user = UserModel::getInstance();
    ve::Director* director = ve::Director::getInstance();
    if (user->checkIsDailyGift()) {
        GAME_LOG("***** daily gift effect");
        // The gift is credited with the save that records today's date: an exit on the gift screen
        // (a kill, a double back press) can neither lose it nor give it twice.
        director->replaceScene(DailyGiftScene::createScene(user->creditDailyGift()));
    } else {
        SelectLevelScene::showWhenReady();
    }
}

void LoadingScene::onFirstKeyClick() { showBackAgainNote(this); }

void LoadingScene::onDoubleKey() { uikit::endApplication(); }
