// XML property lists read with pugixml into Values. Hostile input is bounded: nesting deeper than
// MAX_DEPTH is dropped, numbers saturate, and nothing here throws or recurses without limit.
#include "engine/files/PropertyList.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"

namespace ve {
namespace {

constexpr int MAX_DEPTH = 64;

long long parseInteger(const char* text) {
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(text, &end, 10);  // saturates at LLONG_MIN/LLONG_MAX
    if (end && (*end == '.' || *end == 'e' || *end == 'E')) {
        // "3.0" or "1e3" written as an integer: read it as a real and clamp.
        double real = std::strtod(text, nullptr);
        if (std::isnan(real)) return 0;
        if (real >= 9.2e18) return LLONG_MAX;
        if (real <= -9.2e18) return LLONG_MIN;
        return static_cast<long long>(real);
    }
    return value;
}

/// Reals are clamped to the float range: every reader turns them into floats sooner or later.
double parseReal(const char* text) {
    double value = std::strtod(text, nullptr);
    if (std::isnan(value)) return 0;
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return value;
}

struct Reader {
    bool tooDeep = false;

    Value read(const pugi::xml_node& node, int depth) {
        const char* name = node.name();
        if (std::strcmp(name, "dict") == 0) return readDictionary(node, depth);
        if (std::strcmp(name, "array") == 0) return readArray(node, depth);
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
            return Value(std::string(node.child_value()));
        }
        if (std::strcmp(name, "integer") == 0) return Value(parseInteger(node.child_value()));
        if (std::strcmp(name, "real") == 0) return Value(parseReal(node.child_value()));
        if (std::strcmp(name, "true") == 0) return Value(true);
        if (std::strcmp(name, "false") == 0) return Value(false);
        return Value();
    }

    Value readDictionary(const pugi::xml_node& node, int depth) {
        if (depth >= MAX_DEPTH) return dropped();
        ValueMap map;
        // Children alternate <key> and value; a key without a value, or a value without a key, is skipped.
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element || std::strcmp(child.name(), "key") != 0) continue;
            pugi::xml_node value = child.next_sibling();
            while (value && value.type() != pugi::node_element) value = value.next_sibling();
            if (!value || std::strcmp(value.name(), "key") == 0) continue;
            map[child.child_value()] = read(value, depth + 1);
            child = value;
        }
        return Value(std::move(map));
    }

    Value readArray(const pugi::xml_node& node, int depth) {
        if (depth >= MAX_DEPTH) return dropped();
        ValueVector vector;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element) vector.push_back(read(child, depth + 1));
        }
        return Value(std::move(vector));
    }

    Value dropped() {
        tooDeep = true;
        return Value();
    }
};

pugi::xml_node firstElement(const pugi::xml_node& parent) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) return child;
    }
    return {};
}

/// Reads "{a,b}" / "{{a,b},{c,d}}": the numbers in order, or an empty list when the text is malformed.
std::vector<float> numbersInBraces(const std::string& text, std::size_t expected) {
    std::vector<float> numbers;
    int depth = 0;
    const char* p = text.c_str();
    while (*p) {
        char c = *p;
        if (c == '{') {
            ++depth;
            ++p;
        } else if (c == '}') {
            if (--depth < 0) return {};
            ++p;
        } else if (c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++p;
        } else {
            char* end = nullptr;
            float value = std::strtof(p, &end);
            if (end == p || depth <= 0 || !std::isfinite(value)) return {};
            numbers.push_back(value);
            p = end;
        }
    }
    if (depth != 0 || numbers.size() != expected) return {};
    return numbers;
}

}  // namespace

Value parsePropertyList(const std::string& xmlText) {
    pugi::xml_document document;
    // No entity expansion beyond the predefined ones: pugixml has no DTD support, so no entity bombs.
    pugi::xml_parse_result parsed =
        document.load_buffer(xmlText.data(), xmlText.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        engineLog("PropertyList: malformed property list (%s at offset %lld)", parsed.description(),
                  static_cast<long long>(parsed.offset));
        return Value();
    }
    pugi::xml_node root = firstElement(document);
    if (root && std::strcmp(root.name(), "plist") == 0) root = firstElement(root);
    if (!root) {
        engineLog("PropertyList: the property list is empty");
        return Value();
    }
    Reader reader;
    Value value = reader.read(root, 0);
    if (reader.tooDeep) engineLog("PropertyList: nesting deeper than %d levels was dropped", MAX_DEPTH);
    return value;
}

ValueMap parsePropertyListDictionary(const std::string& xmlText) {
    Value root = parsePropertyList(xmlText);
    if (root.getType() != Value::Type::MAP) {
        if (!root.isNull()) engineLog("PropertyList: the root is not a dictionary");
        return {};
    }
    return root.asValueMap();
}

Vec2 pointFromString(const std::string& text) {
    std::vector<float> n = numbersInBraces(text, 2);
    return n.empty() ? Vec2(0, 0) : Vec2(n[0], n[1]);
}

Size sizeFromString(const std::string& text) {
    std::vector<float> n = numbersInBraces(text, 2);
    return n.empty() ? Size(0, 0) : Size(n[0], n[1]);
}

Rect rectFromString(const std::string& text) {
    std::vector<float> n = numbersInBraces(text, 4);
    return n.empty() ? Rect(0, 0, 0, 0) : Rect(n[0], n[1], n[2], n[3]);
}

}  // namespace ve
