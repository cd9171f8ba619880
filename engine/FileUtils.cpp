// Placeholder file lookup: finds nothing until the real one lands.
#include "engine/FileUtils.h"

namespace ve {

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}
FileUtils::FileUtils() = default;
// Replaces the whole list of roots. The cache is emptied here and in the other search setters so
// that nothing kept under the old search order outlives it.
void FileUtils::setSearchPaths(const std::vector<std::string>& roots) { roots_ = roots; cache_.clear(); }
// With roots A and B, adding C gives C, A, B when front is true and A, B, C otherwise. A root
// already listed is added a second time.
void FileUtils::addSearchPath(const std::string& root, bool front) {
    if (front) roots_.insert(roots_.begin(), root); else roots_.push_back(root);
    cache_.clear();
}
void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& subFolders) { subFolders_ = subFolders; cache_.clear(); }
std::string FileUtils::fullPathForFilename(const std::string&) const { return ""; }
bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
std::vector<uint8_t> FileUtils::getDataFromFile(const std::string&) const { return {}; }
std::string FileUtils::getStringFromFile(const std::string&) const { return ""; }
ValueMap FileUtils::getValueMapFromFile(const std::string&) const { return {}; }
ValueVector FileUtils::getValueVectorFromFile(const std::string&) const { return {}; }
std::string FileUtils::getWritablePath() const { return writablePath_; }
// Stored exactly as given. KeyValueStore appends its file name directly to this folder, so it must
// end with a separator: "data" would lead to "datauserdata.sqlite".
void FileUtils::setWritablePath(const std::string& folder) { writablePath_ = folder; }

}  // namespace ve
