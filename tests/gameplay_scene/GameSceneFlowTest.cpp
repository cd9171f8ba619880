// The level's course: entry run, taps, pausing, the end of a level and its bookkeeping.
#include <cmath>

#include "SceneFixture.h"
#include "app/NativeCallbacks.h"
#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "data/GameSettings.h"
#include "data/LevelModel.h"
#include "data/UserModel.h"
#include "engine/text/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "gameplay/LevelKeys.h"
#include "gameplay/enemies/EnemyNinjaMelee.h"
#include "gameplay/entities/IntroNinja.h"
#include "gameplay/entities/Ninja.h"
#include "gameplay/entities/NinjaWeapon.h"
#include "host/recording/RecordingHost.h"
#include "gameplay/world/PlatformLand.h"
#include "gameplay/world/PlatformLayer.h"

namespace {
// The first land piece stands for the whole ground: when its x changes between frames the world is
// scrolling.
float groundX(GameScene* scene) { return scene->getStage().ground->getLands()[0]->getSprite()->getPositionX(); }
}  // namespace

TEST_F(GameSceneTest, SetUpAsksTheHostInOrderAndPlacesThePlayerOffTheLeftEdge) {
    start();
    std::vector<std::string> first = hostCalls();
    // Cuts the list to the calls whose order matters. If there were fewer than three, resize would
    // pad with empty strings and the comparison would fail instead of reading past the end.
    first.resize(3);
    EXPECT_EQ(first, (std::vector<std::string>{"hideAdmobBanner", "hideFbLikeBtn", "queryProductList"}));
    ve::Sprite* sprite = player()->getSprite();
    EXPECT_LT(sprite->getPositionX(), 0);
    EXPECT_EQ(sprite->getTag(), TAG_PLAYER);
    EXPECT_EQ(scene_->getName(), GAME_SCENE_NAME);
}

TEST_F(GameSceneTest, WorldStandsStillUntilThePlayerHasRunInThenScrolls) {
    start();
    // The run's step per frame. The way from x = 0 to 0.15 W takes 20 such steps.
    const float speed = 0.0075f * width();
    const float ground = groundX(scene_);
    while (!scene_->getEntities().getIsNinjaFinishRunning()) {
        // Taken before the step, since the frame that ends the run is judged by where the player
        // already stood.
        const float before = player()->getX();
        step();
        if (scene_->getEntities().getIsNinjaFinishRunning()) {
            // The frame that ends the run finds the player already at 0.15 W and leaves it there.
            EXPECT_GE(before, 0.15f * width());
            // One step earlier the player was still short of 0.15 W, so the run ends at the first
            // chance and not some frames late.
            EXPECT_LT(before - speed, 0.15f * width());
            EXPECT_FLOAT_EQ(player()->getX(), before);
        } else {
            EXPECT_FLOAT_EQ(groundX(scene_), ground);
        }
    }
    step();
    // Scrolling begins on the very next frame, and from then on the ground moves while the player
    // keeps its place.
    EXPECT_LT(groundX(scene_), ground);
    const float stays = player()->getX();
    step(30);
    EXPECT_FLOAT_EQ(player()->getX(), stays);
}

// The same tap is sent in three states, and only the last one may jump. Each gets two frames to
// take effect, so the two refusals are not just a tap that has not arrived yet.
TEST_F(GameSceneTest, TapJumpsOnlyAfterTheEntryRunAndWhileNotPaused) {
    start({0, 0});
    scene_->pressControl(GameScene::CONTROL_TAP);
    step(2);
    EXPECT_FALSE(player()->getIsJumping()) << "during the entry run";
    finishEntryRun();
    scene_->getFlow().pauseGame();
    scene_->pressControl(GameScene::CONTROL_TAP);
    step(2);
    EXPECT_FALSE(player()->getIsJumping()) << "while paused";
    scene_->getFlow().resumeGame();
    scene_->pressControl(GameScene::CONTROL_TAP);
    step(2);
    EXPECT_TRUE(player()->getIsJumping());
}

TEST_F(GameSceneTest, ResumeReleasesTheNextEnemyAfterTheRemainderOfItsPause) {
    start({0, 0, 0});
    ASSERT_GT(waitForRelease(), 0);
    // The delay now at the front belongs to the next enemy; the first one's was used up by its
    // release.
    const float pending = scene_->getWaves().getEnemyDelays().front();
    // Uses up one second of that delay before the pause.
    step(60);
    scene_->getFlow().pauseGame();
    step(5 * 60);
    // Three enemies less the released one.
    EXPECT_EQ(scene_->getWaves().getEnemyTypes().size(), 2u) << "nothing is released while paused";
    scene_->getFlow().resumeGame();
    const int frames = waitForRelease();
    // The paused five seconds must not count. A delay of 1.5 s, for example, leaves 0.5 s after
    // the first second, so the release is due about 30 frames after resuming.
    EXPECT_NEAR(frames, (pending - 1.0f) * 60, 2.0);
}

TEST_F(GameSceneTest, ResumeAfterAPauseLongerThanTheDelayReleasesOnTheNextFrames) {
    start({0, 0});
    ASSERT_GT(waitForRelease(), 0);
    scene_->getFlow().pauseGame();
    // Whatever the name suggests, the value works as time already waited: 10 s is more than the
    // next delay, so nothing remains to wait for and the release comes at once instead of ten
    // seconds later.
    scene_->getWaves().setWaitTimeLeft(10.0f);
    scene_->getFlow().resumeGame();
    EXPECT_LE(waitForRelease(), 2);
}

TEST_F(GameSceneTest, OneEnemyLevelEndsOnTheFrameAfterTheEnemyIsGone) {
    start({0});
    const int released = waitForRelease();
    // The single enemy's delay lies between 1.25 and 1.75 s, which gives 73 to 106 frames with the
    // tolerance.
    EXPECT_GE(released, 1.25 * 60 - 2);
    EXPECT_LE(released, 1.75 * 60 + 1);
    EXPECT_TRUE(scene_->getWaves().getIsAllEnemyAdded());
    // From here on the events are those of the level's end only.
    clearHost();
    Ninja* enemy = firstEnemy();
    enemy->onNinjaGetHit(30);
    ASSERT_GT(stepUntil([this] { return scene_->getEntities().countEnemies() == 0; }), 0);
    // The end is noticed by the next update, which finds the list empty and all enemies added.
    // Ending twice is ruled out by the update being unscheduled.
    EXPECT_TRUE(scene_->isUpdateScheduled()) << "the frame that drops the enemy does not end the level";
    EXPECT_EQ(events(), std::vector<std::string>{});
    step();
    EXPECT_FALSE(scene_->isUpdateScheduled());
    EXPECT_EQ(events(), (std::vector<std::string>{"Complete_Level_1", "Complete_Level"}));
    EXPECT_EQ(UserModel::getInstance()->getCoin(), 101) << "the kill's coin, credited once";
    EXPECT_EQ(scene_->getWaves().getKilledLEvelEnemy(), 1);
}

TEST_F(GameSceneTest, LevelCompleteStoresStarsAdvancesTheLevelAndShowsAdsOnEveryThirdWin) {
    // hits and wins are the counts before the level ends. Up to 2 hits give three stars, 3 and 4
    // give two, 5 gives one. The full-screen ad comes when wins divides by 3, so 0, 3 and 6 show
    // it and 1 and 2 do not. After level 100 the next level is 1.
    struct Case {
        int level, hits, wins;
        int stars, nextLevel;
        bool fullAd;
    };
    const Case cases[] = {
        {1, 0, 0, 3, 2, true},   {1, 3, 1, 2, 2, false},   {1, 5, 2, 1, 2, false},
        {100, 2, 3, 3, 1, true}, {99, 4, 6, 2, 100, true},
    };
    for (const Case& c : cases) {
        // Names the failing row by one number: level 1 with 3 hits reads 103.
        SCOPED_TRACE(c.level * 100 + c.hits);
        SetUp();
        UserModel::getInstance()->setMaxOpenLv(100);
        // Stars are indexed by the level number, so levels 1 to 100 need 101 entries. One star
        // everywhere lets a better result be told from the old one.
        std::vector<int> stars(101, 1);
        stars[0] = 9;
        UserModel::getInstance()->setLevel_stars(stars);
        LevelModel::getInstance()->setWinLevelCount(c.wins);
        start({0}, c.level);
        // Set after the start, so that nothing done while the level is built can change the count
        // the stars are worked out from.
        LevelModel::getInstance()->setHitCount(c.hits);
        clearHost();
        scene_->getEnd().onLevelComplete();
        EXPECT_EQ(UserModel::getInstance()->getStarForLevel(c.level), c.stars);
        EXPECT_EQ(LevelModel::getInstance()->getLevel(), c.nextLevel);
        EXPECT_EQ(UserModel::getInstance()->getMaxOpenLv(), 100) << "never lowered";
        // 0.75 s is 45 frames: 44 must not show the ad yet, and two more must.
        step(44);
        bool ad = false;
        for (const std::string& call : hostCalls()) ad = ad || call == "showAdmobFullAd";
        EXPECT_FALSE(ad) << "not before 0.75 s";
        step(2);
        for (const std::string& call : hostCalls()) ad = ad || call == "showAdmobFullAd";
        EXPECT_EQ(ad, c.fullAd);
        // The count rises by one with every win, whether or not an ad was shown.
        EXPECT_EQ(LevelModel::getInstance()->getWinLevelCount(), c.wins + 1);
    }
}

TEST_F(GameSceneTest, OnlyHitsOfFivePercentagePointsOrMoreCount) {
    struct Case {
        int blood;
        bool counted;
    };
    // From full health (35): 34 is 97 %, 33 is 94 %.
    const Case cases[] = {{34, false}, {33, true}, {20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blood);
        SetUp();
        start();
        // Changes the health without a hit, so that the handler below is the only thing that
        // counts. It compares the new percentage with the one before: 100 to 97 is too small a
        // drop, 100 to 94 is enough.
        player()->setBlood(c.blood);
        scene_->getEnd().onNinjaGetHit();
        EXPECT_EQ(LevelModel::getInstance()->getHitCount(), c.counted ? 1 : 0);
        EXPECT_EQ(UserModel::getInstance()->getPlayerBlood(), c.blood);
        // The bar's x scale is the percentage as a fraction, so full health is a scale of 1.
        EXPECT_FLOAT_EQ(scene_->getHud().getBloodSlide()->getScaleX(), player()->getBloodPercent() * 0.01f);
    }
}

TEST_F(GameSceneTest, LevelLabelShrinksForTwoAndThreeDigitLevels) {
    const struct {
        int level;
        float size;
    } cases[] = {{9, 0.0275f * 1920}, {10, 0.02475f * 1920}, {100, 0.022f * 1920}};
    for (const auto& c : cases) {
        start({0}, c.level);
        EXPECT_EQ(scene_->getHud().getLevelLabel()->getString(), "LEVEL " + std::to_string(c.level));
        EXPECT_NEAR(scene_->getHud().getLevelLabel()->getFontSize(), c.size, 0.01f);
    }
}

TEST_F(GameSceneTest, PauseButtonPausesAndPressingItAgainResumes) {
    start({0, 0});
    finishEntryRun();
    clearHost();
    scene_->pressControl(GameScene::CONTROL_PAUSE);
    // Two frames are enough for the press to go through and the pop-up to be added to the scene.
    step(2);
    EXPECT_TRUE(scene_->getFlow().getIsPause());
    ASSERT_NE(scene_->getChildByName(PAUSE_LAYER_NAME), nullptr);
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"logEventWithFirebase pause_game", "showAdmobBanner"}));
    clearHost();
    scene_->pressControl(GameScene::CONTROL_PAUSE);
    // Closing takes longer than opening, because the pop-up's layer has to be gone from the scene
    // as well.
    step(30);
    EXPECT_FALSE(scene_->getFlow().getIsPause());
    EXPECT_EQ(scene_->getChildByName(PAUSE_LAYER_NAME), nullptr);
    // front() on an empty list is undefined, so the test stops here first. Only the first call is
    // compared; others may follow it.
    ASSERT_FALSE(hostCalls().empty());
    EXPECT_EQ(hostCalls().front(), "hideAdmobBanner");
}

TEST_F(GameSceneTest, ThePauseButtonsNameShowsUnderARestingPointerAndChangesNothing) {
    start({0, 0});
    finishEntryRun();
    ve::ui::Button* pause = scene_->getHud().getPauseButton();
    ASSERT_NE(pause, nullptr);
    // The name sits two levels down, as a label inside a child of the button. That child is hidden
    // or shown as a whole, so its visibility decides; an empty string means that no name is
    // showing.
    auto nameShown = [pause] {
        for (ve::Node* child : pause->getChildren())
            for (ve::Node* part : child->getChildren())
                if (auto* label = dynamic_cast<ve::Label*>(part); label && child->isVisible())
                    return label->getString();
        return std::string();
    };
    step();
    EXPECT_EQ(nameShown(), "");
    const ve::Size box = pause->getContentSize();
    // The pointer works in world coordinates, so the middle of the button is converted from the
    // button's own space.
    harness_->pointerMove(pause->convertToWorldSpace(ve::Vec2(box.width / 2, box.height / 2)));
    // No step in between: the name appears with the pointer's move and not after a frame.
    EXPECT_EQ(nameShown(), "PAUSE");
    step(5);
    EXPECT_FALSE(scene_->getFlow().getIsPause()) << "resting on the button presses nothing";
    // The name stays inside the screen although the button sits in its corner.
    for (ve::Node* child : pause->getChildren())
        if (child->isVisible() && !child->getChildren().empty()) {
            ve::Node* label = child->getChildren().front();
            // The box is given in the space of the label's parent, which is why the parent, and
            // not the label, converts it to world coordinates.
            const ve::Rect shown = label->getBoundingBox();
            const ve::Vec2 right = child->convertToWorldSpace(ve::Vec2(shown.getMaxX(), shown.getMinY()));
            EXPECT_LE(right.x, scene_->getStage().visibleSize.width);
        }
    harness_->pointerMove(ve::Vec2(1, 1));
    EXPECT_EQ(nameShown(), "");
}

TEST_F(GameSceneTest, GameOverShowsTheBannerThenThePopUpAndSaveMeContinuesAfterThreeSeconds) {
    start({0, 0});
    finishEntryRun();
    clearHost();
    // The player's whole health in one hit.
    player()->onNinjaGetHit(35);
    EXPECT_TRUE(scene_->getFlow().getIsGameOver());
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"logEventWithFirebase GameOver_Level_1",
                                                     "logEventWithFirebase Game_Over", "vibrate 750"}));
    scene_->pressControl(GameScene::CONTROL_TAP);
    step(2);
    EXPECT_FALSE(player()->getIsJumping()) << "taps do not jump during the banner";
    // With the two frames above this makes 32, by when the banner has given way to the pop-up.
    step(30);
    ASSERT_NE(scene_->getChildByName(GAMEOVER_LAYER_NAME), nullptr);
    // The stored blood is full again while the game still counts as over, so the next start does
    // not inherit a dead player.
    EXPECT_EQ(UserModel::getInstance()->getPlayerBlood(), IntroNinja::PLAYER_MAX_BLOOD);
    // Calls the handler directly, as the closing pop-up would with its save-me button.
    scene_->getFlow().onPopUpClose(POPUP_TYPE_DEFAULT, POPUP_BUTTON_SAVE_ME);
    EXPECT_EQ(scene_->getChildByName(GAMEOVER_LAYER_NAME), nullptr);
    // 178 frames and then 4 more put the end of the countdown between them, at about the 180th.
    step(3 * 60 - 2);
    EXPECT_TRUE(scene_->getFlow().getIsGameOver());
    step(4);
    EXPECT_FALSE(scene_->getFlow().getIsGameOver());
    EXPECT_FALSE(scene_->getFlow().getIsPause());
    EXPECT_EQ(player()->getBlood(), IntroNinja::PLAYER_MAX_BLOOD);
}

TEST_F(GameSceneTest, WatchedVideoFromTheGameOverPopUpSavesThePlayer) {
    start({0, 0});
    finishEntryRun();
    player()->onNinjaGetHit(35);
    step(32);
    ASSERT_NE(scene_->getChildByName(GAMEOVER_LAYER_NAME), nullptr);
    // Connects the host's callbacks to the game; they are then fired by hand in the place of a
    // real ad.
    NativeCallbacks::getInstance().install();
    clearHost();
    // A video closed without a reward saves nobody, it only leaves a log line.
    host().callbacks().onAdmobRewardedClosed();
    step(2);
    EXPECT_TRUE(logged("not finished video yet"));
    // The order counts: the reward marks the video as finished, and closing it acts on that mark.
    host().callbacks().onAdmobRewarded(10);
    host().callbacks().onAdmobRewardedClosed();
    step(2);
    // The mark is used up by the closing, so one video cannot save the player twice.
    EXPECT_FALSE(scene_->getFlow().getHasFinishVideo());
    EXPECT_EQ(events(), std::vector<std::string>{"SaveMe_Video_Lv_1"});
    step(20);
    EXPECT_EQ(scene_->getChildByName(GAMEOVER_LAYER_NAME), nullptr) << "the pop-up closed with save me";
    EXPECT_TRUE(logged("number is: 3"));
    // The countdown runs its three seconds here as it does after the save-me button.
    step(3 * 60);
    EXPECT_FALSE(scene_->getFlow().getIsGameOver());
}

TEST_F(GameSceneTest, DesktopKeysAndControllerButtonsPressTheControlsThroughTheTouchPath) {
    using K = ve::KeyCode;
    // Each weapon can be fired from the keyboard and from the controller, and the plain throw has
    // two keys of its own on the keyboard.
    const struct {
        K key;
        WEAPON_TYPE fires;
    } cases[] = {{K::KEY_F, WEAPON_BASIC},
                 {K::ENTER, WEAPON_BASIC},
                 {K::KEY_1, WEAPON_GREEN_BULLET},
                 {K::KEY_2, WEAPON_ROCKET},
                 {K::KEY_3, WEAPON_RED_BULLET},
                 {K::KEY_4, WEAPON_ORANGE_BULLET},
                 {K::KEY_5, WEAPON_LASER},
                 {K::GAMEPAD_X, WEAPON_BASIC},
                 {K::DPAD_UP, WEAPON_GREEN_BULLET},
                 {K::DPAD_RIGHT, WEAPON_ROCKET},
                 {K::DPAD_DOWN, WEAPON_RED_BULLET},
                 {K::DPAD_LEFT, WEAPON_ORANGE_BULLET},
                 {K::GAMEPAD_RIGHT_SHOULDER, WEAPON_LASER}};
    start({0, 0});
    finishEntryRun();
    ve::EventDispatcher* events = harness_->director()->getEventDispatcher();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        const std::size_t before = scene_->getEntities().getWeaponList().size();
        events->queueKeyPressed(c.key);
        step(3);
        // Exactly one more: a key must not fire again in the frames it is held.
        ASSERT_EQ(scene_->getEntities().getWeaponList().size(), before + 1);
        EXPECT_EQ(scene_->getEntities().getWeaponList().back()->getType(), c.fires);
        // Released before the next row, so no two keys are down together.
        events->queueKeyReleased(c.key);
    }
    events->queueKeyPressed(ve::KeyCode::GAMEPAD_A);
    step(3);
    EXPECT_TRUE(player()->getIsJumping());
    events->queueKeyPressed(ve::KeyCode::GAMEPAD_START);
    step(20);  // the pop-up has grown to its full size
    EXPECT_TRUE(scene_->getFlow().getIsPause());
    events->queueKeyPressed(ve::KeyCode::KEY_F);
    step(3);
    // 13 is one weapon for each row above. The same number shows that the key pressed during the
    // pause added nothing.
    EXPECT_EQ(scene_->getEntities().getWeaponList().size(), 13u) << "paused, the level's keys rest";
    events->queueKeyPressed(ve::KeyCode::KEY_P);
    step(30);
    EXPECT_FALSE(scene_->getFlow().getIsPause()) << "the pause key resumes";
}

TEST_F(GameSceneTest, ThePausePopUpIsWorkedByTheFocus) {
    // Installed before the level starts, so that the arrow keys can move the focus once the pop-up
    // is open.
    ve::ui::FocusNavigator::getInstance().install();
    start({0, 0});
    finishEntryRun();
    ve::EventDispatcher* events = harness_->director()->getEventDispatcher();
    // One frame with the key down, then three for the release and what follows from it, so that
    // two calls never run into each other.
    auto key = [&](ve::KeyCode code) {
        events->queueKeyPressed(code);
        step();
        events->queueKeyReleased(code);
        step(3);
    };
    key(ve::KeyCode::KEY_P);
    step(20);
    ASSERT_TRUE(scene_->getFlow().getIsPause());
    // The level's own keys rest; the pop-up's buttons take the focus, resume first.
    key(ve::KeyCode::DOWN_ARROW);
    // Down and up again end on the same button, the first one.
    key(ve::KeyCode::UP_ARROW);
    auto* resume = dynamic_cast<ve::ui::Button*>(ve::ui::FocusNavigator::getInstance().getFocused());
    ASSERT_NE(resume, nullptr);
    EXPECT_TRUE(ve::ui::FocusNavigator::getInstance().isShown());
    // Enter is also a key for the plain throw, so it could both press the button and fire; the
    // empty weapon list below rules out the second.
    key(ve::KeyCode::ENTER);
    step(30);
    EXPECT_FALSE(scene_->getFlow().getIsPause()) << "Enter pressed the resume button";
    EXPECT_TRUE(scene_->getEntities().getWeaponList().empty()) << "and fired nothing on its way";
}

TEST_F(GameSceneTest, KeyHintsShowWhileTheKeyboardIsInUse) {
    start({0, 0});
    finishEntryRun();
    LevelKeys* keys = scene_->getLevelKeys();
    ASSERT_NE(keys, nullptr);
    ve::Label* shoot = keys->getHint(LEVEL_CONTROL_SHOOT);
    // Weapon controls are numbered in a row from the first, so + 4 is the fifth, whose hint must
    // read 5.
    ve::Label* laser = keys->getHint(static_cast<LEVEL_CONTROL>(LEVEL_CONTROL_WEAPON_0 + 4));
    ASSERT_NE(shoot, nullptr);
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->getString(), "5");
    // Hidden until the first key press, although the hint exists from the start.
    EXPECT_FALSE(shoot->isVisible());
    ve::EventDispatcher* events = harness_->director()->getEventDispatcher();
    events->queueKeyPressed(ve::KeyCode::KEY_F);
    step(2);
    EXPECT_TRUE(shoot->isVisible());
    // Beside its own button: the hint stands at the shoot button's top-left corner.
    const ve::Rect button = ve::ui::worldBoxOf(scene_->getHud().getShootButton());
    // The hint's position is in its parent's space and the button's box in world space, so the
    // hint is converted before the two are compared.
    const ve::Vec2 at = shoot->getParent()->convertToWorldSpace(shoot->getPosition());
    EXPECT_NEAR(at.x, button.origin.x, 1.0f);
    EXPECT_NEAR(at.y, button.origin.y + button.size.height, 1.0f);
    // A touch away from the controls is enough to change the input in use and hide the hints.
    harness_->tap({10, 10});
    step();
    EXPECT_FALSE(shoot->isVisible()) << "gone on the next touch";
}

TEST_F(GameSceneTest, ThePlayersBindingsDriveTheKeysTheHintsAndTheBackKey) {
    using K = ve::KeyCode;
    // A reference to the shared settings and not a copy, so the changes below reach the level.
    ControlBindings& bindings = GameSettings::getInstance()->bindings();
    // Takes the place of the old key for this action, so F must do nothing while J does the plain
    // throw and shows in the hint.
    bindings.bind(CONTROL_ACTION_SHOOT, K::KEY_J);
    bindings.bind(CONTROL_ACTION_JUMP, K::GAMEPAD_B);  // back takes A in exchange
    start({0, 0});
    finishEntryRun();
    ve::EventDispatcher* events = harness_->director()->getEventDispatcher();
    events->queueKeyPressed(K::KEY_F);
    step(3);
    EXPECT_TRUE(scene_->getEntities().getWeaponList().empty()) << "F shoots no more";
    EXPECT_EQ(scene_->getLevelKeys()->getHint(LEVEL_CONTROL_SHOOT)->getString(), "J");
    events->queueKeyPressed(K::KEY_J);
    step(3);
    ASSERT_EQ(scene_->getEntities().getWeaponList().size(), 1u);
    EXPECT_EQ(scene_->getEntities().getWeaponList().back()->getType(), WEAPON_BASIC);

    // Press and release are both sent, so B is shown not to act as back on either of them.
    events->queueKeyPressed(K::GAMEPAD_B);
    events->queueKeyReleased(K::GAMEPAD_B);
    step(3);
    EXPECT_TRUE(player()->getIsJumping());
    EXPECT_FALSE(scene_->getFlow().getIsPause()) << "B is the jump now, not back";
    events->queueKeyPressed(K::GAMEPAD_A);
    events->queueKeyReleased(K::GAMEPAD_A);
    step();
    EXPECT_TRUE(scene_->getFlow().getIsPause()) << "A is back";

    // A change made while the level runs (the pause pop-up's options) shows at once.
    bindings.reset();
    // One frame is enough for the hint to follow the bindings.
    step();
    EXPECT_EQ(scene_->getLevelKeys()->getHint(LEVEL_CONTROL_SHOOT)->getString(), "F");
}

TEST_F(GameSceneTest, BackKeyPausesResumesAndDoesNothingOnceTheGameIsLost) {
    start({0, 0});
    finishEntryRun();
    harness_->releaseBack();
    step();
    EXPECT_TRUE(scene_->getFlow().getIsPause());
    // A second back press too soon after the first would fall into that window and not count as a
    // plain one.
    step(70);  // past the double-press window
    harness_->releaseBack();
    step(30);
    EXPECT_FALSE(scene_->getFlow().getIsPause()) << "with the pause pop-up shown the back key resumes";
    player()->onNinjaGetHit(35);
    // Long enough for the game-over pop-up to be open when back is pressed again.
    step(70);
    harness_->releaseBack();
    step(30);
    // The press neither closes the game-over pop-up nor opens the pause pop-up over it.
    EXPECT_NE(scene_->getChildByName(GAMEOVER_LAYER_NAME), nullptr);
    EXPECT_EQ(scene_->getChildByName(PAUSE_LAYER_NAME), nullptr);
}

TEST_F(GameSceneTest, RestartReplacesTheLostLevelWithAFreshOne) {
    start({0, 0}, 7);
    finishEntryRun();
    player()->onNinjaGetHit(35);
    step(32);
    scene_->getFlow().onPopUpClose(POPUP_TYPE_DEFAULT, POPUP_BUTTON_RESTART);
    // The new scene takes over within these frames, not inside the call that asks for it.
    step(2);
    // Looked up by name, because scene_ still holds the address of the lost level.
    auto* fresh = dynamic_cast<GameScene*>(harness_->findByName(GAME_SCENE_NAME));
    ASSERT_NE(fresh, nullptr);
    // Only the addresses are compared; from here on the checks go through the fresh scene.
    EXPECT_NE(fresh, scene_);
    EXPECT_EQ(fresh->getHud().getLevelLabel()->getString(), "LEVEL 7");
    // The handler has to move along with the restart, or coins would be reported to the level that
    // was replaced.
    EXPECT_EQ(UserModel::getInstance()->getCoinHandler(), fresh);
    EXPECT_EQ(fresh->getEntities().getPlayer()->getBlood(), IntroNinja::PLAYER_MAX_BLOOD);
}

TEST_F(GameSceneTest, LevelCompleteTellsTheHostInOrder) {
    // Levels 5, 8 and 10 bring an achievement of their own and level 2 does not. The flawless one
    // needs 0 hits, so level 8 with a single hit misses it. Where both are due, as on level 10,
    // the level's own comes first.
    const struct {
        int level, hits;
        std::vector<std::string> achievements;
    } cases[] = {
        {10, 0, {"unlockAchievement VLMR_ACH_LEVEL_010", "unlockAchievement VLMR_ACH_FLAWLESS1"}},
        {5, 3, {"unlockAchievement VLMR_ACH_LEVEL_005"}},
        {8, 1, {"unlockAchievement VLMR_ACH_LEVEL_008"}},
        {2, 0, {"unlockAchievement VLMR_ACH_FLAWLESS1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Every row expects the full-screen ad, which depends on the number of wins so far, so a
        // win from the row before must not count.
        SetUp();
        start({0}, c.level);
        LevelModel::getInstance()->setHitCount(c.hits);
        clearHost();
        scene_->getEnd().onLevelComplete();
        // One frame past the 45 after which the ads are asked for.
        step(46);
        std::vector<std::string> expected = {"logEventWithFirebase Complete_Level_" + std::to_string(c.level),
                                             "logEventWithFirebase Complete_Level"};
        expected.insert(expected.end(), c.achievements.begin(), c.achievements.end());
        expected.insert(expected.end(), {"showAdmobBanner", "showAdmobFullAd"});
        std::vector<std::string> calls = hostCalls();
        // Only a longer list is cut. A shorter one keeps its length, so a call that never came
        // still makes the comparison fail.
        if (calls.size() > expected.size()) calls.resize(expected.size());  // the next screen's own calls
        EXPECT_EQ(calls, expected);
    }
}
