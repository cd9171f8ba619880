#pragma once
// A screen for the host tests: it takes the host's answers and notes each with the thread it ran on.
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "harness/Harness.h"
#include "util/NativeCallbackDelegate.h"

class CallbackScreenStub : public ve::Layer, public NativeCallbackDelegate {
public:
    static CallbackScreenStub* create() { return ve::createObject<CallbackScreenStub>(); }
    void onAdmobRewarded(int reward) override { note("rewarded " + std::to_string(reward)); }
    void onAdmobRewardedClosed() override { note("closed"); }
    void onUserBuyCoin(int coins) override { note("coins " + std::to_string(coins)); }
    void onPurchaseFail() override { note("failed"); }

    /// Runs a scene holding a stub under this node name and steps one frame so it is running.
    static CallbackScreenStub* runNamed(Harness& harness, const char* name) {
        ve::Scene* scene = ve::Scene::create();
        CallbackScreenStub* screen = create();
        scene->addChild(screen, 0, name);
        harness.runScene(scene);
        harness.step();
        return screen;
    }

    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;

private:
    void note(std::string call) {
        calls.push_back(std::move(call));
        threads.push_back(std::this_thread::get_id());
    }
};
