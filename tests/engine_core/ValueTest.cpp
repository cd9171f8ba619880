// Value conversions, as property lists and saved settings read them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Value.h"

using ve::Value;
using ve::ValueMap;
using ve::ValueVector;

// Pins down how a ve::Value reads as each basic type whatever it holds, and how container values
// copy, move and compare. The first test reads each stored value in four ways from a table, where
// text is true if it is "true" or a non-zero number. The second changes a nested copy, then checks
// the original, a mistaken access and a move.
TEST(Value, ConvertsBetweenTypes) {
    struct Case {
        Value value;
        bool asBool;
        int asInt;
        double asDouble;
        std::string asString;
    };
    const std::vector<Case> cases = {
        {Value(), false, 0, 0, ""},
        {Value(true), true, 1, 1, "true"},
        {Value(42), true, 42, 42, "42"},
        {Value(0.5), true, 0, 0.5, "0.5"},
        {Value(-2.75f), true, -2, -2.75, "-2.75"},
        {Value("12.5"), true, 12, 12.5, "12.5"},
        {Value(" 7 "), true, 7, 7, " 7 "},
        {Value("0"), false, 0, 0, "0"},
        {Value("true"), true, 0, 0, "true"},
        {Value("abc"), false, 0, 0, "abc"},
        {Value("1e400"), true, 2147483647, HUGE_VAL, "1e400"},  // out of range clamps, never overflows
        {Value(1e300), true, 2147483647, 1e300, "1e+300"},
        {Value(ValueVector{Value(1)}), false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asString);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        // Exact comparison works because fractions such as 0.5 and -2.75 have exact binary forms,
        // even when a float is widened to double.
        EXPECT_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(Value, ContainersCopyDeeplyAndWrongTypesReadEmpty) {
    ValueMap inner{{"x", Value(1)}};
    Value original(ValueMap{{"inner", Value(inner)}, {"list", Value(ValueVector{Value("a"), Value(2.5)})}});
    Value copy = original;
    // Writes through two levels of references. A nested map shared between the copies would turn
    // the original's 1 into 2.
    copy.asValueMap()["inner"].asValueMap()["x"] = Value(2);
    EXPECT_EQ(original.asValueMap().at("inner").asValueMap().at("x").asInt(), 1);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().at(1).asFloat(), 2.5f);
    EXPECT_FALSE(original == copy);

    Value text("not a map");
    EXPECT_TRUE(text.asValueMap().empty());
    text.asValueMap()["k"] = Value(1);  // a mistaken write leaves the string alone
    EXPECT_EQ(text.asString(), "not a map");
    // The comparison with copy has to come first, since this move leaves copy null.
    Value moved = std::move(copy);
    EXPECT_TRUE(copy.isNull());
    EXPECT_EQ(moved.getType(), Value::Type::MAP);
    EXPECT_TRUE(Value(3) == Value(3.0));
}
