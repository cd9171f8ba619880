#pragma once

// Small numeric and text helpers shared by every part of the game.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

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
/// The game's forward shuffle from rand(): for i = 1..n-1, j = rand() % (i + 1), swap i and j.
template <class T>
void forwardShuffle(std::vector<T>& list) {
    for (std::size_t i = 1; i < list.size(); ++i) {
        const std::size_t j = static_cast<std::size_t>(std::rand()) % (i + 1);
        if (j != i) std::swap(list[i], list[j]);
    }
}

}  // namespace cuti
