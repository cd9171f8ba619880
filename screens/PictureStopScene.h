#pragma once
// The last screen of a run that cannot go on (a picture the game needs is missing or damaged):
// the message on a dark screen, until a key or a click ends the game.
#include <string>

#include "engine/scene/Layer.h"

namespace ve {
class Scene;
}

/// The screen (see above).
class PictureStopScene : public ve::LayerColor {
public:
    /// A scene holding the screen with this message.
    static ve::Scene* createScene(const std::string& message);

private:
    bool build(const std::string& message);
};
