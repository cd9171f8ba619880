#pragma once
// The pictures the game cannot be played without: the player's animation frames, and the picture
// of every button a screen builds (marked as the button is made).
#include <string>
#include <unordered_set>

/// The set of required pictures, by bare file name. Main thread only.
class RequiredPictures {
public:
    static RequiredPictures& getInstance();
    RequiredPictures();

    /// Marks a picture required (a button's, as its screen builds it); "" is ignored.
    void mark(const std::string& file);
    /// True for a required picture, given by bare name or by any path ending in it.
    bool isRequired(const std::string& fileOrPath) const;

private:
    std::unordered_set<std::string> names_;
};
