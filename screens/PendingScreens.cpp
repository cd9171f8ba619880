// Temporary bodies for the screens still being written; each moves to its own file when done.
#include "engine/Log.h"
#include "screens/ScreenKit.h"
#include "screens/TutorialScene.h"

namespace {
void pending(const char* name) { ve::platformLog(ve::LogPriority::DEBUG, "Kovra", "%s is not built yet", name); }
}  // namespace

// Bodies shared by the screens still to be written. The class must derive from ve::Layer and
// declare each of these methods. #Type turns its name into the logged text, so TutorialScene logs
// "TutorialScene is not built yet" from init(), which then succeeds or fails with Layer::init().
#define PENDING_SCREEN(Type)                                                   \
    ve::Scene* Type::createScene() { return screenkit::sceneWith(create()); } \
    Type* Type::create() { return ve::createObject<Type>(); }                  \
    bool Type::init() { pending(#Type); return ve::Layer::init(); }            \
    void Type::onFirstKeyClick() {}                                            \
    void Type::onDoubleKey() {}

PENDING_SCREEN(TutorialScene)

TutorialScene::~TutorialScene() = default;
// Methods the macro does not cover need their own empty bodies here.
void TutorialScene::update(float) {}
void TutorialScene::onGestureSwipe(GESTURE_DIRECTION) {}
void TutorialScene::onWeaponFire(WeaponButton*) {}
void TutorialScene::onTaskComplete() {}
void TutorialScene::moveToGameScene() {}

