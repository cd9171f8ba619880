#pragma once
// Reading a save document field by field: a field that is missing, of the wrong type or out of
// range takes its value from the copy of the latest save where that copy has a good one, else the
// default, so one bad value costs neither the coins nor the copy that still holds them.
#include <cstddef>
#include <string>

#include <rapidjson/document.h>

class UserModel;

/// How a document was read.
struct SaveReadReport {
    /// The main text had a field missing, of the wrong type or out of range (a star of a level
    /// opened but not finished may be missing: it has 0 stars).
    bool hasBadFields = false;
    /// At least one field had a good value in neither text and took the default.
    bool filledFromDefaults = false;
};

/// The largest save text read: a bigger one counts as damaged (our own are under a kilobyte).
constexpr std::size_t MAX_SAVE_TEXT_BYTES = std::size_t{1} << 20;

/// Parses text as one JSON object without recursion (a text nested a million deep cannot overflow
/// the stack); false when it is not one or is larger than MAX_SAVE_TEXT_BYTES.
bool parseSaveObject(rapidjson::Document& document, const std::string& text);

/// Fills the model's saved fields (switches, coins, health, highest level, stars) from main, each
/// bad one from copy (null for none) or else its default: false, 0 coins, full health, level 1,
/// 0 stars. Coins and counts are whole numbers >= 0 (500.0 reads as 500), kept within their range.
SaveReadReport readSaveFields(UserModel* model, const rapidjson::Value& main, const rapidjson::Value* copy);

/// True when the object has a field that readSaveFields would not take from it.
bool hasBadSaveFields(const rapidjson::Value& main);
