#include "screens/NoticeShower.h"

#include "engine/loop/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreWriteWatch.h"
#include "gameplay/GameScene.h"
#include "screens/NoticeNote.h"
#include "screens/NoticeView.h"
#include "screens/StoreNoticePopUp.h"
#include "util/SingletonSlot.h"

namespace {

/// The screen of a scene: its first child (every screen is one layer in its own scene), else itself.
ve::Node* screenOf(ve::Scene* scene) { return scene->getChildren().empty() ? scene : scene->getChildren().front(); }

bool isLevel(ve::Node* screen) {
    ve::Scene* scene = ve::Director::getInstance()->getRunningScene();
    return screen && (screen->getName() == GAME_SCENE_NAME || (scene && scene->getChildByName(GAME_SCENE_NAME)));
}

}  // namespace

NoticeShower& NoticeShower::getInstance() {
    return *SingletonSlot<NoticeShower>::get([] { return new NoticeShower(); });
}

NoticeShower::NoticeShower() : ticker_([this](float) { tick(); }) {}

NoticeShower::~NoticeShower() { forgetShown(); }

void NoticeShower::install() { ticker_.attach(); }

void NoticeShower::collectStoreNotices() {
    NoticeQueue& queue = NoticeQueue::getInstance();
    ve::KeyValueStore& store = ve::KeyValueStore::getInstance();
    const Notice opened = storeNoticeFor(store.getStatus());
    if (!opened.title.empty() && store.claimStatusNotice()) queue.post(opened);
    for (const ve::StoreWriteChange& change : ve::StoreWriteWatch::getInstance().takeChanges()) {
        queue.post(storeWriteNoticeFor(change.failing, change.reason));
    }
}

void NoticeShower::tick() {
    // Asking a store not opened yet would open it (and wait for a locked one) in the middle of a frame.
    if (ve::KeyValueStore::hasInstance()) collectStoreNotices();
    ve::Scene* scene = ve::Director::getInstance()->getRunningScene();
    if (scene) showOn(isLevel(scene) ? scene : screenOf(scene));
}

void NoticeShower::showOn(ve::Node* screen) {
    checkShown();
    if (shown_ || !screen) return;
    if (!current_) current_ = NoticeQueue::getInstance().take();
    if (!current_) return;
    ve::Node* view = nullptr;
    if (isLevel(screen)) {
        view = NoticeNote::create(*current_);
    } else {
        view = StoreNoticePopUp::create(*current_);
    }
    if (!view) {
        current_.reset();
        return;
    }
    screen->addChild(view, NOTICE_Z);
    view->retain();
    shown_ = view;
    shownWasRunning_ = view->isRunning();
}

void NoticeShower::checkShown() {
    if (!shown_) return;
    const auto* view = dynamic_cast<NoticeView*>(shown_);
    if (view && view->isNoticeDone()) {
        current_.reset();
        forgetShown();
        return;
    }
    if (shown_->isRunning()) {
        shownWasRunning_ = true;
        return;
    }
    // Its screen went (or was dropped before it ran): the notice is shown again on the next one.
    if (shownWasRunning_ || !shown_->getParent()) forgetShown();
}

void NoticeShower::forgetShown() {
    if (!shown_) return;
    shown_->removeFromParent();
    shown_->release();
    shown_ = nullptr;
    shownWasRunning_ = false;
}
