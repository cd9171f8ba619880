/*
 * Changes a node over time by turning a progress value t into positions, scales, angles, opacities
 * or sprite frames, and builds larger actions out of smaller ones. The simple actions store their
 * settings in init, read the node's present state in startWithTarget and write the blended value
 * in update. The containers override step instead and take retained children through
 * startWithTarget, step, isDone and stop, in that order. Sequence and the repeating actions pass a
 * finished child's unused time on through getLeftover. A child's step may stop its own container,
 * so target_ is tested again after a child has stepped.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Animation.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace ve {

namespace {
// Does not clamp t: from x 10 to x 30, t = 0.25 gives 15, and a t above 1 would carry on past b.
template <class T>
Vec2 lerp(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}

// Lets a list written in place hold optional actions. Order is kept and no references are taken.
std::vector<FiniteTimeAction*> withoutNulls(std::initializer_list<FiniteTimeAction*> actions) {
    std::vector<FiniteTimeAction*> list;
    for (FiniteTimeAction* a : actions)
        if (a) list.push_back(a);
    return list;
}

// The list holds plain pointers without owning them; the container's init retains the copies. The
// cast relies on a finite action cloning to a finite action.
std::vector<FiniteTimeAction*> cloneAll(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : actions) copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return copies;
}

// Takes one reference per entry, so an action listed twice is retained twice, which releaseAll
// balances by releasing per entry.
void retainAll(std::vector<FiniteTimeAction*>& into, const std::vector<FiniteTimeAction*>& from) {
    for (FiniteTimeAction* a : from) {
        if (!a) continue;
        a->retain();
        into.push_back(a);
    }
}

void releaseAll(std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* a : actions) a->release();
    actions.clear();
}
}  // namespace

// --- simple intervals --------------------------------------------------------------------------

DelayTime* DelayTime::create(float seconds) { return createObject<DelayTime>(seconds); }
Action* DelayTime::clone() const { return DelayTime::create(duration_); }

MoveTo* MoveTo::create(float seconds, const Vec2& position) { return createObject<MoveTo>(seconds, position); }
bool MoveTo::init(float seconds, const Vec2& position) {
    end_ = position;
    return initWithDuration(seconds);
}
// The start is read here and not in init, so an action queued in a sequence begins wherever
// earlier actions left the node.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
// Writes an absolute position between two fixed points, so moves made by others during the action
// are overwritten, unlike in MoveBy.
void MoveTo::update(float t) {
    if (target_) target_->setPosition(lerp(start_, end_, t));
}
Action* MoveTo::clone() const { return MoveTo::create(duration_, end_); }

MoveBy* MoveBy::create(float seconds, const Vec2& delta) { return createObject<MoveBy>(seconds, delta); }
bool MoveBy::init(float seconds, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(seconds);
}
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both must begin equal, or the first update would take the difference for a move made by
    // someone else.
    start_ = previous_ = target->getPosition();
}
void MoveBy::update(float t) {
    if (!target_) return;
    // Moves made by others meanwhile are kept: the move is added on top of them.
    start_ += target_->getPosition() - previous_;
    // Remembers what this action wrote, so that the next update can tell other moves apart. With
    // start 0 and delta 100, t = 0.5 writes 50; if something then shifts the node to 60, start_
    // becomes 10 and t = 1 ends at 110.
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}
Action* MoveBy::clone() const { return MoveBy::create(duration_, delta_); }

ScaleTo* ScaleTo::create(float seconds, float scale) { return createObject<ScaleTo>(seconds, scale, scale); }
ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY) {
    return createObject<ScaleTo>(seconds, scaleX, scaleY);
}
bool ScaleTo::init(float seconds, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(seconds);
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (target_) target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}
// Passes both axes on, so a non-uniform scale survives. The start scales are left out, as the copy
// reads them from its own target.
Action* ScaleTo::clone() const { return ScaleTo::create(duration_, endX_, endY_); }

RotateBy* RotateBy::create(float seconds, float degrees) { return createObject<RotateBy>(seconds, degrees); }
bool RotateBy::init(float seconds, float degrees) {
    degrees_ = degrees;
    return initWithDuration(seconds);
}
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}
// Computed from the starting angle and not added step by step, so rounding errors do not build up;
// rotation set by others meanwhile is overwritten.
void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + degrees_ * t);
}
Action* RotateBy::clone() const { return RotateBy::create(duration_, degrees_); }

FadeTo* FadeTo::create(float seconds, uint8_t opacity) { return createObject<FadeTo>(seconds, opacity); }
bool FadeTo::init(float seconds, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(seconds);
}
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}
void FadeTo::update(float t) {
    // The subtraction is done in int, so fading down gives a negative difference instead of
    // wrapping. From 255 to 0 at t = 0.5 this is 127.5, which rounds to 128.
    if (target_) target_->setOpacity(static_cast<uint8_t>(std::lround(from_ + (to_ - from_) * t)));
}
Action* FadeTo::clone() const { return FadeTo::create(duration_, to_); }

FadeIn* FadeIn::create(float seconds) {
    auto* action = new FadeIn();
    action->init(seconds, 255);
    action->autorelease();
    return action;
}
// Overridden so that the copy is again a FadeIn and not a plain FadeTo.
Action* FadeIn::clone() const { return FadeIn::create(duration_); }

FadeOut* FadeOut::create(float seconds) {
    auto* action = new FadeOut();
    action->init(seconds, 0);
    action->autorelease();
    return action;
}
Action* FadeOut::clone() const { return FadeOut::create(duration_); }

// --- sequence ----------------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return createObject<Sequence>(actions); }
Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) { return create(withoutNulls(actions)); }
Sequence::~Sequence() { releaseAll(actions_); }

// Nulls are dropped by retainAll, so the other methods can use actions_ unchecked. The duration is
// the sum of the children's: 0.5 and 1.5 seconds give 2.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    retainAll(actions_, actions);
    float total = 0;
    for (FiniteTimeAction* a : actions_) total += a->getDuration();
    return initWithDuration(total);
}

// Only the first child starts now; later ones start when their turn comes, so they see the node as
// their predecessors left it. An empty sequence is marked done at once.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    done_ = actions_.empty();
    if (!done_) actions_[0]->startWithTarget(target);
}

void Sequence::step(float dt) {
    advanceClock(dt);
    float remaining = dt;
    while (!done_) {
        FiniteTimeAction* action = actions_[current_];
        action->step(remaining);
        if (!target_) return;  // a callback stopped this sequence
        if (!action->isDone()) return;
        // Read before stop, while the child still holds the result of this step.
        remaining = action->getLeftover();
        action->stop();
        // The last child is already stopped here, and done_ keeps stop from stopping it again.
        if (++current_ == actions_.size()) {
            done_ = true;
            return;
        }
        actions_[current_]->startWithTarget(target_);
    }
}

// Even an empty sequence, whose done_ is set at the start, is not done while firstStep_ is set.
bool Sequence::isDone() const { return !firstStep_ && done_; }

// Only the current child is running: earlier ones were stopped in step and later ones never
// started. The base stop comes last because target_ is needed here.
void Sequence::stop() {
    if (target_ && !done_ && current_ < actions_.size()) actions_[current_]->stop();
    ActionInterval::stop();
}

Action* Sequence::clone() const { return Sequence::create(cloneAll(actions_)); }

// --- spawn -------------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createObject<Spawn>(actions); }
Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) { return create(withoutNulls(actions)); }
Spawn::~Spawn() { releaseAll(actions_); }

// The children run side by side, so the longest sets the duration: 0.5 and 2 seconds give 2.
bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    retainAll(actions_, actions);
    float longest = 0;
    for (FiniteTimeAction* a : actions_) longest = std::max(longest, a->getDuration());
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Keeps one flag per child, index for index with actions_, and resets them so that the spawn
    // can be run again.
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

// Each unfinished child gets the whole dt, since they share the same stretch of time. A child that
// ends early is stopped at once and skipped from then on.
void Spawn::step(float dt) {
    advanceClock(dt);
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        actions_[i]->step(dt);
        if (!target_) return;
        if (actions_[i]->isDone()) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
}

// all_of is true for an empty list, so a spawn without children is done as soon as firstStep_ is
// cleared.
bool Spawn::isDone() const {
    return !firstStep_ && std::all_of(finished_.begin(), finished_.end(), [](bool f) { return f; });
}

// Children with their flag set were already stopped in step, so only the rest are stopped here.
void Spawn::stop() {
    if (target_)
        for (std::size_t i = 0; i < actions_.size(); ++i)
            if (!finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

Action* Spawn::clone() const { return Spawn::create(cloneAll(actions_)); }

// --- repeat ------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return createObject<Repeat>(action, times); }
Repeat::~Repeat() {
    if (inner_) inner_->release();
}

// A null action is refused before anything is retained, which is why the destructor checks inner_.
bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    inner_ = action;
    inner_->retain();
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    // With times 0 the child is never started, and step and stop leave it alone too.
    if (times_ > 0) inner_->startWithTarget(target);
}

// One child object is restarted for each pass. If a pass of 0.5 seconds ends with 0.7 left, the
// next uses 0.5 of it and the third begins with 0.2. Passes of no length can all run in a single
// call.
void Repeat::step(float dt) {
    advanceClock(dt);
    float remaining = dt;
    while (done_ < times_) {
        inner_->step(remaining);
        if (!target_) return;
        if (!inner_->isDone()) return;
        remaining = inner_->getLeftover();
        inner_->stop();
        // Counts the pass first, so no extra start follows the last one and stop sees that nothing
        // is running.
        if (++done_ < times_) inner_->startWithTarget(target_);
    }
}

bool Repeat::isDone() const { return !firstStep_ && done_ >= times_; }

void Repeat::stop() {
    if (target_ && done_ < times_) inner_->stop();
    ActionInterval::stop();
}

Action* Repeat::clone() const { return Repeat::create(static_cast<FiniteTimeAction*>(inner_->clone()), times_); }

RepeatForever* RepeatForever::create(FiniteTimeAction* action) { return createObject<RepeatForever>(action); }
RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

// Sets no duration: this is a plain Action without an end, so it cannot be a child of the
// containers here, which take finite actions.
bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) return false;
    inner_ = action;
    inner_->retain();
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

// The loop condition also covers a child that stops this action during its step: target_ is then
// null and the child is not restarted.
void RepeatForever::step(float dt) {
    inner_->step(dt);
    while (target_ && inner_->isDone()) {
        // Belongs to the pass just ended, so it is read before the child is restarted.
        float remaining = inner_->getLeftover();
        inner_->stop();
        inner_->startWithTarget(target_);
        // A zero-length action runs once a frame, not endlessly within one.
        if (inner_->getDuration() <= ActionInterval::TIME_TOLERANCE) return;
        inner_->step(remaining);
    }
}

void RepeatForever::stop() {
    if (target_) inner_->stop();
    Action::stop();
}

Action* RepeatForever::clone() const { return RepeatForever::create(static_cast<FiniteTimeAction*>(inner_->clone())); }

// --- frame animation ---------------------------------------------------------------------------

Animate* Animate::create(Animation* animation) { return animation ? createObject<Animate>(animation) : nullptr; }

Animate::~Animate() {
    if (animation_) animation_->release();
    if (originalFrame_) originalFrame_->release();
}

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    animation_ = animation;
    animation_->retain();
    // A loop count of 0 is played once, so the duration is not multiplied down to zero. update
    // applies the same minimum, and the two must agree.
    float loops = static_cast<float>(std::max(1u, animation->getLoops()));
    return initWithDuration(animation->getDuration() * loops);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The action may be started more than once, so the frame held from an earlier run is released
    // first. The new one is retained because the sprite is about to be given other frames.
    if (originalFrame_) originalFrame_->release();
    originalFrame_ = nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        originalFrame_ = sprite->getSpriteFrame();
        if (originalFrame_) originalFrame_->retain();
    }
    // No frame has index -1, so the update below is sure to set a frame even if the previous run
    // ended on the same one.
    lastFrame_ = -1;
    update(0);  // the first frame shows at once
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    int count = static_cast<int>(frames.size());
    int loops = static_cast<int>(std::max(1u, animation_->getLoops()));
    // At t = 1 the last frame must stay. The formula below would wrap round to the first: with 4
    // frames and 2 loops, 8 % 4 is 0. For t = 0.625 it gives 5, and 5 % 4 shows frame 1 of the
    // second loop.
    int index = count - 1;
    if (t < 1) {
        // The small slack keeps a frame boundary that falls on a step from rounding down.
        index = static_cast<int>(std::floor(t * static_cast<float>(count * loops) + 1e-3f)) % count;
    }
    // Sets the sprite only when the frame changes, so a frame put there by others stays until the
    // next change.
    if (index == lastFrame_) return;
    lastFrame_ = index;
    sprite->setSpriteFrame(frames[static_cast<std::size_t>(index)]);
}

// The original frame goes back before the base stop, while target_ still points to the sprite.
// Without the restore option the last frame shown remains.
void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (sprite && animation_->getRestoreOriginalFrame() && originalFrame_) sprite->setSpriteFrame(originalFrame_);
    ActionInterval::stop();
}

// The copy shares the same Animation, retained once more by init, and finds its own original frame
// when started.
Action* Animate::clone() const { return Animate::create(animation_); }

}  // namespace ve
