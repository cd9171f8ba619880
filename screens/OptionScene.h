#pragma once
#include "engine/scene/Layer.h"
#include "util/GameDelegate.h"

namespace ve {
class Scene;
namespace ui {
class Button;
}
}  // namespace ve
class UserModel;

/// Settings: music, sound effects and vibration switches; saved when left.
class OptionScene : public ve::Layer, public GameDelegate {
public:
    static ve::Scene* createScene();
    static OptionScene* create();
    bool init() override;
    void onFirstKeyClick() override;
    void onDoubleKey() override;

private:
    void loadLayer();
    void leave();

    float visibleWidth_ = 0, visibleHeight_ = 0;
    UserModel* user_ = nullptr;
};
