// The property-list reader and the geometry strings read from its values.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/files/PropertyList.h"
#include "engine/base/Value.h"

namespace {

/// Reads every string below value as a point, a size and a rectangle, as the sheet readers do.
void readStrings(const ve::Value& value, int depth) {
    if (depth > 64) return;
    switch (value.getType()) {
        case ve::Value::Type::STRING:
            ve::pointFromString(value.asString());
            ve::sizeFromString(value.asString());
            ve::rectFromString(value.asString());
            break;
        case ve::Value::Type::VECTOR:
            for (const auto& item : value.asValueVector()) readStrings(item, depth + 1);
            break;
        case ve::Value::Type::MAP:
            for (const auto& [key, item] : value.asValueMap()) readStrings(item, depth + 1);
            break;
        default: value.asFloat(), value.asInt(), value.asBool(), value.asString(); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    readStrings(ve::parsePropertyList(text), 0);
    ve::parsePropertyListDictionary(text);
    return 0;
}
