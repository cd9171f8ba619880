// Placeholder store in memory until the SQLite one lands.
#include "engine/KeyValueStore.h"

#include <map>

namespace ve {

struct KeyValueStore::Impl { std::map<std::string, std::string> values; };
namespace { KeyValueStore* shared = nullptr; }

KeyValueStore& KeyValueStore::getInstance() {
    if (!shared) shared = new KeyValueStore();
    return *shared;
}
void KeyValueStore::resetInstance() { delete shared; shared = nullptr; }
KeyValueStore::KeyValueStore() : impl_(std::make_unique<Impl>()) {}
KeyValueStore::~KeyValueStore() = default;
bool KeyValueStore::open(const std::string&) { return false; }
void KeyValueStore::close() {}
bool KeyValueStore::isPersistent() const { return false; }
std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto it = impl_->values.find(key);
    return it == impl_->values.end() ? defaultValue : it->second;
}
void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) { impl_->values[key] = value; }
void KeyValueStore::deleteValueForKey(const std::string& key) { impl_->values.erase(key); }

}  // namespace ve
