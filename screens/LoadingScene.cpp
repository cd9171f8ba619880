#include "screens/LoadingScene.h"

#include "app/HardKeyLayer.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"

ve::Scene* LoadingScene::createScene() {
    ve::Scene* scene = ve::Scene::create();
    if (!scene) return nullptr;
    if (LoadingScene* layer = create()) scene->addChild(layer);
    return scene;
}

LoadingScene* LoadingScene::create() { return ve::createObject<LoadingScene>(); }

bool LoadingScene::init() {
    if (!ve::Layer::init()) return false;
    ve::Size size = ve::Director::getInstance()->getVisibleSize();
    if (ve::Label* label = ve::Label::createWithTTF("Loading screen", "fonts/ComixLoud.ttf", size.height * 0.06f)) {
        label->setPosition(size.width * 0.5f, size.height * 0.5f);
        addChild(label);
    }
    HardKeyLayer* keys = HardKeyLayer::create();
    keys->setKeyDelegate(this);
    addChild(keys);
    return true;
}

void LoadingScene::onFirstKeyClick() {}

void LoadingScene::onDoubleKey() { ve::Director::getInstance()->end(); }
