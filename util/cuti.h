#pragma once

// Small numeric and text helpers shared by every part of the game.
#include <string>

namespace cuti {

/// The standard stream's default formatting (6 significant digits): 7 prints as "7", 0.5 as "0.5".
std::string doubleToString(double value);
/// |value|.
float myAbs(float value);
/// True when |a - b| <= tolerance.
bool isFloatFloatEqual(float a, float b, float tolerance);
/// The number at the start of text (after blanks); 0 when the text does not start with a number.
double stringToDouble(const std::string& text);
/// Euclidean distance between (x1, y1) and (x2, y2).
float getDistance(float x1, float y1, float x2, float y2);
/// A uniform draw from rand(): rand() × 2^−31 in single precision (may round up to exactly 1).
float randomUnit();

}  // namespace cuti
