#pragma once

class IntroNinja;

/// Told when the player's ninja died.
class IntroNinjaDelegate {
public:
    virtual ~IntroNinjaDelegate() = default;
    virtual void onIntroNinjaDie(IntroNinja* player) = 0;
};
