#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "util/GameDelegate.h"
#include "util/GestureDelegate.h"
#include "util/WeaponDelegate.h"

namespace ve {
class Label;
class Scene;
}  // namespace ve
class BackgroundLayer;
class IntroNinja;
class NinjaWeapon;
class PlatformLayer;
class WeaponButton;

/// The first-time tutorial: seven steps teaching to jump, to throw and to fire the super weapons.
class TutorialScene : public ve::Layer, public GameDelegate, public GestureDelegate, public WeaponDelegate {
public:
    static ve::Scene* createScene();
    static TutorialScene* create();
    ~TutorialScene() override;
    bool init() override;
    void update(float dt) override;

    void onFirstKeyClick() override;
    void onDoubleKey() override;
    void onGestureSwipe(GESTURE_DIRECTION direction) override;
    void onWeaponFire(WeaponButton* button) override;
    virtual int getTaskIdx() { return taskIdx_; }
    virtual void setTaskIdx(int index) { taskIdx_ = index; }
    virtual bool getIsJumpTaskComplete() { return isJumpTaskComplete_; }
    virtual void setIsJumpTaskComplete(bool done) { isJumpTaskComplete_ = done; }
    virtual bool getIsBasicWeaponComplete() { return isBasicWeaponComplete_; }
    virtual void setIsBasicWeaponComplete(bool done) { isBasicWeaponComplete_ = done; }
    virtual bool getIsSuperWeaponComplete() { return isSuperWeaponComplete_; }
    virtual void setIsSuperWeaponComplete(bool done) { isSuperWeaponComplete_ = done; }
    virtual bool getIsNinjaFinishRunning() { return isNinjaFinishRunning_; }
    virtual void setIsNinjaFinishRunning(bool done) { isNinjaFinishRunning_ = done; }

    /// The next step's guide, or the game once the last step is done.
    void onTaskComplete();
    /// Replaces the tutorial by the game scene.
    void moveToGameScene();

private:
    /// The caption of a step in the words of the input in use.
    std::string captionFor(int step) const;
    void addGuideMsg(int step);
    void addGuideSprite(int step);
    void addBasicWeaponButton();
    void addSuperWeapons();
    void fire(int weaponType);
    void completeAfter(bool& flag, float seconds);
    /// The level's keys: Space or Up jump, F or Enter the plain weapon, 1 to 5 the weapon buttons.
    void addLevelKeys();

    float visibleWidth_ = 0, visibleHeight_ = 0;
    int taskIdx_ = 0;
    bool isJumpTaskComplete_ = false, isBasicWeaponComplete_ = false, isSuperWeaponComplete_ = false,
         isNinjaFinishRunning_ = false;
    /// A tap (or its key) during the opening run, kept for the first step.
    bool tapKept_ = false;
    BackgroundLayer* background_ = nullptr;
    PlatformLayer* ground_ = nullptr;
    std::unique_ptr<IntroNinja> player_;
    std::vector<std::unique_ptr<NinjaWeapon>> projectiles_;
    std::vector<std::unique_ptr<WeaponButton>> weaponButtons_;
    ve::Label* caption_ = nullptr;
    ve::Node* basicButton_ = nullptr;  // a child, made in step 2
};
