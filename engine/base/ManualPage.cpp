/*
 * Builds a whole troff page as one string, from the title line through name, synopsis, description
 * and options to the extra sections. Names, prose and help pass through troffText before they are
 * joined to the markup, while the section number goes in as given. The flags are walked twice, and
 * both passes use flagLine, so synopsis and options show them alike.
 */
#include "engine/base/ManualPage.h"

#include <algorithm>
#include <cctype>

namespace ve {
namespace {

// The lambda takes unsigned char because toupper is undefined for negative char values.
std::string upperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

void appendParagraphs(std::string& page, const std::vector<std::string>& paragraphs) {
    for (const std::string& paragraph : paragraphs) page += ".PP\n" + troffText(paragraph) + "\n";
}

/// "--size WxH" set as bold flag, italic value.
std::string flagLine(const LaunchFlagText& flag) {
    std::string line = "\\fB" + troffText(flag.name) + "\\fR";
    if (!flag.valueName.empty()) line += " \\fI" + troffText(flag.valueName) + "\\fR";
    return line;
}

}  // namespace

// Newlines become spaces, so the result is a single input line and only its first character needs
// the guard against requests. "--size" comes out as "\-\-size".
std::string troffText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else if (c == '\n')
            out += ' ';
        else
            out += c;
    }
    // A line that starts with a control character would be read as a request.
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

std::string manualPage(const ManualPageDef& def, const std::vector<LaunchFlagText>& flags) {
    std::string page = ".TH " + upperCase(troffText(def.program)) + " " + def.section + " \"\" \"" +
                       troffText(def.source) + "\" \"Games\"\n";
    page += ".SH NAME\n" + troffText(def.program) + " \\- " + troffText(def.summary) + "\n";
    page += ".SH SYNOPSIS\n.B " + troffText(def.program) + "\n";
    for (const LaunchFlagText& flag : flags) page += "[" + flagLine(flag) + "]\n";
    page += ".SH DESCRIPTION\n";
    appendParagraphs(page, def.description);
    page += ".SH OPTIONS\n";
    // .TP takes the line after it as the tag and what follows as the indented body, so flag and
    // help need separate lines.
    for (const LaunchFlagText& flag : flags) page += ".TP\n" + flagLine(flag) + "\n" + troffText(flag.help) + "\n";
    for (const ManualSection& section : def.sections) {
        page += ".SH " + upperCase(troffText(section.title)) + "\n";
        appendParagraphs(page, section.paragraphs);
    }
    return page;
}

}  // namespace ve
