#pragma once
// Every file of the asset pack, as the generator that makes the pack lists them.
#include <string>
#include <vector>

/// The pack's files as paths relative to its folder ("image/ninja/Run_000.png"), in pack order.
const std::vector<std::string>& assetPackFiles();
