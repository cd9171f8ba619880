#pragma once
// Engine-private: game controllers through SDL's game-controller API, as key codes.
#include <set>
#include <vector>

#include "engine/input/Event.h"

union SDL_Event;

namespace ve {

/// The controllers plugged in, in the order they arrived. The first one still attached drives;
/// the others are ignored until it goes. Its buttons reach the event dispatcher's queue as key
/// presses and releases from the CONTROLLER source, and its left stick acts as the d-pad.
/// Controllers may come and go at any time.
class GameControllers {
public:
    /// Starts SDL's game-controller subsystem (without it, nothing is ever attached).
    GameControllers();
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    /// Applies a controller event; false for any other event.
    bool handleEvent(const SDL_Event& event);
    std::size_t getCount() const { return attached_.size(); }
    /// The joystick instance id of the driving controller, -1 when none.
    int getDrivingId() const;

private:
    struct Attached {
        void* controller;  // SDL_GameController*
        int instanceId;
    };
    void attach(int deviceIndex);
    void detach(int instanceId);
    void onButton(int instanceId, int button, bool pressed);
    void onAxis(int instanceId, int axis, int value);
    void press(KeyCode key);
    void release(KeyCode key);
    /// Lets go of whatever the driving controller holds (it left, or another took over).
    void releaseAll();

    bool started_ = false;
    std::vector<Attached> attached_;
    std::set<KeyCode> held_;
    int stickX_ = 0, stickY_ = 0;  ///< the left stick's d-pad direction: -1, 0 or 1 per axis
};

/// The engine's key for an SDL game-controller button (OTHER for buttons the game has no use for).
KeyCode keyCodeFromControllerButton(int sdlButton);

}  // namespace ve
