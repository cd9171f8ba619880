#pragma once
#include <memory>
// A reloadable weapon button: three shots, then a reload with a growing fill.
#include <string>

#include "gameplay/entities/WeaponTypes.h"

namespace ve::ui {
class Button;
}

class WeaponDelegate;

/// One reloadable button. Not a node: it holds one reference to its UI button, which the owner
/// places and adds to a scene; call prepareRemove() before deleting it.
class WeaponButton {
public:
    /// Shots a loaded button gives before it reloads.
    static constexpr int SHOTS = 3;
    /// Reload time in seconds before any shop stock.
    static constexpr int BASE_REVISE_TIME = 10;
    /// Fill redraws per second during a reload.
    static constexpr int TICKS_PER_SECOND = 6;
    /// Name of the fill sprite added to the button during a reload.
    static constexpr const char* REVISE_SPRITE = "ANIMATION_REVISE_SP";

    /// A button of the type with its pictures; null for an unknown type or a missing picture.
    static std::unique_ptr<WeaponButton> initWithType(WEAPON_BUTTON_TYPE type);
    /// A button whose only picture is file; null when the picture is missing.
    static std::unique_ptr<WeaponButton> initWithFile(const std::string& file);
    /// Releases the UI button.
    virtual ~WeaponButton();
    WeaponButton(const WeaponButton&) = delete;
    WeaponButton& operator=(const WeaponButton&) = delete;

    virtual ve::ui::Button* getButton() const;
    virtual void setButton(ve::ui::Button* button);
    virtual WEAPON_BUTTON_TYPE getType() const;
    virtual void setType(WEAPON_BUTTON_TYPE type);
    virtual WeaponDelegate* getDelegate() const;
    virtual void setDelegate(WeaponDelegate* delegate);
    virtual int getAge() const;
    virtual void setAge(int age);
    virtual int getReviseTime() const;
    virtual void setReviseTime(int seconds);
    virtual int getLoaded() const;
    virtual void setLoaded(int loaded);
    virtual std::string getEnableImg() const;
    virtual void setEnableImg(const std::string& file);
    virtual std::string getDisableImg() const;
    virtual void setDisableImg(const std::string& file);

    /// What a touch ending on the button does: a shot while loaded (the last one starts the
    /// reload), nothing while reloading.
    void onTouchEnded();
    /// Starts the reload: disabled pictures, the fill growing six times a second, and after
    /// reviseTime seconds (at least 1) three shots again.
    void startRevise();
    /// Stops the button's actions and timers and detaches it from its parent without clean-up.
    void prepareRemove();

protected:
    WeaponButton() = default;

private:
    void showPictures(const std::string& file);
    void onReviseTick();
    void onReviseEnd();
    void removeFill();

    ve::ui::Button* button_ = nullptr;
    WEAPON_BUTTON_TYPE type_ = WEAPON_BUTTON_GREEN;
    WeaponDelegate* delegate_ = nullptr;
    int age_ = SHOTS;
    int reviseTime_ = BASE_REVISE_TIME;
    int loaded_ = 0;
    std::string enableImg_;
    std::string disableImg_;
    int runningReviseTime_ = BASE_REVISE_TIME;
};
