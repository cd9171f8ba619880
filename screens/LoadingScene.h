#pragma once
// Stand-in for the loading screen until the real one (preloading, progress bar) is written.
#include "engine/Layer.h"
#include "util/GameDelegate.h"

namespace ve {
class Scene;
}

/// The first screen: for now it only says that it is the loading screen. A double back key ends
/// the application.
class LoadingScene : public ve::Layer, public GameDelegate {
public:
    /// A scene holding a new LoadingScene.
    static ve::Scene* createScene();
    static LoadingScene* create();
    bool init() override;

    void onFirstKeyClick() override;
    void onDoubleKey() override;
};
