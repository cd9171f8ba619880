#pragma once
// XML property lists: dict, array, string, integer, real, true/false (date and data read as strings).
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

namespace ve {

/// The root value of a property-list text; a null Value (and a debug log line) when malformed.
Value parsePropertyList(const std::string& xmlText);
/// The root dictionary, or an empty map when the root is not a dictionary or the text is malformed.
ValueMap parsePropertyListDictionary(const std::string& xmlText);
/// "{x,y}" as a point; "{{x,y},{w,h}}" as a rect; "{w,h}" as a size (zeros when malformed).
Vec2 pointFromString(const std::string& text);
Rect rectFromString(const std::string& text);
Size sizeFromString(const std::string& text);

}  // namespace ve
