#pragma once
// Dynamically typed values, as property lists hold them.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ve {

class Value;
/// A dictionary of a property list (ordered by key so iteration is deterministic).
using ValueMap = std::map<std::string, Value>;
/// An array of a property list.
using ValueVector = std::vector<Value>;

/// One value of a property list: none, bool, integer, real, string, array or dictionary.
/// The as...() readers convert where sensible (a numeric string reads as a number) and give 0, false,
/// "" or an empty container otherwise.
class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, DOUBLE, STRING, VECTOR, MAP };

    Value();
    explicit Value(bool v);
    explicit Value(int v);
    explicit Value(long long v);
    explicit Value(double v);
    explicit Value(float v);
    explicit Value(const char* v);
    explicit Value(std::string v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::NONE; }
    /// Converted from what is held: booleans, numbers and numeric text by value ("true", "YES" and
    /// "yes" are true too), a number beyond an integer's range clamped; false, 0 or "" for a
    /// container, nothing or text that is no number.
    bool asBool() const;
    int asInt() const;
    long long asLongLong() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    /// Empty when this is not an array.
    const ValueVector& asValueVector() const;
    /// Empty when this is not a dictionary.
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    bool operator==(const Value& other) const;
    static const Value Null;

private:
    void reset();
    Type type_ = Type::NONE;
    bool bool_ = false;
    long long int_ = 0;
    double double_ = 0;
    std::string string_;
    std::unique_ptr<ValueVector> vector_;
    std::unique_ptr<ValueMap> map_;
};

}  // namespace ve
