// The two ground tiles cover the whole width of the screen on every frame, however long it scrolls.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/AssetFolders.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "gameplay/world/PlatformLand.h"
#include "gameplay/world/PlatformLayer.h"
#include "harness/Harness.h"

TEST(GroundCoverage, TwoTilesCoverTheScreenOnEveryFrame) {
    for (float width : {1280.0f, 1920.0f}) {
        Harness harness(ve::Size(width, width * 9 / 16));
        ve::FileUtils::getInstance().setSearchResolutionsOrder(assetSubFolders());
        harness.director()->setContentScaleFactor(1920.0f / width);
        ve::Scene* scene = ve::Scene::create();
        PlatformLayer* ground = PlatformLayer::create();
        ASSERT_NE(ground, nullptr);
        scene->addChild(ground);
        harness.runScene(scene);
        for (int frame = 0; frame < 60 * 60; ++frame) {
            harness.step();
            float left = 1e9f, right = -1e9f;
            for (PlatformLand* land : ground->getLands()) {
                const ve::Rect box = land->getSprite()->getBoundingBox();
                left = std::min(left, box.getMinX());
                right = std::max(right, box.getMaxX());
            }
            ASSERT_LE(left, 0.0f) << "width " << width << " frame " << frame;
            ASSERT_GE(right, width) << "width " << width << " frame " << frame;
        }
    }
}
