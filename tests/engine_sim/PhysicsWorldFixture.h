#pragma once
// A running physics scene driven by the director, with one contact listener that records begins.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "Harness.h"
#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsWorld.h"

namespace simtest {

/// Masks of one body's shapes.
struct Masks {
    int category = -1;
    int contactTest = 0;
    int collision = 0;
};

class PhysicsWorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = ve::Scene::createWithPhysics();
        ASSERT_NE(scene_, nullptr);
        scene_->getPhysicsWorld()->setGravity(ve::Vec2(0, 0));
        harness_.runScene(scene_);
        listener_ = ve::EventListenerPhysicsContact::create();
        listener_->onContactBegin = [this](ve::PhysicsContact& contact) {
            begins_.emplace_back(contact.getShapeA()->getBody()->getNode(), contact.getShapeB()->getBody()->getNode());
            if (onBegin_) onBegin_(contact);
            return true;
        };
        ve::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, scene_);
    }
    /// Runs frames of 1/60 s through the director (updates, then the physics step).
    void frames(int count = 1) { harness_.step(count); }

    /// A node of this size, anchored at its centre, at pos, with a box body of the same size.
    ve::Node* addBox(const ve::Vec2& pos, const ve::Size& size, const Masks& masks = {}, ve::Node* parent = nullptr) {
        ve::Node* node = ve::Node::create();
        node->setContentSize(size);
        node->setAnchorPoint(ve::Vec2::ANCHOR_MIDDLE);
        node->setPosition(pos);
        node->setPhysicsBody(withMasks(ve::PhysicsBody::createBox(size), masks));
        (parent ? parent : scene_)->addChild(node);
        return node;
    }
    static ve::PhysicsBody* withMasks(ve::PhysicsBody* body, const Masks& masks) {
        body->setCategoryBitmask(masks.category);
        body->setContactTestBitmask(masks.contactTest);
        body->setCollisionBitmask(masks.collision);
        return body;
    }
    /// Begins recorded that involve both nodes (in either order).
    int beginsBetween(const ve::Node* a, const ve::Node* b) const {
        int n = 0;
        for (const auto& [x, y] : begins_) n += (x == a && y == b) || (x == b && y == a);
        return n;
    }
    ve::PhysicsWorld& world() const { return *scene_->getPhysicsWorld(); }

    Harness harness_;
    ve::Scene* scene_ = nullptr;
    ve::EventListenerPhysicsContact* listener_ = nullptr;
    std::vector<std::pair<ve::Node*, ve::Node*>> begins_;
    std::function<void(ve::PhysicsContact&)> onBegin_;
};

}  // namespace simtest
