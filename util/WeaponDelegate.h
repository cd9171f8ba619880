#pragma once

class WeaponButton;

/// Told about each shot of a loaded weapon button.
class WeaponDelegate {
public:
    virtual ~WeaponDelegate() = default;
    virtual void onWeaponFire(WeaponButton* button) = 0;
};
