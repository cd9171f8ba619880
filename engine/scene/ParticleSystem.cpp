// Particles from a particle property list. Each particle keeps where the emitter was in
// the parent's space when it was born, so a moving emitter leaves its particles behind.
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/loop/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace ve {

namespace {

// A hostile file must not make us allocate without bound.
constexpr int MAX_PARTICLES_LIMIT = 10000;
constexpr int BLEND_ONE = 1;
constexpr float DEG_TO_RAD = 3.14159265358979f / 180.0f;

/// -1 to 1 through the C library's generator (seeded by --seed only).
float randomMinus1To1() { return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX) * 2.0f - 1.0f; }

// A missing key, NaN or infinity yields the fallback, so the arithmetic on particles starts from
// finite values.
float number(const ValueMap& map, const char* key, float fallback = 0) {
    auto found = map.find(key);
    if (found == map.end()) return fallback;
    const float value = found->second.asFloat();
    return std::isfinite(value) ? value : fallback;
}

/// A number held within [low, high] before it becomes an int: casting 1e30 to int is undefined.
int wholeNumber(const ValueMap& map, const char* key, int low, int high) {
    return static_cast<int>(std::clamp(number(map, key), static_cast<float>(low), static_cast<float>(high)));
}

constexpr int MAX_CODE = 1000000;  // emitter types and blend factors are small codes

// Appends the channel to the prefix, as in startColorRed. A missing channel is 0, so a list
// without an alpha gives transparent particles.
Color4F colour(const ValueMap& map, const std::string& prefix) {
    return {number(map, (prefix + "Red").c_str()), number(map, (prefix + "Green").c_str()),
            number(map, (prefix + "Blue").c_str()), number(map, (prefix + "Alpha").c_str())};
}

// Each channel gets its own random offset: base 0.5 with variance 0.2 falls between 0.3 and 0.7,
// and results outside 0 to 1 are clamped.
Color4F varied(const Color4F& base, const Color4F& variance) {
    auto channel = [](float b, float v) { return std::clamp(b + v * randomMinus1To1(), 0.0f, 1.0f); };
    return {channel(base.r, variance.r), channel(base.g, variance.g), channel(base.b, variance.b),
            channel(base.a, variance.a)};
}

// Adding 0.5 rounds to the nearest step: 0.5 becomes 128, and 1.0 becomes 255.5, cut to 255.
uint8_t toByte(float unit) { return static_cast<uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new ParticleSystem();
    // The object joins the autorelease pool only after set-up succeeds, so a failed one is deleted
    // directly.
    if (!system->initWithFile(plistFile)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem::~ParticleSystem() {
    if (texture_) texture_->release();
}

ParticleSystem::Config ParticleSystem::readConfig(const ValueMap& map) {
    struct Key {
        const char* name;
        float Config::*field;
        float fallback;
    };
    // Pairs each property name with the Config field it fills and the value used when it is
    // absent, so another plain number needs only a new row.
    static const Key keys[] = {
        {"duration", &Config::duration, -1},
        {"particleLifespan", &Config::life, 1},
        {"particleLifespanVariance", &Config::lifeVar, 0},
        {"angle", &Config::angle, 0},
        {"angleVariance", &Config::angleVar, 0},
        {"speed", &Config::speed, 0},
        {"speedVariance", &Config::speedVar, 0},
        {"radialAcceleration", &Config::radialAccel, 0},
        {"radialAccelVariance", &Config::radialAccelVar, 0},
        {"tangentialAcceleration", &Config::tangentialAccel, 0},
        {"tangentialAccelVariance", &Config::tangentialAccelVar, 0},
        {"startParticleSize", &Config::startSize, 0},
        {"startParticleSizeVariance", &Config::startSizeVar, 0},
        {"finishParticleSize", &Config::endSize, -1},  // -1: keep the start size
        {"finishParticleSizeVariance", &Config::endSizeVar, 0},
        {"rotationStart", &Config::startSpin, 0},
        {"rotationStartVariance", &Config::startSpinVar, 0},
        {"rotationEnd", &Config::endSpin, 0},
        {"rotationEndVariance", &Config::endSpinVar, 0},
        {"maxRadius", &Config::maxRadius, 0},
        {"maxRadiusVariance", &Config::maxRadiusVar, 0},
        {"minRadius", &Config::minRadius, 0},
        {"minRadiusVariance", &Config::minRadiusVar, 0},
        {"rotatePerSecond", &Config::rotatePerSecond, 0},
        {"rotatePerSecondVariance", &Config::rotatePerSecondVar, 0},
    };
    Config c;
    for (const Key& key : keys) c.*key.field = number(map, key.name, key.fallback);
    // A negative life becomes 0, which initWithFile turns into an emission rate of 0.
    c.life = std::max(0.0f, c.life);
    c.gravity = Vec2(number(map, "gravityx"), number(map, "gravityy"));
    c.sourceVar = Vec2(number(map, "sourcePositionVariancex"), number(map, "sourcePositionVariancey"));
    c.startColor = colour(map, "startColor");
    c.startColorVar = colour(map, "startColorVariance");
    c.endColor = colour(map, "finishColor");
    c.endColorVar = colour(map, "finishColorVariance");
    c.emitterType = wholeNumber(map, "emitterType", -MAX_CODE, MAX_CODE);
    // With a destination factor of one the particle is added to what lies behind it; every other
    // factor leaves additive false.
    c.additive = wholeNumber(map, "blendFuncDestination", -MAX_CODE, MAX_CODE) == BLEND_ONE;
    return c;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    if (!Node::init()) return false;
    const ValueMap map = FileUtils::getInstance().getValueMapFromFile(plistFile);
    // The presence of this key is the test for a particle list; number() alone could not tell a
    // missing key from 0.
    if (map.find("maxParticles") == map.end()) {
        engineLog("particles: %s is missing or not a particle file", plistFile.c_str());
        return false;
    }
    // Held to the range 0 to MAX_PARTICLES_LIMIT: 50000 becomes 10000 and -5 becomes 0.
    maxParticles_ = wholeNumber(map, "maxParticles", 0, MAX_PARTICLES_LIMIT);
    config_ = readConfig(map);
    const Config& c = config_;

    duration_ = c.duration;
    // The rate at which births balance deaths at the full count: 100 particles living 2 seconds
    // need 50 births a second. A life of 0 gives rate 0 instead of a division by zero.
    emissionRate_ = c.life > 0 ? static_cast<float>(maxParticles_) / c.life : 0.0f;
    // update stops emitting at maxParticles_, so its births never make the vector grow beyond
    // this.
    particles_.reserve(static_cast<std::size_t>(maxParticles_));
    auto texture = map.find("textureFileName");
    if (texture != map.end() && !texture->second.asString().empty()) {
        TextureCache* cache = Director::getInstance()->getTextureCache();
        // A missing texture is not a failure: the system still runs, and draw returns early. The
        // reference taken below is released by the destructor.
        texture_ = cache ? cache->addImage(texture->second.asString()) : nullptr;
        if (texture_)
            texture_->retain();
        else
            engineLog("particles: no texture %s for %s", texture->second.asString().c_str(), plistFile.c_str());
    }
    // The node is not running yet, so the update waits until onEnter resumes it.
    scheduleUpdate();
    return true;
}

// Ends births only. Living particles play out in update, which then removes the node if
// autoRemove_ is set.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

// Starts the emission over from time zero and drops the living particles at once.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Draws one particle from the configured ranges. Every delta is a change per second over this
// particle's own life, so moveParticle only has to multiply by dt.
void ParticleSystem::emitParticle() {
    const Config& c = config_;
    Particle p;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * randomMinus1To1());
    p.position = Vec2(c.sourceVar.x * randomMinus1To1(), c.sourceVar.y * randomMinus1To1());
    // In the parent's space, unlike position, which is relative to the emitter; draw combines the
    // two.
    p.start = getPosition();
    p.color = varied(c.startColor, c.startColorVar);
    const Color4F end = varied(c.endColor, c.endColorVar);
    // Keeps the divisions below finite for a life of 0. Such a particle dies in the same update,
    // before its huge deltas are applied.
    const float life = std::max(p.timeToLive, 1e-6f);
    // Alpha going from 1 to 0 over 2 seconds changes by -0.5 a second.
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};
    p.size = std::max(0.0f, c.startSize + c.startSizeVar * randomMinus1To1());
    // A finish size of -1 keeps the start size.
    if (c.endSize != -1) p.deltaSize = (std::max(0.0f, c.endSize + c.endSizeVar * randomMinus1To1()) - p.size) / life;
    p.rotation = c.startSpin + c.startSpinVar * randomMinus1To1();
    p.deltaRotation = (c.endSpin + c.endSpinVar * randomMinus1To1() - p.rotation) / life;
    const float angle = (c.angle + c.angleVar * randomMinus1To1()) * DEG_TO_RAD;
    // Type 1 circles the emitter at a changing radius; any other type flies with a velocity and
    // accelerations. Only the fields of the chosen mode are filled, and moveParticle branches on
    // the same test.
    if (c.emitterType == 1) {
        const float startRadius = c.maxRadius + c.maxRadiusVar * randomMinus1To1();
        const float endRadius = c.minRadius + c.minRadiusVar * randomMinus1To1();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = angle;
        // Converted to radians per second, because moveParticle adds it to an angle in radians.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * randomMinus1To1()) * DEG_TO_RAD;
    } else {
        const float speed = c.speed + c.speedVar * randomMinus1To1();
        p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * randomMinus1To1();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * randomMinus1To1();
    }
    particles_.push_back(p);
}

void ParticleSystem::moveParticle(Particle& p, float dt) const {
    if (config_.emitterType == 1) {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // Replaces the position outright, so the random source offset has no effect in this mode.
        // Angle 0 lies to the left of the emitter, at (-radius, 0).
        p.position = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    } else {
        const float length = p.position.length();
        // A particle exactly on the emitter has no outward direction; the zero vector avoids
        // dividing by 0 and leaves only gravity to act.
        const Vec2 radial = length > 0 ? p.position / length : Vec2::ZERO;
        // The outward direction turned a quarter counterclockwise, (x, y) to (-y, x), then scaled.
        const Vec2 tangential(-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel);
        // The velocity changes first, and the new velocity then moves the particle.
        p.direction += (radial * p.radialAccel + tangential + config_.gravity) * dt;
        p.position += p.direction * dt;
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

// Emits what is due, then ages and moves every particle, newborn ones included, and last removes a
// finished system from its parent.
void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        const float interval = 1.0f / emissionRate_;
        emitCounter_ += dt;
        // The remainder carries over between frames. At 50 births a second the interval is 0.02,
        // so a first frame of 0.05 emits two and leaves 0.01.
        while (static_cast<int>(particles_.size()) < maxParticles_ && emitCounter_ > interval) {
            emitParticle();
            emitCounter_ -= interval;
        }
        // While the system is full, waiting time is capped at one interval; otherwise it would
        // pile up and come out as a burst when places free up.
        if (static_cast<int>(particles_.size()) >= maxParticles_) emitCounter_ = std::min(emitCounter_, interval);
        elapsed_ += dt;
        // A duration of -1 emits without end.
        if (duration_ != -1 && duration_ < elapsed_) stopSystem();
    }
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            moveParticle(p, dt);
            ++i;
        } else {
            // The last particle fills the gap, so removal costs the same at any index. i stays
            // put, because the particle moved here has not been stepped yet.
            p = particles_.back();
            particles_.pop_back();
        }
    }
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        // Kept alive to the end of the frame: whoever is calling update may still look at us.
        retain();
        // Pairs with the retain above: the extra reference outlives removeFromParent, which drops
        // the parent's.
        autorelease();
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (!texture_ || particles_.empty()) return;
    // Where the emitter was at birth, as a vector in this node's own space.
    AffineTransform parentToNode = getNodeToParentTransform().inverse();
    // Only a direction and distance are converted, not a point, so the translation must go while
    // rotation and scale stay.
    parentToNode.tx = parentToNode.ty = 0;
    const Color3B tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;
    TexturedQuad quad;
    quad.texture = texture_;
    quad.sourcePixels =
        Rect(0, 0, static_cast<float>(texture_->getPixelsWide()), static_cast<float>(texture_->getPixelsHigh()));
    quad.additive = config_.additive;
    for (const Particle& p : particles_) {
        // If an unrotated, unscaled emitter was born at x = 100 and is now at 130, the offset is
        // -30, which keeps the particle where it was in the parent.
        const Vec2 centre = p.position + parentToNode.apply(p.start - getPosition());
        const float half = p.size * 0.5f;
        const float turn = -p.rotation * DEG_TO_RAD;  // degrees clockwise
        // Half the size is folded into the sine and cosine, so the corners below are those of a
        // rotated square around the centre. At turn 0 and size 16 they are (-8, -8), (8, -8), (8,
        // 8) and (-8, 8).
        const float cs = std::cos(turn) * half, sn = std::sin(turn) * half;
        const Vec2 local[4] = {{-cs + sn, -sn - cs}, {cs + sn, sn - cs}, {cs - sn, sn + cs}, {-cs - sn, -sn + cs}};
        for (int k = 0; k < 4; ++k) quad.corners[k] = toWorld.apply(centre + local[k]);
        // The node's displayed tint and opacity scale the particle's own colour: alpha 0.5 at
        // opacity 128 gives 64.
        quad.color = Color4B(toByte(p.color.r * tint.r / 255.0f), toByte(p.color.g * tint.g / 255.0f),
                             toByte(p.color.b * tint.b / 255.0f), toByte(p.color.a * opacity));
        renderer.drawQuad(quad);
    }
}

}  // namespace ve
