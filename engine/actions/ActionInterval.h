#pragma once
// Timed actions: delay, move, scale, rotate, fade, sequence, spawn, repeat, frame animation.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace ve {

class Animation;
class SpriteFrame;

/// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
    bool init(float seconds) { return initWithDuration(seconds); }
    void update(float) override {}
    Action* clone() const override;
};

/// Moves to a position.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float seconds, const Vec2& position);
    bool init(float seconds, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    Vec2 start_, end_;
};

/// Moves by an offset (relative to where the node is when the action starts).
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float seconds, const Vec2& delta);
    bool init(float seconds, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    Vec2 delta_, start_, previous_;
};

/// Scales to a uniform scale, or to separate x and y scales.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
    bool init(float seconds, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

/// Rotates by an angle in degrees (clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float seconds, float degrees);
    bool init(float seconds, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    float degrees_ = 0, start_ = 0;
};

/// Fades to an opacity; FadeIn goes to 255, FadeOut to 0.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float seconds, uint8_t opacity);
    bool init(float seconds, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    uint8_t from_ = 255, to_ = 255;
};
/// Fades to full opacity.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float seconds);
    Action* clone() const override;
};
/// Fades to transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float seconds);
    Action* clone() const override;
};

/// Runs actions one after another. A step that finishes one action carries the rest of its
/// time into the next, and instant actions in a row all run in the same step.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    /// Null entries are skipped.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    ~Sequence() override;
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void stop() override;
    void update(float) override {}
    Action* clone() const override;

private:
    std::vector<FiniteTimeAction*> actions_;
    std::size_t current_ = 0;
    bool done_ = false;
};

/// Runs actions together; done when the longest is.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    ~Spawn() override;
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void stop() override;
    void update(float) override {}
    Action* clone() const override;

private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<bool> finished_;
};

/// Runs an action times times in a row.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void stop() override;
    void update(float) override {}
    Action* clone() const override;

private:
    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 1, done_ = 0;
};

/// Runs an action again and again until stopped.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;
    bool init(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    Action* clone() const override;

private:
    FiniteTimeAction* inner_ = nullptr;
};

/// Shows an animation's frames on a sprite target, for frames × delay × loops seconds.
class Animate : public ActionInterval {
public:
    /// Null for a null animation.
    static Animate* create(Animation* animation);
    ~Animate() override;
    bool init(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Action* clone() const override;
    Animation* getAnimation() const { return animation_; }

private:
    Animation* animation_ = nullptr;
    SpriteFrame* originalFrame_ = nullptr;
    int lastFrame_ = -1;
};

}  // namespace ve
