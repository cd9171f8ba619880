#pragma once
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"
#include "engine/base/Value.h"

namespace ve {

class Texture2D;

/// Particles read from a particle property list (maxParticles, duration,
/// particleLifespan(+Variance), angle(+Variance), speed(+Variance), gravityx/y, radial and
/// tangential acceleration, start/finish colours and sizes with variances, source position
/// variance, emitterType 0 = gravity, 1 = radius, blend functions, textureFileName). Particles
/// live in the parent's space at the emitter's position. Randomness uses rand().
class ParticleSystem : public Node {
public:
    /// Null when the file is missing or not a particle file.
    static ParticleSystem* create(const std::string& plistFile);
    ~ParticleSystem() override;
    bool initWithFile(const std::string& plistFile);

    /// Removes itself from its parent once emission has ended and the last particle died.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    /// Emission time in seconds (-1: forever).
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    bool isActive() const { return active_; }
    /// Stops emitting (the particles alive run out); resetSystem clears them and starts again.
    void stopSystem();
    void resetSystem();
    std::size_t getParticleCount() const { return particles_.size(); }
    int getTotalParticles() const { return maxParticles_; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

private:
    struct Particle {
        Vec2 position, direction, start;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0, timeToLive = 0;
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };
    void emitParticle();
    void moveParticle(Particle& particle, float dt) const;

    struct Config {
        float duration = -1, life = 1, lifeVar = 0, angle = 0, angleVar = 0, speed = 0, speedVar = 0;
        Vec2 gravity, sourceVar;
        float radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
        Color4F startColor, startColorVar, endColor, endColorVar;
        float startSize = 0, startSizeVar = 0, endSize = 0, endSizeVar = 0;
        float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
        int emitterType = 0;
        float maxRadius = 0, maxRadiusVar = 0, minRadius = 0, minRadiusVar = 0, rotatePerSecond = 0,
              rotatePerSecondVar = 0;
        bool additive = false;
    } config_;
    static Config readConfig(const ValueMap& map);
    std::vector<Particle> particles_;
    Texture2D* texture_ = nullptr;
    int maxParticles_ = 0;
    float emissionRate_ = 0, emitCounter_ = 0, elapsed_ = 0, duration_ = -1;
    bool active_ = true, autoRemove_ = false;
};

}  // namespace ve
