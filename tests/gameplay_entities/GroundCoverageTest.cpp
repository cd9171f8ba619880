// Every endless layer (the ground and the three scenery pictures) covers the whole width of the
// screen on every frame, however long it scrolls, at every shape from 4:3 to 32:9.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/AppDelegate.h"
#include "data/AssetFolders.h"
#include "engine/loop/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "gameplay/world/BackgroundLayer.h"
#include "gameplay/world/PlatformLand.h"
#include "gameplay/world/PlatformLayer.h"
#include "harness/Harness.h"

namespace {

/// Copies placed edge to edge drift apart by float rounding as they move; anything below half a
/// point leaves no column of the screen bare.
constexpr float SEAM = 0.5f;

/// The widest stretch of [0, width] that no box covers (0 when the boxes cover it all).
float widestGap(std::vector<ve::Rect> boxes, float width) {
    std::sort(boxes.begin(), boxes.end(),
              [](const ve::Rect& a, const ve::Rect& b) { return a.getMinX() < b.getMinX(); });
    float covered = 0, gap = 0;
    for (const ve::Rect& box : boxes) {
        if (box.getMinX() > covered) gap = std::max(gap, std::min(box.getMinX(), width) - covered);
        covered = std::max(covered, box.getMaxX());
        if (covered >= width) break;
    }
    return std::max(gap, width - covered);
}

std::vector<ve::Rect> boxesOf(const std::vector<ve::Sprite*>& sprites) {
    std::vector<ve::Rect> boxes;
    for (ve::Sprite* sprite : sprites) boxes.push_back(sprite->getBoundingBox());
    return boxes;
}

TEST(SceneryCoverage, EveryLayerCoversTheScreenOnEveryFrameAtEveryShape) {
    for (ve::Size size : {ve::Size(1280, 720), ve::Size(1440, 1080), ve::Size(1920, 1080), ve::Size(2400, 1080),
                          ve::Size(2560, 1080), ve::Size(3840, 1080)}) {
        Harness harness(size);
        ve::FileUtils::getInstance().setSearchResolutionsOrder(assetSubFolders());
        harness.director()->setContentScaleFactor(AppDelegate::contentScaleFor(size));
        ve::Scene* scene = ve::Scene::create();
        BackgroundLayer* scenery = BackgroundLayer::create();
        PlatformLayer* ground = PlatformLayer::create();
        ASSERT_NE(scenery, nullptr);
        ASSERT_NE(ground, nullptr);
        scene->addChild(scenery);
        scene->addChild(ground);
        harness.runScene(scene);
        ASSERT_FALSE(scenery->getCopies(1).empty()) << "the test pack has the scenery";
        // Long enough for the near layer, the fastest scenery, to wrap several times.
        for (int frame = 0; frame < 60 * 60; ++frame) {
            harness.step();
            std::vector<ve::Sprite*> tiles;
            for (const auto& land : ground->getLands()) tiles.push_back(land->getSprite());
            ASSERT_LT(widestGap(boxesOf(tiles), size.width), SEAM)
                << size.width << "x" << size.height << " frame " << frame;
            for (int layer = 0; layer < 3; ++layer)
                ASSERT_LT(widestGap(boxesOf(scenery->getCopies(layer)), size.width), SEAM)
                    << "layer " << layer << " at " << size.width << "x" << size.height << " frame " << frame;
        }
    }
}

}  // namespace
