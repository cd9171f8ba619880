#pragma once
#include <vector>

#include "engine/scene/Layer.h"
#include "util/GameDelegate.h"

namespace ve {
class Scene;
}

/// A developer screen: checks the level lists and logs the result.
class TestScene : public ve::Layer, public GameDelegate {
public:
    static ve::Scene* createScene();
    static TestScene* create();
    bool init() override;
    void onFirstKeyClick() override;
    void onDoubleKey() override;

    /// Logs every list's size and every kind outside 0..12; returns the number of errors.
    static int verifyLevelData(const std::vector<std::vector<int>>& levels);
    int verifyLevelData();

private:
    void loadLayer();
};
