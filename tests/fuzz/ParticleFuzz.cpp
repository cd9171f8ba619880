// The particle reader: a particle file read, then its system run for two seconds of frames.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "engine/scene/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static bool ready = (fuzz::useAssetPack(), true);
    (void)ready;
    ve::ParticleSystem* system = ve::ParticleSystem::create(fuzz::writeInput(data, size, "particle.plist"));
    if (system) {
        for (int frame = 0; frame < 120; ++frame) system->update(1.0f / 60);
    }
    fuzz::endIteration();
    return 0;
}
