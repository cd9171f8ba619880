#pragma once
// What every fuzz target shares: the generated asset pack as the only search root (so names in an
// input find real pictures), and a private temp folder to hand the input over as a file.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

/// Points the file lookup at the asset pack the build generated, as the game does. Call once.
void useAssetPack();
/// Writes the input to name inside this process's temp folder and returns its full path.
std::string writeInput(const uint8_t* data, std::size_t size, const std::string& name);
/// Frees this iteration's autoreleased objects.
void endIteration();

}  // namespace fuzz
