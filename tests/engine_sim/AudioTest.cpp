// Audio through the dummy device (SDL_AUDIODRIVER=dummy): profiles, slots freed by finished
// sounds in frame time, missing files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Harness.h"
#include "SimTestFiles.h"
#include "engine/files/FileDelivery.h"
#include "engine/files/FileUtils.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioPlayer.h"

namespace {

// Plays a 0.25 s sound through the static engine and through the player singleton, and checks
// which requests get an id and when their slots come free. Time passes by stepping frames through
// the harness, 60 to the second, so a sound's end is reached by counting frames rather than by
// waiting. Both interfaces share ids, but failure is INVALID_AUDIO_ID in the engine and 0 in the
// player. The engine is shut down after each test, before the harness goes, so that sounds and
// profile counts do not carry over.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { simtest::writeWav(simtest::useAssetFolder(harness_.tempDataDir()), "hurt.wav", 0.25); }
    void TearDown() override { ve::AudioEngine::end(); }
    /// Frames through the director, which lets the audio engine reclaim finished sounds.
    void stepFrames(int frames) { harness_.step(frames); }
    Harness harness_;
};

TEST_F(AudioTest, ProfileRefusesSecondInstanceUntilTheFirstEnds) {
    const ve::AudioProfile profile{"au_profile", 1, 0};
    const int first = ve::AudioEngine::play2d("hurt.wav", false, 1.0f, &profile);
    ASSERT_NE(first, ve::AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(ve::AudioEngine::play2d("hurt.wav", false, 1.0f, &profile), ve::AudioEngine::INVALID_AUDIO_ID);
    // Another profile object with the same name shares the limit.
    const ve::AudioProfile sameName{"au_profile", 1, 0};
    EXPECT_EQ(ve::AudioEngine::play2d("hurt.wav", false, 1.0f, &sameName), ve::AudioEngine::INVALID_AUDIO_ID);
    // Refused requests are not counted: three were made and one holds the slot.
    EXPECT_EQ(ve::AudioEngine::getPlayingCount("au_profile"), 1u);

    stepFrames(6);  // 0.1 s: still playing
    EXPECT_TRUE(ve::AudioEngine::isPlaying(first));
    stepFrames(12);  // 0.3 s in all: the 0.25 s sound has ended
    EXPECT_FALSE(ve::AudioEngine::isPlaying(first));
    EXPECT_EQ(ve::AudioEngine::getPlayingCount("au_profile"), 0u);
    EXPECT_NE(ve::AudioEngine::play2d("hurt.wav", false, 1.0f, &profile), ve::AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(AudioTest, LoopingSoundHoldsItsSlotUntilStopped) {
    const ve::AudioProfile profile{"loop", 1, 0};
    const int id = ve::AudioEngine::play2d("hurt.wav", true, 0.5f, &profile);
    ASSERT_NE(id, ve::AudioEngine::INVALID_AUDIO_ID);
    // One second, four times the length of the file, so only looping can keep it playing.
    stepFrames(60);
    EXPECT_TRUE(ve::AudioEngine::isPlaying(id));
    ve::AudioEngine::stop(id);
    // Stopping frees the slot at once; no frame has to pass, unlike for a sound that ends by
    // itself.
    EXPECT_EQ(ve::AudioEngine::getPlayingCount("loop"), 0u);
}

TEST_F(AudioTest, MinimumDelayCountsFrameTime) {
    // At least 0.5 s between starts. The 0 for instances does not refuse the first play, so the
    // delay alone decides here.
    const ve::AudioProfile profile{"spaced", 0, 0.5};
    EXPECT_NE(ve::AudioEngine::play2d("hurt.wav", false, 1.0f, &profile), ve::AudioEngine::INVALID_AUDIO_ID);
    stepFrames(15);
    EXPECT_EQ(ve::AudioEngine::play2d("hurt.wav", false, 1.0f, &profile), ve::AudioEngine::INVALID_AUDIO_ID);
    // 31 frames in all, about 0.52 s since the first start. Only 16 have passed since the refused
    // request, so a refusal must not restart the delay.
    stepFrames(16);
    EXPECT_NE(ve::AudioEngine::play2d("hurt.wav", false, 1.0f, &profile), ve::AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(AudioTest, MissingFilesGiveInvalidIdsAndNothingBreaks) {
    const ve::AudioProfile profile{"missing", 1, 0};
    EXPECT_EQ(ve::AudioEngine::play2d("nowhere.mp3", false, 1.0f, &profile), ve::AudioEngine::INVALID_AUDIO_ID);
    // A failed start must not keep the slot, or a profile limited to one instance would stay
    // blocked for good.
    EXPECT_EQ(ve::AudioEngine::getPlayingCount("missing"), 0u);
    auto& player = ve::AudioPlayer::getInstance();
    EXPECT_EQ(player.playEffect("nowhere.mp3"), 0u);
    // The failure value 0 may be passed straight back to stopEffect.
    player.stopEffect(0);
    player.playBackgroundMusic("nowhere.mp3");
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
}

TEST_F(AudioTest, PlayerEffectsStopByIdAndMusicFollowsPauseAndResume) {
    auto& player = ve::AudioPlayer::getInstance();
    const unsigned a = player.playEffect("hurt.wav", true, 1.0f, -0.5f, 0.8f);
    const unsigned b = player.playEffect("hurt.wav", true);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    player.stopEffect(a);
    // The player hands out the engine's own ids, so after a cast the engine can be asked about
    // them.
    EXPECT_FALSE(ve::AudioEngine::isPlaying(static_cast<int>(a)));
    EXPECT_TRUE(ve::AudioEngine::isPlaying(static_cast<int>(b)));
    player.stopAllEffects();
    EXPECT_FALSE(ve::AudioEngine::isPlaying(static_cast<int>(b)));

    player.playBackgroundMusic("hurt.wav", true);
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    player.pauseBackgroundMusic();
    // Paused music counts as not playing, although it can still be resumed.
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    player.resumeBackgroundMusic();
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    player.stopBackgroundMusic();
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
}

TEST_F(AudioTest, MusicOnItsWayPlaysWhenItArrivesUnlessStoppedMeanwhile) {
    std::vector<std::function<void()>> pending;
    auto& delivery = ve::FileDelivery::getInstance();
    auto& player = ve::AudioPlayer::getInstance();
    for (bool stoppedMeanwhile : {false, true}) {
        // The fetcher stores the completion callback instead of calling it, so the test decides
        // when the file arrives.
        delivery.setFetcher(
            [&](const std::vector<std::string>&, std::function<void()> done) { pending.push_back(done); },
            {"hurt.wav"});
        player.playBackgroundMusic("hurt.wav", true);
        // A repeated request while the file is on its way must not start a second fetch, hence one
        // pending entry.
        player.playBackgroundMusic("hurt.wav", true);
        EXPECT_FALSE(player.isBackgroundMusicPlaying());
        ASSERT_EQ(pending.size(), 1u) << "asked for once";
        if (stoppedMeanwhile) player.stopBackgroundMusic();
        pending[0]();
        pending.clear();
        // The arrival starts the music in the first round; in the second the stop has cancelled
        // the waiting request, so the late arrival stays silent.
        EXPECT_EQ(player.isBackgroundMusicPlaying(), !stoppedMeanwhile);
        player.stopBackgroundMusic();
    }
    // The fetcher refers to the local pending list, so the shared delivery object must drop it
    // before this function returns.
    delivery.reset();
}

}  // namespace

namespace {

TEST(AudioAssetTest, TheGamesMp3HurtSoundHoldsItsProfileSlotForItsLengthOnly) {
    Harness harness;
    auto& files = ve::FileUtils::getInstance();
    const auto order = files.getSearchResolutionsOrder();
    files.setSearchResolutionsOrder({"sound/voice_sound"});
    const ve::AudioProfile profile{"au_profile", 1, 0};
    const int id = ve::AudioEngine::play2d("MaleA_Wound05.mp3", false, 1.0f, &profile);
    ASSERT_NE(id, ve::AudioEngine::INVALID_AUDIO_ID);
    // A different file under the same profile is refused too: the limit belongs to the profile,
    // not to the sound.
    EXPECT_EQ(ve::AudioEngine::play2d("MaleB_Wound06.mp3", false, 1.0f, &profile), ve::AudioEngine::INVALID_AUDIO_ID);
    int frames = 0;
    // 600 frames are 10 s, a limit that ends the loop if the sound never finishes.
    while (ve::AudioEngine::isPlaying(id) && frames < 600) {
        harness.step();
        ++frames;
    }
    EXPECT_GT(frames, 6) << "a decoded sound lasts more than a tenth of a second";
    EXPECT_LT(frames, 600) << "and ends by itself";
    EXPECT_NE(ve::AudioEngine::play2d("MaleB_Wound06.mp3", false, 1.0f, &profile), ve::AudioEngine::INVALID_AUDIO_ID);
    ve::AudioEngine::end();
    files.setSearchResolutionsOrder(order);
}

}  // namespace

namespace {

TEST_F(AudioTest, WithNoUsableDeviceEveryCallStillWorksSilently) {
    // The driver variable matters only when the device is opened, so the engine is ended first to
    // make the next play open it again.
    ve::AudioEngine::end();
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    const std::string saved = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    const ve::AudioProfile profile{"silent", 1, 0};
    const int id = ve::AudioEngine::play2d("hurt.wav", false, 1.0f, &profile);
    EXPECT_NE(id, ve::AudioEngine::INVALID_AUDIO_ID) << "the game cannot tell";
    // Confirms that opening failed; otherwise the checks around it would prove nothing about
    // running without a device.
    EXPECT_FALSE(ve::audio::AudioDevice::getInstance().isOpen());
    EXPECT_EQ(ve::AudioEngine::play2d("hurt.wav", false, 1.0f, &profile), ve::AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(ve::AudioEngine::play2d("nowhere.wav"), ve::AudioEngine::INVALID_AUDIO_ID);
    stepFrames(1);
    // One frame is enough to free the slot here, although the sound lasts 0.25 s: without a device
    // a one-shot sound does not run its length.
    EXPECT_EQ(ve::AudioEngine::getPlayingCount("silent"), 0u);
    auto& player = ve::AudioPlayer::getInstance();
    EXPECT_NE(player.playEffect("hurt.wav"), 0u);
    player.playBackgroundMusic("hurt.wav", true);
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    player.setBackgroundMusicVolume(0.125f);
    player.setEffectsVolume(0);
    player.stopBackgroundMusic();
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    // Ended again so that the next play opens a device under the restored driver setting.
    ve::AudioEngine::end();
    if (saved.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    // The player is a singleton, so its volumes would otherwise stay changed for later tests.
    player.setEffectsVolume(1);
    player.setBackgroundMusicVolume(1);
}

}  // namespace
