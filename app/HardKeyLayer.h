#pragma once
// The back-key layer every screen owns: turns back-key releases into a first click and a double key.
#include <cstdint>
#include <functional>

#include "engine/input/Event.h"
#include "engine/scene/Layer.h"

class GameDelegate;

/// A second back-key release within 60 frames of a first click is a double key; a release at the
/// 61st frame only re-arms the layer. Frames are counted by the per-frame step, whatever the dt.
class HardKeyLayer : public ve::Layer {
public:
    /// Frames after a first click in which a release is a double key (one second at 60 frames).
    static constexpr uint32_t DOUBLE_KEY_FRAMES = 60;

    static HardKeyLayer* create();
    /// A new layer telling delegate, added to screen (null-safe on both); null when none was made.
    static HardKeyLayer* addTo(ve::Node* screen, GameDelegate* delegate);
    bool init() override;
    void update(float dt) override;

    virtual GameDelegate* getKeyDelegate();
    /// The screen told about the key (not owned; may be null).
    virtual void setKeyDelegate(GameDelegate* delegate);

    /// Which keys are back keys here (empty: ve::isBackKey; a level follows the player's bindings).
    void setBackKeys(std::function<bool(ve::KeyCode)> isBack) { isBack_ = std::move(isBack); }

    /// A key was released (the keyboard listener calls this).
    void onKeyReleased(ve::KeyCode key);
    bool isReady() const { return ready_; }
    uint32_t getFrameCounter() const { return frameCounter_; }

private:
    GameDelegate* keyDelegate_ = nullptr;
    std::function<bool(ve::KeyCode)> isBack_;
    uint32_t frameCounter_ = 0;
    bool ready_ = true;
};
