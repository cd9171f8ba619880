// The body-definition loader: every body the file defines is built, put on a sprite in a physics
// scene and stepped, so what the loader lets through also meets the physics backend.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/base/Value.h"
#include "engine/physics/PhysicsWorld.h"
#include "gameplay/entities/PhysicsShapeCache.h"

namespace {

ve::Scene* runningScene() {
    static ve::Scene* scene = [] {
        ve::Scene* made = ve::Scene::createWithPhysics();
        made->retain();
        made->onEnter();
        return made;
    }();
    return scene;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static bool ready = (fuzz::useAssetPack(), true);
    (void)ready;
    const std::string path = fuzz::writeInput(data, size, "body.plist");
    PhysicsShapeCache* shapes = PhysicsShapeCache::getInstance();
    shapes->addShapesWithFile(path, 1.0f);
    ve::Scene* scene = runningScene();
    const ve::ValueMap root = ve::FileUtils::getInstance().getValueMapFromFile(path);
    auto bodies = root.find("bodies");
    if (bodies != root.end()) {
        for (const auto& [name, body] : bodies->second.asValueMap()) {
            ve::Sprite* sprite = ve::Sprite::create();
            shapes->setBodyOnSprite(name, sprite, -1);
            scene->addChild(sprite);
        }
    }
    scene->getPhysicsWorld()->step(1.0f / 60);
    scene->removeAllChildren();
    shapes->removeShapesWithFile(path);
    fuzz::endIteration();
    return 0;
}
