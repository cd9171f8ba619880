/*
 * Holds one dynamically typed value as a type tag beside storage for each kind, and converts it on
 * reading. The constructors from plain data set the tag and the matching field; a copy duplicates
 * a container with everything nested in it, while a move leaves its source null. Integer reads of
 * other types go through asDouble() and a clamp, and text becomes a number through parseNumber().
 * Const container readers fall back to shared empties, the writable ones to a scratch container.
 */
#include "engine/base/Value.h"

#include "engine/base/RealText.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace ve {

const Value Value::Null;

namespace {

// The const container readers return references, so their fallback has to outlive the call.
const ValueVector emptyVector;
const ValueMap emptyMap;

/// Parses the whole string (surrounding spaces allowed) as a number; false when it is not one.
bool parseNumber(const std::string& text, double& out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod skips leading spaces itself and leaves end at the first character it could not use.
    // "12 " passes once the trailing space is skipped; "12px" fails because end stops at the p.
    out = std::strtod(begin, &end);
    if (end == begin) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    return *end == '\0';
}

/// Converts with clamping so huge or not-a-number reals never overflow an integer.
long long clampToLongLong(double v) {
    // Every ordering test against NaN is false, so without this line it would reach the cast,
    // which is undefined for it.
    if (std::isnan(v)) return 0;
    // This is 2^63, one above the largest long long, which a double cannot hold exactly. Hence >=
    // below: a v equal to it is already out of range for the cast.
    constexpr double maxLL = 9.2233720368547748e18;
    if (v >= maxLL) return std::numeric_limits<long long>::max();
    if (v <= -maxLL) return std::numeric_limits<long long>::min();
    return static_cast<long long>(v);
}

}  // namespace

Value::Value() = default;
Value::Value(bool v) : type_(Type::BOOLEAN), bool_(v) {}
Value::Value(int v) : type_(Type::INTEGER), int_(v) {}
Value::Value(long long v) : type_(Type::INTEGER), int_(v) {}
Value::Value(double v) : type_(Type::DOUBLE), double_(v) {}
Value::Value(float v) : type_(Type::DOUBLE), double_(v) {}
Value::Value(const char* v) : type_(Type::STRING), string_(v ? v : "") {}
Value::Value(std::string v) : type_(Type::STRING), string_(std::move(v)) {}
Value::Value(ValueVector v) : type_(Type::VECTOR), vector_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::MAP), map_(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other) { *this = other; }
Value::Value(Value&& other) noexcept { *this = std::move(other); }
Value::~Value() = default;

Value& Value::operator=(const Value& other) {
    if (this == &other) return *this;
    type_ = other.type_;
    bool_ = other.bool_;
    int_ = other.int_;
    double_ = other.double_;
    string_ = other.string_;
    // A deep copy: each nested Value is copied in turn, so changing the copy leaves the original
    // alone.
    vector_ = other.vector_ ? std::make_unique<ValueVector>(*other.vector_) : nullptr;
    map_ = other.map_ ? std::make_unique<ValueMap>(*other.map_) : nullptr;
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this == &other) return *this;
    type_ = other.type_;
    bool_ = other.bool_;
    int_ = other.int_;
    double_ = other.double_;
    string_ = std::move(other.string_);
    vector_ = std::move(other.vector_);
    map_ = std::move(other.map_);
    // Moving out the pointers alone would leave a VECTOR or MAP tag with no container behind it,
    // which the writable readers would then dereference.
    other.reset();
    return *this;
}

void Value::reset() {
    type_ = Type::NONE;
    bool_ = false;
    int_ = 0;
    double_ = 0;
    string_.clear();
    vector_.reset();
    map_.reset();
}

bool Value::asBool() const {
    switch (type_) {
        case Type::BOOLEAN: return bool_;
        case Type::INTEGER: return int_ != 0;
        case Type::DOUBLE: return double_ != 0;
        case Type::STRING: {
            // The words are matched exactly, so "TRUE" is false. Other text counts by its number:
            // "0.5" is true, "0" and "abc" are false.
            if (string_ == "true" || string_ == "YES" || string_ == "yes") return true;
            double number = 0;
            return parseNumber(string_, number) && number != 0;
        }
        default: return false;
    }
}

double Value::asDouble() const {
    switch (type_) {
        case Type::BOOLEAN: return bool_ ? 1 : 0;
        case Type::INTEGER: return static_cast<double>(int_);
        case Type::DOUBLE: return double_;
        case Type::STRING: {
            double number = 0;
            return parseNumber(string_, number) ? number : 0;
        }
        default: return 0;
    }
}

long long Value::asLongLong() const {
    // Returned directly because a double is exact only up to 2^53: 9007199254740993 would come
    // back as 9007199254740992.
    if (type_ == Type::INTEGER) return int_;
    return clampToLongLong(asDouble());
}

int Value::asInt() const {
    long long v = asLongLong();
    // The second clamp, from long long to int: 3000000000 reads as 2147483647 instead of wrapping
    // to a negative number.
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

std::string Value::asString() const {
    switch (type_) {
        case Type::BOOLEAN: return bool_ ? "true" : "false";
        case Type::INTEGER: return std::to_string(int_);
        case Type::DOUBLE: return shortestRealText(double_);
        case Type::STRING: return string_;
        default: return "";
    }
}

const ValueVector& Value::asValueVector() const { return vector_ ? *vector_ : emptyVector; }
const ValueMap& Value::asValueMap() const { return map_ ? *map_ : emptyMap; }

// A null value becomes an empty container when written through; any other type hands out a scratch
// container, so a mistaken write never destroys the value it was read from.
ValueVector& Value::asValueVector() {
    if (type_ == Type::NONE) {
        type_ = Type::VECTOR;
        vector_ = std::make_unique<ValueVector>();
    }
    // A VECTOR tag implies that vector_ is set; the constructor, copy, move and the branch above
    // all keep the two together.
    if (type_ == Type::VECTOR) return *vector_;
    // One scratch per thread, shared by all values of the wrong type and emptied at each call, so
    // nothing written there is seen by a later caller.
    static thread_local ValueVector scratch;
    scratch.clear();
    return scratch;
}

ValueMap& Value::asValueMap() {
    if (type_ == Type::NONE) {
        type_ = Type::MAP;
        map_ = std::make_unique<ValueMap>();
    }
    if (type_ == Type::MAP) return *map_;
    static thread_local ValueMap scratch;
    scratch.clear();
    return scratch;
}

bool Value::operator==(const Value& other) const {
    // Integers and reals compare by value, so 1 equals 1.0. Other types must match first: the text
    // "1" does not equal the integer 1, nor does true.
    bool numeric = (type_ == Type::INTEGER || type_ == Type::DOUBLE) &&
                   (other.type_ == Type::INTEGER || other.type_ == Type::DOUBLE);
    if (numeric) {
        // Two integers are compared without going through double, which would make neighbours
        // above 2^53 look equal.
        if (type_ == Type::INTEGER && other.type_ == Type::INTEGER) return int_ == other.int_;
        return asDouble() == other.asDouble();
    }
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::NONE: return true;
        case Type::BOOLEAN: return bool_ == other.bool_;
        case Type::STRING: return string_ == other.string_;
        // Compares element by element through this same operator, so nested containers are
        // compared to their full depth.
        case Type::VECTOR: return asValueVector() == other.asValueVector();
        case Type::MAP: return asValueMap() == other.asValueMap();
        default: return false;
    }
}

}  // namespace ve
