#include "engine/scene/Scene.h"

#include "engine/loop/Director.h"
#include "engine/physics/PhysicsWorld.h"

namespace ve {

Scene* Scene::create() { return createObject<Scene>(); }

Scene* Scene::createWithPhysics() {
    auto* scene = new Scene();
    if (!scene->initWithPhysics()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

Scene::Scene() = default;

Scene::~Scene() {
    // Only a running scene has bodies in its world; they leave before the world goes.
    if (isRunning()) removeAllChildrenWithCleanup(true);
    physicsWorld_.reset();
}

bool Scene::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

bool Scene::initWithPhysics() {
    if (!init()) return false;
    physicsWorld_ = std::make_unique<PhysicsWorld>(*this);
    return true;
}

}  // namespace ve
