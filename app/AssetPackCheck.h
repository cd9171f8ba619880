#pragma once
// The start-up look at the asset pack: a pack that is absent or incomplete is said on the terminal
// (how many files, the first names, where the game looked) instead of showing black screens.
#include <cstdio>
#include <string>
#include <vector>

/// What the look found.
struct AssetPackReport {
    std::size_t expected = 0;
    /// Missing files other than sounds, relative to the pack's folder, in pack order.
    std::vector<std::string> missing;
    /// Missing sound files (the game plays on without them).
    std::vector<std::string> missingSounds;
    /// The folders searched.
    std::vector<std::string> searched;
};

/// Looks up every file the game's pack holds through the engine's file lookup.
class AssetPackCheck {
public:
    /// How many missing names a message lists.
    static constexpr std::size_t NAMES_SHOWN = 5;

    /// Which of these pack files the file lookup cannot find.
    static AssetPackReport check(const std::vector<std::string>& packFiles);
    /// Writes what is missing to out (nothing when nothing is); false when the game cannot run,
    /// which is when anything but sounds is missing.
    static bool report(const AssetPackReport& found, std::FILE* out);
    /// check() of the game's own pack, report() on stderr.
    static bool run();
};
