#pragma once
// A program's manual page in troff (man(7)), made from the same flag table as its --help, so the
// two never disagree.
#include <string>
#include <vector>

#include "engine/base/LaunchOptions.h"

namespace ve {

/// One titled section of prose, e.g. "FILES"; paragraphs are plain text.
struct ManualSection {
    std::string title;
    std::vector<std::string> paragraphs;
};

/// What a manual page says besides its flags.
struct ManualPageDef {
    /// The program's name, e.g. "mygame".
    std::string program;
    /// The manual section, e.g. "6" for games.
    std::string section;
    /// The centre footer, e.g. "mygame 1.0".
    std::string source;
    /// The one-line summary after the name.
    std::string summary;
    /// The description's paragraphs, before the options.
    std::vector<std::string> description;
    /// Sections after the options, in order.
    std::vector<ManualSection> sections;
};

/// The manual page for def, listing flags under OPTIONS in their order.
std::string manualPage(const ManualPageDef& def, const std::vector<LaunchFlagText>& flags);

/// text with troff's special characters escaped, safe on a line of its own.
std::string troffText(const std::string& text);

}  // namespace ve
