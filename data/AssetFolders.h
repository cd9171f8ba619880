#pragma once
#include <string>
#include <vector>

/// The 58 asset sub-folders, in lookup order: a bare file name is found in the first that holds it,
/// then at the root of the assets.
const std::vector<std::string>& assetSubFolders();
